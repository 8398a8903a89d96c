# shellcheck shell=bash
# Shared by the packaging tests (sourced): a private work folder and background processes that are
# cleaned up however the test ends, and the package that build-package.sh built.
set -euo pipefail

work=$(mktemp -d "${TMPDIR:-/tmp}/reversi-packaging.XXXXXX")
background=()

Cleanup() {
    local pid
    for pid in "${background[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap Cleanup EXIT
trap 'exit 130' INT TERM

Fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Sets $deb to the game's package in build-package.sh's folder $1 and $changes to its .changes.
FindPackage() {
    local debs=("$1"/reversi_*_"$(dpkg --print-architecture)".deb)
    local changes_files=("$1"/reversi_*.changes)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        Fail "no single reversi_*.deb in $1"
    fi
    if [ ${#changes_files[@]} -ne 1 ] || [ ! -f "${changes_files[0]}" ]; then
        Fail "no single .changes in $1"
    fi
    deb=${debs[0]}
    # shellcheck disable=SC2034 # for the scripts that source this one
    changes=${changes_files[0]}
}

# Unpacks $deb as dpkg would lay it out and sets $root to that tree.
UnpackPackage() {
    root=$work/root
    mkdir "$root"
    dpkg-deb -x "$deb" "$root"
}

# Sets $program to the program that a desktop user's PATH finds for the command $1 in the tree
# $root ("" for this machine's own), or fails. login(1) gives users this PATH, and it holds
# /usr/games.
FindOnUsersPath() {
    local path dir dirs
    path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs)
    [ -n "$path" ] || Fail "/etc/login.defs sets no ENV_PATH"
    IFS=: read -ra dirs <<<"$path"
    for dir in "${dirs[@]}"; do
        program=$root$dir/$1
        [ ! -x "$program" ] || return 0
    done
    Fail "$1 is on none of $path"
}

# For the tests that install the package on this machine: waits for the one install test at a
# time that the machine takes, whichever build or clone runs it (a lock taken on a file opened for
# reading, so that another user's file serves as well), and fails unless reversi is absent, since
# the test removes what it installs and must not take away a game that someone installed. Sets
# $sudo for the commands that need root.
TakeInstallLock() {
    local lock=/tmp/reversi-package-install.lock
    # shellcheck disable=SC2034 # for the scripts that source this one
    sudo="" && [ "$(id -u)" -eq 0 ] || sudo="sudo -n"
    [ -e "$lock" ] || : >>"$lock"
    exec 9<"$lock"
    flock -w 90 9 || Fail "another install test kept $lock for 90 s"
    case $(Status) in
        "" | *not-installed) ;;
        *) Fail "reversi is on this machine already ($(Status)); remove it to run this test" ;;
    esac
}
Status() { dpkg-query -W -f='${Status}' reversi 2>/dev/null || true; }
