#!/usr/bin/env bash
# Lintian finds no error and no warning in the packages, their .changes and their .buildinfo. The
# one warning allowed is that a first upload closes no bug: only an upload to the archive could.
#
#     package-lintian.sh PACKAGE_DIR   PACKAGE_DIR as build-package.sh left it
source "$(dirname "$0")/lib.sh"

FindPackage "$1"
status=0
# Lintian leaves files of its own in its temporary folder; they go with the work folder.
TMPDIR=$work lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$changes" \
    >"$work/lintian.log" 2>&1 || status=$?
# Lintian also warns that it runs as root, as CI does; that says nothing of the package.
grep -v 'running with root privileges is not recommended' "$work/lintian.log" || true
[ "$status" -eq 0 ] || Fail "lintian found errors or warnings (status $status)"
