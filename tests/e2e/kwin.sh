#!/usr/bin/env bash
# The real program under KDE's own compositor, KWin, nested in Xvfb as a
# desktop's session would run it, in three sessions:
#
#     kwin.sh wayland SCALE   the game on Wayland, the output at SCALE (1, 1.25, 1.5)
#     kwin.sh xwayland        the game on X11 through KWin's XWayland
#     kwin.sh x11             the game under kwin_x11 on the X server itself
#     kwin.sh wayland SCALE a11y   with the accessibility bus as well, whose
#                             places must be the window's own logical pixels,
#                             and a click at a cell's place there plays it
#
# In each: KWin frames the window with its own decoration; the window has its
# declared size (750 x 550 on Wayland, where KWin adds its title above, and
# 750 x 550 with the frame on X11, where the frame's extents are known); KWin
# names it by the desktop file's name; a double click on the title maximises
# it and another restores it; the board shows the true shapes at the output's
# ratio, and a new 9 x 9 board and a press at a cell's middle play as the turn
# flow says; the frame's close button ends the game with status 0; the game
# writes nothing on stderr. KWin reports a window's frame through its
# scripting interface.
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/wayland_log.sh"

session=$1 SCALE=${2:-1} A11Y=${3:-}
KWIN_PID=""
LOGICAL_W=1000 LOGICAL_H=700
desktop_name=$(basename "$(dirname "$0")/../../packaging/reversi.desktop" .desktop)

stop_kwin() {
    [ -n "$KWIN_PID" ] || return 0
    kill "$KWIN_PID" 2>/dev/null || true
    wait "$KWIN_PID" 2>/dev/null || true
    KWIN_PID=""
}
end_session() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
    stop_kwin
    [ -n "${SESSION_BUS_PID:-}" ] && kill "$SESSION_BUS_PID" 2>/dev/null || true
    cleanup
}
trap end_session EXIT

# Runs a script in KWin, JavaScript that prints its answer as
# print(token + " " + ANSWER), and prints the first answer, or nothing when
# there is none within five seconds; KWin prints into its log.
kwin_script() {
    local id token script
    token="reversi-probe-$(date +%s%N)"
    script="$WORK/$token.js"
    printf 'const token = "%s";\n%s\nprint(token + " end");\n' "$token" "$1" > "$script"
    id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript "string:$script" "string:$token" |
        awk '/int32/ { print $2 }') || return 1
    # KWin 6 puts a script at /Scripting/ScriptN, 5.27 at /N.
    dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" \
        org.kde.kwin.Script.run > /dev/null 2>&1 ||
        dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run > /dev/null
    for _ in $(seq 50); do
        grep -aq "$token end" "$WORK/kwin.log" && break
        sleep 0.1
    done
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript "string:$token" > /dev/null
    # Nothing when KWin has not run it yet or it printed nothing but its end.
    awk -v token="$token " '{ at = index($0, token) } at && substr($0, at + length(token)) != "end" {
        print substr($0, at + length(token)); exit }' "$WORK/kwin.log"
}

# What KWin reports of the game's window: "FRAME_X FRAME_Y FRAME_W FRAME_H
# BUFFER_X BUFFER_Y MAXIMISED NAME SHOWN_X SHOWN_Y" in the session's logical
# pixels, where BUFFER_X and BUFFER_Y are where the client area starts on
# Wayland, NAME the desktop file KWin gives the task bar, and SHOWN_X and
# SHOWN_Y the output's pixel where KWin shows the client area's corner.
# Empty while KWin has no such window.
kwin_window() {
    kwin_script '
const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (const w of windows) {
    if (w.caption.indexOf("黑白棋") !== 0 && w.caption.indexOf("黑下") !== 0) continue;
    const f = w.frameGeometry, b = w.bufferGeometry;
    // KWin 6 places windows between device pixels, in fractions of a logical one.
    const r = (v) => Math.round(v * 100) / 100;
    const full = Math.round(f.width) === '"$LOGICAL_W"' && Math.round(f.height) === '"$LOGICAL_H"';
    // It shows a buffer from a whole pixel of the output, the nearest.
    const device = (v) => Math.round(v * '"$SCALE"');
    print(token + " " + r(f.x) + " " + r(f.y) + " " + r(f.width) + " " + r(f.height) + " " +
          r(b.x) + " " + r(b.y) + " " + (full ? "maximised" : "normal") + " " +
          (w.desktopFileName || w.resourceClass) + " " + device(b.x) + " " + device(b.y));
}'
}

