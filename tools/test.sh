#!/usr/bin/env bash
# Builds and runs every test. With "asan" as the first argument, the sanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash tools/setup.sh "$preset"
jobs="$(nproc 2>/dev/null || echo 2)"
ctest --preset "$preset" -j "$jobs"
