#!/usr/bin/env bash
# Whole games on the real program: a scripted person presses on the board (or
# PASS) with real X events, and after every turn the screen's picture and the
# caption equal those of the same turns replayed through the window offscreen.
source "$(dirname "$0")/xsession.sh"

start_xvfb
played=0
for game in "6 0" "7 2" "8 1"; do
    read -r size depth <<< "$game"
    start_game
    type_into_field 580 140 "$depth"
    type_into_field 580 18 "$size"
    click_at 530 55  # Button1
    "$REPLAY" "$size" "$depth" 400 "$WORK/$size" > "$WORK/$size.turns"
    expect_picture "$WORK/$size/turn-0.png"
    expect_caption "黑白棋"
    turn=0
    last=""
    while IFS=$'\t' read -r action caption side; do
        turn=$((turn + 1))
        case "$action" in
            press*) read -r _ px py <<< "$action"; click_at $((8 + px)) $((8 + py)) ;;
            pass) click_at 530 255 ;;  # Button3
        esac
        expect_caption "$caption"
        expect_picture "$WORK/$size/turn-$turn.png"
        last=$caption
    done < "$WORK/$size.turns"
    echo "game of $size x $size at depth $depth: $turn turns, ended with '$last'"
    close_game
    played=$((played + 1))
done
echo "$played passed, 0 failed"
