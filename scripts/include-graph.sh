#!/usr/bin/env bash
# Prints the program's include graph, module by module (a header and its
# source are one module, named by its path without the extension), and fails
# on an include circle between modules or on a folder that includes one it may
# not. With --dot the graph comes as Graphviz's dot reads it.
#     scripts/include-graph.sh [--dot] [SOURCE_DIR]
set -euo pipefail
dot=false
if [[ ${1:-} == --dot ]]; then
    dot=true
    shift
fi
cd "${1:-$(dirname "$0")/..}"

# What each folder may include besides itself: the layers from the bottom up.
declare -A may=(
    [rules]=""
    [player]="rules"
    [toolkit/platform]=""
    [toolkit/forms]="toolkit/platform"
    [toolkit/accessibility]="toolkit/forms"
    [toolkit]="toolkit/forms toolkit/accessibility toolkit/platform"
    [ui]="toolkit toolkit/forms rules player"
    [.]="ui"
)

mapfile -t files < <(find rules player toolkit ui -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)
[[ -f main.cpp ]] && files+=(main.cpp)
# A bare name is looked for beside the including file, then among all of them.
declare -A byName=()
for f in "${files[@]}"; do byName[${f##*/}]+="$f "; done

edges=()
for f in "${files[@]}"; do
    dir=.
    [[ $f == */* ]] && dir=${f%/*}
    while read -r included; do
        if [[ -f $dir/$included ]]; then
            target=$dir/$included
            [[ $included == *..* ]] && target=$(realpath -m --relative-to=. "$target")
            target=${target#./}
        else
            read -r -a found <<<"${byName[${included##*/}]:-}"
            ((${#found[@]} == 1)) || continue  # Qt's, the system's, or not one of ours
            target=${found[0]}
        fi
        from=${f%.*} to=${target%.*}
        [[ $from != "$to" ]] && edges+=("$from $to")
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f")
done
mapfile -t edges < <(printf '%s\n' "${edges[@]}" | sort -u)

if $dot; then
    echo 'digraph includes {'
    printf '    "%s" -> "%s";\n' $(printf '%s\n' "${edges[@]}")
    echo '}'
else
    printf '%s\n' "${edges[@]}" | sed 's/ / -> /'
fi

failed=0
for edge in "${edges[@]}"; do
    read -r from to <<<"$edge"
    fromFolder=. toFolder=.
    [[ $from == */* ]] && fromFolder=${from%/*}
    [[ $to == */* ]] && toFolder=${to%/*}
    [[ $fromFolder == "$toFolder" ]] && continue
    if [[ ! -v may[$fromFolder] ]]; then
        echo "layer: $from is in $fromFolder, which is no layer of the program" >&2
        failed=1
    elif [[ " ${may[$fromFolder]} " != *" $toFolder "* ]]; then
        echo "layer: $from includes $to; $fromFolder may include only: ${may[$fromFolder]:-nothing}" >&2
        failed=1
    fi
done
# tsort names the modules of a circle when it meets one.
if loop=$(printf '%s\n' "${edges[@]}" | tsort 2>&1 >/dev/null) && [[ -z $loop ]]; then
    :
else
    echo "include circle:" >&2
    sed -n 's/^tsort: \([^:]*\)$/    \1/p' <<<"$loop" >&2
    failed=1
fi
exit $failed