# The scale of KWin's output, or --scale's when KWin (5.27) gives it no other.
kwin_output_scale() {
    kwin_script 'print(token + " " + (workspace.screens ? workspace.screens[0].devicePixelRatio : '"$SCALE"'));'
}

# A number of KWin's report, and the fraction it may have.
D='(\.[0-9]+)?'
N="[0-9]+$D"

# Moves the game's window by less than three pixels, to where KWin shows its
# client area from a whole pixel of the output, when it does not already.
move_to_whole_pixels() {
    kwin_script '
const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
const whole = (v) => Math.abs(v * '"$SCALE"' - Math.round(v * '"$SCALE"')) < 1e-6;
for (const w of windows) {
    if (w.caption.indexOf("黑白棋") !== 0) continue;
    const f = w.frameGeometry, b = w.bufferGeometry;
    // A frame corner near the one given whose client area starts on a whole pixel.
    const place = (frame, inner) => {
        for (let d = 0; d < 3; ++d)
            if (whole(inner - frame + Math.floor(frame) + d)) return Math.floor(frame) + d;
        return frame;
    };
    const x = whole(b.x) ? f.x : place(f.x, b.x), y = whole(b.y) ? f.y : place(f.y, b.y);
    if (x !== f.x || y !== f.y) w.frameGeometry = {x: x, y: y, width: f.width, height: f.height};
    print(token + " " + (x - f.x) + " " + (y - f.y));
}'
}

# await_kwin_window PATTERN [SECONDS]: whether KWin reports the window as
# expected within SECONDS (ten), a pattern of kwin_window's line but for its
# last two numbers; sets KWIN_LINE, and FRAME_X, FRAME_Y, FRAME_W, FRAME_H,
# BUFFER_X, BUFFER_Y, KWIN_NAME, SHOWN_X and SHOWN_Y.
await_kwin_window() {
    local until=$((SECONDS + ${2:-10}))
    while true; do
        KWIN_LINE=$(kwin_window)
        [[ "$KWIN_LINE" =~ ^$1\ -?[0-9]+\ -?[0-9]+$ ]] && break
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.1
    done
    read -r FRAME_X FRAME_Y FRAME_W FRAME_H BUFFER_X BUFFER_Y _ KWIN_NAME SHOWN_X SHOWN_Y <<< "$KWIN_LINE"
}

# The window as expected, or the test fails with a shot of the screen.
expect_kwin_window() {
    await_kwin_window "$1" && return 0
    mkdir -p "$FAILED_SHOTS"
    import -window root "$FAILED_SHOTS/kwin-$session-$SCALE-window.png" || true
    fail "KWin reports the window as '$KWIN_LINE', expected '$1'" \
        "(shot: $FAILED_SHOTS/kwin-$session-$SCALE-window.png)"
}

# toggle_maximised X Y PATTERN: a double click at a place of the session,
# and the window as expected after it. KWin counts a double click by the
# times the nested X server gives the clicks, which a loaded machine may set
# too far apart: a person then sees nothing happen, and clicks twice again.
toggle_maximised() {
    for _ in 1 2 3; do
        double_click_session "$1" "$2"
        await_kwin_window "$3" 5 && return 0
    done
    expect_kwin_window "$3"
}

# A point of the session, in logical pixels, on the Xvfb screen that shows
# KWin's output at (0, 0) in its own pixels.
device() { floor "$1 * $SCALE"; }
click_session() { xdotool mousemove "$(device "$1")" "$(device "$2")" click 1; }
double_click_session() {
    xdotool mousemove "$(device "$1")" "$(device "$2")" click --repeat 2 --delay 80 1
}

