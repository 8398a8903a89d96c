#!/usr/bin/env bash
# GNOME's Style as the desktop's own settings portal gives it (xdg-desktop-portal with its GTK
# backend, reading GNOME's color-scheme setting): the real window starts dark under a dark
# Style, turns light and dark again as a person switches the Style while it runs, and keeps
# its board picture and caption throughout.
[ -n "${TEST_BUS:-}" ] || exec dbus-run-session -- env TEST_BUS=1 bash "$0" "$@"
source "$(dirname "$0")/xsession.sh"

start_xvfb
# GNOME's settings of the test's own; the portal and its GTK backend, started by the bus when
# they are first asked, read them from the same place, and the backend needs the display.
export GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME=$WORK/settings XDG_CURRENT_DESKTOP=GNOME \
    XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.UpdateActivationEnvironment \
    dict:string:string:GSETTINGS_BACKEND,keyfile,XDG_CONFIG_HOME,"$XDG_CONFIG_HOME",XDG_CURRENT_DESKTOP,GNOME,DISPLAY,"$DISPLAY" \
    > /dev/null
style() { gsettings set org.gnome.desktop.interface color-scheme "$1"; }
# Read, which every portal has (Debian 12's has no ReadOne), wraps the value twice or once.
portal_says() {
    gdbus call --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop \
        --method org.freedesktop.portal.Settings.Read org.freedesktop.appearance color-scheme
}

# The window's body, by its lightness at a point clear of every control.
body_lightness() {
    import -window root -crop "1x1+$((WIN_X + 700))+$((WIN_Y + 300))" +repage \
        -colorspace gray -format '%[fx:int(255 * p{0,0}.r)]' info:
}
# await_body dark|light WHEN: within five seconds, as a repaint after the switch takes.
await_body() {
    local lightness=""
    for _ in $(seq 50); do
        lightness=$(body_lightness)
        if { [ "$1" = dark ] && [ "$lightness" -lt 128 ]; } ||
            { [ "$1" = light ] && [ "$lightness" -ge 128 ]; }; then
            echo "$2: the body is $1 ($lightness of 255)"
            return 0
        fi
        sleep 0.1
    done
    fail "$2: the body is not $1 but $lightness of 255 light"
}

style prefer-dark
answer=$(portal_says) || fail "the settings portal does not answer: $answer"
[[ "$answer" =~ ^\(\<+uint32\ 1\>+,\)$ ]] || fail "the settings portal says $answer of a dark Style"
start_game
draw_fresh_board 6 "$WORK/fresh.png"

await_body dark "started under a dark Style"
expect_picture "$WORK/fresh.png"
style default
await_body light "switched to the default Style"
expect_picture "$WORK/fresh.png"
style prefer-dark
await_body dark "switched to dark again"
expect_picture "$WORK/fresh.png"
expect_caption "黑白棋"
close_game
