#!/usr/bin/env bash
# Makes the upstream tarball that the Debian source package (3.0 quilt) is built against,
# reversi_VERSION.orig.tar.xz, in OUT_DIR: beside the source tree, where dpkg-source looks for it,
# unless told otherwise. It holds the files of the git tree SOURCE_DIR that a commit would hold,
# edits included, but not debian/, which goes into the package's own tarball.
# Its bytes depend on those files alone: names sorted, the changelog's date, root as the owner,
# modes without the umask's group write.
#
#     scripts/orig-tarball.sh [SOURCE_DIR [OUT_DIR]]   SOURCE_DIR defaults to this script's tree
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
source=$(cd "${1:-$(dirname "$0")/..}" && pwd)
out=$(cd "${2:-$source/..}" && pwd)
cd "$source"

name=$(dpkg-parsechangelog -S Source)
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
upstream=${upstream#*:}
epoch=$(dpkg-parsechangelog -S Timestamp)
tarball=$out/${name}_$upstream.orig.tar.xz

"$scripts/copy-tracked-files.sh" --list . . ':!:debian' |
    LC_ALL=C tar --null -T - --sort=name --format=gnu --mtime=@"$epoch" --owner=0 --group=0 \
        --numeric-owner --mode=u+rw,go=rX,a-s --transform="s,^,$name-$upstream/," -cf - |
    xz -6 -T1 >"$tarball.new"
mv "$tarball.new" "$tarball"
echo "$tarball"
