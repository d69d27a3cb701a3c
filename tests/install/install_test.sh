#!/usr/bin/env bash
# Installs the program into a temporary DESTDIR and checks it as a user's desktop meets it:
# the installed program finds every picture it names with the source and build folders out of
# reach, the desktop entry is valid, a .cs2 file is the central's config file type and opens
# with the program, and the Debian package carries the files and the run-time dependencies.
# Usage: install_test.sh <build folder> <source folder>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in desktop-file-validate update-desktop-database update-mime-database xdg-mime mimetype cpack dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d /tmp/brwd-install-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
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

# No path of the build machine is compiled in.
for path in "$source" "$build"; do
  if grep -qF "$path" "$root/bin/bramwinde"; then fail "the program names $path"; fi
done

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

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "install test passed"
