#!/usr/bin/env bash
# The rules fuzzer for a bounded time on a copy of the corpus, as the test RulesFuzzer runs it:
# new inputs go to the copy, and the committed corpus stays as it is. A finding fails, with the
# fuzzer's last lines and each failing input in base64.
#
#     run-fuzzer.sh FUZZER CORPUS SECONDS
set -euo pipefail
fuzzer=$1 corpus=$2 seconds=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$corpus"/* "$work/corpus/"
seeds=$(find "$work/corpus" -type f | wc -l)
if ! "$fuzzer" -max_total_time="$seconds" -max_len=1024 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" >"$work/fuzz.log" 2>&1; then
    tail -n 80 "$work/fuzz.log"
    for input in "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-*; do
        [ -e "$input" ] || continue
        echo "The failing input $(basename "$input"), in base64; decode it into a file and pass"
        echo "that file to build/fuzz/fuzz/rules_fuzzer or build/asan/fuzz/rules_fuzzer_replay:"
        base64 "$input"
    done
    echo "FAIL: the fuzzer found a fault"
    exit 1
fi
grep -E '^(Done|stat::)' "$work/fuzz.log"
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log")
echo "Fuzzer: $executions executions in $seconds s, corpus of $seeds seeds grew to" \
    "$(find "$work/corpus" -type f | wc -l) inputs, no finding"
