#!/usr/bin/env bash
# Start-up of the real program on Wayland under Weston and under GNOME's
# mutter, both nested in Xvfb: the time from starting it until its board is on
# the compositor's output, pixel for pixel, as a person would first see it.
#
#   bench/compositor_startup.sh [BUILD [RUNS]]   (default: build/release, 10)
#
# Under mutter it runs twice: on Wayland (QT_QPA_PLATFORM=wayland) and as a
# GNOME session starts it, which on a Qt without GNOME's decoration goes
# through mutter's Xwayland.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
runs=${2:-10}
export REVERSI=$build/reversi EXPECTED_GAME=$build/tests/e2e/expected_game
export BOARD_PICTURE=$build/tests/e2e/board_picture
find_on_screen=$build/tests/e2e/find_on_screen
source tests/e2e/xsession.sh
source tests/e2e/weston.sh
source tests/e2e/mutter.sh
trap 'stop_mutter; cleanup' EXIT
mkdir -m 0700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"
draw_fresh_board 6 "$WORK/fresh.png"

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

# time_runs NAME ENV...: starts the game RUNS times with the environment given.
time_runs() {
    local name=$1 times=() started
    shift
    for _ in $(seq "$runs"); do
        started=$(date +%s%N)
        "${callers_locale[@]}" env "$@" "$REVERSI" > /dev/null 2>&1 &
        GAME_PID=$!
        "$find_on_screen" "$WORK/fresh.png" 20000 > /dev/null || fail "$name: no board"
        times+=($((($(date +%s%N) - started) / 1000000)))
        kill "$GAME_PID"
        wait "$GAME_PID" 2>/dev/null || true
        GAME_PID=""
    done
    echo "$name: median $(median "${times[@]}") ms over $runs runs (${times[*]})"
}

start_xvfb
xdotool mousemove 1279 1023
start_weston reversi-bench --backend=x11-backend.so
time_runs "Weston, Wayland" -u QT_QPA_PLATFORM -u XDG_CURRENT_DESKTOP -u DISPLAY
stop_weston
start_mutter reversi-bench-gnome
session=(XDG_CURRENT_DESKTOP=GNOME DISPLAY="$GNOME_X" XAUTHORITY="$GNOME_XAUTHORITY"
    DBUS_SESSION_BUS_ADDRESS="$GNOME_BUS")
time_runs "mutter, Wayland" QT_QPA_PLATFORM=wayland "${session[@]}"
time_runs "mutter, as GNOME starts it" -u QT_QPA_PLATFORM "${session[@]}"
time_runs "mutter, Xwayland" QT_QPA_PLATFORM=xcb "${session[@]}"
stop_mutter
