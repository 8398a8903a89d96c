#!/usr/bin/env bash
# The game with the real screen reader, as a blind player hears it. Orca runs
# with its default settings and its debug log as the speech output: each
# utterance is a "SPEECH OUTPUT" line there.
#
# First by the keys: Orca reviews the board by the keypad's flat review, a
# cell is pressed with the keypad's "/" (Orca's left click on the reviewed
# item), and Orca says the computer's answer and the caption with no other
# key; the reviewed cell then reads its new stone, the message box is spoken
# as an alert, Orca+Enter on the keypad reads the title, and the depth
# field's line and the size field's each read the label and its value once.
# Then a whole 4 x 4 game at depth 0 through the cells' Press action, each
# turn heard, the result heard, and two refusals in a row each heard with
# their text.
#
#   tests/a11y/orca_game.sh [late]
#
# With "late" Orca starts once the game's window shows, as a player turns the screen reader on
# while the game runs, and the game joins the bus only because Orca turned the desktop's
# screen reader setting on; halfway Orca is stopped and started again. Orca hears the same
# game all the same.
#
# Every expectation comes from the turn oracle, which plays the rules alone.
[ -n "${TEST_BUS:-}" ] || {
    cd "$(dirname "$0")/../.."
    command -v orca > /dev/null || scripts/install-deps.sh
    build=${BUILD:-build/release}
    exec dbus-run-session -- env TEST_BUS=1 REVERSI="$(realpath "${REVERSI:-$build/reversi}")" \
        ORACLE="$(realpath "${ORACLE:-$build/tests/a11y/turn_oracle}")" \
        CLOSE_WINDOW="$(realpath "${CLOSE_WINDOW:-$build/tests/e2e/close_window}")" \
        bash "$(realpath "$0")" "$@"
}
source "$(dirname "$0")/../e2e/xsession.sh"

start_xvfb
start_accessibility_bus
# KEEP_ORCA_LOG=FILE keeps Orca's whole debug log, to see what it made of each event.
trap 'stop_orca; [ -z "${KEEP_ORCA_LOG:-}" ] || cp "${SPOKEN:-/dev/null}" "$KEEP_ORCA_LOG"; cleanup' EXIT
start_window_manager

SPOKEN="$WORK/orca.log"
: > "$SPOKEN"
start_orca_or_skip() {
    local status=0
    start_orca "$SPOKEN" || status=$?
    if [ "$status" = 77 ]; then
        echo "SKIP: another Orca of this user is running, and Orca runs only once per user"
        exit 77
    fi
}
late=${1:-}
if [ "$late" != late ]; then
    start_orca_or_skip
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi

