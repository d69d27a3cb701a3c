#!/usr/bin/env bash
# Installs the program into a temporary DESTDIR and checks it as a user's desktop meets it:
# the installed program finds every picture it names with the source and build folders out of
# reach, the desktop entry is valid, a .cs2 file is the central's config file type and opens
# with the program, the Debian package carries the files, the run-time dependencies and the
# documents Debian asks for and a manual page, has the program's version and passes lintian
# without an error, a warning about its manual page or a hardening tag, even a pedantic one;
# and on a real X display, a second start hands its file to the running program, and every
# window carries the program icon; with a TMPDIR that names no folder, the program and Qt keep
# to /tmp.
# Usage: install_test.sh <build folder> <source folder>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in desktop-file-validate update-desktop-database update-mime-database xdg-mime mimetype cpack dpkg-deb \
            lintian readelf Xvfb xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d /tmp/brwd-install-test.XXXXXX)
started=() # processes this test started, ended on exit
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
prefix=/usr
dest="$work/root"
DESTDIR="$dest" cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
root="$dest$prefix"

# What goes where.
for f in bin/bramwinde share/bramwinde/AlleIcons.png share/applications/bramwinde.desktop \
         share/mime/packages/bramwinde.xml; do
  [ -e "$root/$f" ] || fail "$f is not installed"
done
for size in 16 24 32 48 64 128 256; do
  [ -s "$root/share/icons/hicolor/${size}x${size}/apps/bramwinde.png" ] || fail "no ${size}x${size} program icon"
done
[ -e "$root/share/bramwinde/icons" ] && fail "the theme icons are installed among the pictures too"

# No path of the build machine is compiled in, and the program is installed as Debian installs
# one, whatever the build type: without its symbols and debug information.
unstripped() { readelf -S -W "$1" | grep -qE ' \.(debug_[a-z_]+|symtab) '; }
for path in "$source" "$build"; do
  if grep -qF "$path" "$root/bin/bramwinde"; then fail "the program names $path"; fi
done
if unstripped "$root/bin/bramwinde"; then fail "the installed program carries symbols or debug information"; fi

# Runs the installed program's picture check with the source and build folders hidden behind
# empty folders (a private mount namespace); where that is not allowed, with them in place (the
# check above has shown that the program does not name them).
hide=0
if unshare -m --propagation private true 2>/dev/null; then
  hide=1
else
  echo "note: no private mount namespace here; the source and build folders stay in place"
fi
check_pictures() {
  local exe=$1; shift
  local run=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen "$@")
  if [ "$hide" = 1 ]; then
    "${run[@]}" unshare -m --propagation private sh -c '
      mount -t tmpfs none "$1" && mount -t tmpfs none "$2" || exit 3
      [ -e "$2/CMakeLists.txt" ] && { echo "the source folder is still there"; exit 3; }
      exec "$3" --check-pictures' sh "$build" "$source" "$exe" 2>&1
  else
    "${run[@]}" "$exe" --check-pictures 2>&1
  fi
}
mkdir -p "$work/home" "$work/config"

# From the installed prefix.
out=$(check_pictures "$root/bin/bramwinde") || fail "installed program: $out"
grep -qxF "pictures: $root/share/bramwinde" <<<"$out" || fail "installed program looks elsewhere: $out"

# A copy of the executable alone finds them through XDG_DATA_DIRS, and without it finds none.
mkdir -p "$work/elsewhere"
cp "$root/bin/bramwinde" "$work/elsewhere/"
out=$(check_pictures "$work/elsewhere/bramwinde" XDG_DATA_HOME="$work/nodata" XDG_DATA_DIRS="$work/nodata:$root/share") ||
  fail "through XDG_DATA_DIRS: $out"
grep -qxF "pictures: $root/share/bramwinde" <<<"$out" || fail "through XDG_DATA_DIRS it looks elsewhere: $out"
if out=$(check_pictures "$work/elsewhere/bramwinde" XDG_DATA_HOME="$work/nodata" XDG_DATA_DIRS="$work/nodata"); then
  fail "a program without its pictures claims to have them: $out"
fi
grep -q "^missing: AlleIcons.png$" <<<"$out" || fail "the missing pictures are not named: $out"

