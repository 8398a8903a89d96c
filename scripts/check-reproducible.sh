#!/usr/bin/env bash
# Builds the Debian package twice, each time as Debian does: the source package (dpkg-buildpackage
# -S) in a clone of the committed sources, then the binary packages from that .dsc, unpacked. It
# fails unless both give byte-identical source packages (.dsc and tarballs) and binary packages.
# The second build differs from the first in what a package must not depend on: the clone's path
# (and its length), the time stamps of its files, the time zone, the locale, the umask and, when
# run as root, the host name. Both compile afresh, without ccache, so that neither takes an object
# from the other.
#
#     scripts/check-reproducible.sh [COMMIT]   COMMIT defaults to HEAD
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$top" rev-parse --verify "${1:-HEAD}^{commit}")

work=$(mktemp -d "${TMPDIR:-/tmp}/reversi-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

Clone() {
    mkdir -p "$1"
    git clone --quiet --no-checkout "$top" "$1/reversi"
    git -C "$1/reversi" checkout --quiet "$commit"
}

# Build DIR [COMMAND...]: builds the source package of DIR/reversi and then, as a build daemon
# does, the binary packages from that source package, unpacked into DIR/from-dsc; everything is
# left in DIR. COMMAND (such as env VAR=VALUE) runs each build, and DATE, when set, becomes the
# date of every unpacked file.
Build() {
    local dir=$1
    shift
    echo "building in $dir/reversi, then from its .dsc in $dir/from-dsc"
    if ! (cd "$dir/reversi" && "$@" scripts/orig-tarball.sh . &&
        "$@" env CCACHE_DISABLE=1 dpkg-buildpackage -us -uc -S &&
        dpkg-source -x "$dir"/reversi_*.dsc "$dir/from-dsc" &&
        if [ -n "${DATE:-}" ]; then find "$dir/from-dsc" -exec touch -h -d "$DATE" {} +; fi &&
        cd "$dir/from-dsc" && "$@" env CCACHE_DISABLE=1 dpkg-buildpackage -us -uc -b) \
        >"$dir/build.log" 2>&1; then
        tail -n 40 "$dir/build.log" >&2
        echo "FAIL: dpkg-buildpackage failed in $dir" >&2
        exit 1
    fi
}

first=$work/a
Clone "$first"
Build "$first" env TZ=UTC LC_ALL=C.UTF-8

second=$work/b/a-longer-folder/for-the-second-build
Clone "$second"
# dpkg-source brings later dates down to the changelog's but keeps earlier ones, as a git checkout
# never has them: the clone's files take another date after it, the unpacked .dsc's one before.
find "$second/reversi" -exec touch -h -d '2031-03-31 23:45:01' {} +
DATE='2020-02-29 12:34:56'
host=()
if [ "$(id -u)" -eq 0 ] && unshare --uts true 2>/dev/null; then
    host=(unshare --uts sh -c 'hostname reproducible-check && exec "$@"' sh)
else
    echo "the host name stays the same for both builds (changing it needs root)"
fi
(umask 0002 && DATE=$DATE Build "$second" "${host[@]}" env TZ=Asia/Taipei LC_ALL=C)

status=0
packages=0
# The source package's files and the binary packages; the .changes and the .buildinfo name the
# build's date and machine, as they should.
for deb in "$first"/*.dsc "$first"/*.tar.* "$first"/*.deb; do
    name=$(basename "$deb")
    packages=$((packages + 1))
    if [ ! -f "$second/$name" ]; then
        echo "FAIL: the second build made no $name"
        status=1
    elif cmp -s "$deb" "$second/$name"; then
        echo "identical: $name ($(sha256sum <"$deb" | cut -c 1-16)...)"
    else
        echo "FAIL: $name differs between the builds"
        status=1
        case $name in
            *.dsc) diff "$deb" "$second/$name" || true; continue ;;
            *.tar.*) diff <(tar -tvf "$deb") <(tar -tvf "$second/$name") || true; continue ;;
        esac
        # Where: the files' owners, modes and dates, then the contents of the files.
        diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second/$name") || true
        for build in "$first" "$second"; do
            mkdir -p "$build/tree/$name"
            dpkg-deb -R "$build/$name" "$build/tree/$name"
        done
        diff -r --no-dereference "$first/tree/$name" "$second/tree/$name" | head -n 20 || true
    fi
done
[ "$packages" -gt 0 ] || { echo "FAIL: the first build made no package"; exit 1; }
[ "$status" -eq 0 ] && echo "reproducible: both builds gave the same $packages files"
exit "$status"
