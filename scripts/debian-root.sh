#!/usr/bin/env bash
# Minimal Debian systems in which to try the project's commands as a new user's machine would
# have them: Debian's required packages (mmdebstrap's minbase) and sudo, from the archive that
# this machine's apt uses, with an ordinary user "user" who may use sudo without a password.
# Each run starts from a fresh copy of a cached tarball. Needs root.
#
#     scripts/debian-root.sh make RELEASE         makes RELEASE's tarball unless it is cached
#                                                 (/var/cache/reversi) and prints its path;
#                                                 REVERSI_RECREATE_ROOT=1 makes it afresh
#     scripts/debian-root.sh unpack RELEASE DIR   a fresh copy in DIR, which must not exist
#     scripts/debian-root.sh run [--offline] [--cache RELEASE] DIR COMMAND...
#                                                 COMMAND as root in DIR
#     scripts/debian-root.sh clone DIR [COMMIT]   a clone of this repository's COMMIT (HEAD)
#                                                 in the user's home folder, the user's
#     scripts/debian-root.sh user [--offline] [--cache RELEASE] DIR COMMAND...
#                                                 COMMAND as the user in that clone, with
#                                                 nothing of this shell's environment and
#                                                 no locale set, as a minimal machine has it
#
# --cache keeps what a run downloads and compiles for the next run of the same release: apt's
# packages and the user's ~/.cache (ccache's, and the package tests' throwaway root) live in
# /var/cache/reversi/RELEASE/ and are mounted in. A new user's machine has neither, so
# scripts/check-new-user.sh does without.
#
# A run has its own PID namespace, so a process of the host (an Orca of the same user, say)
# is not seen inside and nothing started inside outlives the run, and its own mounts: /proc,
# a /dev of its own with a new instance of /dev/pts and its own /dev/shm, and /sys read-only.
# It shares the host's network, which apt needs, unless --offline gives it a network of its own
# with only the loopback device. X servers need that: Xvfb -displayfd takes the first display
# whose socket is free in the abstract namespace, which belongs to the network namespace, so
# beside the host's servers a root's client could reach a display of the host. Hence packages
# are installed first with the network, and whatever starts X servers runs --offline.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "FAIL: $0 needs root" >&2; exit 1; }
cache=/var/cache/reversi
"$top/scripts/install-deps.sh" --only mmdebstrap iproute2 >&2

source "$top/scripts/debian-archive.sh"

# The archive lines for RELEASE: the Debian archive that this machine's apt takes its own
# release from, and the updates and security suites of RELEASE from where apt takes this
# release's. Unstable has neither.
Sources() {
    local release=$1 line url name
    find_debian_archive || return 0
    for line in "${archive_lines[@]}"; do
        read -r _ url name _ <<<"$line"
        case $name in
            *-updates | *-security)
                [ "$release" = unstable ] || [ "$release" = sid ] ||
                    echo "deb $url $release-${name##*-} main" ;;
            *-*) ;;
            *) echo "deb $url $release main" ;;
        esac
    done
}

Make() {
    local release=$1 arch tarball sources
    arch=$(dpkg --print-architecture)
    tarball=$cache/debian-$release-$arch.tar
    if [ -f "$tarball" ] && [ -z "${REVERSI_RECREATE_ROOT:-}" ]; then
        echo "$tarball"
        return
    fi
    mapfile -t sources < <(Sources "$release")
    grep -q " $release main" <<<"${sources[*]}" ||
        { echo "FAIL: apt takes no Debian release from any archive" >&2; exit 1; }
    mkdir -p "$cache"
    echo "making the root of Debian $release from: ${sources[*]}" >&2
    unexpired_options "$release"
    # Package scripts start no daemons (policy-rc.d answers 101: not allowed).
    (close_inherited_descriptors; exec mmdebstrap --variant=minbase --include=sudo "${unexpired[@]}" \
        --customize-hook='printf "#!/bin/sh\nexit 101\n" >"$1/usr/sbin/policy-rc.d"' \
        --customize-hook='chmod 755 "$1/usr/sbin/policy-rc.d"' \
        --customize-hook='echo debian >"$1/etc/hostname"' \
        --customize-hook='printf "127.0.0.1 localhost\n127.0.1.1 debian\n" >"$1/etc/hosts"' \
        --customize-hook='chroot "$1" useradd --create-home --shell /bin/bash user' \
        --customize-hook='echo "user ALL=(ALL:ALL) NOPASSWD: ALL" >"$1/etc/sudoers.d/user"' \
        "$release" "$cache/new-$release.tar" "${sources[@]}") >"$cache/make-$release.log" 2>&1 ||
        { tail -n 20 "$cache/make-$release.log" >&2; echo "FAIL: mmdebstrap" >&2; exit 1; }
    mv "$cache/new-$release.tar" "$tarball"
    echo "$tarball"
}

