#!/usr/bin/env bash
# Installs what the build needs (Debian packages) when something is missing, then configures and
# builds the given CMake preset (default: "default"). Idempotent and quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

packages=(build-essential cmake ninja-build pkg-config ccache
          libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
          nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libgtest-dev
          fonts-dejavu-core fonts-tlwg-loma-ttf fonts-wqy-microhei python3)
# The fuzz targets are built with clang and its libFuzzer runtime.
if [ "$preset" = fuzz ]; then packages+=(clang libclang-rt-14-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A JDK builds and tests the phone bridge over a Java machine; any installed one serves.
if ! command -v javac >/dev/null 2>&1; then missing+=(default-jdk-headless); fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# A build folder configured with another generator (the presets once used Makefiles) cannot be
# configured again in place: its cache goes, and the next build starts afresh (ccache keeps it quick).
read -r bindir generator < <(python3 - "$preset" <<'PY'
import json, sys
preset = next(p for p in json.load(open("CMakePresets.json"))["configurePresets"] if p["name"] == sys.argv[1])
print(preset["binaryDir"].replace("${sourceDir}/", ""), preset["generator"])
PY
)
if [ -f "$bindir/CMakeCache.txt" ] && ! grep -qx "CMAKE_GENERATOR:INTERNAL=$generator" "$bindir/CMakeCache.txt"; then
  echo "$bindir was configured with another generator: configuring it afresh for $generator"
  rm -rf "$bindir/CMakeCache.txt" "$bindir/CMakeFiles"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
