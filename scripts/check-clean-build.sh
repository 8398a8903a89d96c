#!/usr/bin/env bash
# Builds the Debian source package of a commit in a clean chroot, as Debian's build daemons do,
# and fails unless it builds and its tests pass there. The chroot holds only a minimal Debian
# (debootstrap's buildd variant) from the archive that this machine's apt uses, and pbuilder
# installs into it nothing but what debian/control's Build-Depends name: a build dependency that
# is missing there breaks the build. Needs root and the archive; takes some minutes, the first
# run more, since it makes the chroot's tarball (kept in /var/cache/pbuilder for later runs).
#
#     scripts/check-clean-build.sh [--recreate] [COMMIT]   COMMIT defaults to HEAD;
#                                                          --recreate makes the chroot afresh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
recreate=false
if [ "${1:-}" = --recreate ]; then
    recreate=true
    shift
fi
git -C "$top" rev-parse --verify --quiet "${1:-HEAD}^{commit}" >/dev/null ||
    { echo "FAIL: no commit ${1:-HEAD}"; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "FAIL: pbuilder needs root"; exit 1; }
"$top/scripts/install-deps.sh" pbuilder debootstrap
started=$SECONDS

source "$(dirname "$0")/debian-archive.sh"
find_debian_archive || { echo "FAIL: apt takes no Debian release from any archive"; exit 1; }
other=""
for line in "${archive_lines[@]}"; do
    [[ $line == *" $suite main" ]] || other+="${other:+|}$line"
done
echo "the chroot: Debian $suite from $mirror${other:+, with $other}"

arch=$(dpkg --print-architecture)
base=/var/cache/pbuilder/reversi-$suite-$arch.tgz
options=(--basetgz "$base" --distribution "$suite" --mirror "$mirror" --othermirror "$other"
    --components main --debootstrapopts --variant=buildd)
if $recreate || [ ! -f "$base" ]; then
    rm -f "$base"
    pbuilder create "${options[@]}" >/tmp/reversi-pbuilder-create.log 2>&1 ||
        { tail -n 30 /tmp/reversi-pbuilder-create.log; echo "FAIL: pbuilder create"; exit 1; }
else
    pbuilder update "${options[@]}" >/tmp/reversi-pbuilder-update.log 2>&1 ||
        { tail -n 30 /tmp/reversi-pbuilder-update.log; echo "FAIL: pbuilder update"; exit 1; }
fi
echo "chroot ready after $((SECONDS - started)) s"

work=$(mktemp -d "${TMPDIR:-/tmp}/reversi-clean-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$top/scripts/copy-commit.sh" "$top" "$work" "${1:-HEAD}" >/dev/null
"$top/scripts/orig-tarball.sh" "$work/reversi" >/dev/null
# The source package alone needs nothing of Build-Depends here (-d): they are the chroot's.
(cd "$work/reversi" && dpkg-buildpackage -S -us -uc -d) >"$work/source.log" 2>&1 ||
    { tail -n 30 "$work/source.log"; echo "FAIL: dpkg-buildpackage -S"; exit 1; }
mkdir "$work/result"
status=0
pbuilder build "${options[@]}" --buildresult "$work/result" --logfile "$work/build.log" \
    "$work"/reversi_*.dsc >/dev/null 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/build.log"
    echo "FAIL: the source package does not build in the clean chroot (status $status)"
    exit 1
fi
# The build's own tests ran there, with nothing but the chroot's packages.
grep -E '^100% tests passed' "$work/build.log" ||
    { echo "FAIL: the build ran no tests"; exit 1; }
ls "$work/result"/*.deb
echo "built in the clean chroot in $((SECONDS - started)) s"
