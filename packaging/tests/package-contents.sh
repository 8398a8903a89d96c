#!/usr/bin/env bash
# The Debian package holds exactly the game's files, owned by root with the expected modes, and its
# control fields name what the game needs at run time. No file names the folder it was built in.
#
#     package-contents.sh PACKAGE_DIR EXPECTED_FILES   PACKAGE_DIR as build-package.sh left it
source "$(dirname "$0")/lib.sh"

FindPackage "$1"
UnpackPackage

(cd "$root" && find . -mindepth 1 ! -type d -printf '%m /%P\n') | LC_ALL=C sort -k 2 >"$work/files"
sed '/^#/d' "$2" | LC_ALL=C sort -k 2 >"$work/expected"
diff -u "$work/expected" "$work/files" || Fail "the package's files differ from $(basename "$2")"

strangers=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')
[ -z "$strangers" ] || Fail "not owned by root: $strangers"

file -b "$root/usr/games/reversi" | grep -q ', stripped' || Fail "the program is not stripped"

Field() { dpkg-deb -f "$deb" "$1"; }
[ "$(Field Package)" = reversi ] || Fail "Package is $(Field Package)"
[ "$(Field Section)" = games ] || Fail "Section is $(Field Section)"
[ "$(Field Architecture)" = "$(dpkg --print-architecture)" ] || Fail "Architecture is $(Field Architecture)"
[ -n "$(Field Maintainer)" ] || Fail "no Maintainer"
[ "$(Field Description | wc -l)" -ge 2 ] || Fail "no long description"
long_lines=$(Field Description | awk 'length > 79')
[ -z "$long_lines" ] || Fail "description lines longer than 79 characters: $long_lines"

# A new version needs its entry in the changelog.
gzip -dc "$root/usr/share/doc/reversi/changelog.Debian.gz" >"$work/changelog"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$logged" = "$(Field Version)" ] || Fail "the changelog's last entry is $logged, the package $(Field Version)"

# Qt Widgets, libc6 and libstdc++6 come from the scan of the program's shared libraries, the
# plugins and fonts by hand.
depends=",$(Field Depends | tr -d ' '),"
for needed in libqt6widgets6 qt6-qpa-plugins qt6-wayland fonts-arphic-uming fonts-dejavu-core libc6 libstdc++6; do
    [[ $depends == *",$needed,"* || $depends == *",$needed("* ]] ||
        Fail "Depends lacks $needed: $(Field Depends)"
done

# The metadata, the menu entry and the icons fit together as installed.
"$(dirname "$0")/../validate-metainfo.sh" --tree "$root"
icon=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/reversi.desktop")
[ -f "$root/usr/share/icons/hicolor/32x32/apps/$icon.png" ] || Fail "no 32 x 32 icon named $icon"

# debian/copyright gives the project's licence word for word.
licence=$(awk '/^License: Expat$/ { n++; next }
    n == 2 && /^ / { sub(/^ /, ""); sub(/^\.$/, ""); print }' "$root/usr/share/doc/reversi/copyright")
[ "$licence" = "$(sed -n '/^Permission/,$p' "$1/src/LICENSE")" ] ||
    Fail "the Expat licence in the copyright file is not the text of LICENSE"

# A build path would make the package differ from one built elsewhere. No file may name this
# build's folder; the debugging symbols, compressed, are read through readelf, and may name no
# absolute path but the system's headers: their sources are relative to the build folder, and any
# other absolute path is a build folder, maybe an earlier one whose objects ccache gave.
mkdir "$work/dbgsym"
for package in "$1"/reversi-dbgsym_*.deb; do
    [ ! -f "$package" ] || dpkg-deb -x "$package" "$work/dbgsym"
done
build_path=$(cd "$1/src" && pwd -P)
named=$(grep -rlF "$build_path" "$root" "$work/dbgsym" || true)
while IFS= read -r -d '' file; do
    paths=$(readelf -z -p .debug_str -p .debug_line_str "$file" 2>/dev/null |
        sed -n 's/^ *\[ *[0-9a-f]*\]  //p' | grep '^/' | grep -v '^/usr/' || true)
    [ -z "$paths" ] || named+=" $file ($(head -n 3 <<<"$paths" | tr '\n' ' ')...)"
done < <(find "$root" "$work/dbgsym" -type f -print0)
[ -z "$named" ] || Fail "these files name a build folder ($build_path is this one's): $named"
