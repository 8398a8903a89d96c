#!/usr/bin/env bash
# Runs the README's test command on another Debian release, as its user would: in a fresh copy
# of a minimal root of that release (scripts/debian-root.sh), on a clone of a commit, as an
# ordinary user with sudo. The test command's own installs run first, with the network; then
# the whole of it without one, in the root's own process and network namespaces, so that its
# X servers and its Orca never meet the host's.
#
#     scripts/test-on-debian.sh RELEASE [COMMIT]   trixie or unstable, say; COMMIT is HEAD
#
# The pristine root's tarball, the packages it downloaded and its compiler cache are kept in
# /var/cache/reversi/ for the next run on this machine; everything else is made afresh. The
# test command's logs end in build/test-logs/RELEASE/. Needs root, through sudo if need be.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { sed -n '8p' "$0" >&2; exit 2; }
release=$1
commit=${2:-}
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi

work=$(mktemp -d "/var/tmp/reversi-$release.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
started=$SECONDS
"$top/scripts/debian-root.sh" unpack "$release" "$root"
"$top/scripts/debian-root.sh" clone "$root" ${commit:+"$commit"}

# Each line of the root's output, marked with the release.
Marked() { sed -u "s/^/$release | /"; }

status=0
"$top/scripts/debian-root.sh" user --cache "$release" "$root" scripts/install-deps.sh 2>&1 |
    Marked || status=$?
# The throwaway root that the package's own tests install it in is made from the archive, so it
# is made now, with the network; the whole run finds it in the cache.
if [ "$status" -eq 0 ]; then
    "$top/scripts/debian-root.sh" user --cache "$release" "$root" scripts/make-package-testbed.sh \
        2>&1 | Marked || status=$?
fi
if [ "$status" -eq 0 ]; then
    "$top/scripts/debian-root.sh" user --offline --cache "$release" "$root" scripts/test.sh 2>&1 |
        Marked || status=$?
fi

# The logs, the checkout's user's, beside the host's own.
logs=$top/build/test-logs/$release
rm -rf "$logs"
mkdir -p "$logs"
if [ -d "$root/home/user/reversi/build/test-logs" ]; then
    cp -r "$root/home/user/reversi/build/test-logs/." "$logs/"
fi
chown -R "$(stat -c %u:%g "$top")" "$top/build/test-logs"
echo "$release | the test command ended with status $status after $((SECONDS - started)) s;" \
    "its logs: $logs"
exit "$status"
