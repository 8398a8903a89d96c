# shellcheck shell=bash
# The game as a Wayland client, its requests of the compositor logged
# (WAYLAND_DEBUG) and read back: sourced by the tests under a compositor.

# Starts a program file of the game, Qt choosing its platform by itself, and
# logs the requests it makes of the compositor.
start_wayland_game() {
    env -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$1" > "$WORK/game.log" 2>&1 &
    GAME_PID=$!
}

# The requests and events the game logged, each object as interface@id:
# libwayland 1.23 and later write interface#id, with the queue's name.
protocol_log() {
    sed -E 's/([a-z][a-z0-9_]*)#([0-9]+)\./\1@\2./g' "$WORK/game.log"
}

# Waits until the game has made a request of a window, a pattern such as
# 'set_title("reversi")'; prints the window's protocol id.
await_request() {
    local line=""
    for _ in $(seq 100); do
        line=$(protocol_log | grep -m1 -o "xdg_toplevel@[0-9]*\.$1" || true)
        [ -n "$line" ] && break
        sleep 0.05
    done
    [ -n "$line" ] || return 1
    line=${line#xdg_toplevel@}
    echo "${line%%.*}"
}

# The last request of that name made of window ID, such as 'set_title("黑白棋")'.
last_request() {
    protocol_log | grep -o "xdg_toplevel@$1\.$2(.*)" | tail -n1 | sed 's/^[^.]*\.//'
}

# Retries a command for up to five seconds until it succeeds.
eventually() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
