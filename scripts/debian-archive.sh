# shellcheck shell=bash
# The Debian archive that this machine's apt uses, for the scripts that make a clean Debian from
# it (sourced): scripts/check-clean-build.sh, scripts/debian-root.sh and the packaging tests'
# throwaway root.

# find_debian_archive: sets $suite to the Debian release apt takes, $mirror to the archive it takes
# it from, and the array $archive_lines to one "deb URL NAME main" for that and every other
# archive of Debian's that apt takes, such as the release's updates and its security archive, as
# apt itself reports them. False when apt takes no Debian release.
find_debian_archive() {
    local archives archive url name
    mapfile -t archives < <(apt-cache policy | awk '
        / [0-9]+ (https?|file):/ { url = $2; suite = $3; sub(/\/.*/, "", suite) }
        /release .*o=Debian,/ && url != "" { print url " " suite; url = "" }' | sort -u)
    mirror="" suite="" archive_lines=()
    for archive in "${archives[@]}"; do
        read -r url name <<<"$archive"
        [[ $name == *-* ]] || mirror=$url suite=$name
        archive_lines+=("deb $url $name main")
    done
    [ -n "$suite" ]
}
