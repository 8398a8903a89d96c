#!/usr/bin/env bash
# Shows that the window tests do not share the turn flow's code: plants each
# fault below in ui/TurnFlow.cpp of a scratch copy of the sources, and requires
# both the storm test and the whole games on the real program in Xvfb
# (RealWindowPlaysWholeGames) to fail with it and to pass without it. Not part
# of the test command, since it builds the window once more for every fault.
set -euo pipefail
cd "$(dirname "$0")/.."

faults=(
    "the caption names the side that just moved"
    's/return boxText == WhiteName ? "黑下" : "白下";/return boxText == WhiteName ? "白下" : "黑下";/'
    "the hand-over leaves the side box as it was"
    's/^    ComboBox1->SetText(ComboBox1->Text() == WhiteName ? BlackName : WhiteName);$//'
    "a pass does not set the side box back to black"
    's/^    ComboBox1->SetText(BlackName);$//'
)

work=$(mktemp -d)
trap 'git worktree remove --force "$work/src" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
git worktree add --detach "$work/src" HEAD >/dev/null
cd "$work/src"
cmake --preset release >/dev/null
Build() {
    cmake --build --preset release --target storm_tests reversi expected_game board_picture \
        expect_screen close_window >/dev/null
}
Storm() {
    STORM_EVENTS=${STORM_EVENTS:-400} QT_QPA_PLATFORM=offscreen build/release/tests/ui/storm_tests \
        >"$work/storm.log" 2>&1
}
Games() {
    ctest --preset release -R '^RealWindowPlaysWholeGames$' --output-on-failure >"$work/games.log" 2>&1
}

Build
Storm || { tail -n 40 "$work/storm.log"; echo "FAIL: the storm fails without a planted fault"; exit 1; }
Games || { tail -n 40 "$work/games.log"; echo "FAIL: the games fail without a planted fault"; exit 1; }
caught=0
for ((i = 0; i < ${#faults[@]}; i += 2)); do
    what=${faults[i]}
    sed -i "${faults[i + 1]}" ui/TurnFlow.cpp
    git diff --quiet ui/TurnFlow.cpp && { echo "FAIL: could not plant: $what"; exit 1; }
    Build
    if Storm; then
        echo "FAIL: the storm passes although $what"
        exit 1
    fi
    if Games; then
        echo "FAIL: the whole games on the real program pass although $what"
        exit 1
    fi
    echo "caught: $what: by the storm ($(grep -c '^seed ' "$work/storm.log") faults reported)" \
        "and by the real program's games ($(grep -m1 '^FAIL: ' "$work/games.log" || echo 'failed'))"
    caught=$((caught + 1))
    git checkout -q ui/TurnFlow.cpp
done
echo "$caught passed, 0 failed"
