#!/usr/bin/env bash
# Starts varnel.exe under wine in a real X server, on Qt's windows platform
# as on Windows, and checks that its window "Varnel 0.1" comes up, that a
# key press moves the red slider and the preview changes, and Ctrl+Z takes it
# back, and that it closes.
# Usage: windows-window-test.sh VARNEL_EXE WINE_PREFIX X_WINDOW SCREENSHOT.png
#   The DLLs must be beside VARNEL_EXE: wine is given no other folder.
set -euo pipefail
varnel=$1 prefix=$2 x_window=$3 screenshot=$4
scripts=$(cd "$(dirname "$0")" && pwd)
source "$scripts/x-session.sh"

# The X server of the caller's, when it has one: wine's desktop process stays
# on the display that its first program had.
[ -n "${DISPLAY:-}" ] || start_x_server
# A window manager, as a desktop has: wine then leaves the frame to it, and
# the X window is the client area.
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
at_exit 'kill "$openbox_pid" 2>/dev/null'
"$scripts/wine-run.sh" "$prefix" "" "$varnel" &
VARNEL_PID=$!
at_exit 'kill "$VARNEL_PID" 2>/dev/null'
VARNEL_WINDOW=$(timeout 90 xdotool search --sync --onlyvisible --name '^Varnel 0\.1$' | head -n 1) || {
    echo "the window \"Varnel 0.1\" did not come up" >&2
    exit 1
}

expect_preview() {
    local preview=""
    for _ in $(seq 100); do
        preview=$("$x_window" grab "$VARNEL_WINDOW" "$screenshot" 424 48 2>/dev/null || true)
        [ "$preview" = "$1" ] && return 0
        sleep 0.1
    done
    echo "$2 the preview shows $preview, not $1" >&2
    exit 1
}

click 90 24    # the red slider's thumb, which takes the focus
expect_preview "#000000" "after a click on the red thumb"
xdotool key Right
expect_preview "#0c0404" "after Right on the red slider"
# Back to the start palette, which closes without asking to save.
xdotool key ctrl+z
expect_preview "#040404" "after Ctrl+Z"
close_varnel "$x_window"
echo "varnel.exe under wine: its window came up, Right moved the red slider and the preview, Ctrl+Z took it back, it closed; screenshot in $screenshot"
