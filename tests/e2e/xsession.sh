# Helpers for driving the real program in a virtual X server. Sourced by the
# end-to-end tests; REVERSI, EXPECTED_GAME, BOARD_PICTURE, CLOSE_WINDOW and
# EXPECT_SCREEN name the programs, and window_places.sh the window's places.

set -euo pipefail

WORK=$(mktemp -d)
XVFB_PID=""
GAME_PID=""
WM_PID=""
ORCA_PID=""

# The session's end, whatever ended the test. It keeps the test's status and says nothing of
# its own beyond a note: the test's first fault is what counts, not what a desktop session
# leaves behind (a process already gone, a document portal's FUSE folder in the runtime folder).
cleanup() {
    set +e
    trap - ERR
    stop_orca
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "${WESTON_PID:-}" ] && kill "$WESTON_PID" 2>/dev/null || true
    [ -n "${BUS_PID:-}" ] && kill "$BUS_PID" 2>/dev/null || true
    [ -n "${SESSION_BUS_PID:-}" ] && kill "$SESSION_BUS_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    local mount
    awk -v work="$WORK/" 'index($2, work) == 1 { print $2 }' /proc/self/mounts | sort -r |
        while read -r mount; do
            fusermount3 -uz "$mount" 2>/dev/null || fusermount -uz "$mount" 2>/dev/null ||
                umount -l "$mount" 2>/dev/null
        done
    rm -rf "$WORK" 2>/dev/null || echo "note: the test's folder $WORK was left in part" >&2
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Under errexit a command that fails ends the test without a word: this names
# it. In the test's own shell the error trap fires only where errexit ends it;
# in a command substitution's also for what its caller tests, so it is quiet there.
report_stop() {
    [ "$BASH_SUBSHELL" -gt 0 ] || echo "FAIL: stopped at line $2 of $3 (status $1): $4" >&2
}
set -o errtrace
trap 'report_stop $? "$LINENO" "${BASH_SOURCE[0]##*/}" "$BASH_COMMAND"' ERR

# Waits up to ten seconds until a program has written something into the file.
await_file() {
    for _ in $(seq 100); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
take_utf8_locale
source "$(dirname "${BASH_SOURCE[0]}")/../support/window_places.sh"

# start_xvfb [SCREEN]: starts Xvfb on a free display and exports DISPLAY.
start_xvfb() {
    start_virtual_display "$WORK" "$@" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
}

# Starts the game in the caller's locale and waits for its window; sets WIN,
# WIN_X and WIN_Y.
start_game() {
    "${callers_locale[@]}" "$REVERSI" > "$WORK/game.log" 2>&1 &
    GAME_PID=$!
    WIN=$(await_game_window 20 "$GAME_PID") ||
        fail "no window titled 黑白棋; the game said: $(cat "$WORK/game.log")"
    for _ in $(seq 50); do
        eval "$(xdotool getwindowgeometry --shell "$WIN")"
        [ "${WIDTH:-0}" -gt 1 ] && break
        sleep 0.1
    done
    WIN_X=$X
    WIN_Y=$Y
}

# Where a failing comparison leaves the screen's last shot: a folder of the
# test's own (ctest names one by the test), since tests run side by side.
export FAILED_SHOTS=${FAILED_SHOTS:-${TMPDIR:-/tmp}/reversi-failed-shots/$(basename "$0" .sh)-$$}

# Waits until the screen's board picture equals the expected one pixel for
# pixel; fails otherwise.
expect_picture() {
    "$EXPECT_SCREEN" "$((WIN_X + PICTURE_LEFT))" "$((WIN_Y + PICTURE_TOP))" "$1" 5000 \
        "$FAILED_SHOTS/$(basename "$1")" || fail "picture differs from $1"
}

# Waits until the screen's board shows the stones of a board, its rows joined
# by "/", by the colour at the middle of each cell; fails otherwise.
expect_cells() {
    "$EXPECT_SCREEN" --cells "$((WIN_X + PICTURE_LEFT))" "$((WIN_Y + PICTURE_TOP))" "$1" 5000 \
        "$FAILED_SHOTS/cells-$((++CELL_CHECKS)).png" || fail "the board does not show $1"
}
CELL_CHECKS=0

expect_caption() {
    local name=""
    for _ in $(seq 250); do
        name=$(xdotool getwindowname "$WIN")
        [ "$name" = "$1" ] && return 0
        sleep 0.02
    done
    fail "caption is '$name', expected '$1'"
}

# A left click at a point of the window's client area. The server takes the
# move before the click, both from one connection, so nothing waits between.
click_at() {
    xdotool mousemove "$((WIN_X + $1))" "$((WIN_Y + $2))" click 1
}

# A left click at pixel (PX, PY) of the board picture.
click_on_picture() {
    click_at "$((PICTURE_LEFT + $1))" "$((PICTURE_TOP + $2))"
}

# click_on_cell N X Y: a left click at the middle of cell (X, Y) of an N x N board.
click_on_cell() {
    local px py
    read -r px py <<< "$(cell_centre "$@")"
    click_on_picture "$px" "$py"
}

# draw_fresh_board SIZE OUT.png: what the picture of a fresh board must show,
# the expected turn flow's board drawn by the window's drawing.
draw_fresh_board() {
    local board
    board=$("$EXPECTED_GAME" "$1" 0 0 | cut -f5)
    "$BOARD_PICTURE" "$2" "$board"
}

# Replaces the text of a number field by typing, the way a person would.
type_into_field() {
    click_at "$1" "$2"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$3"
}

# await_game_exit WHAT [TENTHS]: waits up to TENTHS tenths of a second (30)
# until the game has ended, and fails unless it has, with status 0; WHAT
# names the occasion in the failure.
await_game_exit() {
    for _ in $(seq "${2:-30}"); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not exit once $1"
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [ "$status" -eq 0 ] || fail "the game exited with status $status once $1"
}

close_game() {
    "$CLOSE_WINDOW" "$WIN"
    await_game_exit "its window was closed"
}

# A window manager, so the window gets a real frame.
start_window_manager() {
    openbox --sm-disable > "$WORK/wm.log" 2>&1 &
    WM_PID=$!
    # Up to 30 s: a loaded machine starts it slowly.
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        kill -0 "$WM_PID" 2>/dev/null || fail "the window manager ended: $(cat "$WORK/wm.log")"
        sleep 0.1
    done
    fail "the window manager did not start in 30 s; it said: $(cat "$WORK/wm.log")"
}

# The window's client area as "X,Y WxH" on the screen; xwininfo gives its real
# position, where xdotool would count the frame twice.
client_geometry() {
    local info
    info=$(xwininfo -id "$WIN")
    echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<< "$info"),$(
        sed -n 's/.*Absolute upper-left Y: *//p' <<< "$info") $(
        sed -n 's/.*Width: *//p' <<< "$info")x$(sed -n 's/.*Height: *//p' <<< "$info")"
}

