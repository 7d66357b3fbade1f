# Sourced by the scripts that run Varnel in a real X server.
# at_exit COMMAND: adds COMMAND to what runs when the script ends; a script
#   that sources this file sets its own cleanup this way, not with trap.
# start_x_server [WIDTHxHEIGHT]: starts Xvfb on a free display, with a screen
#   of 1024x768 or the size given, and exports DISPLAY.
# start_window_manager: starts openbox on the display and waits until it
#   manages windows, as a desktop's would; a window raised or activated
#   before then is not.
# start_screen_reader_bus: starts a session bus of the script's own and the
#   AT-SPI bus on it, and tells programs that a screen reader is listening,
#   as Orca does; exports DBUS_SESSION_BUS_ADDRESS. Needs start_x_server first.
# use_font_setting POINTS: has the programs started after it take DejaVu Sans
#   at POINTS as their font, as a user sets it with qt6ct, in a configuration
#   folder of the script's own.
# start_varnel BINARY [ARGUMENT...]: starts the program, sets VARNEL_PID and
#   VARNEL_WINDOW, the window titled "Varnel 0.1".
# start_varnel_titled TITLE BINARY [ARGUMENT...]: the same, with the window
#   whose title matches the regular expression TITLE, as one with a file open.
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
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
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

start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    X_SESSION_WM_PID=$!
    at_exit 'kill "$X_SESSION_WM_PID" 2>/dev/null'
    # On a loaded machine it may take seconds to start: waited for by the
    # clock, not by a count of tries.
    local until=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$until" ]; do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$X_SESSION_WM_PID" 2>/dev/null || { echo "the window manager ended at its start" >&2; return 1; }
        sleep 0.05
    done
    echo "the window manager did not start" >&2
    return 1
}

start_screen_reader_bus() {
    local bus=$X_SESSION_RUNTIME_DIR/bus
    # Its own address, so nothing of the user's session takes part.
    dbus-daemon --session --nofork --nosyslog --address="unix:path=$bus" >/dev/null 2>&1 &
    X_SESSION_BUS_PID=$!
    at_exit 'kill "$X_SESSION_BUS_PID" 2>/dev/null'
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$bus"
    for _ in $(seq 200); do
        [ -S "$bus" ] && break
        sleep 0.05
    done
    [ -S "$bus" ] || { echo "the session bus did not start" >&2; return 1; }
    # The launcher starts the AT-SPI bus, and the registry on it, and stops
    # both when it ends.
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    X_SESSION_ATSPI_PID=$!
    at_exit 'kill "$X_SESSION_ATSPI_PID" 2>/dev/null'
    # Asked whether the launcher is there, not for the bus: a question to the
    # bus would have the session bus start a launcher of its own.
    local owned=""
    for _ in $(seq 200); do
        owned=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null || true)
        [[ $owned == *true* ]] && break
        sleep 0.05
    done
    [[ $owned == *true* ]] || { echo "the AT-SPI bus did not start" >&2; return 1; }
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null
}

use_font_setting() {
    X_SESSION_CONFIG_HOME=$(mktemp -d)
    at_exit 'rm -rf "$X_SESSION_CONFIG_HOME"'
    mkdir "$X_SESSION_CONFIG_HOME/qt6ct"
    cat >"$X_SESSION_CONFIG_HOME/qt6ct/qt6ct.conf" <<EOF
[Appearance]
style=Fusion

[Fonts]
general="DejaVu Sans,$1,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="DejaVu Sans Mono,$1,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
EOF
    export XDG_CONFIG_HOME=$X_SESSION_CONFIG_HOME QT_QPA_PLATFORMTHEME=qt6ct
}

start_varnel() {
    start_varnel_titled '^Varnel 0\.1$' "$@"
}

start_varnel_titled() {
    local title=$1
    shift
    "$@" &
    VARNEL_PID=$!
    at_exit 'kill "$VARNEL_PID" 2>/dev/null'
    VARNEL_WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1) || {
        echo "no window titled $title came up" >&2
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
