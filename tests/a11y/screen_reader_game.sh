#!/usr/bin/env bash
# Whole games on the real program through the accessibility bus alone: the
# cells, the caption and the fields are read from the bus and every press is
# an accessibility action, as for a player with a screen reader. A D-Bus
# session and an accessibility bus of the test's own hold it.
[ -n "${TEST_BUS:-}" ] || exec dbus-run-session -- env TEST_BUS=1 bash "$0" "$@"
source "$(dirname "$0")/../e2e/xsession.sh"

start_xvfb
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$WORK/bus.log" 2>&1 &
BUS_PID=$!
trap 'kill "$BUS_PID" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.05
done

# As when the desktop's accessibility setting is on, with Orca running.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_game
/usr/bin/python3 "$(dirname "$0")/play_by_screen_reader.py" "$ORACLE" "$@" ||
    fail "the game through the bus went otherwise than the rules; the game's output: $(cat "$WORK/game.log")"
close_game
