#!/usr/bin/env bash
# The picture generator writes the same bytes whatever processor runs it. Qt chooses its drawing
# code by the processor's features, and an emulated processor's reciprocal estimate is not this
# machine's: run under qemu's user mode as a processor with SSE2 alone (Qt's integer code), as one
# with SSE4.2 and no AVX, and as qemu's fullest one (AVX2 and FMA, no AVX-512), with this
# machine's fonts, the generator leaves every committed picture byte for byte as it is and adds
# none.
# Usage: cpus_test.sh <build folder> <source folder>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
picgen="$build/tools/picgen/brwd_picgen"
# A sanitizer build's shadow memory would have to be backed by qemu, more than the machine holds
# (picture_redraw redraws with it natively).
if grep -qE "^CMAKE_CXX_FLAGS:STRING=.*-fsanitize=" "$build/CMakeCache.txt"; then
  echo "skipped: a sanitizer build, which does not run under qemu"
  exit 77
fi
if ! command -v qemu-x86_64 >/dev/null; then
  echo "FAIL: qemu-x86_64 is not installed (scripts/install-deps.sh test installs qemu-user)"
  exit 1
fi
work=$(mktemp -d /tmp/brwd-redraw-cpus-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
for cpu in qemu64 Nehalem max; do
  folder="$work/redrawn-$cpu"
  cp -r "$source/resources" "$folder"
  # At most 4 GiB of address space (a redraw takes less than 100 MiB), so a run gone wrong fails
  # here instead of taking the memory of a machine others build on.
  (ulimit -v 4194304 && exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    QT_QPA_PLATFORM=offscreen qemu-x86_64 -cpu "$cpu" "$picgen" "$folder") 2>"$work/stderr" ||
    fail "processor $cpu: brwd_picgen failed: $(cat "$work/stderr")"
  changed=$(cd "$source/resources" && find . -type f | sort | while read -r f; do
    cmp -s "$f" "$folder/$f" || echo "${f#./}"
  done)
  [ -z "$changed" ] || fail "processor $cpu: brwd_picgen changes committed pictures: $(tr '\n' ' ' <<<"$changed")"
  added=$(cd "$folder" && find . -type f | sort | while read -r f; do [ -e "$source/resources/$f" ] || echo "${f#./}"; done)
  [ -z "$added" ] || fail "processor $cpu: brwd_picgen adds pictures nobody committed: $(tr '\n' ' ' <<<"$added")"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "redraw on other processors passed"
