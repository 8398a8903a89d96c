#!/usr/bin/env bash
# Builds the Debian package as a distribution does, with dpkg-buildpackage from a copy of the
# source tree: the source package (the upstream tarball, the debian/ tarball and the .dsc) and the
# binary packages, with the .changes and the .buildinfo, all left in OUT_DIR (OUT_DIR/src is the
# copy it was built from). DEB_BUILD_OPTIONS=nocheck in the environment skips the build's tests.
#
#     build-package.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source=$1 out=$2

rm -rf "$out"
scripts=$(dirname "$0")/../../scripts
# The files a commit would hold, edits included: no build folder or leftover of an earlier build.
"$scripts/copy-tracked-files.sh" "$source" "$out/src"

# debhelper points HOME at a folder of its own, where ccache would start an empty cache: the
# user's cache lets a repeated build of the same sources take its objects from there.
if command -v ccache >/dev/null; then
    CCACHE_DIR=$(ccache -k cache_dir)
    export CCACHE_DIR
fi
"$scripts/orig-tarball.sh" "$source" "$out" >/dev/null
# Compiling and running the build's own tests takes minutes more.
limit=240
[[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]] || limit=1200
if ! (cd "$out/src" && timeout "$limit" dpkg-buildpackage -us -uc) >"$out/build.log" 2>&1; then
    tail -n 60 "$out/build.log" >&2
    echo "FAIL: dpkg-buildpackage did not build the package (the whole log: $out/build.log)" >&2
    exit 1
fi
ls "$out"/*.changes "$out"/*.dsc "$out"/*.deb
