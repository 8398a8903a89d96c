#!/usr/bin/env bash
# Reliability checks, each of which builds what it runs:
#   asan      the whole project and every test under AddressSanitizer and
#             UndefinedBehaviorSanitizer (build/asan);
#   fuzz      the rules fuzzer, built with Clang, for a bounded time on a copy
#             of fuzz/corpus (build/fuzz);
#   valgrind  memcheck over scripted games, the computer player's tests and a
#             game in the window (build/valgrind, and replay_game of
#             build/release).
#
#     scripts/test-reliability.sh [asan] [fuzz] [valgrind]
#
# With no argument, all three one after another. Any finding fails the script.
# REVERSI_FUZZ_SECONDS changes the fuzzing time.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

fuzz_seconds=${REVERSI_FUZZ_SECONDS:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same options as the asan preset: a finding ends the program with an
# error, so the test that ran it fails. Leaks are reported too; the
# suppressions cover system libraries only.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

timings=()
stage_started=$SECONDS
Section() { printf '\n===== %s =====\n' "$*"; }
StageDone() {
    timings+=("$(printf '%-36s %5d s' "$1" $((SECONDS - stage_started)))")
    stage_started=$SECONDS
}

Asan() {
    Section "Sanitizer build: configure and build build/asan (ASan + UBSan)"
    cmake --preset asan ||
        { echo "FAIL: configuring build/asan failed (Qt 6 comes from scripts/install-deps.sh)"; exit 1; }
    cmake --build --preset asan
    StageDone "sanitizer build"

    Section "Sanitizer build: every test"
    ctest --preset asan
    StageDone "sanitizer tests"
}

Fuzz() {
    Section "Fuzzer: build build/fuzz with Clang"
    cmake --preset fuzz
    cmake --build --preset fuzz
    StageDone "fuzzer build"

    Section "Fuzzer: ${fuzz_seconds} s on a copy of fuzz/corpus"
    # New inputs go to the copy; the committed corpus stays as it is.
    mkdir "$work/corpus"
    cp fuzz/corpus/* "$work/corpus/"
    local seeds executions
    seeds=$(find "$work/corpus" -type f | wc -l)
    if ! build/fuzz/fuzz/rules_fuzzer -max_total_time="$fuzz_seconds" -max_len=1024 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" >"$work/fuzz.log" 2>&1; then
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
    echo "Fuzzer: $executions executions in $fuzz_seconds s, corpus of $seeds seeds grew to" \
        "$(find "$work/corpus" -type f | wc -l) inputs, no finding"
    StageDone "fuzzer run"
}

Memcheck() {
    echo "memcheck: $*"
    valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite "$@" >/dev/null
}

Valgrind() {
    Section "Valgrind memcheck: build build/valgrind, and replay_game of build/release"
    cmake --preset valgrind
    cmake --build --preset valgrind
    # The game in the window needs Qt, which the valgrind build leaves out.
    cmake --preset release >/dev/null
    cmake --build --preset release --target replay_game
    StageDone "valgrind build"

    Section "Valgrind memcheck: scripted games of the corpus, the player's tests, a game in the window"
    Memcheck build/valgrind/fuzz/rules_fuzzer_replay fuzz/corpus
    Memcheck build/valgrind/tests/player_tests
    # The window itself, offscreen: a short scripted game through the turn flow.
    Memcheck build/release/tests/e2e/replay_game 6 1 40 "$work/replay"
    echo "Valgrind: no error and no definite leak"
    StageDone "valgrind run"
}

checks=("$@")
[ ${#checks[@]} -gt 0 ] || checks=(asan fuzz valgrind)
for check in "${checks[@]}"; do
    case $check in
        asan) Asan ;;
        fuzz) Fuzz ;;
        valgrind) Valgrind ;;
        *) echo "unknown check: $check (asan, fuzz or valgrind)" >&2; exit 2 ;;
    esac
done

Section "Reliability checks passed: ${checks[*]}"
printf '%s\n' "${timings[@]}"
