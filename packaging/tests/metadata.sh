#!/usr/bin/env bash
# The menu entry and the software-centre metadata pass their validators with nothing to remark.
#
#     metadata.sh DESKTOP_ENTRY METAINFO
set -euo pipefail

remarks=$(desktop-file-validate "$1" 2>&1) || true
if [ -n "$remarks" ]; then
    echo "$remarks" >&2
    echo "FAIL: desktop-file-validate remarks on $1" >&2
    exit 1
fi
appstreamcli validate --no-net --strict "$2"