# KWin: nested in the Xvfb display as its X11 window at (0, 0) for Wayland,
# its window manager for X11. kwin_wayland carries a file capability that a
# container cannot grant; a copy has none, and keeps the name by which KWin
# picks its platform.
start_kwin() {
    local env_file="$WORK/kwin-session.env"
    export QT_LOGGING_RULES="kwin_scripting.debug=true"
    if [ "$session" = x11 ]; then
        kwin_x11 --replace > "$WORK/kwin.log" 2>&1 &
        KWIN_PID=$!
        for _ in $(seq 300); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.1
        done
        xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" ||
            fail "kwin_x11 did not start: $(tail -n 5 "$WORK/kwin.log")"
    else
        mkdir -p "$WORK/bin"
        cp "$(command -v kwin_wayland)" "$WORK/bin/kwin_wayland"
        local xwayland=()
        # Only a program KWin starts learns the XWayland display and its authority.
        if [ "$session" = xwayland ]; then
            printf '#!/bin/sh\necho "$DISPLAY $XAUTHORITY" > %s.new && mv %s.new %s\n' \
                "$env_file" "$env_file" "$env_file" > "$WORK/bin/tell-display"
            chmod +x "$WORK/bin/tell-display"
            xwayland=(--xwayland "$WORK/bin/tell-display")
        fi
        "$WORK/bin/kwin_wayland" --x11-display "$DISPLAY" --socket reversi-kwin \
            --width "$LOGICAL_W" --height "$LOGICAL_H" --scale "$SCALE" "${xwayland[@]}" \
            > "$WORK/kwin.log" 2>&1 &
        KWIN_PID=$!
        for _ in $(seq 300); do
            [ -S "$XDG_RUNTIME_DIR/reversi-kwin" ] && break
            kill -0 "$KWIN_PID" 2>/dev/null || break
            sleep 0.1
        done
        [ -S "$XDG_RUNTIME_DIR/reversi-kwin" ] || fail "KWin did not start: $(tail -n 5 "$WORK/kwin.log")"
        if [ "$session" = xwayland ]; then
            await_file "$env_file" || fail "KWin started no XWayland: $(tail -n 5 "$WORK/kwin.log")"
            read -r XWAYLAND_DISPLAY XWAYLAND_AUTHORITY < "$env_file"
        fi
    fi
    # KWin's scripting is there once its bus name is.
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
            org.freedesktop.DBus.Peer.Ping > /dev/null 2>&1 && break
        sleep 0.1
    done
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.freedesktop.DBus.Peer.Ping > /dev/null 2>&1 || fail "KWin's scripting interface is not on the bus"
    # KWin 5.27 scales its nested output by --scale; 6 only sizes the window by
    # it and leaves the output's scale to the display settings, which
    # kscreen-doctor sets as the desktop's settings do.
    [ "$session" = wayland ] && [ "$(kwin_output_scale)" != "$SCALE" ] || return 0
    WAYLAND_DISPLAY=reversi-kwin kscreen-doctor "output.1.scale.$SCALE" > "$WORK/kscreen-doctor.log" 2>&1 ||
        fail "kscreen-doctor did not scale KWin's output: $(cat "$WORK/kscreen-doctor.log")"
    for _ in $(seq 50); do
        [ "$(kwin_output_scale)" = "$SCALE" ] && return 0
        sleep 0.1
    done
    fail "KWin's output is at $(kwin_output_scale), not $SCALE"
}

