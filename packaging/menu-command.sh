# shellcheck shell=bash
# The command of the game's menu entry as a desktop user's PATH finds it, for the package's tests
# on the built package and on the game as installed (sourced, by a script that defines Fail).

# menu_command ENTRY [ROOT]: sets $program to the program that the menu entry ENTRY of the tree
# ROOT (the system's own when empty) starts, as found in ROOT, and the array $arguments to the
# rest of its command line; fails when the entry names no program there.
menu_command() {
    local entry=$1 root=${2:-} exec_line command user_path dirs dir
    exec_line=$(sed -n 's/^Exec=//p' "$root$entry")
    [ -n "$exec_line" ] || Fail "no Exec line in $root$entry"
    # A menu replaces field codes such as %f with files; the game takes none.
    read -ra command <<<"${exec_line//%[fFuUik]/}"
    arguments=("${command[@]:1}")
    program=""
    case ${command[0]} in
        /*) program=$root${command[0]} ;;
        *)
            # login(1) gives a desktop user this PATH.
            user_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs)
            [ -n "$user_path" ] || Fail "/etc/login.defs sets no ENV_PATH"
            IFS=: read -ra dirs <<<"$user_path"
            for dir in "${dirs[@]}"; do
                if [ -x "$root$dir/${command[0]}" ]; then
                    program=$root$dir/${command[0]}
                    break
                fi
            done
            [ -n "$program" ] || Fail "${command[0]} is on none of $user_path"
            ;;
    esac
    [ -x "$program" ] || Fail "Exec=$exec_line names no program in ${root:-/}"
}
