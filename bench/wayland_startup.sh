#!/usr/bin/env bash
# Start-up time of the real program on Wayland under Weston and under KWin,
# each headless (Weston's headless back end, KWin's virtual one) at the scale
# given: the time from starting it until it hands the compositor its window's
# first picture (its first attach of a buffer).
#
#   bench/wayland_startup.sh [PROGRAM [RUNS [SCALE]]]   (build/release/reversi, 10, 1)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/reversi}")
runs=${2:-10}
scale=${3:-1}
source tests/e2e/xsession.sh
source tests/e2e/weston.sh
KWIN_PID="" BUS_PID=""
EndAll() {
    [ -z "$KWIN_PID" ] || kill "$KWIN_PID" 2>/dev/null || true
    [ -z "$BUS_PID" ] || kill "$BUS_PID" 2>/dev/null || true
    cleanup
}
trap EndAll EXIT

mkdir -m 0700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK/home"
mkdir -p "$HOME"
unset DISPLAY

Measure() {
    local times=() started
    for _ in $(seq "$runs"); do
        : > "$WORK/game.log"
        started=$(date +%s%N)
        "${callers_locale[@]}" env -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$program" \
            > "$WORK/game.log" 2>&1 &
        GAME_PID=$!
        for _ in $(seq 2000); do
            # libwayland 1.23 and later write interface#id.
            grep -aqE -- '-> wl_surface[@#][0-9]+\.attach\(wl_buffer' "$WORK/game.log" && break
            sleep 0.005
        done
        times+=($((($(date +%s%N) - started) / 1000000)))
        kill "$GAME_PID"
        wait "$GAME_PID" 2>/dev/null || true
        GAME_PID=""
    done
    printf '%s\n' "${times[@]}" | sort -n |
        awk -v name="$1" '{ t[NR] = $1 } END { printf "%s: median %d ms, fastest %d, slowest %d, over %d runs\n", name, t[int((NR + 1) / 2)], t[1], t[NR], NR }'
}

start_weston reversi-bench --backend=headless-backend.so --scale="${scale%.*}"
Measure "Weston (headless, scale ${scale%.*})"
stop_weston

# kwin_wayland carries a file capability a container cannot grant; a copy has none.
mkdir -p "$WORK/bin"
cp "$(command -v kwin_wayland)" "$WORK/bin/kwin_wayland"
# A session bus of its own, which KWin needs, ended here with KWin.
dbus-daemon --session --nofork --print-address=3 3> "$WORK/bus-address" > /dev/null 2>&1 &
BUS_PID=$!
await_file "$WORK/bus-address" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus-address") "$WORK/bin/kwin_wayland" --virtual \
    --socket reversi-bench-kwin --width 1024 --height 768 --scale "$scale" > "$WORK/kwin.log" 2>&1 &
KWIN_PID=$!
for _ in $(seq 300); do
    [ -S "$XDG_RUNTIME_DIR/reversi-bench-kwin" ] && break
    sleep 0.1
done
export WAYLAND_DISPLAY=reversi-bench-kwin
sleep 1  # KWin's own start-up settles
Measure "KWin (virtual, scale $scale)"
