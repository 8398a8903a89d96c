#!/usr/bin/env bash
# Typing through a real input method, fcitx5 with Chewing: what it commits into
# the board-size field passes the field's typing rule, so a Chinese character
# is refused with a beep and the next board keeps the field's size, while the
# side box takes "白" and the human then plays white.
source "$(dirname "$0")/xsession.sh"

IM_PID=""
BELLS_PID=""
# The session bus (BUS_PID) is ended by cleanup, after the game.
stop_input_method() {
    for pid in "$BELLS_PID" "$IM_PID"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    cleanup
}
trap stop_input_method EXIT

# A home of its own whose input-method profile holds Chewing, and a session
# bus of its own with no service folders, so that nothing else is started.
start_input_method() {
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
    export XDG_DATA_HOME="$WORK/home/.local/share" XDG_CACHE_HOME="$WORK/home/.cache"
    export XDG_RUNTIME_DIR="$WORK/run"
    mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    cat > "$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=chewing

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=chewing
Layout=

[GroupOrder]
0=Default
PROFILE
    cat > "$WORK/bus.conf" <<BUS
<busconfig>
  <type>session</type>
  <listen>unix:dir=$WORK</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
BUS
    dbus-daemon --config-file="$WORK/bus.conf" --nofork --print-address=1 \
        > "$WORK/bus.address" 2> "$WORK/bus.log" &
    BUS_PID=$!
    await_file "$WORK/bus.address" || fail "no session bus: $(cat "$WORK/bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK/bus.address")
    export DBUS_SESSION_BUS_ADDRESS

    fcitx5 --disable=all --enable=dbus,dbusfrontend,xcb,keyboard,chewing > "$WORK/im.log" 2>&1 &
    IM_PID=$!
    for _ in $(seq 100); do
        grep -q "Loaded addon chewing" "$WORK/im.log" && fcitx5-remote > /dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "fcitx5 did not get ready: $(cat "$WORK/im.log")"
}

# Counts the display's beeps into $WORK/bells, one line each after a first.
start_bell_count() {
    "$COUNT_BELLS" > "$WORK/bells" &
    BELLS_PID=$!
    for _ in $(seq 50); do
        [ -s "$WORK/bells" ] && return 0
        sleep 0.1
    done
    fail "the bell counter did not start"
}
bells() { echo $(($(wc -l < "$WORK/bells") - 1)); }

# Waits until the display has beeped n times in all; fails otherwise.
expect_bells() {
    for _ in $(seq 100); do
        [ "$(bells)" -ge "$1" ] && break
        sleep 0.05
    done
    [ "$(bells)" = "$1" ] || fail "$(bells) beeps, expected $1"
}

start_xvfb
start_bell_count
start_input_method
export QT_IM_MODULE=fcitx
start_game
draw_fresh_board 6 "$WORK/fresh.png"

# The side box with its text selected takes 白 (Zhuyin ㄅㄞˊ, keys 1 9 6,
# committed by Enter) in place of 黑.
click_at "$SIDE_BOX_X" "$SIDE_BOX_Y"
xdotool key ctrl+a
# The input method learns of the focus by the bus, so switching it on may
# have to wait for that.
for _ in $(seq 50); do
    fcitx5-remote -o
    [ "$(fcitx5-remote)" = 2 ] && break
    sleep 0.1
done
[ "$(fcitx5-remote -n)" = chewing ] || fail "Chewing is not the active input method"
xdotool type --delay 20 "196"
xdotool key Return

# Tab selects the board-size field's "6"; 中 (ㄓㄨㄥ, keys 5 j / and Space for
# the first tone) is composed over it and committed, and refused with a beep.
# Keys reach the program in order through the input method, so by the beep
# the side box has its text too.
xdotool key Tab
xdotool type --delay 20 "5j/ "
xdotool key Return
expect_bells 1

# A press where only white may go: the human plays white, the computer
# answers as black, and white is to move again.
click_on_cell 6 2 1
expect_caption "白下"

# The field still reads 6: the new board is 6 x 6.
click_at "$NEW_BOARD_BUTTON_X" "$NEW_BOARD_BUTTON_Y"
expect_picture "$WORK/fresh.png"
expect_caption "黑白棋"
expect_bells 1

close_game
echo "3 passed, 0 failed"
