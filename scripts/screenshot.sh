#!/usr/bin/env bash
# Takes the README's screenshot: Varnel in a real X server, with a palette
# file imported through its dialog and a few edits.
# Usage: screenshot.sh VARNEL X_WINDOW OUT.png
set -euo pipefail
varnel=$1 x_window=$2 out=$3
source "$(dirname "$0")/x-session.sh"

# A RIFF palette of 16 colours: greys, warm, green and blue ramps, white.
palette=$(mktemp --suffix=.pal)
at_exit 'rm -f "$palette"'
{
    printf 'RIFF\x54\x00\x00\x00PAL data\x44\x00\x00\x00\x00\x03\x10\x00'
    for colour in 000000 404040 808080 c0c0c0 600000 c02000 ff8000 ffe040 \
                  004000 20a020 80e060 002060 2060c0 40a0ff a0e0ff ffffff; do
        printf "\\x${colour:0:2}\\x${colour:2:2}\\x${colour:4:2}\\x00"
    done
} >"$palette"

start_x_server
start_varnel "$varnel"
main_window=$VARNEL_WINDOW

click 220 140   # Open .PAL
timeout 30 xdotool search --sync --onlyvisible --name '^Open palette file$' >/dev/null
sleep 0.5       # the dialog takes the keyboard focus once it is up
xdotool type --delay 5 "$palette"
xdotool key Return
while xdotool search --onlyvisible --name '^Open palette file$' >/dev/null 2>&1; do sleep 0.1; done
sleep 0.3

click $((10 + 32 * 5 + 6)) 176   # swatch 5
for _ in 1 2 3; do click 275 48; done   # three green steps
click 20 100    # the dark bit
click 20 100

sleep 0.3
"$x_window" grab "$main_window" "$out"
discard_and_close "$x_window"
