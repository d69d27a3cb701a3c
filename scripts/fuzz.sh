#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, in build/fuzz) and runs every one of them for the given
# number of seconds each (default 60) on its seed corpus and a working
# corpus in build/fuzz-corpus/<target>. Reports per target the inputs run, the rate, the
# size of its log and the findings; a finding is kept as
# build/fuzz-findings/<target>/<crash|leak|timeout|oom>-<hash>, and a log that is not quiet
# (more than a hundred lines of the target's own) counts as one too. Exits non-zero when any
# target found something. BRWD_FUZZ_PARALLEL=N runs N targets at once.
#   scripts/fuzz.sh [seconds] [target-name-pattern]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
pattern=${2:-}
scripts/install-deps.sh

jobs=${BRWD_JOBS:-$(nproc 2>/dev/null || echo 2)}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
cmake -S . -B build/fuzz -G Ninja -DBRWD_FUZZ=ON -DCMAKE_BUILD_TYPE=Dev \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > build-fuzz-configure.log 2>&1 \
  || { cat build-fuzz-configure.log; exit 1; }
rm -f build-fuzz-configure.log
cmake --build build/fuzz --parallel "$jobs"

export QT_QPA_PLATFORM=offscreen
# A freed block stays poisoned until 64 MiB more have been freed (the default is 256 MiB): that
# still spans a thousand inputs, and until the quarantine is full every allocation takes fresh
# pages, whose faults made an input of a hundred bytes cost milliseconds in the first minutes.
export ASAN_OPTIONS="quarantine_size_mb=64${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
# BRWD_FUZZ_PARALLEL targets run at the same time (default 1: one after the other).
parallel=${BRWD_FUZZ_PARALLEL:-1}
results=build/fuzz-findings/results
rm -rf "$results"
mkdir -p "$results"

run_target() {
  local target=$1
  local corpus=build/fuzz-corpus/$target
  local findings=build/fuzz-findings/$target
  mkdir -p "$corpus" "$findings"
  local seeds=tests/fuzz/corpus/$target
  [ -d "$seeds" ] || seeds=
  local log=build/fuzz-findings/$target.log
  local rc=0 why
  # A log that is not quiet counts as a finding (tests/fuzz/run_target.sh).
  why=$(tests/fuzz/run_target.sh "$log" "build/fuzz/tests/fuzz/$target" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" $seeds) || rc=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
  runs=${runs:-0}
  local rate=$((runs / (seconds > 0 ? seconds : 1)))
  local artifacts
  artifacts=$(find "$findings" -maxdepth 1 -type f | wc -l)
  local status="none"
  if [ "$rc" -eq 3 ]; then
    status=$(head -n 1 <<<"$why")
    [ "$artifacts" -eq 0 ] || status+="; $artifacts kept in $findings"
    touch "$results/$target.found"
  elif [ "$rc" -ne 0 ] || [ "$artifacts" -gt 0 ]; then
    status="$artifacts kept in $findings (exit $rc, log $log)"
    touch "$results/$target.found"
  fi
  printf '%-26s %12s %10s %8s %s\n' "$target" "$runs" "$rate" "$(du -h "$log" | cut -f1)" "$status" \
    > "$results/$target.line"
}

targets=()
for src in tests/fuzz/fuzz_*.cpp; do
  target=$(basename "$src" .cpp)
  if [ -n "$pattern" ] && [[ "$target" != *$pattern* ]]; then
    continue
  fi
  targets+=("$target")
done

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
    wait -n || true
  done
  run_target "$target" &
done
wait

printf '%-26s %12s %10s %8s %s\n' target inputs per-second log findings
found=0
for target in "${targets[@]}"; do
  cat "$results/$target.line"
  [ -e "$results/$target.found" ] && found=1
done
exit $found
