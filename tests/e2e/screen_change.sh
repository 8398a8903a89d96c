#!/usr/bin/env bash
# The real program moved from a screen at ratio 1 to one at ratio 2, under a
# window manager: one X screen split into two monitors, which Qt takes as two
# screens, each with its own factor (QT_SCREEN_SCALE_FACTORS by name). On each
# the window's client area keeps its size in device-independent pixels, so
# that it is twice as many screen pixels on the second, and the board picture
# shows the true shapes of the board scaled by that screen's ratio.
source "$(dirname "$0")/xsession.sh"

start_xvfb 3400x1300x24
xrandr --setmonitor Left 1400/370x1300/340+0+0 none > /dev/null
xrandr --setmonitor Right 2000/265x1300/170+1400+0 none > /dev/null
start_window_manager
export QT_SCREEN_SCALE_FACTORS="Left=1;Right=2"
start_game
unset QT_SCREEN_SCALE_FACTORS

# Waits until the client area is the size given; fails otherwise.
expect_client_size() {
    local size=""
    for _ in $(seq 50); do
        IFS=', ' read -r _ _ size <<< "$(client_geometry)"
        [ "$size" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$2: the client area is $size, not $1"
}

# The board picture against the true shapes at a ratio, the picture's corner
# at (8, 8) of the client area scaled by it.
expect_sharp_board() {
    local cx cy shot="/tmp/reversi-screen-change-failed-shot-$1.png"
    IFS=', x' read -r cx cy _ _ <<< "$(client_geometry)"
    "$CHECK_SCALED_SCREEN" board 6 "$1" "$((cx + 8 * $1))" "$((cy + 8 * $1))" "$shot" \
        > "$WORK/check" || fail "$2: $(head -n1 "$WORK/check") (shot: $shot)"
    echo "$2: $(head -n1 "$WORK/check")"
}

sleep 0.3  # the window manager's frame and the fitted size
IFS=', x' read -r _ _ w1 h1 <<< "$(client_geometry)"
echo "on the screen at ratio 1: client area ${w1}x$h1"
expect_sharp_board 1 "ratio 1"

xdotool windowmove "$WIN" 1500 60
expect_client_size "$((2 * w1))x$((2 * h1))" "moved to the screen at ratio 2"
echo "moved to the screen at ratio 2: client area $((2 * w1))x$((2 * h1))"
expect_sharp_board 2 "ratio 2"
close_game
echo "1 passed, 0 failed"
