#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Does nothing when they are all present already. Packages named as
# arguments are installed as well.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-arphic-uming fonts-dejavu-core
    xvfb xdotool x11-utils x11-xserver-utils imagemagick xauth openbox
    desktop-file-utils appstream dpkg-dev file libx11-dev groff-base
    clang valgrind ccache libxcb1-dev
    # the accessibility bus and a client of it, for the screen-reader tests
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    # a real input method for the typing test: Chewing through fcitx5
    fcitx5 fcitx5-chewing fcitx5-frontend-qt6 dbus
    # The Debian package: dpkg-buildpackage with debhelper, lintian, and mk-build-deps (devscripts
    # with equivs) for whoever installs the build dependencies from debian/control.
    debhelper lintian devscripts equivs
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

# The sanitizer and fuzzer runtimes come in one package per clang version, so
# the one to have is that of the clang now installed.
runtime="libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
installed "$runtime" || install "$runtime"
