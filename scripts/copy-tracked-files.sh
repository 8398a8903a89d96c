#!/usr/bin/env bash
# The files of the git tree SOURCE_DIR that a commit would hold, edits included: tracked and
# untracked files that git does not ignore, but none that the work tree has deleted, so no build
# folder and no leftover of an earlier build. Copied into DEST_DIR, or with --list their names,
# NUL-separated and relative to SOURCE_DIR, on the standard output. PATHSPEC limits them as it
# does for git ls-files.
#
#     scripts/copy-tracked-files.sh SOURCE_DIR DEST_DIR [PATHSPEC...]
#     scripts/copy-tracked-files.sh --list SOURCE_DIR [PATHSPEC...]
set -euo pipefail
list=false
[ "$1" != --list ] || { list=true; shift; }
source=$1
shift
$list || { dest=$1; shift; }

Files() {
    git -C "$source" ls-files -z --cached --others --exclude-standard -- "$@" |
        while IFS= read -r -d '' file; do
            [ ! -e "$source/$file" ] || printf '%s\0' "$file"
        done
}
if $list; then
    Files "$@"
else
    mkdir -p "$dest"
    Files "$@" | tar -C "$source" --null -T - -cf - | tar -C "$dest" -xf -
fi
