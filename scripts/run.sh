#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it. It runs until its window
# is closed. Without a display, it shows the window on a virtual one, saves a
# screenshot, closes the game again and says where the screenshot is.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake --preset release > /dev/null
cmake --build --preset release --target reversi close_window
game=build/release/reversi

if [ -n "${DISPLAY:-}" ] && xdpyinfo > /dev/null 2>&1; then
    exec "$game"
fi

echo "No display here: starting the game on a virtual display (Xvfb) to show it works."
work=$(mktemp -d)
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp > "$work/display" 2> /dev/null &
xvfb=$!
trap 'kill $xvfb 2> /dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_RUNTIME_DIR="$work"

"$game" &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^黑白棋$' | head -n1)
sleep 0.5
shot="$PWD/build/screenshot.png"
import -window root -crop 780x590+0+0 +repage "$shot"
echo "The game's window is shown; screenshot: $shot"
build/release/tests/e2e/close_window "$window"
wait "$game_pid"
echo "The game was closed."
