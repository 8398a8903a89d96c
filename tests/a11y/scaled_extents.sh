#!/usr/bin/env bash
# The accessibility bus on scaled X11 desktops (150 % and 200 %, set by
# Xft.dpi): scaled_extents.py checks the places it gives against the window
# and plays a cell by a click where the bus places it.
[ -n "${TEST_BUS:-}" ] || exec dbus-run-session -- env TEST_BUS=1 bash "$0" "$@"
source "$(dirname "$0")/../e2e/xsession.sh"

start_accessibility_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
passed=0
for setting in "1920x1080 144 1.5" "2560x1440 192 2"; do
    read -r screen dpi ratio <<< "$setting"
    start_xvfb "${screen}x24"
    start_window_manager
    echo "Xft.dpi: $dpi" | xrdb -merge
    start_game
    sleep 0.3  # the window manager's frame and the fitted size
    IFS=', x' read -r cx cy cw ch <<< "$(client_geometry)"
    read -r cell_x cell_y _ <<< "$("$CHECK_SCALED_SCREEN" legal 6 1 0 0)"
    echo "at $ratio ($screen, Xft.dpi $dpi):"
    /usr/bin/python3 "$(dirname "$0")/scaled_extents.py" "$ratio" "$cx" "$cy" "$cw" "$ch" \
        "$cell_x" "$cell_y" ||
        fail "the bus at $ratio; the game's output: $(cat "$WORK/game.log")"
    close_game
    kill "$WM_PID" "$XVFB_PID" 2>/dev/null || true
    wait "$WM_PID" "$XVFB_PID" 2>/dev/null || true
    WM_PID="" XVFB_PID=""
    passed=$((passed + 1))
done
echo "$passed passed, 0 failed"
