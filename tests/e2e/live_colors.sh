#!/usr/bin/env bash
# The desktop's colours switched from light to dark and back while a game
# runs, as a person switches them, on the real window in Xvfb:
#
#     live_colors.sh qt6ct   in the Qt settings of a desktop without Qt's own
#                            integration (qt6ct, which hands every running Qt
#                            program the new palette, and on Debian 12 sets it
#                            on every one of its widgets too)
#     live_colors.sh gtk     GTK's theme, Adwaita and Adwaita-dark, through
#                            XSETTINGS (xsettingsd), which Qt's GTK 3 platform
#                            theme follows
#     live_colors.sh kde     KDE's colour scheme, Breeze Light and Breeze Dark,
#                            as Plasma's settings apply it
#                            (plasma-apply-colorscheme), which KDE's platform
#                            theme follows through the session bus
#
# After each switch the window's body is the desktop's button face (the
# scheme's; for GTK, whose face the test cannot know, light or dark), every
# label, button, field and box text is legible by WCAG AA (4.5 : 1 against
# what is behind it), and the game is as it was: the board picture pixel for
# pixel, the caption, and under the light colours again the whole window as
# it showed before the dark ones, fields' texts and focus included. With
# qt6ct, an update for another of its settings keeps the dark window as it was.
#
# QT_VERSION is the version of the Qt the game is built with: Qt 6.4's GTK 3
# theme (Debian 12) passes a switch of GTK's theme on as a theme change but
# keeps its own palette, which leaves every Qt 6.4 program as it was, so the
# GTK switch is skipped there; Qt 6.8's takes GTK's colours. QT_PLUGINS is
# Qt's plugin folder: a release without KDE's platform theme for Qt 6 (Debian
# 12's plasma-integration is Qt 5's alone) skips the KDE switch.
source "$(dirname "$0")/xsession.sh"

MECHANISM=${1:-qt6ct}
XSETTINGS_PID=""
trap '[ -z "$XSETTINGS_PID" ] || kill "$XSETTINGS_PID" 2>/dev/null; cleanup' EXIT

case $MECHANISM in
qt6ct)
    SCHEMES=/usr/share/qt6ct/colors
    if [ ! -e "$SCHEMES/airy.conf" ] || [ ! -e "$SCHEMES/darker.conf" ]; then
        fail "no qt6ct colour schemes in $SCHEMES"
    fi
    # use_colours light|dark [WHEEL_LINES]: the colour scheme qt6ct's settings
    # name, and the lines a mouse wheel scrolls (3), written whole at once, as
    # its own window saves them; qt6ct takes them 3 s after.
    use_colours() {
        local scheme=$SCHEMES/airy.conf
        [ "$1" = light ] || scheme=$SCHEMES/darker.conf
        mkdir -p "$XDG_CONFIG_HOME/qt6ct"
        printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n\n' \
            "$scheme" > "$XDG_CONFIG_HOME/qt6ct/new.conf"
        printf '[Interface]\nwheel_scroll_lines=%s\n' "${2:-3}" >> "$XDG_CONFIG_HOME/qt6ct/new.conf"
        mv "$XDG_CONFIG_HOME/qt6ct/new.conf" "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
    }
    # The scheme's button face, its second colour.
    button_face() {
        local scheme=$SCHEMES/airy.conf
        [ "$1" = light ] || scheme=$SCHEMES/darker.conf
        sed -n 's/^active_colors=//p' "$scheme" | cut -d, -f2 | sed 's/ *#ff/#/'
    }
    export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$WORK/config"
    ;;
gtk)
    if dpkg --compare-versions "$QT_VERSION" lt 6.8; then
        echo "Qt $QT_VERSION: Qt 6.8's GTK 3 theme takes GTK's colours, Qt 6.4's keeps its own" \
            "palette when GTK's theme changes: skipped"
        exit 77
    fi
    [ -e /usr/share/themes/Adwaita-dark/gtk-3.0/gtk.css ] || fail "no Adwaita-dark for GTK 3"
    # use_colours light|dark: GTK's theme, as a desktop's settings daemon
    # hands it to every GTK program on the display.
    use_colours() {
        local theme=Adwaita
        [ "$1" = light ] || theme=Adwaita-dark
        echo "Net/ThemeName \"$theme\"" > "$WORK/xsettings"
        if [ -z "$XSETTINGS_PID" ]; then
            xsettingsd -c "$WORK/xsettings" > "$WORK/xsettingsd.log" 2>&1 &
            XSETTINGS_PID=$!
            for _ in $(seq 100); do
                grep -q "Took ownership" "$WORK/xsettingsd.log" && return 0
                sleep 0.1
            done
            fail "xsettingsd did not start: $(cat "$WORK/xsettingsd.log")"
        fi
        kill -HUP "$XSETTINGS_PID"
    }
    button_face() { echo "$1"; }
    # A desktop's session has a UTF-8 locale; GTK takes the process's from the
    # environment, and in plain C the window's title would not read as 黑白棋.
    export QT_QPA_PLATFORMTHEME=gtk3 LANG=C.UTF-8
    ;;
