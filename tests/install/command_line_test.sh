#!/usr/bin/env bash
# `bramwinde --help`, `bramwinde --version` and `bramwinde --check-pictures` as a user types them:
# without a display, with Qt's offscreen platform and on a real X display, each prints its text
# and ends at once, starting no window. The usage is the manual page's: its synopsis and every
# option it lists, and the synopsis names every option. An answer that cannot be written ends with
# an error status. Without a display, a plain start says so and ends with an error status, and
# scripts/run.sh says that it starts the program under Xvfb, which Ctrl+C ends after the program.
# The build's manual page is filled in.
# Usage: command_line_test.sh <build folder> <source folder>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
exe="$build/bramwinde"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is missing (scripts/install-deps.sh installs it)"; exit 1; }

work=$(mktemp -d /tmp/brwd-command-line-test.XXXXXX)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/config" "$work/run"
chmod 700 "$work/run"

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }

# The manual page's synopsis (one line per form, as man shows it) and options.
page="$source/desktop/bramwinde.1"
synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH /p' "$page" | sed '1d;$d' |
  sed 's/\\-/-/g; s/\\|//g; s/^\.RI \[ \([a-z]*\) \(.*\)\]$/[\1\2]/; s/^\.BR \([^ ]*\) " | " \([^ ]*\)$/\1 | \2/; s/^\.B //' |
  awk '/^\.br$/ { print line; line = ""; next } { line = line (line == "" ? "" : " ") $0 } END { print line }')
options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed -n '/^\.TP$/{n;p}' | sed 's/\\-/-/g' |
  grep -oE '(^| )-[-a-z]+' | tr -d ' ')
[ "$(wc -l <<<"$synopsis")" -ge 3 ] || fail "the manual page's synopsis is not read: $synopsis"
grep -qx -- "--help" <<<"$options" || fail "the manual page lists no --help: $options"
while read -r option; do
  grep -qE -- "(^| )$option( |$)" <<<"$synopsis" || fail "the manual page's synopsis lacks $option: $synopsis"
done <<<"$options"

version=$(sed -n 's/^set(BRWD_VERSION_TEXT "\(.*\)")$/\1/p' "$source/CMakeLists.txt")
base_env=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run")
places=("no display" offscreen "X display")
set_place() {
  case "$1" in
    "no display") run=("${base_env[@]}") ;;
    offscreen) run=("${base_env[@]}" QT_QPA_PLATFORM=offscreen) ;;
    "X display") run=("${base_env[@]}" DISPLAY=":$(cat "$work/display")") ;;
  esac
}
for place in "${places[@]}"; do
  set_place "$place"
  for argument in --help -h --version; do
    # A program that starts instead would run until it is stopped.
    status=0
    out=$(timeout 20 "${run[@]}" "$exe" "$argument" 2>"$work/stderr") || status=$?
    if [ "$status" -ne 0 ]; then
      fail "$place: bramwinde $argument ends with $status: $(head -c 300 "$work/stderr")"
      continue
    fi
    [ -s "$work/stderr" ] && fail "$place: bramwinde $argument writes to stderr: $(head -c 300 "$work/stderr")"
    if [ "$argument" = --version ]; then
      [ "$out" = "Bramwinde $version" ] || fail "$place: bramwinde --version says '$out', not 'Bramwinde $version'"
      continue
    fi
    # The synopsis opens the usage, the first form after "Usage: ", the others beneath it.
    expected=$(sed '1s/^/Usage: /; 2,$s/^/       /' <<<"$synopsis")
    [ "$(head -n "$(wc -l <<<"$synopsis")" <<<"$out")" = "$expected" ] ||
      fail "$place: bramwinde $argument does not begin with the synopsis:"$'\n'"$out"
    while read -r option; do
      grep -qE -- "^  (-[-a-z]+, )*$option( |,|$)" <<<"$out" || fail "$place: bramwinde $argument does not list $option"
    done <<<"$options"
  done
done

# --check-pictures reads files only: in every place it names the build folder's pictures and ends
# with 0; a copy of the program alone finds none, names what is missing and ends with 1.
mkdir -p "$work/alone" "$work/nodata"
cp "$exe" "$work/alone/"
for place in "${places[@]}"; do
  set_place "$place"
  status=0
  out=$(timeout 20 "${run[@]}" "$exe" --check-pictures 2>"$work/stderr") || status=$?
  [ "$status" -eq 0 ] || fail "$place: bramwinde --check-pictures ends with $status: $(head -c 300 "$work/stderr")"
  [ "$out" = "pictures: $(cd "$build" && pwd -P)/resources" ] || fail "$place: bramwinde --check-pictures says '$out'"
  [ -s "$work/stderr" ] && fail "$place: bramwinde --check-pictures writes to stderr: $(head -c 300 "$work/stderr")"
  status=0
  out=$(timeout 20 "${run[@]}" XDG_DATA_HOME="$work/nodata" XDG_DATA_DIRS="$work/nodata" "$work/alone/bramwinde" \
    --check-pictures 2>"$work/stderr") || status=$?
  [ "$status" -eq 1 ] || fail "$place: without its pictures, bramwinde --check-pictures ends with $status: $(head -c 300 "$work/stderr")"
  grep -qx "missing: AlleIcons.png" <<<"$out" || fail "$place: without its pictures, bramwinde --check-pictures says '$out'"
done

