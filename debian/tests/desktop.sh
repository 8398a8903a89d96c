# shellcheck shell=bash
# Shared by the installed game's tests (sourced): a work folder and background processes that
# are cleaned up however the test ends, the program that the menu entry starts from a desktop
# user's PATH, an X server under a window manager, and the game's window on it.
set -euo pipefail
# The source tree's own: an X server on a free display, the game's window and its end.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../packaging/menu-command.sh"

# autopkgtest gives an empty folder of the test's own, and removes it afterwards.
work=${AUTOPKGTEST_TMP:-$(mktemp -d)}
background=()
Stop() {
    local pid
    for pid in "${background[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ -n "${AUTOPKGTEST_TMP:-}" ] || rm -rf "$work"
}
trap Stop EXIT
Fail() {
    echo "FAIL: $*" >&2
    exit 1
}

entry=/usr/share/applications/reversi.desktop

# Sets $program and the array $arguments to the menu entry's command as a desktop user's PATH
# finds it, or fails.
FindMenuCommand() { menu_command "$entry"; }

# Starts an X server and openbox on it, and exports their DISPLAY.
StartDesktop() {
    local started=true
    start_virtual_display "$work" 1024x768x24 || started=false
    background+=("$XVFB_PID")
    $started || Fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    # Openbox claims the screen before its start-up is over, and a window mapped in between
    # was seen never managed: the game starts once openbox has run its start-up command.
    openbox --sm-disable --startup "touch $work/openbox-ready" >"$work/openbox.log" 2>&1 &
    background+=("$!")
    for _ in $(seq 100); do
        [ ! -e "$work/openbox-ready" ] || break
        sleep 0.1
    done
    [ -e "$work/openbox-ready" ] || Fail "openbox did not start: $(cat "$work/openbox.log")"
}

# Starts the menu entry's command and sets $game to its process and $window to its window titled
# 黑白棋, once that is shown.
StartGame() {
    mkdir -m 700 "$work/runtime"
    LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
        "$program" "${arguments[@]}" >"$work/game.log" 2>&1 &
    game=$!
    background+=("$game")
    local started=$SECONDS
    window=$(await_game_window 60 "$game") ||
        Fail "no window titled 黑白棋 appeared in 60 s; the game said: $(cat "$work/game.log")"
    echo "the window showed after $((SECONDS - started)) s"
}

# Closes the window with Alt+F4, the window manager's key, which asks the window to close as its
# title bar's button does, and fails unless the game then ends with status 0.
CloseGame() {
    xdotool windowactivate --sync "$window"
    xdotool key alt+F4
    local status=0
    await_game_end 10 "$game" || status=$?
    [ "$status" -ne 124 ] || Fail "the game still ran 10 s after Alt+F4"
    [ "$status" -eq 0 ] || Fail "the game ended with status $status: $(cat "$work/game.log")"
}
