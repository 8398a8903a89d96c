#!/usr/bin/env bash
# The package's own tests, debian/tests, pass as Debian's CI runs them: autopkgtest takes the
# source package and the built game, installs the game and the tests' dependencies, and runs each
# test against what is installed. Its null back end runs them on this machine, so the game is
# purged again afterwards. Needs root, or sudo without a password.
#
#     package-autopkgtest.sh PACKAGE_DIR   PACKAGE_DIR as build-package.sh left it
source "$(dirname "$0")/lib.sh"

FindPackage "$1"
dscs=("$1"/reversi_*.dsc)
[ -f "${dscs[0]}" ] || Fail "no .dsc in $1"
TakeInstallLock
Uninstall() {
    case $(Status) in
        "" | *not-installed) ;;
        *) $sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq reversi >/dev/null 2>&1 ||
            true ;;
    esac
    Cleanup
}
trap Uninstall EXIT

status=0
$sudo autopkgtest --output-dir "$work/out" "${dscs[0]}" "$deb" -- null >"$work/autopkgtest.log" 2>&1 ||
    status=$?
sed -n '/^[a-z-]* *\(PASS\|FAIL\|SKIP\|flaky\)/p' "$work/out/summary" 2>/dev/null || true
if [ "$status" -ne 0 ]; then
    tail -n 40 "$work/autopkgtest.log" >&2
    # What the package's tests themselves said, which apt's output would bury.
    grep -rh '^FAIL:' "$work/autopkgtest.log" "$work/out" >&2 || true
    Fail "autopkgtest failed with status $status"
fi
