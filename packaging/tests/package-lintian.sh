#!/usr/bin/env bash
# Lintian, pedantic, finds nothing in the packages, their .changes and their .buildinfo: no error,
# warning, note or pedantic tag. Allowed are only a first upload that closes no bug (only an
# upload to the archive could), and what later lintian calls redundant in debian/control, the
# Priority and Rules-Requires-Root fields that Debian 12's dpkg still needs stated. Lintian
# refuses to suppress a tag it does not know, so each is suppressed where this lintian has it.
#
#     package-lintian.sh PACKAGE_DIR   PACKAGE_DIR as build-package.sh left it
source "$(dirname "$0")/lib.sh"

FindPackage "$1"
allowed=$(lintian-explain-tags --list-tags | grep -x -e initial-upload-closes-no-bugs \
    -e redundant-priority-optional-field -e redundant-rules-requires-root-no-field | paste -s -d ,)
status=0
# Lintian leaves files of its own in its temporary folder; they go with the work folder.
TMPDIR=$work lintian --pedantic --info --fail-on error,warning,info,pedantic \
    --suppress-tags "$allowed" "$changes" >"$work/lintian.log" 2>&1 || status=$?
# Lintian also warns that it runs as root, as CI does; that says nothing of the package.
grep -v 'running with root privileges is not recommended' "$work/lintian.log" || true
[ "$status" -eq 0 ] || Fail "lintian found errors or warnings (status $status)"
