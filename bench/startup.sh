#!/usr/bin/env bash
# Start-up time and memory of the real program in a virtual X server: the
# time from starting it until its window is mapped, and the most memory it
# held (maximum resident set) by the time its window is closed.
#
#   bench/startup.sh [PROGRAM [RUNS]]    (default: build/release/reversi, 10)
#
# CLOSE_WINDOW names the program that closes a window, for a PROGRAM outside the build folder
# (bench/plain_window, say).
#
# With A11Y=1 it runs inside a D-Bus session of its own with the accessibility
# bus up and the program's bridge on, as when a screen reader is in use; with
# ORCA=1 as well, the screen reader Orca runs there too (default settings, its
# speech to its debug log).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/reversi}")
runs=${2:-10}
close_window=$(realpath "${CLOSE_WINDOW:-$(dirname "$program")/tests/e2e/close_window}")
if [ "${A11Y:-0}" = 1 ] && [ -z "${BENCH_BUS:-}" ]; then
    exec dbus-run-session -- env BENCH_BUS=1 bash "$0" "$@"
fi
source tests/e2e/xsession.sh
start_xvfb
if [ "${A11Y:-0}" = 1 ]; then
    start_accessibility_bus
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    if [ "${ORCA:-0}" = 1 ]; then
        start_orca "$WORK/orca.log" || fail "another Orca of this user is running"
    fi
fi
times=()
memory=()
for _ in $(seq "$runs"); do
    started=$(date +%s%N)
    "${callers_locale[@]}" /usr/bin/time -f %M -o "$WORK/rss" "$program" > /dev/null 2>&1 &
    GAME_PID=$!
    # The program's process is time's child, so any window titled 黑白棋 counts.
    win=$(await_game_window 20) || fail "no window titled 黑白棋"
    times+=($((($(date +%s%N) - started) / 1000000)))
    "$close_window" "$win"
    wait "$GAME_PID"
    GAME_PID=""
    memory+=("$(cat "$WORK/rss")")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
echo "start-up to a mapped window: median $(median "${times[@]}") ms over $runs runs (${times[*]})"
echo "maximum resident memory: median $(median "${memory[@]}") KiB (${memory[*]})"
