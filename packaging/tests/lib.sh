# shellcheck shell=bash
# Shared by the packaging tests (sourced): a private work folder and background processes that are
# cleaned up however the test ends, the package that build-package.sh built, and the user
# namespace that its throwaway root is made and run in.
set -euo pipefail

work=$(mktemp -d "${TMPDIR:-/tmp}/reversi-packaging.XXXXXX")
background=()

Cleanup() {
    local pid
    for pid in "${background[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    # A throwaway root left by a test that was stopped holds files of the user's subordinate ids,
    # which only the user namespace that mapped them can remove.
    rm -rf "$work" 2>/dev/null || WithSubordinateIds unshare --map-auto --map-root-user rm -rf "$work"
}
trap Cleanup EXIT
trap 'exit 130' INT TERM

Fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# CTest reports a test that ends with this status as skipped.
Skip() {
    echo "SKIP: $*"
    exit 77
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

# Skips the test unless this user can make a user namespace that maps its subordinate ids, as
# mmdebstrap's unshare mode and autopkgtest's unshare back end (unshare --map-auto) do, which take
# them from /etc/subuid and /etc/subgid. Debian gives every user made with useradd a range there.
RequireSubordinateIds() {
    local user
    user="^($(id -un)|$(id -u)):"
    unshare --user --map-root-user true 2>/dev/null || Skip "this machine makes no user namespaces"
    [ "$(id -u)" -eq 0 ] || { grep -q -E "$user" /etc/subuid && grep -q -E "$user" /etc/subgid; } ||
        Skip "$(id -un) has no subordinate ids; give it a range of its own in /etc/subuid and" \
            "/etc/subgid (sudo usermod --add-subuids FIRST-LAST --add-subgids FIRST-LAST $(id -un))"
}

# Runs a command that maps the user's subordinate ids. Root has none as a rule, and gets a range in
# a private mount namespace, far above those that useradd hands out, so that this machine's files
# stay as they are.
WithSubordinateIds() {
    if [ "$(id -u)" -ne 0 ] || { grep -q '^root:' /etc/subuid && grep -q '^root:' /etc/subgid; }; then
        "$@"
    else
        [ -e "$work/subids" ] || echo root:1879048192:65536 >"$work/subids"
        # shellcheck disable=SC2016 # for the inner shell
        unshare --mount --propagation private sh -c \
            'mount --bind "$0" /etc/subuid && mount --bind "$0" /etc/subgid && exec "$@"' \
            "$work/subids" "$@"
    fi
}
