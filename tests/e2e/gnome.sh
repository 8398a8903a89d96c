#!/usr/bin/env bash
# The game on a GNOME Wayland session, under GNOME's own compositor mutter
# nested in Xvfb, started as the desktop starts it and through the session's
# X server (Xwayland) at the user's choice. A Qt with GNOME's own (Adwaita)
# decoration runs on Wayland and draws it; a Qt without one goes through
# Xwayland, which mutter frames as every X11 program. In each: the outer size,
# the frame's close button ending the game with status 0, maximise and
# restore by a double click on the title bar, the name the task bar knows
# the window by, a new 9 x 9 board and the expected first turn on it, and
# nothing on stderr. At 200 % the X11 window is drawn at twice its size, as
# GNOME's settings daemon has X11 programs do (Xft.dpi 192): the true shapes
# of the board, and a press at a scaled cell's middle. On Wayland at 200 %
# and at 150 % (mutter's fractional scaling on), the buffers the game draws
# are at the true ratio; where the nested output shows the screen's own
# pixels (at 200 %), the board's true shapes too, and a press.
#
#     gnome.sh 100       the sessions at 100 %
#     gnome.sh scaled    at 200 % through Xwayland, on Wayland at 200 % and 150 %
#
# QT_PLUGINS is Qt's plugin folder, where the Adwaita decoration is or is not.
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/wayland_log.sh"
source "$(dirname "$0")/mutter.sh"
trap 'stop_mutter; cleanup' EXIT

SESSIONS=${1:-100}
# mutter 49 and later run only as a desktop's display server or headless: no
# output nested in Xvfb to look at and press on.
if ! mutter --help 2>&1 | grep -q -e '--nested'; then
    echo "$(mutter --version | head -n 1) has no nested mode: skipped"
    exit 77
fi
mkdir -m 0700 "$WORK/runtime"
# A desktop's session has a UTF-8 locale, without which Qt warns on stderr.
export XDG_RUNTIME_DIR="$WORK/runtime" LANG=C.UTF-8
draw_fresh_board 6 "$WORK/fresh-6.png"
draw_fresh_board 9 "$WORK/fresh-9.png"
"$EXPECTED_GAME" 9 0 1 > "$WORK/turns-9"
IFS=$'\t' read -r press _ caption _ board < <(sed -n 2p "$WORK/turns-9")
read -r _ press_x press_y <<< "$press"
"$BOARD_PICTURE" "$WORK/turn-9.png" "$board"
ADWAITA=no
[ -e "$QT_PLUGINS/wayland-decoration-client/libadwaita.so" ] && ADWAITA=yes

# shows_picture PICTURE SHOT [MILLISECONDS]: whether Xvfb's screen, mutter's
# output, shows the picture within MILLISECONDS (5000); sets PIC_X and PIC_Y,
# its place on the output, and leaves the last shot in SHOT.png otherwise.
shows_picture() {
    local found
    found=$("$FIND_ON_SCREEN" "$1" "${3:-5000}" "$FAILED_SHOTS/$2.png") || return 1
    read -r PIC_X PIC_Y <<< "$found"
}

# Waits until the output shows the picture; sets PIC_X and PIC_Y.
find_picture() {
    shows_picture "$1" "$2" 10000 || fail "the output does not show $(basename "$1") ($2)"
}

# A place on the screen.
N='-?[0-9]+'

# Runs a command on mutter's X server.
on_gnome_x() { DISPLAY=$GNOME_X XAUTHORITY=$GNOME_XAUTHORITY "$@"; }

# The colour of a pixel of Xvfb's screen as rrggbb.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1 |
        tr -d '#' | tr 'A-F' 'a-f'
}

# Starts the game as the desktop would in the session, with the extra
# environment given; the requests it makes of a Wayland compositor go into
# its log, with all else it writes. A desktop session's locale is UTF-8, where
# a bare system's may be "C", which Qt 6.8 warns of.
start_session_game() {
    rm -f "$WORK/game.log"  # as start_wayland_game does, lest an earlier game's be read
    env -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland \
        DISPLAY="$GNOME_X" XAUTHORITY="$GNOME_XAUTHORITY" DBUS_SESSION_BUS_ADDRESS="$GNOME_BUS" \
        WAYLAND_DEBUG=client "$@" "$REVERSI" \
        > "$WORK/game.log" 2>&1 &
    GAME_PID=$!
}

