#!/usr/bin/env bash
# Runs the benchmarks; the renderer ones need a display and get a virtual one.
set -euo pipefail
build=${1:-build}
export LIBGL_ALWAYS_SOFTWARE=1 MESA_SHADER_CACHE_DISABLE=true
for b in "$build"/bench/*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1920x24" "$b"
  else
    "$b"
  fi
done
