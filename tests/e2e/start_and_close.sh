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

close_game
echo "1 passed, 0 failed"
