#!/usr/bin/env bash
# A Debug build without ccache names no folder of the build machine: the compiler gets the
# absolute paths of the sources there, and Qt's message context in Debug keeps __FILE__ of every
# warning. Builds the lowest floor (src/platform, which warns through Qt) so, in a folder of its
# own outside the source folder, and looks for the source and build folders in it, its debug
# information included; the file names __FILE__ left must be there, relative.
# Usage: build_paths_test.sh <source folder>
set -euo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/brwd-build-paths-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
build="$work/debug"

export CCACHE_DISABLE=1
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRWD_TESTS=OFF -DBRWD_BENCH=OFF \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
cmake --build "$build" --parallel 2 --target brwd_platform >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
library=$(find "$build" -name libbrwd_platform.a)
[ -n "$library" ] || { echo "FAIL: no library built"; exit 1; }
strings -a "$library" >"$work/strings"
for path in "$source" "$build"; do
  if grep -qF "$path" "$work/strings"; then
    fail "the Debug build without ccache names $path: $(grep -F "$path" "$work/strings" | sort -u | head -5)"
  fi
done
# The warnings' file, as Qt's message context keeps it.
grep -qxF "./src/platform/SingleInstance.cpp" "$work/strings" ||
  fail "no relative name of src/platform/SingleInstance.cpp: $(grep -F SingleInstance.cpp "$work/strings" | sort -u | head -5)"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "build paths test passed"
