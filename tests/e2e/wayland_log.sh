# The game's requests of a Wayland compositor, as WAYLAND_DEBUG logs them into
# $WORK/game.log. Sourced after xsession.sh.

# Starts a program file of the game, Qt choosing its platform by itself, and
# logs the requests it makes of the compositor. Not as on GNOME, where a Qt
# without GNOME's decoration goes through the X server beside Wayland.
start_wayland_game() {
    # Removed first: the background job truncates it only once it runs, and the
    # requests of an earlier game must not be read meanwhile as this one's.
    rm -f "$WORK/game.log"
    env -u QT_QPA_PLATFORM -u XDG_CURRENT_DESKTOP WAYLAND_DEBUG=client "$1" > "$WORK/game.log" 2>&1 &
    GAME_PID=$!
}

# The requests and events the game logged, each object as interface@id:
# libwayland 1.23 and later write interface#id, with the queue's name.
protocol_log() {
    sed -E 's/([a-z][a-z0-9_]*)#([0-9]+)\./\1@\2./g' "$WORK/game.log" 2>/dev/null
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
