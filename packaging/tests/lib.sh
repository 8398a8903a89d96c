# shellcheck shell=bash
# Shared by the packaging tests (sourced): a private work folder and background processes that are
# cleaned up however the test ends, and the package built and unpacked into that folder.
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

# Builds the Debian package from the build whose CPack configuration is $1 and sets $deb to it.
BuildPackage() {
    if ! timeout 150 cpack --config "$1" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log" >&2
        Fail "cpack did not build the package"
    fi
    local debs=("$work"/cpack/reversi_*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        Fail "cpack made no single reversi_*.deb"
    fi
    deb=${debs[0]}
}

# Unpacks $deb as dpkg would lay it out and sets $root to that tree.
UnpackPackage() {
    root=$work/root
    mkdir "$root"
    dpkg-deb -x "$deb" "$root"
}
