#!/usr/bin/env bash
# Starts the built program in a real X server, as a user would, and checks
# that its window comes up at its size, answers a key press on the red
# slider and a click on its right arrow, takes both steps back with Ctrl+Z,
# and, its palette unchanged again, closes cleanly without a question.
# Usage: smoke_test.sh VARNEL X_WINDOW SCREENSHOT.png
set -euo pipefail
varnel=$1 x_window=$2 screenshot=$3
source "$(dirname "$0")/../../scripts/x-session.sh"

# expect_preview COLOUR WHAT: waits for the preview box to show COLOUR.
expect_preview() {
    local preview=""
    for _ in $(seq 50); do
        preview=$("$x_window" grab "$VARNEL_WINDOW" "$screenshot" 424 48)
        [ "$preview" = "$1" ] && return 0
        sleep 0.1
    done
    echo "$2 the preview shows $preview, not $1" >&2
    exit 1
}

start_x_server
start_varnel "$varnel"

eval "$(xdotool getwindowgeometry --shell "$VARNEL_WINDOW")"
if [ "$WIDTH x $HEIGHT" != "531 x 218" ]; then
    echo "client area is $WIDTH x $HEIGHT, not 531 x 218" >&2
    exit 1
fi

click 90 24    # the red slider's thumb, which takes the focus and keeps the value
expect_preview "#000000" "after a click on the red thumb"
xdotool key Right
expect_preview "#0c0404" "after Right on the red slider"
click 275 24   # the red slider's right arrow
expect_preview "#140404" "after a second red step, by the arrow,"
kill -0 "$VARNEL_PID" || { echo "the program has gone" >&2; exit 1; }
xdotool key ctrl+z
expect_preview "#0c0404" "after one Ctrl+Z"
xdotool key ctrl+z
expect_preview "#040404" "after a second Ctrl+Z, back at the start palette,"

close_varnel "$x_window"
echo "window came up at 531 x 218, answered Right, the red arrow and Ctrl+Z, closed cleanly; screenshot in $screenshot"
