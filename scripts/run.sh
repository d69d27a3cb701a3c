#!/usr/bin/env bash
# Installs what is missing for building and running, builds the program alone (no tests, no
# benchmarks), and starts Bramwinde (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run
scripts/build.sh --program
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # Said, because no window shows and the build's last line would be all there is to see.
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): starting Bramwinde under" \
       "Xvfb, a virtual X display that nobody sees; Ctrl+C ends it." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bramwinde "$@"
fi
exec build/bramwinde "$@"
