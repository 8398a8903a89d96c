#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need: the
# build dependencies that debian/control names, which the package's build
# takes from there as well, and the tools that only the tests use. Does
# nothing when they are all present already. Packages named as arguments are
# installed as well.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# Only the tests use these: the build itself needs what debian/control says.
# Debian takes build-essential as given and reads debian/control with dpkg-dev.
packages=(
    build-essential dpkg-dev
    libbenchmark-dev
    fonts-arphic-uming fonts-dejavu-core
    xvfb xdotool x11-utils x11-xserver-utils imagemagick xauth openbox
    desktop-file-utils appstream file groff-base
    clang valgrind ccache
    # the accessibility bus and a client of it, for the screen-reader tests
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    orca  # the screen reader itself, for the test that listens to what it says
    # a real input method for the typing test: Chewing through fcitx5
    fcitx5 fcitx5-chewing fcitx5-frontend-qt6 dbus
    # The Debian package: lintian, and autopkgtest to run the package's own tests once installed
    lintian autopkgtest
    weston qt6-wayland  # the Wayland test: a compositor and Qt's platform for it
)
# and any that a check run by hand names, such as the screen reader
packages+=("$@")

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
updated=false
install() {
    $updated || $sudo apt-get update -qq
    updated=true
    echo "Installing: $*"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || install "${missing[@]}"

# The build dependencies, with their versions and the tests' own (those outside the nocheck
# profile), exactly as debian/control has them.
if ! dpkg-checkbuilddeps "$top/debian/control" 2>/dev/null; then
    $updated || $sudo apt-get update -qq
    updated=true
    echo "Installing the build dependencies of debian/control"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq --no-install-recommends "$top" \
        >/dev/null
    dpkg-checkbuilddeps "$top/debian/control"
fi

# The sanitizer and fuzzer runtimes come in one package per clang version, so
# the one to have is that of the clang now installed.
runtime="libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
installed "$runtime" || install "$runtime"
