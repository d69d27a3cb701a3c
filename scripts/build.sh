#!/usr/bin/env bash
# Configures and builds the program, its tests and benchmarks in build/ at the repository root.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${BRWD_JOBS:-$(nproc 2>/dev/null || echo 2)}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

extra=()
if [ -n "${BRWD_FUZZ_BIN_DIR:-}" ]; then
  extra+=("-DBRWD_FUZZ_BIN_DIR=${BRWD_FUZZ_BIN_DIR}")
fi
cmake -S . -B build -G Ninja "${extra[@]}" "$@" > build-configure.log 2>&1 || { cat build-configure.log; exit 1; }
rm -f build-configure.log
cmake --build build --parallel "$jobs"
