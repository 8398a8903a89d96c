#!/usr/bin/env bash
# Under a window manager the window's outer size, frame and title bar
# included, is 750 x 550 and its frame's top-left corner stands at (30, 20).
source "$(dirname "$0")/xsession.sh"

start_xvfb
start_window_manager
start_game

extents=""
for _ in $(seq 50); do
    extents=$(xprop -id "$WIN" _NET_FRAME_EXTENTS | sed -n 's/.*= //p')
    [ -n "$extents" ] && break
    sleep 0.1
done
[ -n "$extents" ] || fail "the window manager reports no frame"
IFS=', ' read -r left right top bottom <<< "$extents"
outer=""
for _ in $(seq 50); do
    info=$(xwininfo -id "$WIN")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<< "$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<< "$info")
    w=$(sed -n 's/.*Width: *//p' <<< "$info")
    h=$(sed -n 's/.*Height: *//p' <<< "$info")
    outer="$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
    [ "$outer" = "30,20 750x550" ] && break
    sleep 0.1
done
[ "$outer" = "30,20 750x550" ] || fail "frame at $outer (extents $extents)"
[ "$top" -gt 0 ] || fail "no title bar"

close_game
echo "1 passed, 0 failed"
