#!/usr/bin/env bash
# Installs what is missing for building and running, builds the program alone (no tests, no
# benchmarks), and starts Bramwinde (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run
scripts/build.sh --program
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bramwinde "$@"
fi
exec build/bramwinde "$@"
