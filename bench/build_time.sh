#!/usr/bin/env bash
# Times a clean build of what the README's test command builds (the game, its tests and tools: the
# default preset's configuration and generator) on the given number of cores (default 2), without
# ccache, in a fresh folder that is removed after.
# Usage: bash bench/build_time.sh [cores] [source folder, default: this checkout] [first core, default 0]
# (two trees timed side by side on disjoint cores: ... 2 old-tree 0 and ... 2 new-tree 2)
set -euo pipefail
cores="${1:-2}"
src="$(cd "${2:-$(dirname "$0")/..}" && pwd)"
dir="$(mktemp -d /tmp/vaultry-build-time.XXXXXX)"
trap 'rm -rf "$dir"' EXIT
first="${3:-0}"
last=$((first + cores - 1))
generator="$(python3 -c 'import json, sys
print(next(p for p in json.load(open(sys.argv[1]))["configurePresets"] if p["name"] == "default").get("generator", "Unix Makefiles"))' "$src/CMakePresets.json")"
cmake -S "$src" -B "$dir" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
start=$(date +%s.%N)
CCACHE_DISABLE=1 taskset -c "$first-$last" cmake --build "$dir" -j "$cores" >"$dir.log" 2>&1 || { tail -20 "$dir.log"; exit 1; }
end=$(date +%s.%N)
rm -f "$dir.log"
printf 'clean build on %d cores (%s), no ccache: %.0f s\n' "$cores" "$generator" "$(echo "$end - $start" | bc)"