# The frame around the client area, as the window manager reports it now:
# sets LEFT, RIGHT, TOP and BOTTOM; fails when there is none.
frame_extents() {
    local extents=""
    for _ in $(seq 50); do
        extents=$(xprop -id "$WIN" _NET_FRAME_EXTENTS | sed -n 's/.*= //p')
        [ -n "$extents" ] && break
        sleep 0.1
    done
    [ -n "$extents" ] || fail "the window manager reports no frame"
    IFS=', ' read -r LEFT RIGHT TOP BOTTOM <<< "$extents"
}

# The whole window, frame and title bar included, as "X,Y WxH".
outer_geometry() {
    local x y w h
    frame_extents
    IFS=', x' read -r x y w h <<< "$(client_geometry)"
    echo "$((x - LEFT)),$((y - TOP)) $((w + LEFT + RIGHT))x$((h + TOP + BOTTOM))"
}

# Waits until a geometry reads as expected; fails otherwise.
expect_geometry() {
    local what=$1 expected=$2 now=""
    for _ in $(seq 50); do
        now=$("$what")
        [ "$now" = "$expected" ] && return 0
        sleep 0.1
    done
    fail "$what is $now, expected $expected"
}

# Arithmetic on the fractional places of a scaled window.
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }
floor() { awk "BEGIN { v = $1; f = int(v); if (f > v) f--; print f }"; }
# scaled_point RATIO CX CY X Y: the screen pixel of a window's point (X, Y),
# the window drawn at RATIO with its client area's corner at (CX, CY).
scaled_point() { echo "$(floor "$2 + $4 * $1") $(floor "$3 + $5 * $1")"; }

# make_nine_board LABEL RATIO CX CY CHECK...: on a window drawn at RATIO, its
# client area's corner at (CX, CY) on the screen, a new 9 x 9 board through
# the size field and the new-board button, until CHECK, a command, finds it
# shown; three tries. A loaded nested compositor (mutter) may lose the keys
# typed right after the click into the field: a person sees the field as it
# was, and types again.
make_nine_board() {
    local label=$1 ratio=$2 cx=$3 cy=$4 x y try
    shift 4
    for try in 1 2 3; do
        read -r x y <<< "$(scaled_point "$ratio" "$cx" "$cy" "$SIZE_FIELD_X" "$SIZE_FIELD_Y")"
        xdotool mousemove "$x" "$y" click 1
        # Emptied from its end: a selection would be the primary selection,
        # whose Wayland source Qt 6.4 leaves to the process's end.
        xdotool key End BackSpace BackSpace
        xdotool type --delay 20 9
        read -r x y <<< "$(scaled_point "$ratio" "$cx" "$cy" "$NEW_BOARD_BUTTON_X" "$NEW_BOARD_BUTTON_Y")"
        xdotool mousemove "$x" "$y" click 1
        "$@" && return 0
        [ "$try" = 3 ] || echo "$label: no 9 x 9 board after typing 9 into the size field; again"
    done
    return 1
}

