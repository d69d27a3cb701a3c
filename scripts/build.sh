#!/usr/bin/env bash
# Configures and builds in build/ at the repository root:
#   scripts/build.sh [cmake options]             the program, its tests and benchmarks
#   scripts/build.sh --program [cmake options]   the program alone (what scripts/run.sh builds)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${BRWD_JOBS:-$(nproc 2>/dev/null || echo 2)}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

# The whole build asks for the tests and benchmarks even in a folder first made for the program
# alone; options given on the command line come after and win.
wanted=(-DBRWD_TESTS=ON -DBRWD_BENCH=ON)
targets=()
if [ "${1:-}" = --program ]; then
  shift
  targets=(--target bramwinde)
  # The program alone needs none of the test packages: a new folder configures no tests, and one
  # the test command made keeps its tests (built again by the next test command) and builds only
  # the program here.
  wanted=()
  [ -f build/CMakeCache.txt ] || wanted=(-DBRWD_TESTS=OFF -DBRWD_BENCH=OFF)
fi
if [ -n "${BRWD_FUZZ_BIN_DIR:-}" ]; then
  wanted+=("-DBRWD_FUZZ_BIN_DIR=${BRWD_FUZZ_BIN_DIR}")
fi
cmake -S . -B build -G Ninja "${wanted[@]}" "$@" > build-configure.log 2>&1 || { cat build-configure.log; exit 1; }
rm -f build-configure.log
cmake --build build --parallel "$jobs" "${targets[@]}"
