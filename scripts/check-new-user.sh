#!/usr/bin/env bash
# Tries the README's two commands as a new user would: in a fresh minimal Debian (see
# scripts/debian-root.sh), as an ordinary user with sudo, with no display and no locale set, on a
# clone of a commit. It reports what scripts/run.sh installed (and that no test tool came in),
# whether the game was shown and closed, then whether scripts/test.sh passed, the time each took,
# the longest time their output was silent, and any file of root's that they left in the clone
# or in /tmp. Needs root and the archive; takes about as long as the test command and its
# installs, and more the first time, when it makes the root's tarball.
#
#     scripts/check-new-user.sh [COMMIT]   COMMIT defaults to HEAD; RELEASE=trixie for another
#
# The test command runs in steps: first its scripts/install-deps.sh and the package tests' root
# (scripts/make-package-testbed.sh), with the network, then the whole of it without one
# (scripts/debian-root.sh says why), where it finds its packages installed and that root made. Every figure and log stays in the folder that the last line names.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$top" rev-parse --verify "${1:-HEAD}^{commit}")
release=${RELEASE:-bookworm}
[ "$(id -u)" -eq 0 ] || { echo "FAIL: making and entering the root needs root"; exit 1; }

# The tools that only the test command may bring: the run command installs none of them.
test_tools=(orca clang valgrind ccache weston lintian autopkgtest fcitx5 openbox
    googletest libgtest-dev libbenchmark-dev at-spi2-core python3-pyatspi)

logs=$(mktemp -d /var/tmp/reversi-new-user-logs.XXXXXX)
work=$(mktemp -d /var/tmp/reversi-new-user.XXXXXX)
trap 'rm -rf "$work"' EXIT
root=$work/root
"$top/scripts/debian-root.sh" unpack "$release" "$root"

"$top/scripts/debian-root.sh" clone "$root" "$commit"

Packages() {
    chroot "$root" dpkg-query -W -f '${db:Status-Abbrev} ${Installed-Size}\n' |
        awk '/^ii/ { n++; kib += $2 } END { printf "%d %d\n", n, kib }'
}

# AsUser LOG [--offline] COMMAND...: COMMAND as the user in the clone, with nothing of this
# shell's environment (the PATH is Debian's for users), each line of output stamped with the
# seconds since the start; the last line stamps the end and the status.
AsUser() {
    local name=$1 offline=()
    shift
    if [ "$1" = --offline ]; then
        offline=(--offline)
        shift
    fi
    local started=$SECONDS status=0
    "$top/scripts/debian-root.sh" user "${offline[@]}" "$root" "$@" 2>&1 |
        while IFS= read -r line; do
            printf '%5d %s\n' $((SECONDS - started)) "$line"
        done >"$logs/$name.log" || status=$?
    printf '%5d (ended with status %d)\n' $((SECONDS - started)) "$status" >>"$logs/$name.log"
    return "$status"
}

# The longest gap between two lines of a stamped log, from its start to its end, and the line
# that ended it.
Silence() {
    awk '{ if ($1 - last > longest) { longest = $1 - last; at = $0 } last = $1 }
        END { printf "%d s, until: %s\n", longest, at }' "$1"
}

Seconds() { tail -n 1 "$1" | awk '{ print $1 }'; }

# What apt-get fetched, from its "Need to get 1,234 kB of archives." lines.
Downloaded() {
    awk '/apt-get: Need to get/ { n = $6; gsub(/,/, "", n); sub(/\/.*/, "", n)
            mb += n * ($7 == "kB" ? 0.001 : $7 == "GB" ? 1000 : $7 == "B" ? 0.000001 : 1) }
        END { printf "%d MB downloaded", mb }' "$1"
}

failures=()
Report() { echo "$*" | tee -a "$logs/summary"; }

read -r before before_kib < <(Packages)
run_status=0
AsUser run scripts/run.sh || run_status=$?
read -r after after_kib < <(Packages)
Report "run command: status $run_status in $(Seconds "$logs/run.log") s;" \
    "$((after - before)) packages installed, $(((after_kib - before_kib) / 1024)) MiB" \
    "($before before, $after after), $(Downloaded "$logs/run.log")"
Report "run command: longest silence $(Silence "$logs/run.log")"
came=()
for tool in "${test_tools[@]}"; do
    ! chroot "$root" dpkg-query -W -f '${db:Status-Abbrev}' "$tool" 2>/dev/null | grep -q '^ii' ||
        came+=("$tool")
done
if [ ${#came[@]} -gt 0 ]; then
    Report "FAIL: the run command installed test tools: ${came[*]}"
    failures+=("test tools")
fi
[ "$((after - before))" -le 300 ] || { Report "FAIL: more than 300 packages"; failures+=("count"); }
shot=$root/home/user/reversi/build/screenshot.png
if [ "$run_status" -eq 0 ] && grep -q "The game's window is shown; screenshot:" "$logs/run.log" &&
    grep -q "The game was closed." "$logs/run.log" && [ -s "$shot" ]; then
    cp "$shot" "$logs/"
    Report "run command: the game was shown on Xvfb, shot and closed"
else
    Report "FAIL: the run command did not show and close the game (see $logs/run.log)"
    failures+=("run")
fi

install_status=0
AsUser test-install scripts/install-deps.sh || install_status=$?
read -r tested tested_kib < <(Packages)
Report "test command's installs: status $install_status in $(Seconds "$logs/test-install.log") s;" \
    "$((tested - after)) packages more, $(((tested_kib - after_kib) / 1024)) MiB" \
    "($tested in all, $(((tested_kib - before_kib) / 1024)) MiB more than the bare system)," \
    "$(Downloaded "$logs/test-install.log")"
Report "test command's installs: longest silence $(Silence "$logs/test-install.log")"
[ "$install_status" -eq 0 ] || failures+=("test installs")

# The package's tests install it in a root made from the archive, which the offline run cannot
# reach: that root is made first, with the network, and its time reported apart.
testbed_status=0
AsUser testbed scripts/make-package-testbed.sh || testbed_status=$?
Report "package tests' root: status $testbed_status in $(Seconds "$logs/testbed.log") s"
[ "$testbed_status" -eq 0 ] || failures+=("package tests' root")

test_status=0
AsUser test --offline scripts/test.sh || test_status=$?
Report "test command: status $test_status in $(Seconds "$logs/test.log") s"
Report "test command: longest silence $(Silence "$logs/test.log")"
if [ "$test_status" -ne 0 ]; then
    grep -E 'FAIL|\*\*\*Failed|Timeout|SKIP' "$logs/test.log" | head -n 40 | tee -a "$logs/summary"
    failures+=("test")
fi

find "$root/home/user/reversi" "$root/tmp" -mindepth 1 -user 0 | sed "s|^$root||" \
    >"$logs/root-files"
if [ -s "$logs/root-files" ]; then
    Report "FAIL: files of root's left in the clone or in /tmp ($(wc -l <"$logs/root-files")):"
    head -n 20 "$logs/root-files" | sed 's/^/    /' | tee -a "$logs/summary"
    failures+=("root files")
else
    Report "no file of root's in the clone or in /tmp"
fi

echo "logs: $logs"
if [ ${#failures[@]} -gt 0 ]; then
    echo "FAIL: ${failures[*]}"
    exit 1
fi
