#!/usr/bin/env bash
# The desktop's colours switched from light to dark and back while a game
# runs, as a person switches them in the Qt settings of a desktop without Qt's
# own integration (qt6ct, which hands every running Qt program the new
# palette, and every one of its widgets too). After each switch the window's
# body is the scheme's button face, every label, button, field and box text is
# legible by WCAG AA (4.5 : 1 against what is behind it), and the game is as
# it was: the board picture pixel for pixel, the caption, and under a scheme
# the whole window as it showed before under the same scheme, fields' texts
# and focus included, also when qt6ct updates the program for another of its
# settings and the colours stay.
#
# Qt 6.4's GTK 3 platform theme (Debian 12) passes a switch of GTK's theme on
# as a theme change but keeps its own palette, so a switch between Adwaita and
# Adwaita-dark leaves every Qt 6.4 program as it was: no test of a GTK switch.
source "$(dirname "$0")/xsession.sh"

SCHEMES=/usr/share/qt6ct/colors
LIGHT=$SCHEMES/airy.conf
DARK=$SCHEMES/darker.conf
[ -e "$LIGHT" ] && [ -e "$DARK" ] || fail "no qt6ct colour schemes in $SCHEMES"

# use_scheme FILE [WHEEL_LINES]: the colour scheme qt6ct's settings name,
# and the lines a mouse wheel scrolls (3), written whole at once, as its own
# window saves them. The cursor keeps still (no blinking), so that a field
# with the focus shows the same in every shot.
use_scheme() {
    mkdir -p "$XDG_CONFIG_HOME/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n\n' "$1" \
        > "$XDG_CONFIG_HOME/qt6ct/new.conf"
    printf '[Interface]\ncursor_flash_time=0\nwheel_scroll_lines=%s\n' "${2:-3}" \
        >> "$XDG_CONFIG_HOME/qt6ct/new.conf"
    mv "$XDG_CONFIG_HOME/qt6ct/new.conf" "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
}

# use_scheme_once_read FILE [WHEEL_LINES]: use_scheme, and wait up to 15 s
# until the game has read the settings (qt6ct reads them 3 s after a change).
use_scheme_once_read() {
    inotifywait -t 15 -e open --include '/qt6ct\.conf$' "$XDG_CONFIG_HOME/qt6ct" \
        > "$WORK/read" 2> "$WORK/inotify.log" &
    local watch=$!
    for _ in $(seq 100); do
        grep -q "Watches established" "$WORK/inotify.log" 2>/dev/null && break
        sleep 0.05
    done
    use_scheme "$@"
    wait "$watch" || fail "the game did not read qt6ct's settings in 15 s"
}

# The scheme's button face, which the window's body is (its second colour).
button_face() {
    sed -n 's/^active_colors=//p' "$1" | cut -d, -f2 | sed 's/ *#ff/#/'
}

# Where the body shows, and where each text stands, clear of frames, arrows
# and the check box's box, in the window's own pixels: the controls' places
# are the window's design's.
AREAS=(
    body=$GAP_X,$GAP_Y body=445,15 body=700,300 body=745,545
    Label1=470,8,64,15 Label2=470,90,32,15 Label3=470,130,64,15 Label4=470,405,70,13
    Button1=476,46,117,18 Button2=476,176,125,18 Button3=476,246,117,18
    Button4=476,366,117,18 Button5=476,466,125,18
    ComboBox1=563,93,54,15 SpinEdit1=563,11,54,16 SpinEdit2=563,133,46,16
    Edit1=473,428,131,15 CheckBox1=490,210,37,17
)

# expect_colours NAME SCHEME: within ten seconds of a switch the window shows
# the scheme, every text legible; prints what was measured, and leaves the
# shot in $WORK/NAME.png.
expect_colours() {
    local face
    face=$(button_face "$2")
    "$EXPECT_LEGIBLE" "$WIN_X" "$WIN_Y" "$WIDTH" "$HEIGHT" "$face" 10000 "$WORK/$1.png" \
        "${AREAS[@]}" > "$WORK/$1.measured" ||
        {
            mkdir -p "$FAILED_SHOTS" && cp "$WORK/$1.png" "$FAILED_SHOTS/$1.png"
            sed "s/^/$1: /" "$WORK/$1.measured"
            fail "$1: the window does not show $(basename "$2"), its button face as the body" \
                "and every text legible (shot: $FAILED_SHOTS/$1.png)"
        }
    sed "s/^/$1: /" "$WORK/$1.measured"
}

# expect_as_before NAME WHAT: the window shows what it showed in NAME.png.
expect_as_before() {
    "$EXPECT_SCREEN" "$WIN_X" "$WIN_Y" "$WORK/$1.png" 5000 "$FAILED_SHOTS/$1-again.png" || {
        cp "$WORK/$1.png" "$FAILED_SHOTS/$1.png"
        fail "$2 the window differs from what it showed before ($FAILED_SHOTS/$1.png)"
    }
}

start_xvfb
export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$WORK/config"
use_scheme "$LIGHT"
start_game

# A game under way, the host field holding a text: black's press on cell
# (4, 2) and the turn that follows, as the expected turn flow has them.
read -r px py <<< "$(cell_centre 6 4 2)"
IFS=$'\t' read -r _ played caption _ board < <("$EXPECTED_GAME" 6 0 0 press "$px" "$py" | sed -n 2p)
[ "$played" = played ] || fail "the expected turn flow refuses a press on cell (4, 2)"
"$BOARD_PICTURE" "$WORK/board.png" "$board"
type_into_field "$HOST_FIELD_X" "$HOST_FIELD_Y" 10.0.0.1
click_on_picture "$px" "$py"
expect_caption "$caption"
expect_picture "$WORK/board.png"
expect_colours light "$LIGHT"

use_scheme "$DARK"
expect_colours dark "$DARK"
expect_picture "$WORK/board.png"
expect_caption "$caption"

# qt6ct hands the program its palette again with any change of its settings.
use_scheme_once_read "$DARK" 4
sleep 1  # it takes them at once once read; a second for a repaint there may be
expect_as_before dark "with the colours kept and the wheel's lines changed"

use_scheme "$LIGHT"
expect_colours light-again "$LIGHT"
expect_picture "$WORK/board.png"
expect_caption "$caption"
expect_as_before light "back at the light scheme"

close_game
echo "4 passed, 0 failed"
