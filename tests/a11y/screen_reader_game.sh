#!/usr/bin/env bash
# Whole games on the real program through the accessibility bus alone: the
# cells, the caption and the fields are read from the bus and every press is
# an accessibility action, as for a player with a screen reader. A D-Bus
# session and an accessibility bus of the test's own hold it.
#
#   screen_reader_game.sh [--wayland] SIZE DEPTH [SIZE DEPTH ...]
#
# With --wayland the game runs natively in a headless Weston, where the bus
# is the only way in from outside; else in Xvfb.
[ -n "${TEST_BUS:-}" ] || exec dbus-run-session -- env TEST_BUS=1 bash "$0" "$@"
source "$(dirname "$0")/../e2e/xsession.sh"
source "$(dirname "$0")/../e2e/weston.sh"

wayland=false
if [ "${1:-}" = --wayland ]; then
    wayland=true
    shift
fi

start_accessibility_bus

# As when the desktop's accessibility setting is on, with Orca running.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
if $wayland; then
    unset DISPLAY
    start_weston reversi-a11y --backend=headless-backend.so
    export ALERT_ANNOUNCED_BY=state-changed:showing
    "${callers_locale[@]}" env -u QT_QPA_PLATFORM "$REVERSI" > "$WORK/game.log" 2>&1 &
    GAME_PID=$!
else
    start_xvfb
    start_game
fi
/usr/bin/python3 "$(dirname "$0")/play_by_screen_reader.py" "$ORACLE" "$@" ||
    fail "the game through the bus went otherwise than the rules; the game's output: $(cat "$WORK/game.log")"
if $wayland; then
    # Nothing outside can close a window on a headless compositor; the game
    # must still be running after the games, and is ended here.
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during the games: $(cat "$WORK/game.log")"
    grep -q libQt6WaylandClient "/proc/$GAME_PID/maps" || fail "the game did not run on Wayland"
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
else
    close_game
fi
