#!/usr/bin/env bash
# Runs the benchmarks; the renderer ones need a display and get a virtual one. Then the whole-process figures
# (tools/run-process-benchmarks.sh) and, when REFERENCE_RENDER names the reference scene's source folder, the
# drawn frame's ratio to it (tools/run-render-ratio.sh).
set -euo pipefail
build=${1:-build}
here=$(dirname "$0")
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
echo "== whole processes"
"$here/run-process-benchmarks.sh" "$build"
if [ -n "${REFERENCE_RENDER:-}" ]; then
  echo "== drawn frame against the reference scene"
  "$here/run-render-ratio.sh" "$REFERENCE_RENDER" "$build"
fi
