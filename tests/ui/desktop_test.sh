#!/usr/bin/env bash
# The palette as the user's work, through a real X server with a window
# manager, by keyboard: Ctrl+O opens a palette file, and Ctrl+Z takes back
# a change but never the open; Ctrl+S asks for a name and writes the file
# typed there; closing with unsaved changes asks first, and Discard ends the
# program; a file opened at start closes without a question.
# Usage: desktop_test.sh VARNEL X_WINDOW SCRATCH.png
set -euo pipefail
varnel=$1 x_window=$2 grab=$3
source "$(dirname "$0")/../../scripts/x-session.sh"

folder=$(mktemp -d)
at_exit 'rm -rf "$folder"'
# A RIFF palette: entry 1 is grey 40 40 40, the others black.
palette=$folder/grey.pal
{
    printf 'RIFF\x54\x00\x00\x00PAL data\x44\x00\x00\x00\x00\x03\x10\x00'
    printf '\x00\x00\x00\x00\x40\x40\x40\x00'
    for _ in $(seq 14); do printf '\x00\x00\x00\x00'; done
} >"$palette"

# swatch_shows ENTRY COLOUR WHAT: waits for the strip to show COLOUR there.
swatch_shows() {
    local colour=""
    for _ in $(seq 50); do
        colour=$("$x_window" grab "$VARNEL_WINDOW" "$grab" $((10 + 32 * $1 + 4)) 174)
        [ "$colour" = "$2" ] && return 0
        sleep 0.1
    done
    echo "$3 swatch $1 shows $colour, not $2" >&2
    exit 1
}

# wait_for_window TITLE: the id of the visible window of that title.
wait_for_window() {
    timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# activate WINDOW: waits until the window manager has given it the keys.
activate() {
    for _ in $(seq 100); do
        xdotool windowactivate "$1" 2>/dev/null || true
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
    echo "window $1 did not become active" >&2
    exit 1
}

# wait_gone TITLE
wait_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    echo "the window \"$1\" stayed" >&2
    "$x_window" grab "$(xdotool search --onlyvisible --name "$1" | head -n 1)" "$grab" || true
    exit 1
}

start_x_server
start_window_manager
# The dialogs open in the folder, so that only names are typed: a path typed
# fast races the dialog's completion. Qt's settings stay in the folder too.
cd "$folder"
export XDG_CONFIG_HOME=$folder/config
start_varnel "$varnel"
activate "$VARNEL_WINDOW"

click 200 186   # a swatch: the strip takes the keys
xdotool key ctrl+o
dialog=$(wait_for_window '^Open palette$')
activate "$dialog"
xdotool type --delay 5 grey.pal
xdotool key Return
wait_gone '^Open palette$'
swatch_shows 1 "#404040" "after the open"
activate "$VARNEL_WINDOW"
click 275 24    # the red slider's right arrow, on entry 0, which the open selected
swatch_shows 0 "#0c0404" "after the red step"
xdotool key ctrl+z
swatch_shows 0 "#000000" "after Ctrl+Z"
# A second Ctrl+Z finds nothing to undo: the open is where the history starts.
xdotool key ctrl+z ctrl+y
swatch_shows 0 "#0c0404" "after Ctrl+Z past the open and Ctrl+Y"
swatch_shows 1 "#404040" "after Ctrl+Z past the open"

xdotool key ctrl+s
dialog=$(wait_for_window '^Save palette$')
activate "$dialog"
xdotool type --delay 5 saved
xdotool key Return
wait_gone '^Save palette$'
for _ in $(seq 50); do [ -s "$folder/saved.s" ] && break; sleep 0.1; done
expected=$(printf '\tdc.w $4000,$0444,$0000,$0000\n'; for _ in 1 2 3; do printf '\tdc.w $0000,$0000,$0000,$0000\n'; done)
if [ "$(cat "$folder/saved.s" 2>/dev/null)" != "$expected" ]; then
    echo "saved.s holds:" >&2
    cat "$folder/saved.s" >&2 || true
    exit 1
fi
timeout 10 xdotool search --sync --onlyvisible --name '^saved\.s – Varnel 0\.1$' >/dev/null

activate "$VARNEL_WINDOW"
click 275 24    # the red slider's right arrow: a change not saved
swatch_shows 0 "#140404" "after the second red step"
discard_and_close "$x_window" || { echo "Discard did not end the program cleanly" >&2; exit 1; }
[ "$(cat "$folder/saved.s")" = "$expected" ] || { echo "Discard changed saved.s" >&2; exit 1; }

# varnel FILE opens the file at start, with nothing unsaved.
start_varnel "$varnel" grey.pal
swatch_shows 1 "#404040" "with grey.pal on the command line"
close_varnel "$x_window" || { echo "closing a file just opened did not end the program" >&2; exit 1; }
echo "opened with Ctrl+O, a change undone and redone but not the open, saved with Ctrl+S under a typed name, closed with Discard; varnel FILE closed without a question"
