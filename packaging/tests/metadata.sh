#!/usr/bin/env bash
# The menu entry, the software-centre metadata and the manual page pass their checkers with
# nothing to remark.
#
#     metadata.sh DESKTOP_ENTRY METAINFO MANUAL_PAGE
set -euo pipefail

remarks=$(desktop-file-validate "$1" 2>&1) || true
if [ -n "$remarks" ]; then
    echo "$remarks" >&2
    echo "FAIL: desktop-file-validate remarks on $1" >&2
    exit 1
fi
"$(dirname "$0")/../validate-metainfo.sh" "$2"

remarks=$(LC_ALL=C.UTF-8 groff -man -k -Tutf8 -ww -z "$3" 2>&1) || true
if [ -n "$remarks" ]; then
    echo "$remarks" >&2
    echo "FAIL: groff remarks on $3" >&2
    exit 1
fi