# On Wayland, the last keyboard events the game had, as a failure's evidence.
keyboard_log() {
    [ "$PLATFORM" = wayland ] || return 0
    printf '; its last keyboard events:\n%s' "$(protocol_log |
        grep -E -o 'wl_keyboard@[0-9]+\.(enter|leave|key|modifiers)\([^)]*\)' | tail -n 16)"
}

# The outer box of the window as "X,Y WxH" on the output, and where a click
# lands on its close button and its title bar: sets OUTER, CLOSE_X, CLOSE_Y,
# TITLE_X and TITLE_Y. X11: the frame mutter reports. Wayland: the window's
# declared geometry, placed by the picture in it and the frame Qt draws.
window_box() {
    local x y w h
    if [ "$PLATFORM" = x11 ]; then
        IFS=', x' read -r x y w h <<< "$(on_gnome_x outer_geometry)"
        CLOSE_X=$((x + w - 19))
        CLOSE_Y=$((y + TOP / 2))
    else
        # libwayland 1.23 and later name the new object interface#id.
        local surface
        surface=$(protocol_log | grep -o "xdg_surface@[0-9]*\.get_toplevel(new id xdg_toplevel[@#]$main)" |
            head -n1 | sed -E 's/xdg_surface@([0-9]+).*/\1/')
        read -r w h <<< "$(protocol_log | grep -o "xdg_surface@$surface\.set_window_geometry([0-9, ]*)" |
            tail -n1 |
            sed -E 's/.*\([0-9]+, [0-9]+, ([0-9]+), ([0-9]+)\)/\1 \2/')"
        # The picture sits PICTURE_TOP below the client area, which the
        # Adwaita bar tops with its border and 38 pixels.
        x=$((PIC_X - PICTURE_LEFT - 1))
        y=$((PIC_Y - PICTURE_TOP - 39))
        CLOSE_X=$((x + w - 24))
        CLOSE_Y=$((y + 20))
    fi
    OUTER="$x,$y ${w}x$h"
    TITLE_X=$((x + 60))
    TITLE_Y=$((y + 12))
}

# The window on this session, by its platform: its name to the task bar and
# the decoration around it.
check_window() {
    if [ "$PLATFORM" = x11 ]; then
        grep -q 'wl_display@' "$WORK/game.log" &&
            fail "$1: the game spoke Wayland where it should go through Xwayland"
        WIN=$(DISPLAY=$GNOME_X XAUTHORITY=$GNOME_XAUTHORITY await_game_window 20 "$GAME_PID") ||
            fail "$1: no X11 window titled 黑白棋 on mutter's Xwayland; stderr: $(game_stderr)"
        [ "$(on_gnome_x xprop -id "$WIN" WM_CLASS)" = 'WM_CLASS(STRING) = "reversi", "reversi"' ] ||
            fail "$1: $(on_gnome_x xprop -id "$WIN" WM_CLASS)"
        on_gnome_x frame_extents
        [ "$TOP" -gt 0 ] || fail "$1: mutter gives the window no title bar"
    else
        main=$(await_request 'set_title("黑白棋")') ||
            fail "$1: no Wayland window titled 黑白棋; stderr: $(game_stderr)"
        [ "$(last_request "$main" set_app_id)" = 'set_app_id("reversi")' ] ||
            fail "$1: app id: $(last_request "$main" set_app_id)"
    fi
}

# GNOME's look, as a person sees it: the Adwaita bar is white, with a grey
# round close button; Qt's generic bar is neither.
check_adwaita_bar() {
    local colour shot=$FAILED_SHOTS/$1-title-bar.png
    mkdir -p "$FAILED_SHOTS"
    for dy in 4 19 34; do
        colour=$(pixel "$TITLE_X" $((PIC_Y - PICTURE_TOP - 39 + dy)))
        [ "$colour" = ffffff ] || { import -window root "$shot";
            fail "$1: the title bar is $colour at $dy px, not Adwaita's white (shot: $shot)"; }
    done
    # Left of the middle of the close button, clear of its cross: the bar
    # has its buttons once the settings portal has answered.
    for _ in $(seq 50); do
        colour=$(pixel $((CLOSE_X - 7)) "$CLOSE_Y")
        [ "$colour" = ebebeb ] && break
        sleep 0.1
    done
    [ "$colour" = ebebeb ] || { import -window root "$shot";
        fail "$1: the close button is $colour, not Adwaita's grey (shot: $shot)"; }
}

