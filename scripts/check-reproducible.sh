#!/usr/bin/env bash
# Builds the Debian package twice with Debian's reprotest, each time as Debian does: the source
# package (dpkg-buildpackage -S) in a clone of the committed sources, then the binary packages from
# that .dsc, unpacked. It fails unless both give byte-identical source packages (.dsc and
# tarballs) and binary packages, and then shows where they differ (diffoscope).
#
# reprotest varies between the builds what a package must not depend on: the path of the sources
# (and its length), the dates of their files, the clock, the time zone, the locale, the umask,
# the environment, HOME, PATH, the kernel's name, the number of processors, the order in which
# the file system lists a folder and, when run as root, the host and domain names. It needs no
# root for the rest. Both builds compile afresh, without ccache, so that neither takes an object
# from the other.
#
#     scripts/check-reproducible.sh [COMMIT]   COMMIT defaults to HEAD
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" reprotest diffoscope-minimal faketime disorderfs

work=$(mktemp -d "${TMPDIR:-/tmp}/reversi-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
commit=$("$top/scripts/copy-commit.sh" "$top" "$work" "${1:-HEAD}")
echo "building commit $commit twice"

# What reprotest cannot vary itself: the upstream tarball and the .dsc are made from the sources
# as scripts/orig-tarball.sh does, and the binary packages from the unpacked .dsc, as a build
# daemon builds them. dpkg-source brings later dates down to the changelog's but keeps earlier
# ones, which a git checkout never has: the unpacked files take a date ten years before this
# build's clock, which reprotest sets to another time for the second build.
build='scripts/orig-tarball.sh . .. >/dev/null &&
    CCACHE_DISABLE=1 dpkg-buildpackage -us -uc -S &&
    dpkg-source -x ../reversi_*.dsc from-dsc &&
    find from-dsc -exec touch -h -d "@$(($(date +%s) - 10 * 365 * 86400))" {} + &&
    cd from-dsc && CCACHE_DISABLE=1 dpkg-buildpackage -us -uc -b'
# Another user needs sudo set up for it; another host name needs root.
variations=+all,-user_group
[ "$(id -u)" -eq 0 ] || variations+=,-domain_host
# The .changes and the .buildinfo name the build's date and machine, as they should.
if ! reprotest --vary="$variations" --store-dir="$work/artifacts" -c "$build" "$work/reversi" \
    '../reversi_*.dsc ../reversi_*.tar.* reversi*.deb' >"$work/reprotest.log" 2>&1; then
    tail -n 80 "$work/reprotest.log"
    echo "FAIL: the two builds differ, or one of them failed (above)"
    exit 1
fi
sums=$work/artifacts/SHA256SUMS
[ -s "$sums" ] || { tail -n 40 "$work/reprotest.log"; echo "FAIL: the builds made no package"; exit 1; }
echo "reproducible: both builds gave the same $(wc -l <"$sums") files:"
sed 's,\./\.\./,,; s,\./,,' "$sums"
echo "the package's own tests passed in $(grep -c -E '^100% tests passed' "$work/reprotest.log")" \
    "of the two builds (none with DEB_BUILD_OPTIONS=nocheck)"
