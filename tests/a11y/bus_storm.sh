#!/usr/bin/env bash
# A storm of calls on the accessibility bus against the real program, which
# must stay alive and keep to the rules (bus_storm.py). A D-Bus session and an
# accessibility bus of the test's own hold it.
#
#   bus_storm.sh CALLS [SEED]
[ -n "${TEST_BUS:-}" ] || exec dbus-run-session -- env TEST_BUS=1 bash "$0" "$@"
source "$(dirname "$0")/../e2e/xsession.sh"

start_accessibility_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_xvfb
start_game
/usr/bin/python3 "$(dirname "$0")/bus_storm.py" "$ORACLE" "$@" ||
    fail "the storm broke the game or its turns; the game's output: $(cat "$WORK/game.log")"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during the storm: $(cat "$WORK/game.log")"
close_game
