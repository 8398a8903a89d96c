#!/usr/bin/env bash
# Under a window manager the window's outer size, frame and title bar
# included, is 750 x 550 and its frame's top-left corner stands at (30, 20).
source "$(dirname "$0")/xsession.sh"

start_xvfb
start_window_manager
start_game

expect_geometry outer_geometry "30,20 750x550"
frame_extents
[ "$TOP" -gt 0 ] || fail "no title bar"

close_game
echo "1 passed, 0 failed"
