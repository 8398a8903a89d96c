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
COMPOSITOR_PID=""
trap '[ -n "$COMPOSITOR_PID" ] && kill "$COMPOSITOR_PID" 2>/dev/null; stop_weston 2>/dev/null; cleanup' EXIT

mkdir -m 0700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK/home"
mkdir -p "$HOME"
unset DISPLAY

Measure() {
    local times=() started
    for _ in $(seq "$runs"); do
        : > "$WORK/game.log"
        started=$(date +%s%N)
        env -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$program" > "$WORK/game.log" 2>&1 &
        GAME_PID=$!
        for _ in $(seq 2000); do
            grep -aq -- '-> wl_surface@[0-9]*\.attach(wl_buffer' "$WORK/game.log" && break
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
dbus-run-session -- "$WORK/bin/kwin_wayland" --virtual --socket reversi-bench-kwin \
    --width 1024 --height 768 --scale "$scale" > "$WORK/kwin.log" 2>&1 &
COMPOSITOR_PID=$!
for _ in $(seq 300); do
    [ -S "$XDG_RUNTIME_DIR/reversi-bench-kwin" ] && break
    sleep 0.1
done
export WAYLAND_DISPLAY=reversi-bench-kwin
sleep 1  # KWin's own start-up settles
Measure "KWin (virtual, scale $scale)"
