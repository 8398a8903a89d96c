# shellcheck shell=bash
# The Debian archive that this machine's apt uses, for the scripts that make a clean Debian from
# it (sourced): scripts/check-clean-build.sh, scripts/debian-root.sh and the packaging tests'
# throwaway root.

# close_inherited_descriptors: closes every descriptor of this shell above 2, for a subshell that
# runs mmdebstrap. mmdebstrap hands apt a descriptor of its own for a hook that apt runs through
# /bin/sh, and dash takes only one-digit descriptors: with those a caller left open (a CI runner's,
# the test runner's), mmdebstrap's took a number past 9 and every package failed to unpack.
# No redirection here: bash would keep the shell's stderr on a high descriptor meanwhile, and
# close it with the others.
close_inherited_descriptors() {
    local fd
    for fd in /proc/"$BASHPID"/fd/*; do
        fd=${fd##*/}
        [ "$fd" -le 2 ] || eval "exec $fd>&-"
    done
}

# unexpired_options RELEASE: sets the array $unexpired to the options mmdebstrap needs for
# RELEASE. The archive reached from here may serve a snapshot of unstable whose Release file has
# expired, which apt then refuses.
unexpired_options() {
    unexpired=()
    [ "$1" != unstable ] && [ "$1" != sid ] ||
        unexpired=(--aptopt='Acquire::Check-Valid-Until "false"')
}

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
