#!/usr/bin/env bash
# The reliability probes (tools/reliability/reliability.cpp) against the real game: kills during
# level loads and saves, two instances, a full disk, damaged assets, random play. The random play
# runs in the sanitizer build. With --short, fewer rounds (what CI runs). Other arguments go to
# the probe program (--seed N, --kills N, --actions N, --only PROBE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh default >/dev/null
bash tools/setup.sh asan >/dev/null
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
probe=build/tools/reliability/vaultry_reliability
status=0
"$probe" "$@" --only kill || status=1
"$probe" "$@" --only two || status=1
"$probe" "$@" --only full-disk || status=1
"$probe" "$@" --only assets || status=1
"$probe" "$@" --only random --binary build-asan/app/vaultry || status=1
exit "$status"