# What Orca said since the mark, one utterance a line.
said_since() { sed -n "$1,\$ s/.* - SPEECH OUTPUT: '\\([^']*\\)'.*/\\1/p" "$SPOKEN"; }
mark() { wc -l < "$SPOKEN"; }
# True once Orca says something that contains the text, or with --alone the
# text as an utterance of its own, within ten seconds.
heard() {
    local match=-qF
    if [ "$1" = --alone ]; then
        match=-qxF
        shift
    fi
    local from=$1 text=$2
    for _ in $(seq 250); do
        said_since "$from" | grep "$match" -- "$text" && return 0
        sleep 0.04
    done
    return 1
}
# Waits until Orca says it, as heard does; fails otherwise.
expect_speech() {
    heard "$@" || fail "Orca did not say '${*: -1}'; it said: $(said_since "${@: -2:1}" | tr '\n' '|')"
}
# A key through Orca, held about as long as a person holds it (an instant
# press makes Orca think its click failed, and it clicks again); then waits
# until Orca has taken it.
#
# xdotool is given the keys' codes, as a person presses keys, not their
# symbols: for a symbol it holds whatever modifiers it first finds that reach
# it, and with xkeyboard-config 2.48 (unstable) that is Alt for the keypad's
# "/" and "-", which Orca then takes as other commands.
key() {
    local from codes="" part
    from=$(mark)
    for part in ${1//+/ }; do
        codes+=${codes:++}$(xmodmap -pke | awk -v s="$part" '$4 == s && !code { code = $2 } END { print code }')
    done
    xdotool keydown "$codes"
    sleep 0.12
    xdotool keyup "$codes"
    for _ in $(seq 100); do
        [ "$(sed -n "$((from + 1)),\$p" "$SPOKEN" | grep -c "INFO: Handler is\|SPEECH OUTPUT")" -gt 0 ] && break
        sleep 0.03
    done
}

from=$(mark)
start_game
if [ "$late" = late ]; then
    start_orca_or_skip
    from=$(mark)
fi
xdotool windowactivate --sync "$WIN"
# The window by its title: "黑白棋 frame" up to Orca 48, without the role from
# Orca 51 on.
expect_speech "$from" "黑白棋"

# Moves flat review with the key, at most TRIES times, until what Orca says
# for it contains the text; leaves `from` at the mark before the last key.
review_until() {
    local step=$1 text=$2 tries=$3
    for _ in $(seq "$tries"); do
        from=$(mark)
        key "$step"
        expect_speech "$from" ""
        said_since "$from" | grep -qF -- "$text" && return 0
    done
}

# Flat review, from the line of the focused button down to the given row of
# the board, then along it to the given column. On a loaded machine Orca may
# take an event late and start its review afresh at the focused button while
# the walk is on its way: the walk then starts again, as a person would.
review_cell() {
    local row=$1 column=$2
    for _ in 1 2 3; do
        walk_to_cell "$row" "$column" && return 0
        echo "Orca's review left the way to row $row, column $column" \
            "(it said: $(said_since "$from" | tr '\n' '|')); walking again"
    done
    fail "flat review never reached row $row, column $column"
}
walk_to_cell() {
    local row=$1 column=$2
    key KP_Up
    review_until KP_Prior "第${row}列" 8
    heard "$from" "第${row}列，第1欄" || return 1
    key KP_Begin
    for c in $(seq 2 "$column"); do
        from=$(mark)
        key KP_Right
        heard "$from" "第${row}列，第${c}欄" || return 1
    done
}

# Orca's click on the reviewed item asks where the pointer is right after it
# moves it, and on a loaded machine may ask before the X server has moved it:
# it then clicks again, which is a second press of the cell. A pointer that is
# already where Orca clicks is not moved, and the click is taken as done. Orca
# clicks a reviewed item one pixel left of its centre.
point_at_cell() {
    local column=$1 row=$2 corner px py
    corner=$(client_geometry | cut -d' ' -f1)
    read -r px py <<< "$(cell_centre 6 "$column" "$row")"
    xdotool mousemove $((${corner%,*} + PICTURE_LEFT + px - 1)) $((${corner#*,} + PICTURE_TOP + py))
}

# (4, 2): the third row's fifth cell, where black may play.
point_at_cell 4 2
review_cell 3 5
expected=$(printf 'new 6\npress 4 2 0\n' | "$ORACLE" | tail -n1 | cut -d' ' -f2)
# What the window must say of the turn, from the rules' boards before and
# after it: the cells newly filled other than the one pressed, then the caption.
answer=$(printf 'new 6\npress 4 2 0\n' | "$ORACLE" | /usr/bin/python3 -c '
import sys
before, after = [line.split() for line in sys.stdin]
parts = ["%s，第%d列，第%d欄" % ("黑" if b == "B" else "白", y + 1, x + 1)
         for y, (old, new) in enumerate(zip(before[5:], after[5:]))
         for x, (a, b) in enumerate(zip(old, new)) if a == "." and b != "." and (x, y) != (4, 2)]
print("，".join(parts + [after[1]]))')
from=$(mark)
key KP_Divide
expect_caption "$expected"
# Heard with no other key: Orca speaks the window's announcement as the text
# alone, or its notification after that word.
if [ "${SAID_AS:-notification}" = announcement ]; then
    expect_speech --alone "$from" "$answer"
else
    expect_speech "$from" "notification $answer"
fi
echo "played (4, 2) by flat review and the keypad's /; Orca said '$answer' by itself"

# Reviewed anew, the cell reads its stone; a press there is refused, and the
# message box is spoken as an alert.
key KP_Subtract  # leaves flat review, so the next one reads the board as it is now
from=$(mark)
review_cell 3 5
expect_speech "$from" "黑，第3列，第5欄"
from=$(mark)
key KP_Divide
# The message, whether Orca presents the alert ("alert reversi.") or, busy
# when the box opens, only the focused button that the message labels.
expect_speech "$from" "無法下這裡"
xdotool key Return
expect_caption "$expected"
echo "Orca spoke the message box; Enter closed it"

# Late, Orca is also stopped and started again while the game runs, as after a crash or a
# change of its settings; the rest of the game is heard all the same.
if [ "$late" = late ]; then
    stop_orca
    start_orca_or_skip
    echo "Orca was stopped and started again"
fi

# Orca reads the title with Orca+Enter on the keypad. It takes the title
# afresh once the keyboard focus moves, so a player presses Tab first, and
# waits to hear where it went: Orca takes keys at once but the window's
# events in turn, and a title asked for before it has caught up (Orca 48,
# still at the closed box's button) is not read at all.
from=$(mark)
key Tab
# An Orca just started again may not yet follow the window's focus: a player who hears
# nothing goes back and Tabs again.
if [ "$late" = late ] && ! heard "$from" "走方"; then
    echo "Orca, started again, said nothing of the focus; Shift+Tab and Tab again"
    key Shift_L+Tab
    from=$(mark)
    key Tab
fi
expect_speech "$from" "走方"
from=$(mark)
key Insert+KP_Enter
expect_speech "$from" "$expected"
echo "Orca read the title '$expected'"

orca_major=$(orca --version | awk '{ print int($3) }')
# The field's line in flat review, from the line the review is at on (FIELD LABEL VALUE TRIES
# TRIES_FROM_49, at most that many lines down): up to Orca 48 the first line that holds the
# label must read the label and the value, once. From Orca 49 on (measured on 51), flat review
# leaves out a label whose control is on the screen too, and reads the control by its value:
# a line down must be the value alone.
expect_field_line() {
    local field=$1 label=$2 value=$3 tries=$4 wanted line
    if [ "$orca_major" -ge 49 ]; then
        wanted=$value
        for _ in $(seq "$5"); do
            review_until KP_Prior "" 1
            line=$(said_since "$from" | head -n 1)
            [ "$line" = "$wanted" ] && break
        done
    else
        wanted="$label $value"
        said_since "$from" | grep -qF -- "$label" || review_until KP_Prior "$label" "$tries"
        line=$(said_since "$from" | grep -m1 -F -- "$label" || true)
    fi
    [ "$line" = "$wanted" ] || fail "flat review read the $field field's line as '$line'"
    echo "flat review read the $field field's line as '$line'"
}

# The depth field's line: from Orca 49 on the next one down from the side box's, where the
# review is.
key KP_Up
[ "$orca_major" -ge 49 ] || review_until KP_Home "遊戲格數" 12
expect_field_line depth "思考層數" 0 12 1

# The size field's line, from flat review's first line (Orca+KP_Home) down. The field's label,
# the field and the board's first row have their tops at one height: the label and its value
# must still be read on one line, not with the row between them. From Orca 49 on the value
# alone, below the window's title, the board's name (Orca 51 reads both as lines of their own)
# and the row.
from=$(mark)
key Insert+KP_Home
expect_speech "$from" ""
expect_field_line size "遊戲格數" 6 3 4
key KP_Subtract

/usr/bin/python3 "$(dirname "$0")/orca_whole_game.py" "$ORACLE" "$SPOKEN" 4 0 ||
    fail "Orca did not say what the game did; the game's output: $(cat "$WORK/game.log")"
close_game
stop_orca