# An answer that cannot be written (to a full disk) is said on stderr, and the program ends with
# status 2, as the manual page's exit statuses say, never with 0 as if it had been given.
if [ -w /dev/full ]; then
  set_place "no display"
  for argument in --help --version --check-pictures; do
    status=0
    timeout 20 "${run[@]}" "$exe" "$argument" >/dev/full 2>"$work/stderr" || status=$?
    [ "$status" -eq 2 ] || fail "bramwinde $argument > /dev/full ends with $status, not 2: $(head -c 300 "$work/stderr")"
    grep -q "^bramwinde: cannot write the output: No space left on device$" "$work/stderr" ||
      fail "bramwinde $argument > /dev/full does not say why it failed: $(head -c 300 "$work/stderr")"
  done
else
  echo "note: no /dev/full here; an answer that cannot be written is not tried"
fi

# Started without a display, the program says so and ends with an error status, at once.
set_place "no display"
status=0
out=$(timeout 20 "${run[@]}" "$exe" 2>"$work/stderr") || status=$?
[ "$status" -eq 1 ] || fail "no display: bramwinde ends with $status, not 1: $(head -c 300 "$work/stderr")"
grep -q "no display" "$work/stderr" || fail "no display: bramwinde does not say what is missing: $(head -c 300 "$work/stderr")"
[ -z "$out" ] || fail "no display: bramwinde prints '$out'"

# scripts/run.sh without a display says on stderr where the program goes and how it ends, as it
# starts it under Xvfb: a copy with the install and the build stubbed and a program that ends at once.
mkdir -p "$work/tree/scripts" "$work/tree/build"
cp "$source/scripts/run.sh" "$work/tree/scripts/"
printf '#!/bin/sh\n' >"$work/tree/scripts/install-deps.sh"
printf '#!/bin/sh\n' >"$work/tree/scripts/build.sh"
printf '#!/bin/sh\necho "started on $DISPLAY"\n' >"$work/tree/build/bramwinde"
chmod +x "$work/tree/scripts/"*.sh "$work/tree/build/bramwinde"
status=0
out=$(timeout 60 "${base_env[@]}" "$work/tree/scripts/run.sh" 2>"$work/stderr") || status=$?
[ "$status" -eq 0 ] || fail "no display: run.sh ends with $status: $(head -c 300 "$work/stderr")"
grep -q "^started on :" <<<"$out" || fail "no display: run.sh starts no program on an X display: '$out'"
grep -q "under Xvfb, a virtual X display that nobody sees; Ctrl+C ends it\.$" "$work/stderr" ||
  fail "no display: run.sh does not say that it starts the program under Xvfb: $(head -c 300 "$work/stderr")"

# Ctrl+C (SIGINT to run.sh's process group, as a terminal sends it) ends the program before its
# Xvfb: a program that outlives the signal a moment still finds its display as it ends, and its
# Xvfb is gone after it. Once with SIGINT as a terminal's job has it (run.sh then ends by the
# signal), once ignored as by a background job of a script (run.sh then ends as the program did).
cat >"$work/tree/build/bramwinde" <<'STUB'
#!/bin/sh
trap 'sleep 0.3; if xdpyinfo >/dev/null 2>&1; then echo "display up at the end"; else echo "display gone at the end"; fi; exit 0' INT
echo "started on $DISPLAY"
while :; do sleep 0.1; done
STUB
for started in "as a terminal's job" "by a script in the background"; do
  set_place "no display"
  if [ "$started" = "as a terminal's job" ]; then
    set -m # a process group of its own, SIGINT at its default
    "${base_env[@]}" "$work/tree/scripts/run.sh" >"$work/out" 2>"$work/stderr" </dev/null &
    runner=$!
    set +m
    group=$runner
    expected=130
  else
    # SIGINT ignored, in a process group of its own.
    setsid sh -c 'trap "" INT; exec "$@"' sh "${base_env[@]}" "$work/tree/scripts/run.sh" >"$work/out" 2>"$work/stderr" </dev/null &
    runner=$!
    group=$runner
    expected=0
  fi
  for _ in $(seq 300); do grep -q "^started on :" "$work/out" && break; sleep 0.1; done
  display=$(sed -n 's/^started on :\([0-9]*\)$/\1/p' "$work/out")
  if [ -z "$display" ]; then
    fail "Ctrl+C, started $started: the program never started: $(head -c 300 "$work/stderr")"
    kill -- -"$group" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
    continue
  fi
  kill -INT -- -"$group"
  status=0
  for _ in $(seq 100); do kill -0 "$runner" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$runner" 2>/dev/null; then
    fail "Ctrl+C, started $started: run.sh still runs 10 s after it"
    kill -- -"$group" 2>/dev/null || true
  fi
  wait "$runner" || status=$?
  [ "$status" -eq "$expected" ] || fail "Ctrl+C, started $started: run.sh ends with $status, not $expected: $(head -c 300 "$work/stderr")"
  grep -q "^display up at the end$" "$work/out" ||
    fail "Ctrl+C, started $started: Xvfb ended before the program: $(tr '\n' ' ' <"$work/out")"
  for _ in $(seq 50); do [ -e "/tmp/.X$display-lock" ] || break; sleep 0.1; done
  [ ! -e "/tmp/.X$display-lock" ] || fail "Ctrl+C, started $started: Xvfb on :$display still runs after run.sh"
done

# The manual page a checkout reads (the README names it): filled in by the build.
grep -q '@[A-Z_]*@' "$build/package-docs/bramwinde.1" &&
  fail "the build's manual page is not filled in: $(grep -m1 '@[A-Z_]*@' "$build/package-docs/bramwinde.1")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "command line test passed"