# Whether the last size KWin gave the window matches "W, H", a pattern.
configured() { [[ "$(last_request "$main" configure)" =~ ^configure\($1,\  ]]; }

export XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK/home"
# A desktop's session has a UTF-8 locale, whatever the test's caller has, and
# gives it the game: without one Qt 6.8 warns on stderr. This shell's is one.
callers_locale=(env)
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME"
start_xvfb "$(device $LOGICAL_W)x$(device $LOGICAL_H)x24"
start_session_bus
# A desktop's session has its accessibility bus from the start. Were the
# game's own request to start it, Qt could learn the bus's owner before the
# bus announced itself, and warn of that on stderr.
start_accessibility_bus
[ "$A11Y" != a11y ] || export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_kwin

case $session in
wayland)
    export WAYLAND_DISPLAY=reversi-kwin
    start_wayland_game "$REVERSI"
    main=$(await_request 'set_title("黑白棋")') || fail "no window titled 黑白棋"
    [ "$(last_request "$main" set_app_id)" = "set_app_id(\"$desktop_name\")" ] ||
        fail "app id: $(last_request "$main" set_app_id)"
    # The frame is KWin's: the window asks for it, and declares its own size alone.
    eventually logged 'zxdg_toplevel_decoration_v1@[0-9]*\.configure(2)' ||
        fail "KWin draws no frame for the window"
    # KWin 5.27's Breeze adds its title alone, 6.3's a line of a pixel around as well.
    expect_kwin_window "$N $N 75[0-3]$D 5[6-9][0-9]$D $N $N normal $desktop_name"
    declared=$(protocol_log | grep -o 'set_window_geometry(.*)' | tail -n 1)
    [ "$declared" = "set_window_geometry(0, 0, 750, 550)" ] || fail "the window declares $declared"
    # KWin 6.3 places a window on whole logical pixels, at 150 % as often
    # between two of the output's, and then shows it resampled, every
    # window alike: a person moving it by a pixel sees it sharp.
    if [ "$SCALE" != 1 ]; then
        read -r moved_x moved_y <<< "$(move_to_whole_pixels)"
        [ "$moved_x $moved_y" = "0 0" ] ||
            echo "KWin showed the client area from ($BUFFER_X, $BUFFER_Y) x $SCALE, between" \
                "the output's pixels; moved by ($moved_x, $moved_y)"
        expect_kwin_window "$N $N 75[0-3]$D 5[6-9][0-9]$D $N $N normal $desktop_name"
    fi
    CLIENT_X=$BUFFER_X CLIENT_Y=$BUFFER_Y SHOWN_CLIENT_X=$SHOWN_X SHOWN_CLIENT_Y=$SHOWN_Y
    # A Qt without the fractional-scale protocol (6.4) draws at the next whole
    # scale, which KWin shrinks: nothing the program can make sharp.
    if [ "$SCALE" != 1 ] && ! logged 'bind(.*"wp_fractional_scale_manager_v1"'; then
        echo "this Qt draws at $(protocol_log | grep -o 'set_buffer_scale([0-9]*)' | tail -n 1)" \
            "and KWin shrinks it to $SCALE: skipped"
        exit 77
    fi
    ;;
xwayland)
    start_game_on() {
        DISPLAY=$XWAYLAND_DISPLAY XAUTHORITY=$XWAYLAND_AUTHORITY QT_QPA_PLATFORM=xcb \
            "$REVERSI" > "$WORK/game.log" 2> "$WORK/game.err" &
        GAME_PID=$!
    }
    start_game_on
    x11() { DISPLAY=$XWAYLAND_DISPLAY XAUTHORITY=$XWAYLAND_AUTHORITY "$@"; }
    ;;
x11)
    x11() { "$@"; }
    "$REVERSI" > "$WORK/game.log" 2> "$WORK/game.err" &
    GAME_PID=$!
    ;;
esac

if [ "$session" != wayland ]; then
    WIN=$(x11 await_game_window 20 "$GAME_PID") || fail "no window titled 黑白棋"
    class=$(x11 xprop -id "$WIN" WM_CLASS | sed -n 's/.*= //p')
    [ "$class" = "\"$desktop_name\", \"$desktop_name\"" ] || fail "WM_CLASS is $class"
    # Outer 750 x 550, frame included, as under every X11 window manager.
    expect_kwin_window "$N $N 750 550 -?$N -?$N normal $desktop_name"
    TOP=$(x11 xprop -id "$WIN" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | cut -d, -f3 | tr -d ' ')
    [ "${TOP:-0}" -gt 0 ] || fail "KWin reports no title bar"
    read -r CLIENT_X CLIENT_Y < <(x11 xwininfo -id "$WIN" |
        sed -n 's/.*Absolute upper-left [XY]: *//p' | paste -sd' ')
    SHOWN_CLIENT_X=$CLIENT_X SHOWN_CLIENT_Y=$CLIENT_Y
