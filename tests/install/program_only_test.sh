#!/usr/bin/env bash
# The program alone (what scripts/run.sh builds) configures on a machine without the test
# packages: the top project, configured as `scripts/build.sh --program` configures a new folder,
# with GoogleTest, GoogleMock and Google Benchmark hidden from CMake although they are installed
# here, succeeds, and its build links none of them. A small project that asks for them shows
# first that they are hidden indeed. Configures only; builds nothing.
# Usage: program_only_test.sh <source folder>
set -euo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/brwd-program-only-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A package named here is taken as absent by find_package, as it is where nobody installed it.
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_GMock=ON
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)

mkdir "$work/asks"
cat >"$work/asks/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.22)
project(AsksForTheTestPackages LANGUAGES CXX)
find_package(${PACKAGE} REQUIRED)
EOF
for package in GTest benchmark; do
  if cmake -S "$work/asks" -B "$work/asks-$package" -G Ninja -DPACKAGE="$package" "${hidden[@]}" \
       >"$work/asks-$package.log" 2>&1; then
    fail "$package is not hidden: a project that asks for it configures"
  fi
done

if cmake -S "$source" -B "$work/program" -G Ninja -DBRWD_TESTS=OFF -DBRWD_BENCH=OFF "${hidden[@]}" \
     >"$work/program.log" 2>&1; then
  linked=$(grep -oE '[^ ]*lib(gtest|gmock|benchmark)[^ ]*|-l(gtest|gmock|benchmark)[a-z_]*' \
    "$work/program/build.ninja" | sort -u || true)
  [ -z "$linked" ] || fail "the program alone links a test package: $linked"
else
  fail "the program alone does not configure without the test packages: $(tail -n 30 "$work/program.log")"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "program only test passed"
