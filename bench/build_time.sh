#!/usr/bin/env bash
# Times a clean build of the game, its tests and benchmarks (the default preset's configuration) on
# the given number of cores (default 2), without ccache, in a fresh folder that is removed after.
# Usage: bash bench/build_time.sh [cores] [source folder, default: this checkout] [first core, default 0]
# (two trees timed side by side on disjoint cores: ... 2 old-tree 0 and ... 2 new-tree 2)
set -euo pipefail
cores="${1:-2}"
src="$(cd "${2:-$(dirname "$0")/..}" && pwd)"
dir="$(mktemp -d /tmp/vaultry-build-time.XXXXXX)"
trap 'rm -rf "$dir"' EXIT
first="${3:-0}"
last=$((first + cores - 1))
cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
start=$(date +%s.%N)
CCACHE_DISABLE=1 taskset -c "$first-$last" cmake --build "$dir" -j "$cores" >"$dir.log" 2>&1 || { tail -20 "$dir.log"; exit 1; }
end=$(date +%s.%N)
rm -f "$dir.log"
printf 'clean build on %d cores, no ccache: %.0f s\n' "$cores" "$(echo "$end - $start" | bc)"
