#!/usr/bin/env bash
# The game starts from the command line of its menu entry, shows its window titled "黑白棋", and
# ends, with status 0, when that window is closed.
#
#     package-launch.sh PACKAGE_DIR CLOSE_WINDOW   the package that build-package.sh left in
#                                                  PACKAGE_DIR, unpacked into a private folder
source "$(dirname "$0")/lib.sh"

FindPackage "$1"
UnpackPackage
close_window=$2

source "$(dirname "$0")/../menu-command.sh"
entry=/usr/share/applications/reversi.desktop
menu_command "$entry" "$root"

# A private X server on a free display.
source "$(dirname "$0")/../../scripts/virtual-display.sh"
started=true
start_virtual_display "$work" 1024x768x24 || started=false
background+=("$XVFB_PID")
$started || Fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
# Whatever Qt or fontconfig keep at run time stays in the work folder.
mkdir -m 700 "$work/runtime" "$work/cache"
export XDG_RUNTIME_DIR=$work/runtime XDG_CACHE_HOME=$work/cache

"$program" "${arguments[@]}" >"$work/game.log" 2>&1 &
game=$!
background+=("$game")

window=$(await_game_window 30 "$game") ||
    Fail "no window titled 黑白棋 appeared; the game said: $(cat "$work/game.log")"
xwininfo -id "$window" | grep -q 'Map State: IsViewable' || Fail "the window is not shown"
# Docks and task bars tie the window to its menu entry by this class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root$entry")
xprop -id "$window" WM_CLASS | grep -q "\"$wm_class\"" ||
    Fail "the window's $(xprop -id "$window" WM_CLASS) does not name the entry's class $wm_class"

"$close_window" "$window" || Fail "could not ask the window to close"
status=0
await_game_end 10 "$game" || status=$?
[ "$status" -ne 124 ] || Fail "the game was still running 10 s after its window was closed"
[ "$status" -eq 0 ] || Fail "the game ended with status $status: $(cat "$work/game.log")"
echo "the window $window titled 黑白棋 opened and the game ended when it was closed"
