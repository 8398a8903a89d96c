#!/usr/bin/env bash
# The package's own tests, debian/tests, pass as Debian's CI runs them: autopkgtest takes the
# source package and the built game, installs the game and the tests' dependencies in a throwaway
# root unpacked from package-testbed.sh's tarball (its unshare back end, in a user namespace: no
# root or sudo needed, and nothing of this machine's packages touched), and runs the test named
# TEST_NAME there, or all of them. The root goes when the run ends.
#
#     package-autopkgtest.sh PACKAGE_DIR [TEST_NAME]   PACKAGE_DIR as build-package.sh left it
source "$(dirname "$0")/lib.sh"

FindPackage "$1"
RequireSubordinateIds
test_name=${2:-}
dscs=("$1"/reversi_*.dsc)
[ -f "${dscs[0]}" ] || Fail "no .dsc in $1"
status=0
testbed=$("$(dirname "$0")/package-testbed.sh" "$1") || status=$?
[ "$status" -ne 77 ] || exit 77
[ "$status" -eq 0 ] || Fail "no throwaway root to run the tests in"

# autopkgtest's own scratch folders, the unpacked root among them, are in the work folder.
TMPDIR=$work WithSubordinateIds timeout 240 autopkgtest --output-dir "$work/out" \
    ${test_name:+--test-name "$test_name"} "${dscs[0]}" "$deb" -- unshare --tarball "$testbed" \
    >"$work/autopkgtest.log" 2>&1 || status=$?
sed -n '/^[a-z-]* *\(PASS\|FAIL\|SKIP\|flaky\)/p' "$work/out/summary" 2>/dev/null || true
if [ "$status" -ne 0 ]; then
    tail -n 40 "$work/autopkgtest.log" >&2
    # What the package's tests themselves said, which apt's output would bury.
    grep -rh '^FAIL:' "$work/autopkgtest.log" "$work/out" >&2 || true
    Fail "autopkgtest failed with status $status"
fi
# The throwaway root holds nothing that the package and its tests do not need, so every check
# is judged there; one that is not says that the root has more.
! grep -h '^NOT JUDGED:' "$work/autopkgtest.log" >&2 ||
    Fail "the throwaway root $testbed holds more than the package and its tests need"
grep -q -E '^[a-z-]+ +PASS' "$work/out/summary" || Fail "autopkgtest ran no test"
