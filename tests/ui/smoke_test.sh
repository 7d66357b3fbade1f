#!/usr/bin/env bash
# Starts the built program in a real X server, as a user would, and checks
# that its window comes up at its size, answers a click on the red slider's
# right arrow, and closes cleanly.
# Usage: smoke_test.sh VARNEL X_WINDOW SCREENSHOT.png
set -euo pipefail
varnel=$1 x_window=$2 screenshot=$3
source "$(dirname "$0")/../../scripts/x-session.sh"

start_x_server
start_varnel "$varnel"

eval "$(xdotool getwindowgeometry --shell "$VARNEL_WINDOW")"
if [ "$WIDTH x $HEIGHT" != "531 x 218" ]; then
    echo "client area is $WIDTH x $HEIGHT, not 531 x 218" >&2
    exit 1
fi

click 275 24   # the red slider's right arrow
preview=""
for _ in $(seq 50); do
    preview=$("$x_window" grab "$VARNEL_WINDOW" "$screenshot" 424 48)
    [ "$preview" = "#0c0404" ] && break
    sleep 0.1
done
if [ "$preview" != "#0c0404" ]; then
    echo "after one red step the preview shows $preview, not #0c0404" >&2
    exit 1
fi
kill -0 "$VARNEL_PID" || { echo "the program has gone" >&2; exit 1; }

close_varnel "$x_window"
echo "window came up at 531 x 218, answered the red arrow, closed cleanly; screenshot in $screenshot"
