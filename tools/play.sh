#!/usr/bin/env bash
# Builds the game if needed and starts it; arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh default
exec ./build/app/vaultry "$@"
