#!/usr/bin/env bash
# The desktop names the program by its application title, the program file's
# name up to its first dot with every character after the first in lower
# case: the window's class and its icon name, both the old and the new
# property. The caption, in both as well, stays the window's own. A copy of the program named
# BOARD.Game is called "Board".
source "$(dirname "$0")/xsession.sh"

# The value of a window's text property, without its type or quotes. xprop
# writes a UTF-8 text as it is only in a UTF-8 locale, in any other as octal
# escapes; the game itself runs in whatever locale the test was given.
property() {
    LC_ALL=C.UTF-8 xprop -id "$WIN" "$1" | sed -n 's/^[^=]*= //p'
}

start_xvfb
cp "$REVERSI" "$WORK/BOARD.Game"
checked=0
for program in "$REVERSI:reversi" "$WORK/BOARD.Game:Board"; do
    REVERSI=${program%:*}
    title=${program##*:}
    start_game
    [ "$(property WM_CLASS)" = "\"$title\", \"$title\"" ] ||
        fail "$(basename "$REVERSI"): WM_CLASS is $(property WM_CLASS), not $title"
    [ "$(property WM_ICON_NAME)" = "\"$title\"" ] ||
        fail "$(basename "$REVERSI"): WM_ICON_NAME is $(property WM_ICON_NAME), not $title"
    [ "$(property _NET_WM_ICON_NAME)" = "\"$title\"" ] ||
        fail "$(basename "$REVERSI"): _NET_WM_ICON_NAME is $(property _NET_WM_ICON_NAME)"
    [ "$(property _NET_WM_NAME)" = '"黑白棋"' ] ||
        fail "$(basename "$REVERSI"): the caption is $(property _NET_WM_NAME)"
    # The older convention's caption, which xdotool and some window managers read.
    [ "$(property WM_NAME)" = '"黑白棋"' ] ||
        fail "$(basename "$REVERSI"): WM_NAME is $(property WM_NAME)"
    close_game
    checked=$((checked + 1))
done
echo "$checked passed, 0 failed"
