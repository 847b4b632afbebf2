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

# Only the reader's own sources: the record, the stream reader and writer; nothing of the engine.
sources=(src/progress/save_game_data.cpp src/progress/nrbf_reader.cpp src/progress/nrbf_writer.cpp)
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc fuzz/save_reader_fuzz.cpp "${sources[@]}" -o "$out/save_reader_fuzz"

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
