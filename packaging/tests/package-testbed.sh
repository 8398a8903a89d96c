#!/usr/bin/env bash
# Makes the throwaway root that the package's own tests install it in, and prints its path: a
# tarball of a minimal Debian (mmdebstrap's apt variant) from the archive that this machine's apt
# uses, holding what the game and its tests depend on, which autopkgtest would otherwise fetch and
# install on every run, and autopkgtest's own tools: dpkg-dev to unpack the source package,
# apt-utils for its archive of the package under test and eatmydata to spare the disk's syncs.
# Nothing else is installed, so that a font or a library the package fails to depend on is not
# there.
#
# The tarball is kept in the user's cache, outside the build tree, so that every build and clone
# takes the same one; its name holds a digest of the archive and of the packages it holds, so
# that a change of either makes a new one, and those unused for a day are removed. Making one
# takes minutes, and needs neither root nor sudo: mmdebstrap makes it in a user namespace.
#
#     package-testbed.sh PACKAGE_DIR   PACKAGE_DIR as build-package.sh left it
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../../scripts/debian-archive.sh"

FindPackage "$1"
RequireSubordinateIds
find_debian_archive || Fail "apt takes no Debian release from any archive"
arch=$(dpkg --print-architecture)

# The first of each choice, as apt would take it; "@" is the package under test itself.
packages=$({
    dpkg-deb -f "$deb" Depends
    awk '/^#/ { next } /^[A-Za-z-]+:/ { field = $1; sub(/^[^:]*:/, "") } field == "Depends:"' \
        "$1/src/debian/tests/control"
    echo dpkg-dev, apt-utils, eatmydata
} | tr ',' '\n' | sed 's/[(|:].*//; s/[[:space:]]//g' | grep -v -x -e '' -e '@' | LC_ALL=C sort -u)
digest=$(printf '%s\n' "$suite" "${archive_lines[@]}" $packages | sha256sum | cut -c 1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/reversi
tarball=$cache/testbed-$suite-$arch-$digest.tar
mkdir -p "$cache"

# One run at a time makes it; the others wait for it and take it.
exec 8>>"$tarball.lock"
flock -w 1200 8 || Fail "another run kept $tarball.lock for 20 minutes"
if [ ! -f "$tarball" ]; then
    echo "making the throwaway root $tarball: Debian $suite with $(xargs <<<"$packages")" >&2
    started=$SECONDS
    # Made beside its place and then renamed, so that no run takes a half-made one; mmdebstrap's
    # scratch folder is in the work folder, to go with it however this ends.
    rm -f "$tarball.new"
    # Its root in the namespace is one of the user's subordinate ids, which must reach the folder.
    chmod 711 "$work"
    unexpired_options "$suite"
    (
        close_inherited_descriptors
        TMPDIR=$work WithSubordinateIds timeout 1200 mmdebstrap --mode=unshare --variant=apt \
            --format=tar --components=main --include="$(paste -s -d , <<<"$packages")" \
            "${unexpired[@]}" "$suite" "$tarball.new" "${archive_lines[@]}"
    ) >"$work/mmdebstrap.log" 2>&1 || {
        rm -f "$tarball.new"
        tail -n 30 "$work/mmdebstrap.log" >&2
        Fail "mmdebstrap did not make the throwaway root"
    }
    mv "$tarball.new" "$tarball"
    echo "made it in $((SECONDS - started)) s ($(du -h "$tarball" | cut -f 1))" >&2
fi
touch "$tarball"
find "$cache" -maxdepth 1 -name 'testbed-*.tar' -mmin +1440 -exec rm -f {} {}.lock \;
echo "$tarball"
