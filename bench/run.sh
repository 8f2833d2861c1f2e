#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and runs one: startup, media, level-load, playthrough, idle, soak.
# Runs in a real window when a display is there (or under xvfb-run), else off screen.
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:?usage: bash bench/run.sh startup|media|level-load|playthrough|idle|soak|slow-download [args]}"
shift
bash tools/setup.sh default >/dev/null
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target "bench_$name" -j "$(nproc)" >/dev/null
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if [ -z "${DISPLAY:-}" ]; then
  if command -v xvfb-run >/dev/null; then exec xvfb-run -a -s "-screen 0 1280x1024x24" "build-bench/bench/bench_$name" "$@"; fi
  export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
fi
exec "build-bench/bench/bench_$name" "$@"
