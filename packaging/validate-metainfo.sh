#!/usr/bin/env bash
# Validates software-centre metadata strictly, with no network: a metainfo file, or with --tree
# every metainfo file of an installed tree against the tree's menu entries and icons.
# AppStream 1.0 names the developer in <developer>, which validators before it (Debian 12's
# 0.16) take for an unknown tag; those check all the rest.
#
#     validate-metainfo.sh METAINFO
#     validate-metainfo.sh --tree ROOT
set -euo pipefail
command=validate
if [ "$1" = --tree ]; then
    command=validate-tree
    shift
fi
target=$1
if [ "$(appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\)\..*/\1/p')" = 0 ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    if [ "$command" = validate-tree ]; then
        cp -a "$1" "$work/root"
        target=$work/root
    else
        target=$work/$(basename "$1")
        cp "$1" "$target"
    fi
    find "$target" -name '*.metainfo.xml' -exec sed -i '/<developer[ >]/,/<\/developer>/d' {} +
fi
appstreamcli "$command" --no-net --strict "$target"
