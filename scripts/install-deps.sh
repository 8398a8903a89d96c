#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Does nothing when they are all present already.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-arphic-uming fonts-dejavu-core
    xvfb xdotool x11-utils imagemagick xauth openbox
    desktop-file-utils appstream dpkg-dev file libx11-dev groff-base
    clang valgrind ccache libxcb1-dev
    weston qt6-wayland  # the Wayland test: a compositor and Qt's platform for it
)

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
