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
  # Xvfb runs in a session of its own, so that the terminal's Ctrl+C reaches the program alone:
  # the program ends, and Xvfb only after it (ended first, it would leave the program to fail on
  # a display that broke).
  own=$(mktemp -d -t bramwinde-xvfb.XXXXXX)
  xvfb=""
  end_xvfb() {
    if [ -n "$xvfb" ]; then
      kill "$xvfb" 2>/dev/null || true
      wait "$xvfb" 2>/dev/null || true
      xvfb=""
    fi
    rm -rf "$own"
  }
  interrupted=""
  trap end_xvfb EXIT
  trap 'interrupted=INT' INT
  trap 'interrupted=TERM' TERM
  trap 'interrupted=HUP' HUP
  # Only this user's programs may use the display (the server takes the cookie whatever display
  # number it is written for; the program looks for it under the number the server chose).
  export XAUTHORITY="$own/Xauthority"
  cookie=$(mcookie)
  touch "$XAUTHORITY"
  xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
  setsid Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 1280x1024x24 \
    3>"$own/display" >"$own/xvfb.log" 2>&1 </dev/null &
  xvfb=$!
  # It writes the number of the display it chose once it takes clients.
  until [ -s "$own/display" ] || [ -n "$interrupted" ]; do
    if ! kill -0 "$xvfb" 2>/dev/null; then
      cat "$own/xvfb.log" >&2
      echo "run.sh: Xvfb did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  status=0
  if [ -z "$interrupted" ]; then
    display=":$(head -n 1 "$own/display")"
    xauth -q -f "$XAUTHORITY" add "$display" . "$cookie"
    # Ctrl+C ends the program also where whoever started this had the shell ignore it (a
    # background job of a script): the shell then ends Xvfb after it all the same.
    DISPLAY=$display env --default-signal=INT build/bramwinde "$@" || status=$?
  fi
  end_xvfb
  if [ -n "$interrupted" ]; then
    # Ended by the signal, as the shell that started this expects of a command it interrupted.
    trap - "$interrupted" EXIT
    kill -s "$interrupted" $$
  fi
  exit "$status"
fi
exec build/bramwinde "$@"
