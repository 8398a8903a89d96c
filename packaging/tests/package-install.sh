#!/usr/bin/env bash
# The package installs with apt-get, the game then starts from a desktop user's PATH through its
# menu entry (as package-launch.sh --installed checks), and removing the package leaves nothing
# of it behind. Needs root, or sudo without a password, as scripts/install-deps.sh does.
#
#     package-install.sh PACKAGE_DIR CLOSE_WINDOW   PACKAGE_DIR as build-package.sh left it
source "$(dirname "$0")/lib.sh"

FindPackage "$1"
close_window=$2
TakeInstallLock

# However the test ends, the machine is left as it was: a package it installed is purged.
installed=false
Uninstall() {
    ! $installed || $sudo apt-get purge -y -qq reversi >/dev/null 2>&1 || true
    Cleanup
}
trap Uninstall EXIT

# Whichever of the package's paths exist before it, for the removal to leave as it found them.
dpkg-deb -c "$deb" | awk '{ sub(/^\./, "", $6); sub(/\/$/, "", $6); if ($6 != "") print $6 }' \
    >"$work/paths"
Present() { while read -r path; do [ ! -e "$path" ] || echo "$path"; done <"$work/paths"; }
Present >"$work/before"

# apt fetches a local package as its own unprivileged user, who must be able to read it.
chmod 755 "$work"
cp "$deb" "$work/"
AptGet() {
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=60 "$@" \
        >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; Fail "apt-get $* failed"; }
}
installed=true
AptGet install "$work/$(basename "$deb")"
[ "$(Status)" = "install ok installed" ] || Fail "after apt-get install, reversi is $(Status)"

"$(dirname "$0")/package-launch.sh" --installed "$close_window"

AptGet remove reversi
case $(Status) in
    "" | *not-installed) installed=false ;;
    *) Fail "after apt-get remove, reversi is $(Status)" ;;
esac
Present >"$work/after"
diff -u "$work/before" "$work/after" || Fail "apt-get remove left paths of the package behind"
echo "installed, started from PATH and removed; nothing of the package is left"
