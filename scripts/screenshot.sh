#!/usr/bin/env bash
# Takes the README's screenshot: Varnel in a real X server, with a palette
# file imported through its dialog and a few edits; with POINTS, at that font
# size set with qt6ct.
# Usage: screenshot.sh VARNEL X_WINDOW OUT.png [POINTS]
set -euo pipefail
varnel=$1 x_window=$2 out=$3 points=${4:-}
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

start_x_server 1600x900
[ -z "$points" ] || use_font_setting "$points"
start_varnel "$varnel"
main_window=$VARNEL_WINDOW
# The window grows with the font: the points below are those at the default
# font, 531 pixels wide.
eval "$(xdotool getwindowgeometry --shell "$main_window")"
width=$WIDTH
scaled_click() {
    click $(($1 * width / 531)) $(($2 * width / 531))
}

scaled_click 220 140   # Open .PAL
timeout 30 xdotool search --sync --onlyvisible --name '^Open palette file$' >/dev/null
sleep 0.5       # the dialog takes the keyboard focus once it is up
xdotool type --delay 5 "$palette"
xdotool key Return
while xdotool search --onlyvisible --name '^Open palette file$' >/dev/null 2>&1; do sleep 0.1; done
sleep 0.3

scaled_click $((10 + 32 * 5 + 6)) 176   # swatch 5
for _ in 1 2 3; do scaled_click 275 48; done   # three green steps
scaled_click 20 100    # the dark bit
scaled_click 20 100

sleep 0.3
"$x_window" grab "$main_window" "$out"
discard_and_close "$x_window"
