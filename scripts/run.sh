#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it. It runs until its window
# is closed. Without a display, it shows the window on a virtual one, saves a
# screenshot, closes the game again and says where the screenshot is.
set -euo pipefail
cd "$(dirname "$0")/.."

# Without a display, the game is shown on a virtual one, which takes a few tools more.
virtual_display=(xvfb xdotool imagemagick)
if [ -n "${DISPLAY:-}" ]; then
    scripts/install-deps.sh --game
else
    scripts/install-deps.sh --game "${virtual_display[@]}"
fi

# The game alone, in a build folder of its own: the tests' build (build/release) needs what
# only the test command installs.
cmake --preset game > /dev/null
cmake --build --preset game
game=build/game/reversi

if [ -n "${DISPLAY:-}" ] && xdpyinfo > /dev/null 2>&1; then
    exec "$game"
fi

scripts/install-deps.sh --only "${virtual_display[@]}"
source scripts/virtual-display.sh
take_utf8_locale
echo "No display here: starting the game on a virtual display (Xvfb) to show it works."
work=$(mktemp -d)
XVFB_PID=""
game_pid=""
trap '[ -z "$game_pid" ] || kill "$game_pid" 2> /dev/null || true
    [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2> /dev/null || true
    wait 2> /dev/null || true
    rm -rf "$work"' EXIT
if ! start_virtual_display "$work"; then
    echo "FAIL: there is no display, and no virtual display could be started either." >&2
    echo "Xvfb said: $(cat "$work/xvfb.log")" >&2
    exit 1
fi
export XDG_RUNTIME_DIR="$work"

"${callers_locale[@]}" "$game" > "$work/game.log" 2>&1 &
game_pid=$!
if ! window=$(await_game_window 20 "$game_pid"); then
    echo "FAIL: the game showed no window titled 黑白棋; it said: $(cat "$work/game.log")" >&2
    exit 1
fi
# Mapped is not yet painted: the window is shot once it shows more than its
# background, and once two shots in a row are the same.
shot="$PWD/build/screenshot.png"
previous=""
for _ in $(seq 100); do
    import -window root -crop 780x590+0+0 +repage "$work/shot.png"
    now=$(md5sum < "$work/shot.png")
    if [ "$(convert "$work/shot.png" -format %k info:)" -gt 2 ] && [ "$now" = "$previous" ]; then
        break
    fi
    previous=$now
    sleep 0.1
done
cp "$work/shot.png" "$shot"
echo "The game's window is shown; screenshot: $shot"
build/game/tests/e2e/close_window "$window"
wait "$game_pid"
game_pid=""
echo "The game was closed."