Unpack() {
    local release=$1 dir=$2 tarball
    tarball=$(Make "$release")
    mkdir "$dir"
    tar -C "$dir" -xf "$tarball"
}

# Inside the new namespaces, as their first process: the mounts, then COMMAND in the root.
# Staying the first process (rather than exec) keeps a shell there that reaps orphans.
Inside() {
    local dir=$1 offline=$2 kept=$3
    shift 3
    # The root is made a mount of its own, with the /proc that unshare mounted in it, to be moved
    # over / at the end.
    mount --rbind "$dir" "$dir"
    mount -t tmpfs -o nosuid,mode=755 dev "$dir/dev"
    local node name major minor
    for node in null:1:3 zero:1:5 full:1:7 random:1:8 urandom:1:9 tty:5:0; do
        IFS=: read -r name major minor <<<"$node"
        mknod -m 666 "$dir/dev/$name" c "$major" "$minor"
    done
    # autopkgtest's unshare back end binds /dev/console into its testbed: here the console is
    # /dev/null, as the host's is not the root's.
    touch "$dir/dev/console"
    mount --bind /dev/null "$dir/dev/console"
    mkdir "$dir/dev/pts" "$dir/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620,gid=5 devpts "$dir/dev/pts"
    ln -s pts/ptmx "$dir/dev/ptmx"
    mount -t tmpfs -o nosuid,nodev,mode=1777 shm "$dir/dev/shm"
    ln -s /proc/self/fd "$dir/dev/fd"
    ln -s /proc/self/fd/0 "$dir/dev/stdin"
    ln -s /proc/self/fd/1 "$dir/dev/stdout"
    ln -s /proc/self/fd/2 "$dir/dev/stderr"
    mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$dir/sys"
    if [ -n "$kept" ]; then
        mount --bind "$kept/apt" "$dir/var/cache/apt/archives"
        mount --bind "$kept/cache" "$dir/home/user/.cache"
    fi
    hostname debian
    if $offline; then
        ip link set lo up
    else
        cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
    fi
    # The root over the namespace's /, as switch_root does, rather than a chroot beneath it: the
    # kernel gives a chrooted process no user namespace, and the package's tests make one.
    cd "$dir"
    mount --move . /
    status=0
    chroot . "$@" || status=$?
    return "$status"
}

Run() {
    local offline=false release="" kept=""
    while true; do
        case ${1:-} in
            --offline) offline=true; shift ;;
            --cache) release=$2; shift 2 ;;
            *) break ;;
        esac
    done
    local dir
    dir=$(realpath "$1")
    shift
    [ -z "$release" ] || kept=$(Kept "$release" "$dir")
    local net=()
    ! $offline || net=(--net)
    unshare --mount --uts --ipc --pid --fork --mount-proc="$dir/proc" "${net[@]}" \
        bash -c "$(declare -f Inside); set -euo pipefail; Inside \"\$@\"" inside \
        "$dir" "$offline" "$kept" "$@"
}

# Kept RELEASE DIR: the folder of what runs of RELEASE keep, made for DIR's user; prints it.
Kept() {
    local kept=$cache/$1 owner
    owner=$(stat -c %u:%g "$2/home/user")
    mkdir -p "$kept/apt/partial" "$kept/cache" "$2/home/user/.cache"
    chown "$owner" "$kept/cache" "$2/home/user/.cache"
    echo "$kept"
}

Clone() {
    local dir=$1 owner
    owner=$(stat -c %u:%g "$dir/home/user")
    "$top/scripts/copy-commit.sh" "$top" "$dir/home/user" "${2:-HEAD}" >/dev/null
    chown -R "$owner" "$dir/home/user/reversi"
    # What a login session has: its own runtime folder.
    install -d -m 700 -o "${owner%:*}" -g "${owner#*:}" "$dir/run/user/${owner%:*}"
}

User() {
    local options=()
    while [[ ${1:-} == --* ]]; do
        options+=("$1")
        [ "$1" != --cache ] || { options+=("$2"); shift; }
        shift
    done
    local dir=$1 uid
    shift
    uid=$(stat -c %u "$dir/home/user")
    Run "${options[@]}" "$dir" setpriv --reuid=user --regid=user --init-groups \
        env -i HOME=/home/user USER=user LOGNAME=user SHELL=/bin/bash \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/games XDG_RUNTIME_DIR="/run/user/$uid" \
        bash -c 'cd ~/reversi && "$@"' bash "$@"
}

command=${1:-}
shift || true
case $command in
    make) Make "$@" ;;
    unpack) Unpack "$@" ;;
    run) Run "$@" ;;
    clone) Clone "$@" ;;
    user) User "$@" ;;
    *) sed -n '7,20p' "$0" >&2; exit 2 ;;
esac
