#!/usr/bin/env bash
# Installs what is missing, builds everything (with the libFuzzer targets in build/fuzz) and runs
# every test: unit, window and end-to-end tests and short fuzz runs, all under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run test

jobs=${BRWD_JOBS:-$(nproc 2>/dev/null || echo 2)}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

if ls tests/fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  cmake -S . -B build/fuzz -G Ninja -DBRWD_FUZZ=ON -DCMAKE_BUILD_TYPE=Dev \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > build-fuzz-configure.log 2>&1 \
    || { cat build-fuzz-configure.log; exit 1; }
  rm -f build-fuzz-configure.log
  cmake --build build/fuzz --parallel "$jobs"
  export BRWD_FUZZ_BIN_DIR="$PWD/build/fuzz/tests/fuzz"
fi

scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" --timeout 600