# On the title bar a moment first, as a hand comes to rest before it clicks.
double_click_title() {
    xdotool mousemove "$TITLE_X" "$TITLE_Y" sleep 0.2 click --repeat 2 --delay 80 1 \
        mousemove 1023 767
}

# expect_outer NAME BOX [SECONDS]: whether the window's outer box matches BOX,
# a pattern of "X,Y WxH", within SECONDS (ten); sets OUTER and the places of
# window_box. On Wayland the place is the picture's on the screen, and the
# size the one declared, which may come before the screen shows it.
expect_outer() {
    local until=$((SECONDS + ${3:-10}))
    while true; do
        [ "$PLATFORM" = x11 ] || find_picture "$WORK/fresh-6.png" "$1-${2#* }"
        window_box
        [[ "$OUTER" =~ ^$2$ ]] && return 0
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.1
    done
}

# toggle_maximised NAME BOX WHEN: a double click on the title bar, and the
# window's box as BOX after it. Qt's own bar (Wayland) counts a double click
# by the times mutter gives the clicks, which a loaded machine may set too far
# apart: a person then sees nothing happen, and clicks twice again.
toggle_maximised() {
    for _ in 1 2 3; do
        double_click_title
        expect_outer "$1" "$2" 5 && return 0
    done
    fail "$1: the window is $OUTER $3, expected $2"
}

# One session: $1 names it, $2 the platform it must give (x11 or wayland),
# the rest is the extra environment of the game.
play_session() {
    local name=$1
    PLATFORM=$2
    shift 2
    start_session_game "$@"
    check_window "$name"
    find_picture "$WORK/fresh-6.png" "$name-fresh-6"
    expect_outer "$name" "$N,$N 750x550" ||
        fail "$name: the window is $OUTER at first, expected 750x550 outside"
    [ "$PLATFORM" = wayland ] && check_adwaita_bar "$name"

    # Maximised the window fills the output, from its corner; restored, it is
    # as it was, where it was.
    local restored=$OUTER
    toggle_maximised "$name" "-?[0-9],-?[0-9] 1024x768" "maximised"
    toggle_maximised "$name" "$restored" "restored"

    # A new 9 x 9 board, and the first turn on it as the rules play it.
    local client_x=$((PIC_X - PICTURE_LEFT)) client_y=$((PIC_Y - PICTURE_TOP))
    make_nine_board "$name" 1 "$client_x" "$client_y" shows_picture "$WORK/fresh-9.png" "$name-fresh-9" ||
        fail "$name: the output does not show fresh-9.png$(keyboard_log)"
    xdotool mousemove $((PIC_X + press_x)) $((PIC_Y + press_y)) click 1 \
        mousemove $((client_x + GAP_X)) $((client_y + GAP_Y))
    find_picture "$WORK/turn-9.png" "$name-turn-9"
    if [ "$PLATFORM" = x11 ]; then
        [ "$(on_gnome_x xdotool getwindowname "$WIN")" = "$caption" ] ||
            fail "$name: caption $(on_gnome_x xdotool getwindowname "$WIN"), expected $caption"
    else
        [ "$(last_request "$main" set_title)" = "set_title(\"$caption\")" ] ||
            fail "$name: caption: $(last_request "$main" set_title), expected $caption"
    fi

    window_box
    xdotool mousemove "$CLOSE_X" "$CLOSE_Y" click 1
    await_game_exit "its close button was clicked ($name)" 50
    [ -z "$(game_stderr)" ] || fail "$name: the game wrote on stderr: $(game_stderr)"
    echo "$name: $PLATFORM, ${OUTER#* } outside, passed"
}