fi
echo "$session at $SCALE: KWin's frame ${FRAME_W}x$FRAME_H at $FRAME_X,$FRAME_Y, named $KWIN_NAME"

# The board at the output's ratio: the true shapes of the scaled board.
PX=$(calc "$SHOWN_CLIENT_X + $PICTURE_LEFT * $SCALE") PY=$(calc "$SHOWN_CLIENT_Y + $PICTURE_TOP * $SCALE")
shot="$FAILED_SHOTS/kwin-$session-$SCALE.png"
mkdir -p "$FAILED_SHOTS"
"$CHECK_SCALED_SCREEN" board 6 "$SCALE" "$PX" "$PY" "$shot" > "$WORK/check" ||
    fail "the fresh board at $SCALE: $(head -n 1 "$WORK/check") (shot: $shot)"
echo "fresh 6 x 6 at $SCALE: $(head -n 1 "$WORK/check")"

# A Wayland client knows no place on the screen: the bus gives the design's
# places in the window's own logical pixels, which KWin shows enlarged.
if [ "$A11Y" = a11y ]; then
    read -r cell_x cell_y _ <<< "$("$CHECK_SCALED_SCREEN" legal 6 1 0 0)"
    /usr/bin/python3 "$(dirname "$0")/../a11y/scaled_extents.py" 1 0 0 750 550 "$cell_x" "$cell_y" \
        "$SHOWN_CLIENT_X" "$SHOWN_CLIENT_Y" "$SCALE" || fail "the bus at $SCALE"
fi

# A new 9 x 9 board through the size field and the new-board button, and a
# press at the middle of a cell.
play_scaled_nine "$session at $SCALE" "$SCALE" "$(calc "$CLIENT_X * $SCALE")" \
    "$(calc "$CLIENT_Y * $SCALE")" "$PX" "$PY" "$shot"
if [ "$session" = wayland ]; then
    eventually logged "xdg_toplevel@$main\.set_title(\"$CAPTION\")" ||
        fail "caption: $(last_request "$main" set_title), expected $CAPTION"
else
    x11 expect_caption "$CAPTION"
fi

# A double click on the title maximises the window, another restores it.
restored="$FRAME_X $FRAME_Y $FRAME_W $FRAME_H"
title=$(calc "$BUFFER_Y - $FRAME_Y")
[ "$session" = wayland ] || title=$TOP
toggle_maximised "$(calc "$FRAME_X + $FRAME_W / 2")" "$(calc "$FRAME_Y + $title / 2")" \
    "0 0 $N $N -?$N -?$N maximised $desktop_name"
if [ "$session" = wayland ]; then
    eventually configured "(99[0-9]|$LOGICAL_W), 6[0-9][0-9]" ||
        fail "KWin did not tell the window its maximised size: $(last_request "$main" configure)"
fi
toggle_maximised $((LOGICAL_W / 2)) "$(calc "$title / 2")" "$restored -?$N -?$N normal $desktop_name"
if [ "$session" = wayland ]; then
    eventually configured "750, 550" ||
        fail "KWin did not give the window its size back: $(last_request "$main" configure)"
    [ "$(protocol_log | grep -o 'set_window_geometry(.*)' | tail -n 1)" = \
        "set_window_geometry(0, 0, 750, 550)" ] || fail "the restored window declares another size"
fi
echo "maximised to ${LOGICAL_W}x$LOGICAL_H and restored to ${FRAME_W}x$FRAME_H"

# The close button, the rightmost of the title bar, ends the game.
click_session "$(calc "$FRAME_X + $FRAME_W - $title / 2")" "$(calc "$FRAME_Y + $title / 2")"
status=0
await_game_end 10 "$GAME_PID" || status=$?
GAME_PID=""
[ "$status" -ne 124 ] || fail "the close button of KWin's frame did not end the game"
if [ "$session" = wayland ]; then
    errors=$(game_stderr)
else
    errors=$(cat "$WORK/game.err")
fi
[ "$status" -eq 0 ] || fail "the game exited with status $status; on stderr: $errors"
[ -z "$errors" ] || fail "the game wrote on stderr: $errors"
echo "1 passed, 0 failed"
