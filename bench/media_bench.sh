#!/bin/bash
# Builds the platform libraries in Release (build-bench/) and runs the media benchmark.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build-bench --target platform_render platform_physics2d -j"$(nproc)" > /dev/null 2>&1
B=build-bench
g++ -std=c++20 -O2 -I. -DVAULTRY_ASSET_DIR="\"$PWD/assets\"" $(pkg-config --cflags sdl2 SDL2_image) \
    bench/media_bench.cpp -o $B/media_bench \
    $B/libplatform_render.a $B/libplatform_physics2d.a $B/libplatform_assets.a $B/libplatform_scene.a \
    $B/libplatform_di.a $B/libplatform_log.a $B/libplatform_core.a $(pkg-config --libs sdl2 SDL2_image) -lpthread
$B/media_bench "$@"
