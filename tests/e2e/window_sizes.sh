#!/usr/bin/env bash
# Under a window manager the window opens with its outer size fitted to
# 750 x 550, and from then on its size is the user's: maximised it fills the
# screen, restored it is 750 x 550 again, and a size given by hand stays when
# the window is moved. The board picture stays where it is and as it is.
source "$(dirname "$0")/xsession.sh"

start_xvfb
start_window_manager
start_game
expect_geometry outer_geometry "30,20 750x550"
draw_fresh_board 6 "$WORK/fresh.png"

# The picture, checked at the client area's corner wherever the window is.
expect_picture_in_place() {
    IFS=', x' read -r WIN_X WIN_Y _ _ <<< "$(client_geometry)"
    expect_picture "$WORK/fresh.png"
}

"$WINDOW_STATE" "$WIN" maximize
expect_geometry outer_geometry "0,0 1280x1024"
expect_picture_in_place
"$WINDOW_STATE" "$WIN" restore
expect_geometry outer_geometry "30,20 750x550"
expect_picture_in_place

before=$(client_geometry | cut -d' ' -f1)
xdotool windowsize "$WIN" 900 650
expect_geometry client_geometry "$before 900x650"
xdotool windowmove "$WIN" 100 80
for _ in $(seq 50); do
    [ "$(client_geometry | cut -d' ' -f1)" != "$before" ] && break
    sleep 0.1
done
sleep 0.3  # a refit would come with the move
[ "$(client_geometry | cut -d' ' -f2)" = "900x650" ] ||
    fail "the size given by hand was lost on a move: $(client_geometry)"
expect_picture_in_place

close_game
echo "3 passed, 0 failed"
