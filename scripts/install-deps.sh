#!/usr/bin/env bash
# Installs the Debian packages that the project's commands need, and does nothing when they are
# all present already:
#
#     scripts/install-deps.sh [PACKAGE...]          everything: building, playing, every test
#     scripts/install-deps.sh --game [PACKAGE...]   what building and playing the game need
#     scripts/install-deps.sh --only PACKAGE...     the packages named and no others
#
# What the game's build needs comes from debian/control, which the package's build takes it
# from as well: its build dependencies, without those of the test profile (marked <!nocheck>)
# for --game, and what the game loads at run time (the Depends of the package: Qt's platform
# plugins and the fonts of the window's texts). Packages named as arguments are installed too.
#
# apt-get runs as root, through sudo when needed; it waits for a package manager that is busy
# (unattended upgrades after boot, say) and shows its progress as it goes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

mode=all
case ${1:-} in
    --game) mode=game; shift ;;
    --only) mode=only; shift ;;
esac

# Only the tests use these: the build itself needs what debian/control says.
tests=(
    libbenchmark-dev time  # time: the start-up benchmark's memory
    xvfb xdotool x11-xserver-utils imagemagick xauth openbox
    desktop-file-utils appstream file groff-base
    clang valgrind ccache
    llvm  # its llvm-symbolizer names the frames of a sanitizer's report
    # the accessibility bus and a client of it, for the screen-reader tests
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    orca  # the screen reader itself, for the test that listens to what it says
    bsdutils  # script, for Orca's log through a terminal: unstable's minimal system lacks it
    # a real input method for the typing test: Chewing through fcitx5
    fcitx5 fcitx5-chewing fcitx5-frontend-qt6 dbus
    # The Debian package: git for the files a commit holds, lintian, and autopkgtest to run the
    # package's own tests once installed
    git lintian autopkgtest
    mmdebstrap uidmap  # the throwaway root that the package is installed and tested in
    weston qt6-wayland  # the Wayland test: a compositor and Qt's platform for it
    # GNOME's compositor nested, its X server, and the settings portal that gives Qt's GNOME
    # title bar its buttons
    mutter xwayland xdg-desktop-portal xdg-desktop-portal-gtk
    libglib2.0-bin  # gsettings and gdbus, for the Style test: a minimal Debian 12 lacks them
    # KDE's compositor KWin: on Wayland (its XWayland comes with it), on X11, and its own
    # frame, Breeze
    kwin-wayland kwin-x11 kwin-style-breeze
    # The live switch of light and dark colours: in Qt's settings without a desktop's own, with
    # inotifywait to see the game read them; and by GTK's theme, through Qt's GTK 3 platform
    # theme, with GTK's dark Adwaita and the XSETTINGS daemon that hands the theme over
    qt6ct inotify-tools qt6-gtk-platformtheme gnome-themes-extra xsettingsd
)
# Debian takes build-essential as given and reads debian/control with dpkg-dev; scripts/run.sh
# asks xdpyinfo whether there is a display.
packages=(build-essential dpkg-dev x11-utils)
case $mode in
    all) packages+=("${tests[@]}" "$@") ;;
    game) packages+=("$@") ;;
    only) packages=("$@") ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# apt-get's output as it goes, but no more than a line every few seconds, such as
# "apt-get: Setting up cmake (3.25.1-1) ...", and every line that reports a problem; when apt
# says nothing for a while (a trigger such as man-db's), the line it is at once more. The
# package lists' lock is Update's to report.
Progress() {
    local line last="" shown=-10 status
    while true; do
        status=0
        IFS= read -r -t 10 line || status=$?
        if [ "$status" -gt 128 ]; then
            echo "apt-get: (still at) ${last:-$line}"
            shown=$SECONDS
            continue
        fi
        [ "$status" -eq 0 ] || break
        last=$line
        case $line in
            *"/var/lib/apt/lists/"*) ;;
            E:* | W:* | Err:* | *"newly installed"* | "Need to get"* | "After this operation"*)
                echo "apt-get: $line"
                shown=$SECONDS
                ;;
            *)
                if [ $((SECONDS - shown)) -ge 3 ]; then
                    echo "apt-get: $line"
                    shown=$SECONDS
                fi
                ;;
        esac
    done
}

# sudo keeps none of the caller's environment, so the frontend is set on its far side. dpkg's
# lock is waited for as long as a long upgrade may take.
apt_log=$(mktemp)
trap 'rm -f "$apt_log"' EXIT
AptGet() {
    echo "install-deps: $sudo${sudo:+ }apt-get $*"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@" 2>&1 |
        tee "$apt_log" | Progress
}

# apt-get update gives up at once when another package manager holds the package lists, as
# apt's daily update does after boot: it is tried again for as long as dpkg's lock is waited for.
updated=false
Update() {
    local waited=0
    until AptGet update; do
        grep -q "Could not get lock /var/lib/apt/lists/" "$apt_log" && [ $waited -lt 900 ] ||
            { grep "^E:" "$apt_log"; return 1; }
        [ $((waited % 30)) -ne 0 ] ||
            echo "install-deps: another package manager is updating the package lists; waiting"
        sleep 5
        waited=$((waited + 5))
    done
    updated=true
}

Install() {
    $updated || Update
    AptGet install -y --no-install-recommends "$@"
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || Install "${missing[@]}"
[ "$mode" != only ] || exit 0

# debian/control's build dependencies, with their versions, and the package's own Depends but
# for what the package's build fills in (${shlibs:Depends}). The game alone is built without
# the test profile and without debhelper, which only the Debian package's build uses.
game=0
[ "$mode" = all ] || game=1
wanted=$(perl -MDpkg::Control::Info -MDpkg::Deps -e '
    my ($control, $game) = @ARGV;
    my $info = Dpkg::Control::Info->new($control);
    my $build = deps_parse($info->get_source->{"Build-Depends"}, build_dep => 1,
        reduce_restrictions => 1, build_profiles => $game ? ["nocheck"] : []);
    my @build = grep { !$game || !/^debhelper/ } map { "$_" } $build->get_deps;
    my @runtime = grep { !/\$\{/ } split /\s*,\s*/, $info->get_pkg_by_idx(1)->{Depends};
    print join(", ", @build, @runtime), "\n";
' "$top/debian/control" "$game")
if ! dpkg-checkbuilddeps -d "$wanted" "$top/debian/control" 2>/dev/null; then
    $updated || Update
    AptGet satisfy -y --no-install-recommends "$wanted"
    dpkg-checkbuilddeps -d "$wanted" "$top/debian/control"
fi
[ "$mode" = all ] || exit 0

# KWin 6 (Debian 13 on) leaves its nested output's scale to the display settings, which the KDE
# tests set with kscreen-doctor; KWin 5.27 takes it from its command line.
if dpkg --compare-versions "$(dpkg-query -W -f='${Version}' kwin-wayland)" ge 4:6; then
    installed libkscreen-bin || Install libkscreen-bin
    # Plasma 6's platform theme, Qt 6's (Debian 12's is Qt 5's alone), and its way to apply a
    # colour scheme, for the live switch of Breeze Light and Dark
    installed plasma-integration && installed plasma-workspace ||
        Install plasma-integration plasma-workspace
fi

# The sanitizer and fuzzer runtimes come in one package per clang version, so
# the one to have is that of the clang now installed.
runtime="libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
installed "$runtime" || Install "$runtime"
