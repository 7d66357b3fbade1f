# Sourced by the scripts that run Varnel in a real X server.
# at_exit COMMAND: adds COMMAND to what runs when the script ends; a script
#   that sources this file sets its own cleanup this way, not with trap.
# start_x_server: starts Xvfb on a free display and exports DISPLAY.
# start_varnel BINARY [ARGUMENT...]: starts the program, sets VARNEL_PID and
#   VARNEL_WINDOW.
# close_varnel X_WINDOW: closes the window as its close button does and
#   returns the program's exit status.
# discard_and_close X_WINDOW: the same for a window with unsaved changes,
#   answering its question with Discard.

X_SESSION_AT_EXIT=""
at_exit() {
    # The latest first, as a stack unwinds; a failing one stops none of them.
    X_SESSION_AT_EXIT="$1 || true${X_SESSION_AT_EXIT:+
$X_SESSION_AT_EXIT}"
    trap "$X_SESSION_AT_EXIT" EXIT
}

start_x_server() {
    # Qt wants a runtime folder of its own; this one is made here, so it is
    # the only one the cleanup removes.
    X_SESSION_RUNTIME_DIR=$(mktemp -d)
    at_exit 'rm -rf "$X_SESSION_RUNTIME_DIR"'
    local display_file=$X_SESSION_RUNTIME_DIR/display
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
    X_SERVER_PID=$!
    at_exit 'kill "$X_SERVER_PID" 2>/dev/null'
    for _ in $(seq 200); do
        [ -s "$display_file" ] && break
        sleep 0.05
    done
    [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n 1 "$display_file")"
    rm -f "$display_file"
    export XDG_RUNTIME_DIR=$X_SESSION_RUNTIME_DIR
}

start_varnel() {
    "$@" &
    VARNEL_PID=$!
    at_exit 'kill "$VARNEL_PID" 2>/dev/null'
    VARNEL_WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name '^Varnel 0\.1$' | head -n 1) || {
        echo "the window \"Varnel 0.1\" did not come up" >&2
        return 1
    }
}

close_varnel() {
    "$1" close "$VARNEL_WINDOW"
    wait_for_varnel_end
}

# The program's exit status, once it has ended by itself.
wait_for_varnel_end() {
    local status=0
    for _ in $(seq 100); do
        kill -0 "$VARNEL_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$VARNEL_PID" 2>/dev/null; then
        echo "the program did not end when its window was closed" >&2
        kill "$VARNEL_PID"
        return 1
    fi
    wait "$VARNEL_PID" || status=$?
    VARNEL_PID=""   # gone: nothing for the cleanup to stop
    return "$status"
}

discard_and_close() {
    "$1" close "$VARNEL_WINDOW"
    local question
    question=$(timeout 30 xdotool search --sync --onlyvisible --name '^Varnel$' | head -n 1) || {
        echo "closing asked nothing" >&2
        return 1
    }
    xdotool windowactivate --sync "$question" 2>/dev/null || xdotool windowfocus --sync "$question"
    xdotool key alt+d
    wait_for_varnel_end
}

# click X Y: a left click at a point of the window's client area.
click() {
    xdotool mousemove --window "$VARNEL_WINDOW" "$1" "$2" click 1
    sleep 0.1
}