kde)
    if [ ! -e "$QT_PLUGINS/platformthemes/KDEPlasmaPlatformTheme6.so" ]; then
        echo "no KDE platform theme for Qt 6 in $QT_PLUGINS (Debian 12's plasma-integration" \
            "is Qt 5's alone): skipped"
        exit 77
    fi
    # use_colours light|dark: Plasma's own way to apply a colour scheme.
    use_colours() {
        local scheme=BreezeLight
        [ "$1" = light ] || scheme=BreezeDark
        plasma-apply-colorscheme "$scheme" >> "$WORK/apply.log" 2>&1 ||
            fail "plasma-apply-colorscheme $scheme: $(tail -n 1 "$WORK/apply.log")"
    }
    # The scheme's button face: its buttons' normal background.
    button_face() {
        local scheme=BreezeLight
        [ "$1" = light ] || scheme=BreezeDark
        awk -F '[=,]' '/^\[/ { button = $0 == "[Colors:Button]" }
            button && $1 == "BackgroundNormal" { printf "#%02x%02x%02x\n", $2, $3, $4 }' \
            "/usr/share/color-schemes/$scheme.colors"
    }
    # A Plasma session, whose settings are the test's own.
    export QT_QPA_PLATFORMTHEME=kde XDG_CONFIG_HOME="$WORK/config" KDE_FULL_SESSION=true \
        XDG_CURRENT_DESKTOP=KDE LANG=C.UTF-8
    ;;
*) fail "unknown way to switch the colours: $MECHANISM" ;;
esac

# Where the body shows, and where each text stands, clear of frames, arrows
# and the check box's box, in the window's own pixels: the controls' places
# are the window's design's.
# shellcheck disable=SC2054 # each word's numbers are joined by commas
AREAS=(
    "body=$GAP_X,$GAP_Y" body=445,15 body=700,300 body=745,545
    Label1=470,8,64,15 Label2=470,90,32,15 Label3=470,130,64,15 Label4=470,405,70,13
    Button1=476,46,117,18 Button2=476,176,125,18 Button3=476,246,117,18
    Button4=476,366,117,18 Button5=476,466,125,18
    ComboBox1=563,93,54,15 SpinEdit1=563,11,54,16 SpinEdit2=563,133,46,16
    Edit1=473,428,131,15 CheckBox1=490,210,37,17
)

# expect_colours NAME light|dark: within ten seconds of a switch the window
# shows the colours, every text legible; prints what was measured, and leaves
# the shot in $WORK/NAME.png.
expect_colours() {
    "$EXPECT_LEGIBLE" "$WIN_X" "$WIN_Y" "$WIDTH" "$HEIGHT" "$(button_face "$2")" 10000 \
        "$WORK/$1.png" "${AREAS[@]}" > "$WORK/$1.measured" ||
        {
            mkdir -p "$FAILED_SHOTS" && cp "$WORK/$1.png" "$FAILED_SHOTS/$1.png"
            sed "s/^/$1: /" "$WORK/$1.measured"
            fail "$1: the window does not show the $2 colours, the button face as the body" \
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
[ "$MECHANISM" != kde ] || start_session_bus
use_colours light
start_game

# A game under way, the host field holding a text, typed and left with Tab as
# a person does, which leaves no blinking cursor: black's press on cell (4, 2)
# and the turn that follows, as the expected turn flow has them.
read -r px py <<< "$(cell_centre 6 4 2)"
IFS=$'\t' read -r _ played caption _ board < <("$EXPECTED_GAME" 6 0 0 press "$px" "$py" | sed -n 2p)
[ "$played" = played ] || fail "the expected turn flow refuses a press on cell (4, 2)"
"$BOARD_PICTURE" "$WORK/board.png" "$board"
type_into_field "$HOST_FIELD_X" "$HOST_FIELD_Y" 10.0.0.1
xdotool key Tab
click_on_picture "$px" "$py"
expect_caption "$caption"
expect_picture "$WORK/board.png"
expect_colours light light

use_colours dark
expect_colours dark dark
expect_picture "$WORK/board.png"
expect_caption "$caption"

if [ "$MECHANISM" = qt6ct ]; then
    # qt6ct hands the program its palette again with any change of its
    # settings; the game has read them once it opens the file.
    inotifywait -t 15 -e open --include '/qt6ct\.conf$' "$XDG_CONFIG_HOME/qt6ct" \
        > /dev/null 2> "$WORK/inotify.log" &
    watch=$!
    for _ in $(seq 100); do
        grep -q "Watches established" "$WORK/inotify.log" && break
        sleep 0.05
    done
    use_colours dark 4
    wait "$watch" || fail "the game did not read qt6ct's settings in 15 s"
    sleep 1  # it takes them at once once read; a second for a repaint there may be
    expect_as_before dark "with the colours kept and the wheel's lines changed"
fi

use_colours light
expect_colours light-again light
expect_picture "$WORK/board.png"
expect_caption "$caption"
expect_as_before light "back at the light colours"

close_game
echo "4 passed, 0 failed"
