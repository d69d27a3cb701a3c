#!/usr/bin/env bash
# Runs a libFuzzer target with its output in a log file and checks that the log stays small.
# libFuzzer's own lines grow with what it finds new, not with the inputs it runs; a target that
# writes a line of its own per input (a warning per bad input) fills gigabytes in an hour. So at
# most 100 lines of the log may be the target's own, and the log may not grow past 64 MiB (the
# run is cut off there). Exits with 3 when the log is not quiet, else with the target's status
# (showing the end of the log when that is not 0); the first line written says why.
#   run_target.sh <log file> <target binary> <libFuzzer arguments>...
set -uo pipefail
log=$1
shift
name=$(basename "$1")
max_own_lines=100
max_log_kib=$((64 * 1024))

rc=0
# At the bound the target is ended by the system's signal: libFuzzer's own handling of it would
# keep the input that ran then as a crash, which it is not.
(ulimit -f "$max_log_kib" && exec "$@" -handle_xfsz=0) >"$log" 2>&1 || rc=$?

# libFuzzer's lines: its status lines (#N ...), new functions (a tab first), its notes and final
# figures, a mutation and its base unit, the recommended dictionary at the end.
fuzzer_lines='^(#[0-9]+[[:space:]]|	|INFO: |MS: |base unit: |stat::|Done [0-9]+ runs|###### |".*" # Uses: [0-9]+$|$)'
own=$(grep -cvE "$fuzzer_lines" "$log")
size_kib=$(( $(stat -c %s "$log") / 1024 ))
if [ "$size_kib" -ge "$max_log_kib" ]; then
  echo "$name: its log reached $((max_log_kib / 1024)) MiB and the run was cut off ($log)"
  rc=3
fi
if [ "$rc" -ne 0 ] && [ "$rc" -ne 3 ]; then
  echo "$name: ended with $rc ($log); the end of its log:"
  tail -n 60 "$log"
fi
if [ "$own" -gt "$max_own_lines" ]; then
  echo "$name: $own lines of its log are its own, more than $max_own_lines ($log); the most frequent:"
  grep -vE "$fuzzer_lines" "$log" | sort | uniq -c | sort -rn | head -5
  [ "$rc" -ne 0 ] || rc=3
fi
exit "$rc"
