#!/usr/bin/env bash
# The real program on desktops scaled as laptops and monitors come, under a
# window manager: the resolution as the desktop sets it (Xft.dpi, loaded with
# xrdb after the window manager, on a server that keeps it when its last client
# leaves) or as Qt is told it (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS).
# At each: the window, frame included, lies on the screen and is the design's
# 750 x 550 scaled by the ratio; the board picture shows the true shapes of the
# board scaled (check_scaled_screen); a new 9 x 9 board and a press at the
# middle of a cell play as the turn flow says. Where the screen is too small
# for the window at its factor, the title bar stays on it.
#
#     scaled_desktops.sh FIRST LAST    # the rows of the table to run, from 1
source "$(dirname "$0")/xsession.sh"

# screen     Xft.dpi  Qt's environment             ratio  the window
settings=(
"1366x768    96       -                            1      fits"
"1920x1080   120      -                            1.25   fits"
"1920x1080   144      -                            1.5    fits"
"2560x1440   168      -                            1.75   fits"
"3840x2160   192      -                            2      fits"
"3840x2160   240      -                            2.5    fits"
"3840x2160   288      -                            3      fits"
"3840x2160   96       QT_SCALE_FACTOR=2.5          2.5    fits"
"1920x1080   96       QT_SCREEN_SCALE_FACTORS=1.5  1.5    fits"
"1366x768    144      -                            1.5    too-small"
)

stop_session() {
    close_game
    kill "$WM_PID" "$XVFB_PID" 2>/dev/null || true
    wait "$WM_PID" "$XVFB_PID" 2>/dev/null || true
    WM_PID="" XVFB_PID=""
}

first=${1:-1} last=${2:-${#settings[@]}}
passed=0
for row in $(seq "$first" "$last"); do
    read -r screen dpi qtenv RATIO fit <<< "${settings[$((row - 1))]}"
    start_xvfb "${screen}x24"
    start_window_manager
    echo "Xft.dpi: $dpi" | xrdb -merge
    [ "$qtenv" = "-" ] || export "${qtenv?}"
    start_game
    [ "$qtenv" = "-" ] || unset "${qtenv%%=*}"
    label="$screen, Xft.dpi $dpi"
    [ "$qtenv" = "-" ] || label="$label, $qtenv"

    IFS='x' read -r sw sh <<< "$screen"
    sleep 0.3  # the window manager's frame and the fitted size
    IFS=', x' read -r ox oy ow oh <<< "$(outer_geometry)"
    want_w=$(floor "750 * $RATIO + 0.5") want_h=$(floor "550 * $RATIO + 0.5")
    echo "$label: ratio $RATIO, window ${ow}x$oh at $ox,$oy (design scaled: ${want_w}x$want_h)"
    [ $((ow - want_w)) -ge -2 ] && [ $((ow - want_w)) -le 2 ] &&
        [ $((oh - want_h)) -ge -2 ] && [ $((oh - want_h)) -le 2 ] ||
        fail "$label: the window is ${ow}x$oh, not the design scaled by $RATIO"
    if [ "$fit" = fits ]; then
        [ "$ox" -ge 0 ] && [ "$oy" -ge 0 ] && [ $((ox + ow)) -le "$sw" ] && [ $((oy + oh)) -le "$sh" ] ||
            fail "$label: the window ${ow}x$oh at $ox,$oy runs off the screen"
    else
        frame_extents
        [ "$ox" -ge 0 ] && [ "$oy" -ge 0 ] && [ $((oy + TOP)) -le "$sh" ] && [ $((ox + ow)) -gt 0 ] ||
            fail "$label: the title bar is off the screen"
        echo "$label: the title bar is on the screen"
        stop_session
        passed=$((passed + 1))
        continue
    fi

    IFS=', x' read -r CX CY _ _ <<< "$(client_geometry)"
    PX=$(calc "$CX + $PICTURE_LEFT * $RATIO") PY=$(calc "$CY + $PICTURE_TOP * $RATIO")
    shot="/tmp/reversi-scaled-failed-shot-$row.png"
    "$CHECK_SCALED_SCREEN" board 6 "$RATIO" "$PX" "$PY" "$shot" > "$WORK/check" ||
        fail "$label: the fresh board: $(head -n1 "$WORK/check") (shot: $shot)"
    echo "$label: fresh 6 x 6: $(head -n1 "$WORK/check")"

    # A new 9 x 9 board through the size field and the new-board button.
    play_scaled_nine "$label" "$RATIO" "$CX" "$CY" "$PX" "$PY" "$shot"
    expect_caption "$CAPTION"
    stop_session
    passed=$((passed + 1))
done
echo "$passed passed, 0 failed"
