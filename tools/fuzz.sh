#!/usr/bin/env bash
# Fuzzes the save file reader with libFuzzer (clang), starting from the seed corpus in fuzz/corpus/save_reader/.
#   FUZZ_RUNS     inputs to try (default 10000000; 0 runs until stopped)
#   FUZZ_JOBS     parallel fuzzing processes (default 1)
#   FUZZ_SECONDS  stop after this many seconds instead (optional)
# New interesting inputs go to build-fuzz/corpus, so the committed seeds stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${FUZZ_RUNS:-10000000}
jobs=${FUZZ_JOBS:-1}
out=build-fuzz
mkdir -p "$out/corpus"

command -v clang++ >/dev/null || tools/install-deps.sh --fuzz

# The fuzz target is the CMake target save_reader_fuzz, built by clang alone (no tests, no game).
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYLANES_FUZZ=ON \
  -DSKYLANES_TESTS=OFF ${CMAKE_FLAGS:-} >/dev/null
cmake --build "$out" --target save_reader_fuzz

args=(-timeout=5 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1)
if [ -n "${FUZZ_SECONDS:-}" ]; then
  args+=(-max_total_time="$FUZZ_SECONDS")
else
  args+=(-runs="$runs")
fi
if [ "$jobs" -gt 1 ]; then
  args+=(-jobs="$jobs" -workers="$jobs")
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$out/save_reader_fuzz" "${args[@]}" "$out/corpus" fuzz/corpus/save_reader
