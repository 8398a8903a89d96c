#!/usr/bin/env bash
# The real program in Xvfb, with a keystroke listener on the accessibility
# bus that answers slowly, as a screen reader on a loaded machine does.
#
#   slow_listener.sh
[ -n "${TEST_BUS:-}" ] || exec dbus-run-session -- env TEST_BUS=1 bash "$0" "$@"
source "$(dirname "$0")/../e2e/xsession.sh"

start_accessibility_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_xvfb
start_window_manager
start_game
xdotool windowactivate --sync "$WIN"
/usr/bin/python3 "$(dirname "$0")/slow_listener.py" ||
    fail "keys went otherwise than the listener said; the game's output: $(cat "$WORK/game.log")"
close_game
