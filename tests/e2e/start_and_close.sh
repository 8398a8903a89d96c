#!/usr/bin/env bash
# The real program starts into its window at (30, 20), 750 x 550, with the
# program's icon; its board picture equals the window's drawing of the fresh
# board pixel for pixel, under the caption the expected turn flow gives;
# closing the window ends the program at once.
source "$(dirname "$0")/xsession.sh"

start_xvfb
start_game

[ "$WIN_X,$WIN_Y" = "30,20" ] || fail "window at $WIN_X,$WIN_Y"
[ "$WIDTH x $HEIGHT" = "750 x 550" ] || fail "window is $WIDTH x $HEIGHT"
xprop -id "$WIN" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "the window has no 32 x 32 icon"

# The fresh board and a press on cell (0, 0), as the expected turn flow has them.
read -r px py <<< "$(cell_centre 6 0 0)"
{
    IFS=$'\t' read -r _ _ caption _ board
    IFS=$'\t' read -r _ refused caption_after _ board_after
} < <("$EXPECTED_GAME" 6 0 0 press "$px" "$py")
[ "$refused" = refused ] || fail "the expected turn flow plays a press on cell (0, 0)"
"$BOARD_PICTURE" "$WORK/start.png" "$board"
"$BOARD_PICTURE" "$WORK/after.png" "$board_after"
expect_picture "$WORK/start.png"
expect_caption "$caption"

# A press where no stone may go: the message box, captioned with the program's
# title and centred on the screen, closed by Enter; the board stays as it was.
click_on_picture "$px" "$py"
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^reversi$' | head -n1) || fail "no message box"
eval "$(xdotool getwindowgeometry --shell "$box")"
screen_w=1280 screen_h=1024
[ $((X + WIDTH / 2 - screen_w / 2)) -ge -2 ] && [ $((X + WIDTH / 2 - screen_w / 2)) -le 2 ] ||
    fail "box not centred across: $X + $WIDTH"
[ $((Y + HEIGHT / 2 - screen_h / 2)) -ge -2 ] && [ $((Y + HEIGHT / 2 - screen_h / 2)) -le 2 ] ||
    fail "box not centred down: $Y + $HEIGHT"
xdotool key Return  # to the box, which holds the keyboard focus
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^reversi$' > /dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^reversi$' > /dev/null && fail "Enter did not close the box"
expect_picture "$WORK/after.png"
expect_caption "$caption_after"

close_game
echo "2 passed, 0 failed"
