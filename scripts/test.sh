#!/usr/bin/env bash
# Sets up the machine, builds everything with warnings as errors and runs every
# test: the release build's tests, the sanitizer build's, then the presets'
# workflows of the other reliability checks (fuzz, valgrind), each of which
# configures, builds and runs its own tests, and last the tests under the
# desktops' compositors of both builds.
#
# The stages that wait more than they compute run beside those that compile:
# the release build's tests (X servers, timers) beside the sanitizer build, and
# the fuzzer (one core) and valgrind beside the sanitizer build's tests. Each
# line a stage prints is shown as it comes, after the stage's name, and kept in
# build/test-logs/STAGE.log; when nothing has been said for a while, a line says
# what is still running. The end lists every failed test with the last lines of
# its output. The script fails if any stage did.
set -euo pipefail
cd "$(dirname "$0")/.."

logs=build/test-logs
quiet=20

# The tests a ctest log shows finished and still running, or else its last line.
Progress() {
    awk '/^ *Start +[0-9]+: / { n = $2; sub(/:$/, "", n); running[n] = $3 }
        /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
            split($1, count, "/"); done = count[1]; total = count[2]
            n = $3; gsub(/[#:]/, "", n); delete running[n]
        }
        { last = $0 }
        END {
            names = ""
            for (n in running) names = names (names ? ", " : "") running[n]
            if (total || names)
                printf "%s tests done%s\n", total ? done " of " total : "no", names ? ", running " names : ""
            else if (last != "") print "last: " last
        }' "$1"
}

# Passes every line on to the terminal, and after $quiet seconds without one
# says what the stages that have not ended are doing.
Watch() {
    set +e
    local line partial="" log name
    while :; do
        if IFS= read -r -t "$quiet" line; then
            printf '%s\n' "$partial$line"
            partial=""
        elif [ $? -gt 128 ]; then
            partial+=$line
            for log in "$logs"/*.log; do
                name=$(basename "$log" .log)
                [ -e "$log" ] && [ ! -e "$logs/$name.status" ] || continue
                printf '%s | ... still running at %d s: %s\n' "${name//-/ }" "$((SECONDS - started))" \
                    "$(Progress "$log")"
            done
        else
            [ -z "$partial$line" ] || printf '%s\n' "$partial$line"
            return
        fi
    done
}

started=$SECONDS
mkdir -p "$logs"
rm -f "$logs"/*.log "$logs"/*.status
exec 3>&1
exec > >(Watch >&3) 2>&1
watcher=$!
# The watcher ends once it has passed on the last line; a process left running
# with the output open must not hold the script.
Close() {
    kill $(jobs -p) 2>/dev/null || true
    exec >&3 2>&3
    for _ in {1..50}; do
        kill -0 "$watcher" 2>/dev/null || break
        sleep 0.1
    done
}
trap Close EXIT

scripts/install-deps.sh

declare -A pid started_at ended_at
order=()
failed=()
# Start NAME COMMAND...: runs the command in the background, its lines shown
# after NAME and kept in the stage's log.
Start() {
    local name=$1 file=$logs/${1// /-}
    shift
    order+=("$name")
    started_at[$name]=$SECONDS
    (
        set +e
        "$@" 2>&1 | tee "$file.log" | sed -u "s/^/$name | /"
        status=${PIPESTATUS[0]}
        echo "$status" >"$file.status"
        exit "$status"
    ) &
    pid[$name]=$!
}
Finish() {
    local name=$1 status=0
    wait "${pid[$name]}" || status=$?
    ended_at[$name]=$SECONDS
    [ "$status" -eq 0 ] || failed+=("$name")
}

# The output of test NUMBER in a ctest log: from its result line to the next
# line of ctest's own.
TestOutput() {
    awk -v number="#$2:" '
        shown && (/^ *Start +[0-9]+: / || /^ *[0-9]+\/[0-9]+ +Test +#/ || /^[0-9]+% tests passed/) { exit }
        /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / && $3 == number { shown = 1 }
        shown { print NR ": " $0 }' "$1"
}

Report() {
    local name log status tests test summary
    printf '\n===== stages =====\n'
    for name in "${order[@]}"; do
        status=passed
        [[ " ${failed[*]} " != *" $name "* ]] || status=FAILED
        printf '%-14s %5d s  (from %d s to %d s)  %s\n' "$name" \
            $((ended_at[$name] - started_at[$name])) $((started_at[$name] - started)) \
            $((ended_at[$name] - started)) "$status"
        # How much of it the tests took.
        sed -n 's/^Total Test time (real) = *\(.*\)$/    of which tests: \1/p' "$logs/${name// /-}.log"
    done
    printf '%-14s %5d s\n' "in all" $((SECONDS - started))

    for name in "${order[@]}"; do
        summary=$(grep -E '^[0-9]+% tests passed' "$logs/${name// /-}.log" || true)
        [ -z "$summary" ] || printf '\nctest, %s:\n%s\n' "$name" "$summary"
    done

    [ ${#failed[@]} -gt 0 ] || return 0
    local named=() number test output
    for name in "${failed[@]}"; do
        log=$logs/${name// /-}.log
        tests=$(sed -n '/^The following tests FAILED:/,/^[^\t]/s/^\t *\([0-9]*\) - \(.*\)$/\1 \2/p' "$log")
        if [ -z "$tests" ]; then
            printf '\n===== FAILED: %s; the last lines of %s =====\n' "$name" "$log"
            tail -n 40 "$log"
            named+=("$name")
            continue
        fi
        while read -r number test; do
            output=$(TestOutput "$log" "$number")
            printf '\n===== FAILED: %s: %s; %s, lines %s to %s =====\n' "$name" "$test" "$log" \
                "$(head -n 1 <<<"$output" | cut -d: -f1)" "$(tail -n 1 <<<"$output" | cut -d: -f1)"
            # A long output: first what reports the failure, then how the test ended.
            if [ "$(wc -l <<<"$output")" -gt 40 ] &&
                grep -E -m 20 ': (.*Failure$|FAIL!|.*ERROR: |.*runtime error: |\[  FAILED  \])' <<<"$output"; then
                echo "..."
            fi
            tail -n 40 <<<"$output"
        done <<<"$tests"
        named+=("$name: $(cut -d' ' -f2 <<<"$tests" | paste -sd' ')")
    done
    printf '\nFAIL: %s\n' "$(printf '%s; ' "${named[@]}" | sed 's/; $//')"
    return 1
}

Start "release build" bash -c 'cmake --preset release && cmake --build --preset release'
Finish "release build"
[ ${#failed[@]} -eq 0 ] || { Report; exit 1; }

# Every test says which loop it belongs to.
unlabelled=$(ctest --preset release -N -LE '^(quick|slow|e2e|package)$' | sed -n 's/^Total Tests: //p')
[ "$unlabelled" = 0 ] || { echo "FAIL: $unlabelled tests carry none of the labels"; exit 1; }

# The tests under GNOME's and KDE's compositors run last, each build's in turn, on a machine the
# other stages have left: a compositor nested in Xvfb and starved by them loses what a person
# does, a double click taken as two clicks, the keys typed into a field.
desktop='^desktop$'
Start "release tests" ctest --preset release -LE "$desktop"
Start "sanitizers" bash -c 'cmake --preset asan && cmake --build --preset asan &&
    ctest --preset asan -LE "$0"' "$desktop"
Finish "release tests"
# Once the release build's tests, which time windows and X servers, are done.
Start "valgrind" cmake --workflow --preset valgrind
Start "fuzzer" cmake --workflow --preset fuzz
Finish "valgrind"
Finish "fuzzer"
Finish "sanitizers"
Start "desktop tests" ctest --preset release -L "$desktop"
Finish "desktop tests"
Start "desktop asan" ctest --preset asan -L "$desktop"
Finish "desktop asan"

Report
