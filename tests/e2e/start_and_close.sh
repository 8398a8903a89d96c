#!/usr/bin/env bash
# The real program starts into its window at (30, 20), 750 x 550, with the
# program's icon; its board picture equals the canvas's own picture pixel for
# pixel; closing the window ends the program at once.
source "$(dirname "$0")/xsession.sh"

start_xvfb
start_game

[ "$WIN_X,$WIN_Y" = "30,20" ] || fail "window at $WIN_X,$WIN_Y"
[ "$WIDTH x $HEIGHT" = "750 x 550" ] || fail "window is $WIDTH x $HEIGHT"
xprop -id "$WIN" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "the window has no 32 x 32 icon"

"$REPLAY" 6 0 0 "$WORK/expected" > /dev/null
expect_picture "$WORK/expected/turn-0.png"
expect_caption "黑白棋"

# A press where no stone may go: the message box, captioned with the program's
# title and centred on the screen, closed by Enter; the board stays as it was.
click_at 43 33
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
expect_picture "$WORK/expected/turn-0.png"
expect_caption "黑白棋"

close_game
echo "2 passed, 0 failed"
