#!/usr/bin/env bash
# Builds the network parsers' fuzz targets with clang (ASan, UBSan, libFuzzer) and runs each for
# SECONDS (default 60) from its seed corpus. Exit status is non-zero on a crash or sanitizer report.
# Usage: bash fuzz/net/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
# libFuzzer comes with Debian's clang.
if ! command -v clang++ >/dev/null; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq clang
fi
build=build-fuzz-net
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVAULTRY_FUZZ_NET=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" >/dev/null
targets=(fuzz_time_text fuzz_promo_manifest fuzz_cache_index fuzz_product_list)
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
  corpus="fuzz/net/corpus/${t#fuzz_}"
  work="$build/corpus/${t#fuzz_}"
  mkdir -p "$work" "$build/artifacts"
  echo "== $t for ${seconds}s"
  # New inputs go to the work folder; the seeds in the tree are only read.
  log="$build/$t.log"
  if ! "$build/fuzz/net/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" "$work" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$t failed; the input is in $build/artifacts/"
    exit 1
  fi
  tail -n 8 "$log"
done
