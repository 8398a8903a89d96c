#!/usr/bin/env bash
# Sets up the machine, builds everything with warnings as errors and runs every
# test: the release build's tests, then the reliability checks of
# scripts/test-reliability.sh (sanitizers, fuzzer, valgrind).
#
# The stages that wait more than they compute run beside those that compile:
# the release build's tests (X servers, timers) beside the sanitizer build, and
# the fuzzer (one core) and valgrind beside the sanitizer build's tests. Each
# stage's output is shown whole once it ends; the script fails if any stage did.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

started=$SECONDS
logs=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$logs"' EXIT

cmake --preset release
cmake --build --preset release
build_done=$((SECONDS - started))

# Every test says which loop it belongs to.
unlabelled=$(ctest --preset release -N -LE '^(quick|slow|e2e|package)$' | sed -n 's/^Total Tests: //p')
[ "$unlabelled" = 0 ] || { echo "FAIL: $unlabelled tests carry none of the labels"; exit 1; }

declare -A pid started_at ended_at
order=()
Start() {
    local name=$1
    shift
    order+=("$name")
    started_at[$name]=$SECONDS
    "$@" >"$logs/$name.log" 2>&1 &
    pid[$name]=$!
}
failed=()
Finish() {
    local name=$1 status=0
    wait "${pid[$name]}" || status=$?
    ended_at[$name]=$SECONDS
    printf '\n##### %s #####\n' "$name"
    cat "$logs/$name.log"
    [ "$status" -eq 0 ] || failed+=("$name")
}

Start "release tests" ctest --preset release
Start "sanitizers" scripts/test-reliability.sh asan
Finish "release tests"
# Valgrind reuses replay_game of the release build, now that its tests are done.
Start "valgrind" scripts/test-reliability.sh valgrind
Start "fuzzer" scripts/test-reliability.sh fuzz
Finish "valgrind"
Finish "fuzzer"
Finish "sanitizers"

printf '\n##### stages #####\n'
printf '%-16s %5d s\n' "release build" "$build_done"
for name in "${order[@]}"; do
    printf '%-16s %5d s  (from %d s to %d s)\n' "$name" \
        $((ended_at[$name] - started_at[$name])) $((started_at[$name] - started)) \
        $((ended_at[$name] - started))
done
printf '%-16s %5d s\n' "in all" $((SECONDS - started))
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAIL: ${failed[*]}"
    exit 1
fi
