#!/usr/bin/env bash
# The game on a Wayland session, in Weston drawing with pixman so that its
# screenshooter (allowed by --debug) has an output to read; each compositor is
# started here, in a runtime folder of the test's own, and ended here.
#
# Headless: the real program finds Wayland by WAYLAND_DISPLAY alone, names
# itself to the compositor by its application title (so the desktop finds its
# entry reversi.desktop, and the icon with it) and captions its window 黑白棋;
# the output shows the window at 750 x 550, frame included, and the board
# picture pixel for pixel. That back end has no input devices, so
# wayland_window_tests plays there in-process, with Qt's test events.
#
# Headless at output scale 2, the picture shows the true shapes of the board
# scaled by 2 (expect_scaled_output).
#
# Nested in Xvfb, Weston's X11 back end takes xdotool's pointer and keys: the
# real program, with an X display beside Wayland as on a desktop session,
# refuses a press with the message box, which Enter closes, plays a press, and
# ends with status 0 when the close button of its frame is clicked.
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/weston.sh"
source "$(dirname "$0")/wayland_client.sh"

# Whether the keyboard entered a surface after the message box was made.
box_has_keyboard() {
    awk -v box="xdg_toplevel@$box.set_title(" 'index($0, box) { made = 1 }
        made && /wl_keyboard@[0-9]+\.enter\(/ { entered = 1 } END { exit !entered }' <(protocol_log)
}

# Waits until the output shows the picture; sets PIC_X, PIC_Y and the box of
# what the windows cover: OUT_X, OUT_Y, OUT_W, OUT_H.
expect_on_output() {
    local found
    local shot
    shot=$FAILED_SHOTS/output-$(basename "$1")
    mkdir -p "$FAILED_SHOTS"
    found=$("$EXPECT_OUTPUT" "$1" 5000 "$shot") || fail "the output does not show $1 (last shot: $shot)"
    read -r PIC_X PIC_Y OUT_X OUT_Y OUT_W OUT_H <<< "$found"
}

# A click at a point of the output, which is the same point of the screen:
# with no window manager, Weston's X window stands at (0, 0). Weston draws
# the pointer into its output from then on, so it is then parked in the
# window, in the gap between the picture and the controls.
click_output() {
    xdotool mousemove "$1" "$2" click 1 \
        mousemove $((PIC_X - PICTURE_LEFT + GAP_X)) $((PIC_Y - PICTURE_TOP + GAP_Y))
}

unset DISPLAY
mkdir -m 0700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"
# The fresh board and the scripted first turn as the expected turn flow has
# them, and the pictures of their boards as the window draws them.
"$EXPECTED_GAME" 6 0 1 > "$WORK/turns"
mkdir -p "$WORK/expected"
turn=0
while IFS=$'\t' read -r _ _ _ _ board; do
    "$BOARD_PICTURE" "$WORK/expected/turn-$turn.png" "$board"
    turn=$((turn + 1))
done < "$WORK/turns"
[ "$turn" = 2 ] || fail "the expected turn flow has no first turn: $(cat "$WORK/turns")"

start_weston reversi-headless --backend=headless-backend.so
start_wayland_game "$REVERSI"
main=$(await_request 'set_title("黑白棋")') || fail "no window titled 黑白棋"
[ "$(last_request "$main" set_app_id)" = 'set_app_id("reversi")' ] ||
    fail "app id: $(last_request "$main" set_app_id)"
# The entry that the app id names, which gives the desktop the icon.
grep -qx 'Icon=reversi' "$(dirname "$0")/../../packaging/reversi.desktop" ||
    fail "no desktop entry reversi.desktop with the icon"
expect_on_output "$WORK/expected/turn-0.png"
[ "$OUT_W x $OUT_H" = "750 x 550" ] || fail "the window on the output is $OUT_W x $OUT_H"
# Nothing on headless Weston can close the window; the nested test below does.
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on its own: $(tail -3 "$WORK/game.log")"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true

# A copy named BOARD.Game is "Board" to the desktop, as on X11.
cp "$REVERSI" "$WORK/BOARD.Game"
start_wayland_game "$WORK/BOARD.Game"
main=$(await_request 'set_app_id(') || fail "the copy names itself to nobody"
[ "$(last_request "$main" set_app_id)" = 'set_app_id("Board")' ] ||
    fail "app id of BOARD.Game: $(last_request "$main" set_app_id)"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

QT_QPA_PLATFORM=wayland "$WAYLAND_TESTS" || fail "the window tests on Wayland"
stop_weston

# At a whole output scale the picture is drawn for the output's pixels: the
# true shapes of the board at twice its size.
start_weston reversi-scaled --backend=headless-backend.so --width=900 --height=700 --scale=2
start_wayland_game "$REVERSI"
await_request 'set_title("黑白棋")' > /dev/null || fail "no window titled 黑白棋 at output scale 2"
"$EXPECT_SCALED_OUTPUT" 6 2 15000 /tmp/reversi-wayland-scaled-failed-shot.png > "$WORK/scaled" ||
    fail "the board at output scale 2 (last shot: /tmp/reversi-wayland-scaled-failed-shot.png)"
echo "at output scale 2, $(cat "$WORK/scaled")"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
stop_weston

start_xvfb
# Away from where Weston's window will be, so that it draws no pointer yet.
xdotool mousemove 1279 1023
start_weston reversi-nested --backend=x11-backend.so
start_wayland_game "$REVERSI"
main=$(await_request 'set_title("黑白棋")') || fail "no window titled 黑白棋"
expect_on_output "$WORK/expected/turn-0.png"

# A press on a centre stone: the box, titled with the program's title.
read -r x y <<< "$(cell_centre 6 2 2)"
click_output $((PIC_X + x)) $((PIC_Y + y))
box=$(await_request 'set_title("reversi")') || fail "no message box"
# Keys reach the box once the compositor has shown it and given it the keyboard.
eventually box_has_keyboard || fail "the message box never took the keyboard"
xdotool key Return  # to the window under the pointer: Weston's
eventually grep -q "xdg_toplevel@$box\.destroy()" <(protocol_log) ||
    fail "Enter did not close the box"
expect_on_output "$WORK/expected/turn-0.png"

# The scripted first turn: the picture and the caption after it.
IFS=$'\t' read -r press _ caption _ < <(sed -n 2p "$WORK/turns")
read -r _ x y <<< "$press"
click_output $((PIC_X + x)) $((PIC_Y + y))
expect_on_output "$WORK/expected/turn-1.png"
[ "$(last_request "$main" set_title)" = "set_title(\"$caption\")" ] ||
    fail "caption: $(last_request "$main" set_title), expected $caption"

# The close button that Qt's frame draws: 18 pixels square, 8 from the right,
# centred in the title bar, which ends 8 pixels above the picture.
title_bar=$((PIC_Y - 8 - OUT_Y))
click_output $((OUT_X + OUT_W - 8 - 9)) $((OUT_Y + title_bar / 2))
for _ in $(seq 50); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end when its window was closed"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"
echo "5 passed, 0 failed"
