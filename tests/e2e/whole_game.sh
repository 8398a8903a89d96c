#!/usr/bin/env bash
# Whole games on the real program: a scripted person presses on the board (or
# PASS) with real X events, and after every step the caption and the stones
# the screen shows, read by the colour at the middle of each cell, are what the
# expected turn flow says (expected_game, from the rules alone). The side box
# shows in the colour each next press plays. The fresh board and the last one
# equal the window's drawing of their stones pixel for pixel.
source "$(dirname "$0")/xsession.sh"

# Does in the window what a line of expected_game says the person does.
act() {
    case "$1" in
        start) ;;
        # ComboBox1: its list holds 黑, then 白, and Down stops at the last item.
        white) click_at "$SIDE_BOX_X" "$SIDE_BOX_Y" && xdotool key Down Down ;;
        pass) click_at "$PASS_BUTTON_X" "$PASS_BUTTON_Y" ;;
        press*)
            local px py
            read -r _ px py <<< "$1"
            click_on_picture "$px" "$py"
            ;;
        *) fail "unknown step: $1" ;;
    esac
}

start_xvfb
played=0
# One game starts as white and passes at once, so that a pass from white is played.
for game in "6 0" "7 2 white pass" "8 1"; do
    read -r size depth opening <<< "$game"
    start_game
    type_into_field "$DEPTH_FIELD_X" "$DEPTH_FIELD_Y" "$depth"
    type_into_field "$SIZE_FIELD_X" "$SIZE_FIELD_Y" "$size"
    click_at "$NEW_BOARD_BUTTON_X" "$NEW_BOARD_BUTTON_Y"
    # shellcheck disable=SC2086 # the opening is a list of words
    "$EXPECTED_GAME" "$size" "$depth" 400 $opening > "$WORK/$size.steps"
    steps=0
    while IFS=$'\t' read -r -u 3 action outcome caption side board; do
        [ "$outcome" = played ] || fail "the person's script has a refused step: $action"
        act "$action"
        expect_caption "$caption"
        expect_cells "$board"
        if [ "$action" = start ]; then
            "$BOARD_PICTURE" "$WORK/$size-start.png" "$board"
            expect_picture "$WORK/$size-start.png"
        fi
        steps=$((steps + 1))
        last="$caption, side box $side"
        last_board=$board
    done 3< "$WORK/$size.steps"
    "$BOARD_PICTURE" "$WORK/$size-end.png" "$last_board"
    expect_picture "$WORK/$size-end.png"
    echo "game of $size x $size at depth $depth${opening:+ ($opening)}: $steps steps, ended with $last"
    close_game
    played=$((played + 1))
done
echo "$played passed, 0 failed"