# play_scaled_nine LABEL RATIO CX CY PX PY SHOT: on a window drawn at RATIO,
# its client area's corner at (CX, CY) on the screen and its picture's at
# (PX, PY), a new 9 x 9 board, then a press at the middle of the first cell
# black may play; checks both boards' true shapes, and sets CAPTION to the
# title the press must give. The pointer then rests in the gap beside the
# board, off the picture, which a compositor that draws the pointer into its
# output would cover.
play_scaled_nine() {
    local label=$1 ratio=$2 cx=$3 cy=$4 px=$5 py=$6 shot=$7 x y cell_x cell_y sx sy
    make_nine_board "$label" "$ratio" "$cx" "$cy" scaled_board_shown "$ratio" "$px" "$py" "$shot" ||
        fail "$label: the new 9 x 9 board: $(head -n 1 "$WORK/check") (shot: $shot)"
    read -r cell_x cell_y sx sy <<< "$("$CHECK_SCALED_SCREEN" legal 9 "$ratio" "$px" "$py")"
    read -r x y <<< "$(scaled_point "$ratio" "$cx" "$cy" "$GAP_X" "$GAP_Y")"
    xdotool mousemove "$sx" "$sy" click 1 mousemove "$x" "$y"
    "$CHECK_SCALED_SCREEN" board 9 "$ratio" "$px" "$py" "$cell_x" "$cell_y" "$shot" > "$WORK/check" ||
        fail "$label: after a press at cell ($cell_x, $cell_y): $(head -n 1 "$WORK/check") (shot: $shot)"
    CAPTION=$(sed -n 's/^caption //p' "$WORK/check")
    echo "$label: 9 x 9 after a press at cell ($cell_x, $cell_y): $(head -n 1 "$WORK/check")"
}

# Whether the screen shows a fresh 9 x 9 board at RATIO at (PX, PY); what it
# measured goes into $WORK/check.
scaled_board_shown() { "$CHECK_SCALED_SCREEN" board 9 "$@" > "$WORK/check"; }

# A session bus of the test's own, started once DISPLAY is set: the services
# started through it (KWin's kglobalaccel) take the display from it.
start_session_bus() {
    dbus-daemon --session --nofork --print-address=3 3> "$WORK/bus-address" > "$WORK/bus.log" 2>&1 &
    SESSION_BUS_PID=$!
    await_file "$WORK/bus-address" || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
}

# Starts an accessibility bus in the D-Bus session the caller runs in, and
# waits until it gives its address. Its socket goes into a runtime folder of
# the test's own, so that tests side by side keep to their own buses.
start_accessibility_bus() {
    mkdir -p -m 0700 "$WORK/runtime"
    export XDG_RUNTIME_DIR="$WORK/runtime"
    /usr/libexec/at-spi-bus-launcher --launch-immediately > "$WORK/a11y-bus.log" 2>&1 &
    BUS_PID=$!
    for _ in $(seq 200); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null | grep -q 'string "unix:' && return 0
        sleep 0.05
    done
    fail "the accessibility bus did not start: $(cat "$WORK/a11y-bus.log")"
}

# The screen reader Orca with its default settings and no speech server: what
# it would say is in its debug log, the file given, a "SPEECH OUTPUT" line an
# utterance. Orca writes that log through a buffer, except to a terminal, so it
# is given one (script). Orca runs once per user and checks it by name: while
# another one runs (a player's own, or one still ending), this one cannot
# start, and this returns 77.
start_orca() {
    local log=$1
    # Tests that start Orca (the release and the sanitizer build's, side by
    # side) take turns, holding the lock while their Orca runs.
    exec 9> "${TMPDIR:-/tmp}/reversi-orca-$(id -u).lock"
    flock -w 600 9 || fail "another test kept Orca for ten minutes"
    for _ in $(seq 100); do
        pgrep -u "$(id -u)" -x orca > /dev/null || break
        sleep 0.1
    done
    pgrep -u "$(id -u)" -x orca > /dev/null && return 77
    : > "$log"
    SPEECHD_CMD=/bin/false HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" \
        XDG_DATA_HOME="$WORK/home/.local/share" \
        script -qfec "orca --debug-file=/dev/stdout" "$log" > /dev/null 2>&1 &
    ORCA_PID=$!
    for _ in $(seq 300); do
        grep -q "Screen reader on" "$log" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "Orca did not start: $(tail -n 5 "$log")"
}

# Ends Orca itself, not only the terminal it writes to, and waits until it is
# gone.
stop_orca() {
    [ -n "$ORCA_PID" ] || return 0
    pkill -P "$ORCA_PID" 2>/dev/null || true
    kill "$ORCA_PID" 2>/dev/null || true
    wait "$ORCA_PID" 2>/dev/null || true
    for _ in $(seq 50); do
        pgrep -u "$(id -u)" -x orca > /dev/null || break
        sleep 0.1
    done
    ORCA_PID=""
}
