# shellcheck shell=bash
# A private X server and the game's window on it, for what shows the real
# program without a desktop (sourced): the end-to-end and packaging tests,
# scripts/run.sh and bench/startup.sh.

# start_virtual_display FOLDER [SCREEN]: starts Xvfb on a free display, which
# it reports once it takes connections, and exports DISPLAY; XVFB_PID names
# the server, whose messages go to FOLDER/xvfb.log. False when no server could
# be started within ten seconds. The server keeps its resources when the
# last client leaves (-noreset), so a desktop's Xft.dpi outlives xrdb.
start_virtual_display() {
    local folder=$1 screen=${2:-1280x1024x24}
    # The background job opens the file itself, later: a number left by an earlier server in
    # the same folder must not be read meanwhile as this one's.
    rm -f "$folder/display"
    Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$folder/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$folder/display" ] || return 1
    DISPLAY=":$(head -n 1 "$folder/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY  # Qt would take a Wayland session's compositor first
}

# await_game_window SECONDS [PID]: prints the id of the game's window, titled
# 黑白棋, once it is mapped; with PID, only a window of that process. False
# when none is mapped in time. xdotool takes a window that meets any one of
# its conditions but for --all: mutter 48 draws an X11 window's frame as a
# window of its own process, with the same title.
await_game_window() {
    local seconds=$1 pid=${2:-} window
    window=$(timeout "$seconds" xdotool search --sync --all --onlyvisible ${pid:+--pid "$pid"} \
        --name '^黑白棋$' | head -n 1) || true
    [ -n "$window" ] || return 1
    echo "$window"
}

# await_game_end SECONDS PID: waits for the game PID, a child of this shell, to end and returns
# its status, or 124 when it still runs after SECONDS. Until bash reaps an ended game for `wait`
# it is a zombie: polling for either, a game that keeps running fails instead of hanging.
await_game_end() {
    local seconds=$1 pid=$2 status=0
    Running() {
        [ -e "/proc/$pid" ] && [ "$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -c 1)" != Z ]
    }
    for _ in $(seq $((seconds * 10))); do
        Running || break
        sleep 0.1
    done
    ! Running || return 124
    wait "$pid" || status=$?
    return "$status"
}
