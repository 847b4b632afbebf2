#!/usr/bin/env bash
# Fuzzes with libFuzzer (clang), one target after the other:
#   save_reader_fuzz     the save file reader, from the seed corpus in fuzz/corpus/save_reader/
#   content_loader_fuzz  the content loader, from seeds it writes from content/ (a level, a scene, an airplane, ...)
#   FUZZ_TARGETS  the targets to run (default both, in that order)
#   FUZZ_RUNS     inputs to try for each target (default 10000000; 0 runs until stopped)
#   FUZZ_JOBS     parallel fuzzing processes (default 1); each runs FUZZ_RUNS / FUZZ_JOBS inputs
#   FUZZ_SECONDS  stop each target after this many seconds instead (optional)
# New interesting inputs go to build-fuzz/corpus-TARGET, so the committed seeds stay as they are; the inputs that
# fail and the parallel jobs' logs (fuzz-N.log) go to build-fuzz/ too.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${FUZZ_RUNS:-10000000}
jobs=${FUZZ_JOBS:-1}
targets=${FUZZ_TARGETS:-save_reader_fuzz content_loader_fuzz}
out=$PWD/build-fuzz

command -v clang++ >/dev/null || tools/install-deps.sh --fuzz

# The fuzz targets are CMake targets built by clang alone (no tests, no game).
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYLANES_FUZZ=ON \
  -DSKYLANES_TESTS=OFF ${CMAKE_FLAGS:-} >/dev/null
# shellcheck disable=SC2086
cmake --build "$out" --target $targets ${JOBS:+-j "$JOBS"}

# Without the stacks of every allocation an input runs about half again as fast; a failing input run again with
# ASAN_OPTIONS=detect_leaks=1 shows where its memory came from.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for target in $targets; do
  case $target in
    save_reader_fuzz) seeds=$PWD/fuzz/corpus/save_reader ;;
    content_loader_fuzz)
      seeds=$out/seeds/content_loader
      rm -rf "$seeds"
      SKYLANES_FUZZ_SEEDS=$seeds "$out/$target" >/dev/null
      ;;
    *) echo "fuzz.sh: unknown target $target" >&2; exit 2 ;;
  esac
  mkdir -p "$out/corpus-$target"
  # A hang is an input that runs 20 s; a loaded machine stalls a few seconds at times.
  args=(-timeout=20 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1)
  if [ -n "${FUZZ_SECONDS:-}" ]; then
    args+=(-max_total_time="$FUZZ_SECONDS")
  elif [ "$jobs" -gt 1 ] && [ "$runs" -gt 0 ]; then
    args+=(-runs="$(( (runs + jobs - 1) / jobs ))")
  else
    args+=(-runs="$runs")
  fi
  if [ "$jobs" -gt 1 ]; then
    args+=(-jobs="$jobs" -workers="$jobs")
  fi
  echo "fuzz.sh: $target"
  (cd "$out" && "./$target" "${args[@]}" "corpus-$target" "$seeds")
done
