#!/usr/bin/env bash
# Shows that the packaging tests catch what they are there for: plants each fault below in a
# scratch copy of the sources, builds the Debian package from it and requires the named check to
# fail with the fault and to pass without it. The check "build" is the package's build itself,
# whose tests must fail it; DEB_BUILD_OPTIONS=nocheck must then skip them and build. Not part of
# the test command, since it builds the package once more for every fault. Needs the release
# build's close_window. The install checks and the autopkgtest run in throwaway roots, as the
# test command's do; the fault that changes the package's dependencies makes a root of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
tests=$top/packaging/tests
close_window=$top/build/release/tests/e2e/close_window
if [ ! -x "$close_window" ]; then
    echo "FAIL: build the release preset first (no $close_window)"
    exit 1
fi

settings="-m 644 debian/copyright debian/reversi/etc/reversi/settings"
# Each fault: what it is, the file it is planted in, the sed script that plants it, the check.
faults=(
    "a synopsis that starts with an article: lintian's description-synopsis-starts-with-article"
    debian/control 's/^Description: board game/Description: a board game/' lintian
    "the program in /usr/bin instead of /usr/games"
    packaging/CMakeLists.txt 's/^set(REVERSI_INSTALL_GAMESDIR games /set(REVERSI_INSTALL_GAMESDIR bin /' contents
    "the program in a folder off the user's PATH"
    packaging/CMakeLists.txt 's/^set(REVERSI_INSTALL_GAMESDIR games /set(REVERSI_INSTALL_GAMESDIR lib\/reversi /' launch
    "the build folder left in the debugging symbols and the program (dpkg's path fixes off, no ccache)"
    debian/rules 's/hardening=+all$/hardening=+all reproducible=-fixfilepath,-fixdebugpath/; s/-DCMAKE_UNITY_BUILD=ON /&-DREVERSI_CCACHE=OFF /' contents
    "debian/copyright's licence text not the project's"
    debian/copyright 's/free of charge/for a fee/' contents
    "a configuration file that apt-get remove leaves behind"
    debian/rules "s|^\trm debian/reversi/usr/share/doc/reversi/LICENSE$|&\n\tinstall -D $settings|" install
    "a new board with three black stones: the rules' tests fail in the package's build"
    rules/Board.cpp 's/^\( *Board\[c - 1\]\[c\] = \)White;/\1Black;/' build
    "the program in a folder off the user's PATH, as the installed package's tests find it"
    packaging/CMakeLists.txt 's/^set(REVERSI_INSTALL_GAMESDIR games /set(REVERSI_INSTALL_GAMESDIR lib\/reversi /' autopkgtest
    "no dependency on the font of the Chinese texts, which the installed game draws with"
    debian/control 's/^Depends: fonts-arphic-uming,$/Depends:/' autopkgtest
    "no dependency on the font of the Latin texts, which other packages in the testbed bring"
    debian/control '/^         fonts-dejavu-core,$/d' autopkgtest
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
Copy() {
    rm -rf "$work/src"
    scripts/copy-tracked-files.sh . "$work/src"
    git -C "$work/src" init --quiet
    git -C "$work/src" add --all
}
# Build [nocheck]: builds the package, with the build's tests unless told otherwise.
Build() {
    env DEB_BUILD_OPTIONS="${1:-}" "$tests/build-package.sh" "$work/src" "$work/package" \
        >"$work/check.log" 2>&1
}
# Check NAME: runs that packaging check on the package built last.
Check() {
    case $1 in
        lintian) "$tests/package-lintian.sh" "$work/package" ;;
        contents)
            "$tests/package-contents.sh" "$work/package" "$work/src/packaging/tests/package-files.txt"
            ;;
        launch) "$tests/package-launch.sh" "$work/package" "$close_window" ;;
        install) "$tests/package-autopkgtest.sh" "$work/package" install-and-remove ;;
        autopkgtest) "$tests/package-autopkgtest.sh" "$work/package" installed-game ;;
        build) grep -E '^100% tests passed' "$work/package/build.log" ;;
    esac >>"$work/check.log" 2>&1
}

Copy
Build || { tail -n 30 "$work/check.log"; echo "FAIL: the package does not build"; exit 1; }
for check in build lintian contents launch install autopkgtest; do
    if ! Check "$check"; then
        tail -n 30 "$work/check.log"
        echo "FAIL: $check fails without a fault"
        exit 1
    fi
done
caught=0
for ((i = 0; i < ${#faults[@]}; i += 4)); do
    what=${faults[i]} file=${faults[i + 1]} script=${faults[i + 2]} check=${faults[i + 3]}
    Copy
    cp "$work/src/$file" "$work/original"
    sed -i "$script" "$work/src/$file"
    if cmp -s "$work/original" "$work/src/$file"; then
        echo "FAIL: the fault \"$what\" did not apply to $file"
        exit 1
    fi
    # Only the build's own check needs its tests; the others build faster without them.
    options=nocheck
    [ "$check" != build ] || options=""
    # A package that does not build with a fault meant for a later check shows nothing of that
    # check: the run fails rather than count it caught.
    if ! Build "$options" && [ "$check" != build ]; then
        tail -n 30 "$work/check.log"
        echo "FAIL: with the fault \"$what\" the package did not build, so $check checked nothing"
        exit 1
    fi
    status=0
    Check "$check" || status=$?
    if [ "$status" -eq 77 ]; then
        tail -n 5 "$work/check.log"
        echo "FAIL: the $check check was skipped, and caught nothing"
        exit 1
    elif [ "$status" -eq 0 ]; then
        echo "MISSED ($check): $what"
    else
        shown=$(grep -m 1 -E '^(FAIL|E|W):|tests failed out of' "$work/check.log" || true)
        echo "caught ($check): $what -- $shown"
        caught=$((caught + 1))
    fi
    if [ "$check" = build ]; then
        if ! Build nocheck; then
            tail -n 30 "$work/check.log"
            echo "FAIL: with DEB_BUILD_OPTIONS=nocheck the build still fails"
            exit 1
        fi
        ! grep -q -E '^[0-9]+% tests passed|tests failed out of' "$work/package/build.log" ||
            { echo "FAIL: DEB_BUILD_OPTIONS=nocheck ran the tests all the same"; exit 1; }
        echo "  and with DEB_BUILD_OPTIONS=nocheck the same sources build, running no test"
    fi
done
echo "$caught of $((${#faults[@]} / 4)) faults caught"
[ "$caught" -eq $((${#faults[@]} / 4)) ]
