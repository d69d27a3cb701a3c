#!/usr/bin/env bash
# Runs a fuzz target of received traffic once over each of its seeds: it must end cleanly and
# write no Qt warning (they are made fatal, so the first one stops the run and is shown), and the
# watch of a stalled stream and the time-out of an unanswered ask must each have ended
# something, as the target counts at exit.
#   receiver_timers.sh <fuzz target binary> <seed folder>
set -uo pipefail
target=$1
seeds=$2
out=$(QT_FATAL_WARNINGS=1 "$target" "$seeds"/* 2>&1)
rc=$?
if [ "$rc" -ne 0 ]; then
  printf '%s\n' "$out"
  echo "FAILED: $(basename "$target") ended with $rc"
  exit 1
fi
line=$(printf '%s\n' "$out" | grep '^Timers reached: ' || true)
if ! [[ "$line" =~ ^Timers\ reached:\ [1-9][0-9]*\ stalled\ streams\ cut\ off,\ [1-9][0-9]*\ asks\ not\ announced$ ]]; then
  printf '%s\n' "$out"
  echo "FAILED: $(basename "$target") did not reach both timers (${line:-no count written})"
  exit 1
fi
echo "$line"
