# The game's requests of a Wayland compositor, as WAYLAND_DEBUG logs them into
# $WORK/game.log. Sourced after xsession.sh.

# Starts a program file of the game in the caller's locale, Qt choosing its
# platform by itself, and logs the requests it makes of the compositor. Not as on GNOME, where a Qt
# without GNOME's decoration goes through the X server beside Wayland.
start_wayland_game() {
    # Removed first: the background job truncates it only once it runs, and the
    # requests of an earlier game must not be read meanwhile as this one's.
    rm -f "$WORK/game.log"
    "${callers_locale[@]}" env -u QT_QPA_PLATFORM -u XDG_CURRENT_DESKTOP WAYLAND_DEBUG=client "$1" \
        > "$WORK/game.log" 2>&1 &
    GAME_PID=$!
}

# The requests and events the game logged, each object as interface@id:
# libwayland 1.23 and later write interface#id, with the queue's name.
protocol_log() {
    sed -E 's/([a-z][a-z0-9_]*)#([0-9]+)\./\1@\2./g' "$WORK/game.log" 2>/dev/null
}

# What the game wrote into its log besides the protocol that WAYLAND_DEBUG
# logs, each line stamped "[ 1234.567]", or from libwayland 1.26 on with the
# time of day, "[02:08:21.781212]". Two warnings of Qt's own are left out too,
# as nothing a person sees and nothing the game does:
# - Qt 6.8's, when the compositor takes the text input from a surface that Qt
#   has just destroyed, as a loaded machine may have it;
# - Qt 6.11's, when an accessibility client of unstable's AT-SPI asks it for
#   a method it lacks, GetApplicationBusAddress.
game_stderr() {
    grep -av -E -e '^\[ *[0-9:]+\.[0-9]+\]' \
        -e '^qt\.qpa\.wayland\.textinput: .*Got leave event for surface 0x0 ' \
        -e '^qt\.accessibility\.atspi: .* does not implement "GetApplicationBusAddress"' \
        "$WORK/game.log" || true
}

# Whether the game's log has a line that matches the pattern. grep reads it
# all: one that stopped at the first match would end the log's reader early,
# and the pipe would fail.
logged() { protocol_log | grep "$1" > /dev/null; }

# Waits until the game has made a request of a window, a pattern such as
# 'set_title("reversi")'; prints the window's protocol id.
await_request() {
    local line=""
    for _ in $(seq 100); do
        line=$(protocol_log | grep -m1 -o "xdg_toplevel@[0-9]*\.$1" || true)
        [ -n "$line" ] && break
        sleep 0.05
    done
    [ -n "$line" ] || return 1
    line=${line#xdg_toplevel@}
    echo "${line%%.*}"
}

# The last request of that name made of window ID, such as 'set_title("黑白棋")'.
last_request() {
    protocol_log | grep -o "xdg_toplevel@$1\.$2(.*)" | tail -n1 | sed 's/^[^.]*\.//'
}

# Retries a command for up to five seconds until it succeeds.
eventually() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# How window ID draws, from its surface's last buffer: "BUFFER_W BUFFER_H
# DEST_W DEST_H BUFFER_SCALE PREFERRED", where DEST is the size its viewport
# shows the buffer at ("- -" without one), BUFFER_SCALE the whole scale it
# set (1 without), and PREFERRED the fractional scale the compositor asked
# for, in 120ths ("-" without). Empty before its first buffer.
drawn_buffer() {
    protocol_log | awk -v main="$1" '
        # The numbers of a request or event, such as "3 32" of
        # "get_viewport(new id wp_viewport#3, wl_surface@32)".
        function numbers(text, found,   n) {
            gsub(/[^0-9]+/, " ", text)
            return split(text, found, " ")
        }
        match($0, /xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel[@#][0-9]+\)/) {
            numbers(substr($0, RSTART, RLENGTH), n)
            if (n[2] == main) toplevel_of = n[1]
        }
        match($0, /get_xdg_surface\(new id xdg_surface[@#][0-9]+, wl_surface[@#][0-9]+\)/) {
            numbers(substr($0, RSTART, RLENGTH), n); surface_of[n[1]] = n[2]
        }
        match($0, /get_viewport\(new id wp_viewport[@#][0-9]+, wl_surface[@#][0-9]+\)/) {
            numbers(substr($0, RSTART, RLENGTH), n); viewport[n[1]] = n[2]
        }
        match($0, /get_fractional_scale\(new id wp_fractional_scale_v1[@#][0-9]+, wl_surface[@#][0-9]+\)/) {
            numbers(substr($0, RSTART, RLENGTH), n); fraction[n[2]] = n[3]
        }
        match($0, /create_buffer\(new id wl_buffer[@#][0-9]+, [0-9]+, [0-9]+, [0-9]+/) {
            numbers(substr($0, RSTART, RLENGTH), n); width[n[1]] = n[3]; height[n[1]] = n[4]
        }
        match($0, /wp_viewport@[0-9]+\.set_destination\(-?[0-9]+, -?[0-9]+\)/) {
            numbers(substr($0, RSTART, RLENGTH), n); dest[viewport[n[1]]] = n[2] " " n[3]
        }
        match($0, /wp_fractional_scale_v1@[0-9]+\.preferred_scale\([0-9]+\)/) {
            numbers(substr($0, RSTART, RLENGTH), n); preferred[fraction[n[2]]] = n[3]
        }
        match($0, /wl_surface@[0-9]+\.set_buffer_scale\([0-9]+\)/) {
            numbers(substr($0, RSTART, RLENGTH), n); scale[n[1]] = n[2]
        }
        match($0, /wl_surface@[0-9]+\.attach\(wl_buffer[@#][0-9]+/) {
            numbers(substr($0, RSTART, RLENGTH), n)
            s = n[1]
            if (toplevel_of != "" && s == surface_of[toplevel_of])
                last = width[n[2]] " " height[n[2]] " " (s in dest ? dest[s] : "- -") " " \
                    (s in scale ? scale[s] : 1) " " (s in preferred ? preferred[s] : "-")
        }
        END { if (last != "") print last }'
}
