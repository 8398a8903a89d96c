#!/usr/bin/env bash
# The game ends without a crash whenever its display goes away, as at a
# logout or a dropped remote session: with Qt's status for a program that
# lost its display, never 0, when the X server dies, when the server drops
# the game's connection (xkill), when either happens while the message box
# runs its own loop, with the accessibility bridge on, and when the Wayland
# compositor dies; by the signal itself when the session sends SIGTERM or
# SIGHUP. A sanitizer build says nothing either.
[ -n "${TEST_BUS:-}" ] || exec dbus-run-session -- env TEST_BUS=1 bash "$0" "$@"
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/weston.sh"

passed=0 failed=0
# Waits up to 30 s (a loaded machine) for the game to end, and counts the case passed
# when it ended with a status the pattern matches and said nothing of a crash
# or a sanitizer finding; every case runs, so a failure shows which ways of
# ending crash.
expect_end() {
    local what=$1 expected=$2 status=0 problem=""
    for _ in $(seq 300); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "$what: the game is still running after 30 s"
    wait "$GAME_PID" 2>/dev/null || status=$?
    GAME_PID=""
    # shellcheck disable=SC2053 # the expected status is a pattern
    if [[ $status != $expected ]]; then
        problem="ended with status $status, not $expected"
    elif grep -q -E 'Sanitizer|runtime error|Segmentation|Aborted' "$WORK/game.log"; then
        problem="reported a fault"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: $what: the game $problem; it said: $(cat "$WORK/game.log")" >&2
        failed=$((failed + 1))
    else
        echo "ok: $what"
        passed=$((passed + 1))
    fi
}

end_xvfb() {
    kill "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
}

on_x11() {
    local what=$1 how=$2 expected=$3
    start_xvfb
    start_game
    case $how in
    server) end_xvfb ;;
    xkill) xkill -id "$WIN" > /dev/null ;;
    server-in-box)
        click_on_cell 6 0 0  # no stone may go there
        timeout 10 xdotool search --sync --onlyvisible --name '^reversi$' > /dev/null ||
            fail "$what: no message box"
        end_xvfb
        ;;
    *) kill "-$how" "$GAME_PID" ;;
    esac
    expect_end "$what" "$expected"
    [ -z "$XVFB_PID" ] || end_xvfb
}

on_x11 "X server killed" server 1
on_x11 "connection dropped by xkill" xkill 1
on_x11 "X server killed while the message box is open" server-in-box 1
on_x11 "SIGTERM" TERM $((128 + 15))
on_x11 "SIGHUP" HUP $((128 + 1))

# With a screen reader's bus up, Qt's bridge is on when the display goes.
start_accessibility_bus
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on_x11 "X server killed, accessibility on" server 1

# On Wayland, the compositor ended under a mapped window: the game has
# acknowledged the compositor's first configure of its window.
export XDG_RUNTIME_DIR=$WORK/runtime
start_weston reversi-loss --backend=headless-backend.so
"${callers_locale[@]}" env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$REVERSI" \
    > "$WORK/game.log" 2>&1 &
GAME_PID=$!
for _ in $(seq 100); do
    grep -q -E 'xdg_surface[@#][0-9]+\.ack_configure' "$WORK/game.log" && break
    sleep 0.1
done
grep -q -E 'xdg_surface[@#][0-9]+\.ack_configure' "$WORK/game.log" ||
    fail "the game mapped no window on Wayland: $(tail -n 5 "$WORK/game.log")"
stop_weston
# Qt's Wayland platform ends such a program with 1 up to Qt 6.4 and with -1
# from Qt 6.8 on.
expect_end "Wayland compositor killed" '@(1|255)'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