# GNOME at 200 % through Xwayland, where mutter leaves X11 programs to
# scale themselves: $1 names it, the rest is the extra environment.
play_scaled_x11() {
    local name=$1 x y w h
    shift
    PLATFORM=x11
    start_session_game "$@"
    check_window "$name"
    sleep 0.3  # the frame and the fitted size
    IFS=', x' read -r x y w h <<< "$(on_gnome_x outer_geometry)"
    # Within the pixel or two that the frame's and the client's own rounding take.
    [ $((w - 1500)) -ge -2 ] && [ $((w - 1500)) -le 2 ] && [ $((h - 1100)) -ge -2 ] &&
        [ $((h - 1100)) -le 2 ] || fail "$name: the window is ${w}x$h outside, expected 1500x1100"
    IFS=', x' read -r CX CY _ _ <<< "$(on_gnome_x client_geometry)"
    PX=$((CX + 2 * PICTURE_LEFT)) PY=$((CY + 2 * PICTURE_TOP))
    "$CHECK_SCALED_SCREEN" board 6 2 "$PX" "$PY" "$FAILED_SHOTS/$name-6.png" > "$WORK/check" ||
        fail "$name: the fresh board: $(head -n1 "$WORK/check")"
    play_scaled_nine "$name" 2 "$CX" "$CY" "$PX" "$PY" "$FAILED_SHOTS/$name-9.png"
    on_gnome_x expect_caption "$CAPTION"
    # mutter draws the nested session's frames at their unscaled size.
    on_gnome_x frame_extents
    xdotool mousemove $((x + w - 19)) $((y + TOP / 2)) click 1
    await_game_exit "its close button was clicked ($name)" 50
    [ -z "$(game_stderr)" ] || fail "$name: the game wrote on stderr: $(game_stderr)"
    echo "$name: x11, ${w}x$h outside, passed"
}

# The box around every pure blue pixel of the screen, "X Y W H": the board
# picture's border, and the window's icon above it on Qt's generic title bar.
blue_box() {
    import -window root png:- | convert png:- -fill black +opaque '#0000FF' \
        -fill white -opaque '#0000FF' -trim -format '%X %Y %w %h' info: 2>/dev/null |
        tr -d + || true
}

# drawn_at SCALE FRACTIONAL BUFFER_W BUFFER_H DEST_W DEST_H BUFFER_SCALE
# PREFERRED, of drawn_buffer's line: whether the buffer is drawn at SCALE.
# With Wayland's fractional scales (FRACTIONAL yes), mutter must have asked
# for SCALE, and the buffer be its viewport's size times SCALE or of buffer
# scale SCALE; without them, of buffer scale SCALE.
drawn_at() {
    local scale=$1 fractional=$2 bw=$3 bh=$4 dw=$5 dh=$6 bs=$7 preferred=$8
    [ "$fractional" = no ] || [ "$preferred" = "$(awk "BEGIN { print int($scale * 120 + 0.5) }")" ] ||
        return 1
    [ "$bs" = "$scale" ] && return 0
    [ "$fractional" = yes ] && [ "$dw" != - ] &&
        [ "$bw $bh" = "$(awk "BEGIN { print int($dw * $scale + 0.5), int($dh * $scale + 0.5) }")" ]
}

