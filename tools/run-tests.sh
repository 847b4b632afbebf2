#!/usr/bin/env bash
# Runs every test of a build folder. The windowed tests need a display: they get a virtual one.
set -euo pipefail
build=${1:-build}
export LIBGL_ALWAYS_SOFTWARE=1 MESA_SHADER_CACHE_DISABLE=true
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(pwd)/tools/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest_run() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1920x24" ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
  else
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
  fi
}
ctest_run && exit 0
# The leak checker's own thread can crash while it stops the software rasteriser's threads at exit, on a loaded
# machine: a test that passed and then only that happened is run once more. Any other failure stands.
log=$build/Testing/Temporary/LastTest.log
failed=$build/Testing/Temporary/LastTestsFailed.log
crashes=$(grep -c "LeakSanitizer has encountered a fatal error" "$log" || true)
if [ -f "$failed" ] && [ "$crashes" -gt 0 ] && [ "$crashes" -eq "$(wc -l < "$failed")" ]; then
  echo "run-tests: the leak checker crashed in $crashes passing test(s); running them again"
  ctest_run --rerun-failed
else
  exit 1
fi
