# shellcheck shell=bash
# A private X server and the game's window on it, for what shows the real
# program without a desktop (sourced): the end-to-end and packaging tests,
# scripts/run.sh and bench/startup.sh.

# take_utf8_locale: this shell and all it runs from now on take C.UTF-8, which every Debian has,
# whatever the caller's locale: xdotool, xprop, grep and python read and match the game's Chinese
# texts in it, where in ASCII xprop writes them as octal escapes and in another multibyte set
# (zh_TW's Big5) a pattern's bytes read as other characters. The game keeps the caller's locale:
# "${callers_locale[@]}" GAME starts it, as env, so that $! is the game's own process. The
# caller's LC_ALL, the one variable this changes, stays in the environment, for a script that
# runs itself again (under dbus-run-session, say).
take_utf8_locale() {
    [ -n "${REVERSI_CALLERS_LC_ALL+set}" ] || export REVERSI_CALLERS_LC_ALL=${LC_ALL:-}
    export LC_ALL=C.UTF-8
    # shellcheck disable=SC2034 # for the scripts that source this one
    if [ -n "$REVERSI_CALLERS_LC_ALL" ]; then
        callers_locale=(env LC_ALL="$REVERSI_CALLERS_LC_ALL")
    else
        callers_locale=(env -u LC_ALL)
    fi
}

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
# when none is mapped in time, having said on stderr what the process shows
# instead. xdotool takes a window that meets any one of its conditions but for
# --all: mutter 48 draws an X11 window's frame as a window of its own process,
# with the same title.
await_game_window() {
    local seconds=$1 pid=${2:-} window="" deadline=$((SECONDS + $1))
    # xdotool ends at an X error, as when a window manager destroys a window of its own while
    # the search reads it: the search starts again until the time is up.
    while [ -z "$window" ] && [ "$SECONDS" -lt "$deadline" ]; do
        window=$(timeout "$((deadline - SECONDS))" xdotool search --sync --all --onlyvisible \
            ${pid:+--pid "$pid"} --name '^黑白棋$' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] || sleep 0.1
    done
    if [ -z "$window" ]; then
        [ -z "$pid" ] || say_windows_of "$pid" >&2
        return 1
    fi
    echo "$window"
}

# say_windows_of PID: what the process shows where no window of it titled 黑白棋 is found: each
# visible window by the legacy title WM_NAME that xdotool matches and by _NET_WM_NAME, which
# most window managers show; and the process's locale when its character set is not UTF-8, in
# which Xlib may spoil the legacy title while the other still reads right.
say_windows_of() {
    local pid=$1 windows window variables=() charmap
    if ! process_runs "$pid"; then
        echo "no window titled 黑白棋: the process $pid has ended"
        return
    fi
    windows=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null) || true
    [ -n "$windows" ] || echo "no window titled 黑白棋: the process $pid shows no window"
    # xprop in UTF-8 even where the sourcing script has not taken it (the packages' tests).
    for window in $windows; do
        echo "no window titled 黑白棋: the process $pid shows the window $window with" \
            "$(LC_ALL=C.UTF-8 xprop -id "$window" WM_NAME)," \
            "$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME)"
    done
    mapfile -t variables < <(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null |
        grep -E '^(LANG|LC_[A-Z]+)=')
    charmap=$(env -i "${variables[@]}" locale charmap 2>/dev/null)
    [ "$charmap" = UTF-8 ] ||
        echo "the process $pid runs in a locale of the character set $charmap, not UTF-8:" \
            "${variables[*]:-no LANG or LC_ variable}"
}

# process_runs PID: whether the process runs, neither ended nor a zombie that bash has not reaped.
process_runs() {
    [ -e "/proc/$1" ] && [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c 1)" != Z ]
}

# await_game_end SECONDS PID: waits for the game PID, a child of this shell, to end and returns
# its status, or 124 when it still runs after SECONDS. Until bash reaps an ended game for `wait`
# it is a zombie: polling for either, a game that keeps running fails instead of hanging.
await_game_end() {
    local seconds=$1 pid=$2 status=0
    for _ in $(seq $((seconds * 10))); do
        process_runs "$pid" || break
        sleep 0.1
    done
    ! process_runs "$pid" || return 124
    wait "$pid" || status=$?
    return "$status"
}
