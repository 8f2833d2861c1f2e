#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers; preset "fuzz")
# and runs each for SECONDS (default 60) on a corpus seeded from the shipped assets and
# walkthroughs, and for the network parsers from fuzz/net/corpus/. The corpus grows in
# build-fuzz/corpus/; anything found lands in build-fuzz/findings/ and the command fails.
# Usage: bash tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then targets=(scene catalogue localization stored script options time_text promo_manifest cache_index product_list); fi
bash tools/setup.sh fuzz >/dev/null

out=build-fuzz
mkdir -p "$out/findings"
seed() { # target, files...
  local dir="$out/seeds/$1"
  shift
  rm -rf "$dir"
  mkdir -p "$dir"
  local n=0
  for f in "$@"; do cp "$f" "$dir/$n-$(basename "$f")"; n=$((n + 1)); done
}
seed scene assets/rooms/*.json assets/views/*.json assets/scenes/*.json
seed catalogue assets/catalogue/*.json
seed localization assets/localization/*.json
seed script assets/rooms/*.walk
seed stored fuzz/seeds/stored/*
for t in time_text promo_manifest cache_index product_list; do seed "$t" fuzz/net/corpus/"$t"/*; done
mkdir -p "$out/seeds/options"
printf -- '--headless\0--sim-time\0--frames\0120\0--seed\0007\0--size\0768x1024' > "$out/seeds/options/0"
printf -- '--data-dir\0/tmp/x\0--ads\0nofill\0--ad-delay\0.5\0--script\0a.txt\0--check-assets' > "$out/seeds/options/1"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  log="$out/findings/$t.log"
  program="$out/fuzz/fuzz_$t"
  [ -x "$program" ] || program="$out/fuzz/net/fuzz_$t"
  if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="$out/findings/$t-" "$out/corpus/$t" "$out/seeds/$t" >"$log" 2>&1; then
    echo "fuzz $t: ${seconds}s, $(grep -o '^Done [0-9]* runs' "$log" | grep -o '[0-9]*' || echo '?') runs, no finding"
  else
    echo "fuzz $t: FINDING (see $log and $out/findings/$t-*)"
    tail -30 "$log"
    status=1
  fi
done
exit "$status"
