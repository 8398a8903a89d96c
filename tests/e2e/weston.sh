# Weston for the tests, drawing with pixman so that its screenshooter (allowed
# by --debug) has an output to read. Sourced after xsession.sh, whose cleanup
# ends the compositor. The caller sets XDG_RUNTIME_DIR to a folder of its own.

WESTON_PID=""

# Starts Weston on a socket of that name with the back end's options given.
start_weston() {
    local socket=$1
    shift
    export WAYLAND_DISPLAY=$socket
    # A plain background and no panel: all else on the output is the game's.
    cat > "$WORK/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
background-color=0xff204060
panel-position=none
locking=false
animation=none
startup-animation=none
EOF
    weston --socket="$socket" --use-pixman --width=1024 --height=768 --debug \
        --config="$WORK/weston.ini" --log="$WORK/$socket.log" "$@" > /dev/null 2>&1 &
    WESTON_PID=$!
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0
        kill -0 "$WESTON_PID" 2>/dev/null || break
        sleep 0.05
    done
    fail "weston did not start: $(cat "$WORK/$socket.log" 2>/dev/null)"
}

stop_weston() {
    kill "$WESTON_PID"
    wait "$WESTON_PID" 2>/dev/null || true
    WESTON_PID=""
}

