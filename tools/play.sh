#!/usr/bin/env bash
# Starts the game in a window, or says how to go on when there is no display.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: run 'make play' on a desktop, under 'xvfb-run make play', or try 'build/skylanes --headless'." >&2
  exit 1
fi
exec build/skylanes "$@"