# The desktop entry.
desktop-file-validate "$root/share/applications/bramwinde.desktop" || fail "desktop-file-validate"

# The .cs2 file type and its handler, in a private data folder as a user's desktop has it.
data="$work/data"
mkdir -p "$data/mime/packages" "$data/applications"
cp "$root/share/mime/packages/bramwinde.xml" "$data/mime/packages/"
cp "$root/share/applications/bramwinde.desktop" "$data/applications/"
XDG_DATA_HOME="$data" update-mime-database "$data/mime"
update-desktop-database "$data/applications"
printf '[lokomotive]\nversion\n .minor=1\n' >"$work/lokomotive.cs2"
mime_env=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$data"
          XDG_DATA_DIRS="$data:/usr/share")
type=$("${mime_env[@]}" xdg-mime query filetype "$work/lokomotive.cs2")
[ "$type" = "text/x-cs2-config" ] || fail "a .cs2 file is of type '$type'"
handler=$("${mime_env[@]}" xdg-mime query default text/x-cs2-config)
[ "$handler" = "bramwinde.desktop" ] || fail "the .cs2 handler is '$handler'"

# The Debian package: the same files, and the Qt, zlib and platform-plugin dependencies.
(cd "$work" && cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/bramwinde_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6network6 libqt6serialport6 libqt6gui6 libqt6core6 zlib1g qt6-qpa-plugins; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/bramwinde ./usr/share/bramwinde/AlleIcons.png ./usr/share/applications/bramwinde.desktop \
         ./usr/share/mime/packages/bramwinde.xml ./usr/share/icons/hicolor/48x48/apps/bramwinde.png; do
  grep -qE " $f$" <<<"$contents" || fail "the package lacks $f"
done

dpkg-deb -x "$deb" "$work/unpacked"
if unstripped "$work/unpacked/usr/bin/bramwinde"; then fail "the packaged program carries symbols or debug information"; fi
for path in "$source" "$build"; do
  if grep -qF "$path" "$work/unpacked/usr/bin/bramwinde"; then fail "the packaged program names $path"; fi
done
for f in ./usr/share/doc/bramwinde/copyright ./usr/share/doc/bramwinde/changelog.gz ./usr/share/man/man1/bramwinde.1.gz; do
  grep -qE " $f$" <<<"$contents" || fail "the package lacks $f"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qE "(^|, )qt6-translations-l10n( |,|$)" <<<"$recommends" || fail "the package does not recommend qt6-translations-l10n: $recommends"

# One version: the package's is the program's (v0.22a7 is packaged as 0.22~a7), and the changelog's
# latest entry is the package's version.
program_version=$(env -i PATH=/usr/bin:/bin "$root/bin/bramwinde" --version 2>&1) || fail "bramwinde --version failed"
package_version=$(dpkg-deb -f "$deb" Version)
if [[ "$program_version" =~ ^Bramwinde\ v([0-9]+\.[0-9]+)([a-z][0-9]+)?$ ]]; then
  expected=${BASH_REMATCH[1]}${BASH_REMATCH[2]:+~${BASH_REMATCH[2]}}
  [ "$package_version" = "$expected" ] || fail "the package is $package_version, the program $program_version"
else
  fail "bramwinde --version says '$program_version'"
fi
changelog_version=$(gzip -dc "$root/share/doc/bramwinde/changelog.gz" | sed -n '1s/^bramwinde (\([^)]*\)).*/\1/p') || true
[ "$changelog_version" = "$package_version" ] || fail "the changelog is of $changelog_version, the package $package_version"

# Debian's own checks of the package, with its informational and pedantic tags.
lintian --tag-display-limit 0 --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 || true
grep -v "^N: \|running with root privileges" "$work/lintian.log" || true
if grep -q "^E: " "$work/lintian.log"; then fail "lintian reports errors"; fi
# Hardened as Debian builds a program, checked in the packaged program itself: position-
# independent, relro with immediate binding, a stack protector and, where an optimising gcc makes
# them, fortified libc calls. lintian's hardening tags are held against it too, but its tag for
# fortification is a guess from the calls it sees (unprotected ones, none protected), which cannot
# hold where nothing is fortified although the flags are set: clang never fortifies printf in
# C++, and a build without the optimiser fortifies nothing. Not a sanitizer build, which is built
# without (see the top CMakeLists.txt).
if grep -qE "^CMAKE_CXX_FLAGS:STRING=.*-fsanitize=" "$build/CMakeCache.txt"; then
  echo "note: a sanitizer build, not hardened; its hardening is not checked"
else
  program="$work/unpacked/usr/bin/bramwinde"
  compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER_ID "\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -n 1)
  # The optimiser's level is the last -O the program's main source is compiled with.
  level=$(grep -E -B 1 '"file": ".*/src/main\.cpp"' "$build/compile_commands.json" | grep -oE ' -O[0-9a-z]*' |
    tail -n 1 | tr -d ' ' || true)
  fortifies=0
  if [ "$compiler" = GNU ] && [ -n "$level" ] && [ "$level" != -O0 ]; then fortifies=1; fi
  header=$(readelf -h -W "$program")
  dynamic=$(readelf -d -W "$program")
  segments=$(readelf -l -W "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  grep -qE "Type: +DYN " <<<"$header" && grep -qE "\(FLAGS_1\).* PIE( |$)" <<<"$dynamic" ||
    fail "the packaged program is not position-independent"
  grep -qE "^ +GNU_RELRO " <<<"$segments" || fail "the packaged program has no relro segment"
  grep -qE "\(FLAGS\).* BIND_NOW|\(FLAGS_1\).* NOW( |$)" <<<"$dynamic" ||
    fail "the packaged program does not bind immediately"
  grep -qE " UND __stack_chk_fail(@|$)" <<<"$symbols" || fail "the packaged program has no stack protector"
  if [ "$fortifies" = 1 ]; then
    grep -qE " UND __[a-z0-9_]+_chk(@|$)" <<<"$(grep -v __stack_chk_fail <<<"$symbols")" ||
      fail "the packaged program of an optimising gcc ($level) has no fortified libc call"
  fi
  hardening=$(grep -E "^[EWIP]: .*hardening-" "$work/lintian.log" || true)
  if [ "$fortifies" = 0 ]; then
    echo "note: ${compiler:-an unknown compiler}, ${level:-no optimiser}: not a tree whose calls an optimising gcc fortifies; lintian's guess at them is not held against the program"
    hardening=$(grep -v " hardening-no-fortify-functions" <<<"$hardening" || true)
  fi
  [ -z "$hardening" ] || fail "lintian finds the program not hardened: $(tr '\n' ' ' <<<"$hardening")"
fi
# The manual page: there, and without a warning of its own.
if grep -qE "^[EW]: .*(no-manual-page|manual-page|manpage|groff)" "$work/lintian.log"; then
  fail "lintian finds fault with the manual page"
fi

# The program on an X display (document windows are titled by their file's name without
# ".cs2"): a first start opens one file; a second start with another file
# hands it over and ends; the running program then shows both, and every window of it carries
# the program icon. Then the running program is killed, and a start after it is not held up by
# what it left behind.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
display=":$(cat "$work/display")"
mkdir -p "$work/gui-config" "$work/run" "$work/first" "$work/second"
chmod 700 "$work/run"
cp "$source/tests/fixtures/central-config/lokomotive.cs2" "$work/first/"
cp "$source/tests/fixtures/central-config/magnetartikel.cs2" "$work/second/"
gui_env=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/gui-config" XDG_RUNTIME_DIR="$work/run"
         DISPLAY="$display" QT_QPA_PLATFORM=xcb)
# The viewable top-level windows: "id name" per line.
windows() {
  DISPLAY="$display" xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "\(.*\)":.*/\1 \2/p' |
    while read -r id name; do
      if [[ $(DISPLAY="$display" xwininfo -id "$id") == *"Map State: IsViewable"* ]]; then echo "$id $name"; fi
    done
}
wait_for_window() { # title, seconds
  local end=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$end" ]; do
    grep -qxF "$1" <<<"$(windows | cut -d' ' -f2-)" && return 0
    sleep 0.1
  done
  return 1
}
(cd "$work" && exec "${gui_env[@]}" "$root/bin/bramwinde" first/lokomotive.cs2 >"$work/first.log" 2>&1) &
first=$!
started+=("$first")
wait_for_window lokomotive 60 || fail "the first start shows no window of its file: $(windows)"
if (cd "$work/second" && timeout 30 "${gui_env[@]}" "$root/bin/bramwinde" magnetartikel.cs2 >"$work/second.log" 2>&1); then
  wait_for_window magnetartikel 5 || fail "the handed-over file is not open: $(windows)"
else
  fail "the second start did not end by itself: $(cat "$work/second.log")"
fi
shown=$(windows)
[ "$(grep -c ' Bramwinde$' <<<"$shown")" = 1 ] || fail "not one start window: $shown"
grep -qx "0x[0-9a-f]* lokomotive" <<<"$shown" || fail "the first file is no longer open: $shown"
while read -r id name; do
  pid=$(DISPLAY="$display" xprop -id "$id" _NET_WM_PID | sed -n 's/.* = //p')
  [ "$pid" = "$first" ] || fail "window '$name' belongs to process '$pid', not the running program $first"
  [[ $(DISPLAY="$display" xprop -len 16 -id "$id" _NET_WM_ICON) == "_NET_WM_ICON(CARDINAL) = "* ]] ||
    fail "window '$name' carries no icon"
done <<<"$shown"
[ -z "$shown" ] && fail "no window is shown"

# Ends a started program (the signal, the pid) and waits until its windows are gone.
end_program() {
  kill "-$1" "$2"
  wait "$2" 2>/dev/null || true
  local end=$((SECONDS + 10))
  while [ -n "$(windows)" ] && [ "$SECONDS" -lt "$end" ]; do sleep 0.1; done
}
end_program KILL "$first"
(cd "$work/second" && exec "${gui_env[@]}" "$root/bin/bramwinde" magnetartikel.cs2 >"$work/third.log" 2>&1) &
third=$!
started+=("$third")
wait_for_window magnetartikel 60 || fail "after a killed program, a start shows nothing: $(cat "$work/third.log")"
kill -0 "$third" 2>/dev/null || fail "after a killed program, a start ended: $(cat "$work/third.log")"
end_program TERM "$third"

# Without XDG_RUNTIME_DIR and with a TMPDIR that names no folder (a file, a folder not there),
# the program and Qt alike take /tmp: the program's socket lies in /tmp/bramwinde-UID, Qt makes
# its runtime folder in /tmp and none at the root of the file system, and Qt names no other
# folder for it. What a start leaves in /tmp (the two folders) is what every such start shares.
user=$(id -un)
touch "$work/tmpfile"
key=$(printf '%s' "$(realpath "$work")/notmp-config/BRWDPrefs.plist" | sha256sum | cut -c1-16)
own="/tmp/bramwinde-$(id -u)/bramwinde-$key"
for tmpdir in "$work/tmpfile" "$work/gone"; do
  root_before=no
  [ -e "/runtime-$user" ] && root_before=yes
  rm -rf "$work/notmp-config"
  mkdir "$work/notmp-config"
  (cd "$work" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/notmp-config" \
     TMPDIR="$tmpdir" DISPLAY="$display" QT_QPA_PLATFORM=xcb "$root/bin/bramwinde" >"$work/notmp.log" 2>&1) &
  notmp=$!
  started+=("$notmp")
  wait_for_window Bramwinde 60 || fail "TMPDIR=$tmpdir: the start shows no start window: $(cat "$work/notmp.log")"
  [ -S "$own.socket" ] || fail "TMPDIR=$tmpdir: the program's socket is not $own.socket"
  end_program TERM "$notmp"
  rm -f "$own.socket" "$own.lock"
  if [ "$root_before" = no ] && [ -e "/runtime-$user" ]; then
    rmdir "/runtime-$user" || true
    fail "TMPDIR=$tmpdir: Qt made /runtime-$user at the root of the file system"
  fi
  [ -d "/tmp/runtime-$user" ] || fail "TMPDIR=$tmpdir: Qt made no runtime folder in /tmp"
  elsewhere=$(grep -E "runtime director|defaulting to" "$work/notmp.log" | grep -vF "defaulting to '/tmp/runtime-$user'" || true)
  [ -z "$elsewhere" ] || fail "TMPDIR=$tmpdir: Qt's runtime folder is not in /tmp: $elsewhere"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "install test passed"