# GNOME on Wayland with mutter's output at SCALE: $1 names it, $2 the scale,
# the rest is the extra environment. The game must draw at the true ratio:
# with Wayland's fractional scales (Qt 6.5 on) mutter asks for SCALE and the
# buffer is the surface's size times SCALE, or at a whole SCALE a buffer of
# that scale; without them (Qt 6.4), a buffer of the whole SCALE. Where the
# nested output shows the screen's own pixels, the board's true shapes as
# well, and a new 9 x 9 board and a press.
play_scaled_wayland() {
    local name=$1 scale=$2 fractional=no drawn="" bw bh dw dh bs preferred ok=no
    shift 2
    PLATFORM=wayland
    start_session_game "$@"
    check_window "$name"
    logged 'bind(.*"wp_fractional_scale_manager_v1"' && fractional=yes
    if [ "$fractional" = no ] && ! [[ "$scale" =~ ^[0-9]+$ ]]; then
        if logged 'global(.*"wp_fractional_scale_manager_v1"'; then
            echo "$name: not checked: this Qt has no fractional scales"
        else
            echo "$name: not checked: this mutter offers no fractional scales"
        fi
        end_game "$name"
        return 0
    fi
    for _ in $(seq 100); do
        drawn=$(drawn_buffer "$main")
        read -r bw bh dw dh bs preferred <<< "${drawn:-0 0 - - 1 -}"
        drawn_at "$scale" "$fractional" "$bw" "$bh" "$dw" "$dh" "$bs" "$preferred" && ok=yes && break
        sleep 0.1
    done
    [ "$ok" = yes ] || fail "$name: the window draws a buffer of ${bw}x$bh (shown at ${dw}x$dh," \
        "buffer scale $bs; mutter asked for ${preferred}/120), not at $scale"
    if [ "$dw" != - ]; then
        echo "$name: a ${bw}x$bh buffer shown at ${dw}x$dh, as mutter asked (${preferred}/120)"
    else
        echo "$name: a ${bw}x$bh buffer at buffer scale $bs"
    fi

    local x y w h
    if [ "$(nested_output)" = "$GNOME_OUTPUT" ]; then
        # The picture ends where the blue does, at its lower right.
        local pw ph
        read -r pw ph <<< "$(awk "BEGIN { print int(420 * $scale + 0.5), int(480 * $scale + 0.5) }")"
        for _ in $(seq 100); do
            read -r x y w h <<< "$(blue_box)"
            [ "${w:-0}" -ge "$pw" ] && [ "${h:-0}" -ge "$ph" ] && break
            sleep 0.1
        done
        [ "${w:-0}" -ge "$pw" ] && [ "${h:-0}" -ge "$ph" ] ||
            fail "$name: no board of ${pw}x$ph on the screen"
        x=$((x + w - pw)) y=$((y + h - ph))
        "$CHECK_SCALED_SCREEN" board 6 "$scale" "$x" "$y" "$FAILED_SHOTS/$name-6.png" > "$WORK/check" ||
            fail "$name: the fresh board: $(head -n1 "$WORK/check")"
        echo "$name: fresh 6 x 6: $(head -n1 "$WORK/check")"
        play_scaled_nine "$name" "$scale" "$(calc "$x - $PICTURE_LEFT * $scale")" \
            "$(calc "$y - $PICTURE_TOP * $scale")" "$x" "$y" "$FAILED_SHOTS/$name-9.png"
        eventually logged "xdg_toplevel@$main\.set_title(\"$CAPTION\")" ||
            fail "$name: caption: $(last_request "$main" set_title), expected $CAPTION"
    else
        echo "$name: the board's pixels not checked: the nested output is" \
            "$(nested_output), not $GNOME_OUTPUT"
    fi
    end_game "$name"
    echo "$name: passed"
}

# Ends the game of a session whose frame the others check, and checks what it
# wrote.
end_game() {
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
    [ -z "$(game_stderr)" ] || fail "$1: the game wrote on stderr: $(game_stderr)"
}

start_xvfb 2048x1536x24
xdotool mousemove 1023 767
if [ "$SESSIONS" = 100 ]; then
    start_mutter reversi-gnome
    desktop=x11
    [ "$ADWAITA" = yes ] && desktop=wayland
    play_session "GNOME on Wayland" "$desktop"
    play_session "GNOME through Xwayland" x11 QT_QPA_PLATFORM=xcb
    stop_mutter
    exit 0
fi

start_mutter reversi-gnome-200 2
# Where the nested output shows the screen's own pixels, and mutter gives X11
# programs those pixels, they scale themselves.
screen=$(on_gnome_x xdpyinfo | sed -n 's/.*dimensions: *\([0-9x]*\) pixels.*/\1/p')
if [ "$screen" = "$GNOME_OUTPUT" ] && [ "$(nested_output)" = "$GNOME_OUTPUT" ]; then
    echo "Xft.dpi: 192" | on_gnome_x xrdb -merge
    xdotool mousemove 2047 1535
    play_scaled_x11 "GNOME at 200 % through Xwayland" QT_QPA_PLATFORM=xcb
else
    echo "GNOME at 200 % through Xwayland: not checked: an X screen of $screen," \
        "the nested output $(nested_output)"
fi
# On Wayland, as GNOME starts it where Qt has GNOME's decoration; else as the
# user may choose.
wayland=()
[ "$ADWAITA" = yes ] || wayland=(QT_QPA_PLATFORM=wayland)
play_scaled_wayland "GNOME on Wayland at 200 %" 2 "${wayland[@]}"
stop_mutter

start_mutter reversi-gnome-150 1.5
play_scaled_wayland "GNOME on Wayland at 150 %" 1.5 "${wayland[@]}"
stop_mutter
