#!/usr/bin/env bash
# The files of one commit of the git tree SOURCE_DIR, as a clone of it checked out at that commit
# in DEST_DIR/reversi, for the checks that build a commit as it was committed, without this work
# tree's edits or build folders. Prints the commit's id; REV defaults to HEAD.
#
#     scripts/copy-commit.sh SOURCE_DIR DEST_DIR [REV]
set -euo pipefail
source=$1 dest=$2
commit=$(git -C "$source" rev-parse --verify "${3:-HEAD}^{commit}")
mkdir -p "$dest"
git clone --quiet --no-checkout "$source" "$dest/reversi"
git -C "$dest/reversi" checkout --quiet "$commit"
echo "$commit"
