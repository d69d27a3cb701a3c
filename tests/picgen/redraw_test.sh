#!/usr/bin/env bash
# The picture generator over the committed pictures changes none of them: with this machine's
# fonts and with no font at all (an empty font configuration), every picture in resources/
# comes out byte for byte as committed; a picture whose font is missing is kept and named.
# Into an empty folder it draws every picture the program needs, at its size, whatever fonts
# there are (the program's own picture check over that folder passes).
# Usage: redraw_test.sh <build folder> <source folder>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
picgen="$build/tools/picgen/brwd_picgen"
work=$(mktemp -d /tmp/brwd-redraw-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/fc-cache" "$work/home" "$work/run"
chmod 700 "$work/run"
cat >"$work/no-fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/fc-cache</cachedir></fontconfig>
CONF
base_env=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen)

for fonts in "this machine's fonts" "no font"; do
  run=("${base_env[@]}")
  [ "$fonts" = "no font" ] && run+=(FONTCONFIG_FILE="$work/no-fonts.conf")
  folder="$work/redrawn-${fonts// /-}"
  cp -r "$source/resources" "$folder"
  "${run[@]}" "$picgen" "$folder" 2>"$work/stderr" || fail "$fonts: brwd_picgen failed: $(cat "$work/stderr")"
  changed=$(cd "$source/resources" && find . -type f | sort | while read -r f; do
    cmp -s "$f" "$folder/$f" || echo "${f#./}"
  done)
  [ -z "$changed" ] || fail "$fonts: brwd_picgen changes committed pictures: $(tr '\n' ' ' <<<"$changed")"
  added=$(cd "$folder" && find . -type f | sort | while read -r f; do [ -e "$source/resources/$f" ] || echo "${f#./}"; done)
  [ -z "$added" ] || fail "$fonts: brwd_picgen adds pictures nobody committed: $(tr '\n' ' ' <<<"$added")"
  if [ "$fonts" = "no font" ]; then
    for picture in Bramwindejapanese.png BlueBallText03small.png redbuttoncoverstage1.png; do
      grep -q "^$picture kept as it is: its font .* is not installed$" "$work/stderr" ||
        fail "no font: brwd_picgen does not say it kept $picture: $(cat "$work/stderr")"
    done
  fi
done

# A fresh folder, without a font: every picture is drawn at the size the program checks.
mkdir -p "$work/share/bramwinde" "$work/alone"
"${base_env[@]}" FONTCONFIG_FILE="$work/no-fonts.conf" "$picgen" "$work/share/bramwinde" 2>"$work/stderr" ||
  fail "into an empty folder brwd_picgen failed: $(cat "$work/stderr")"
grep -q "^Bramwindejapanese.png drawn without its font" "$work/stderr" ||
  fail "brwd_picgen does not say it drew Bramwindejapanese.png without its font: $(cat "$work/stderr")"
cp "$build/bramwinde" "$work/alone/"
out=$("${base_env[@]}" XDG_CONFIG_HOME="$work/home" XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$work/share" \
  "$work/alone/bramwinde" --check-pictures 2>&1) || fail "the pictures drawn into an empty folder: $out"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "redraw test passed"
