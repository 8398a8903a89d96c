# GNOME's compositor mutter for the tests, nested in the Xvfb of xsession.sh
# (a window on its screen, at its top-left corner, taking xdotool's pointer
# and keys), on a session bus of its own. Sourced after xsession.sh and
# weston.sh; the caller sets XDG_RUNTIME_DIR to a folder of its own.
#
# start_mutter SOCKET [SCALE]: starts it with one monitor of 1024 x 768 at a
# scale (1, 2, or a fraction such as 1.5, with mutter's fractional scaling on,
# as GNOME's display settings turn it on), and sets GNOME_OUTPUT to its size
# in pixels ("2048x1536" at 2), GNOME_X and
# GNOME_XAUTHORITY to the Xwayland display it starts on the first free display
# number, and the key it writes into the runtime folder, which X11 clients
# need, and GNOME_BUS to the session bus it runs on, which the session's
# programs share: Qt's Adwaita decoration asks the desktop's settings portal
# on it which buttons the title bar has.
MUTTER_PID=""

start_mutter() {
    local socket=$1 scale=${2:-1} line="" features="[]"
    export WAYLAND_DISPLAY=$socket
    rm -f "$WORK/$socket.bus"
    # mutter's settings of the test's own, not the user's. A fraction needs
    # mutter's fractional scaling; at a whole scale it is off, as on Debian 12,
    # where the nested output shows the screen's own pixels (Debian 13's GNOME
    # turns it on, and shows the output at half its size: the game is asked
    # for the same scale either way).
    [[ "$scale" =~ ^[0-9]+$ ]] || features="['scale-monitor-framebuffer']"
    mkdir -p "$WORK/gnome-settings/glib-2.0/settings"
    printf '[org/gnome/mutter]\nexperimental-features=%s\n' "$features" \
        > "$WORK/gnome-settings/glib-2.0/settings/keyfile"
    GNOME_OUTPUT=$(awk "BEGIN { printf \"%dx%d\", 1024 * $scale, 768 * $scale }")
    XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$WORK/gnome-settings" \
        MUTTER_DEBUG_DUMMY_MODE_SPECS=$GNOME_OUTPUT \
        MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$scale \
        dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" > "$0.bus"; exec "$@"' \
        "$WORK/$socket" mutter --nested --wayland --wayland-display="$socket" \
        > "$WORK/$socket.log" 2>&1 &
    MUTTER_PID=$!
    for _ in $(seq 300); do
        line=$(grep -m1 -o 'Using public X11 display :[0-9]*' "$WORK/$socket.log" || true)
        [ -n "$line" ] && [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
        kill -0 "$MUTTER_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$line" ] || fail "mutter did not start: $(tail -n 5 "$WORK/$socket.log")"
    GNOME_X=${line##* }
    GNOME_BUS=$(cat "$WORK/$socket.bus")
    GNOME_XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*)
    # A desktop's session has its accessibility bus from the start (kwin.sh);
    # it ends with its session bus.
    DBUS_SESSION_BUS_ADDRESS=$GNOME_BUS start_accessibility_bus
}

# The size of mutter's window on the Xvfb screen, at its corner: the output's
# own where mutter shows the output's pixels as they are.
nested_output() {
    xwininfo -root -children | grep -o ' [0-9]*x[0-9]*+0+0 ' | head -n 1 | sed 's/ \(.*\)+0+0 /\1/'
}

# Ends mutter, its bus and its Xwayland with it: dbus-run-session ends its bus
# once mutter is gone.
stop_mutter() {
    pkill -P "$MUTTER_PID" -x mutter 2>/dev/null || true
    wait "$MUTTER_PID" 2>/dev/null || true
    MUTTER_PID=""
}
