#!/usr/bin/env bash
# Drives the window with a bank of 16 palettes in a real X server, as a user
# would: a click on a swatch of the bank chooses its palette and entry,
# Ctrl+Page Down the next palette, Ctrl+Shift+Down moves the current palette
# down, Ctrl+Z takes the move back, Down on the bank chooses the next
# palette; the strip and the preview follow, and the window, its document
# unchanged again, closes without a question.
# Usage: bank_window_test.sh BANK_WINDOW X_WINDOW SCREENSHOT.png
set -euo pipefail
bank_window=$1 x_window=$2 screenshot=$3
source "$(dirname "$0")/../../scripts/x-session.sh"

# The bank's rows from 533, 10 in the window: 16 pixels a row, swatches 11
# pixels apart from 36 on.
bank_x() { echo $((533 + 36 + 11 * $1 + 5)); }
bank_y() { echo $((10 + 16 * $1 + 8)); }
pixel() { "$x_window" grab "$VARNEL_WINDOW" "$screenshot" "$1" "$2"; }
bank_pixel() { pixel "$(bank_x "$2")" "$(bank_y "$1")"; }
strip_pixel() { pixel $((10 + 32 * $1 + 4)) 174; }

# expect WHAT COMMAND EXPECTED: waits for the output of COMMAND to be EXPECTED.
expect() {
    local what=$1 command=$2 expected=$3 got=""
    for _ in $(seq 50); do
        got=$(eval "$command")
        [ "$got" = "$expected" ] && return 0
        sleep 0.1
    done
    echo "$what: $got, not $expected" >&2
    exit 1
}

start_x_server
start_varnel "$bank_window"

eval "$(xdotool getwindowgeometry --shell "$VARNEL_WINDOW")"
if [ "$WIDTH x $HEIGHT" != "863 x 218" ]; then
    echo "client area is $WIDTH x $HEIGHT, not 863 x 218" >&2
    exit 1
fi

row3=$(bank_pixel 3 5)
row4=$(bank_pixel 4 5)
row5=$(bank_pixel 5 5)
[ "$row3" != "$row4" ] && [ "$row4" != "$row5" ] || { echo "rows 3 to 5 show $row3, $row4, $row5" >&2; exit 1; }

click "$(bank_x 5)" "$(bank_y 3)"
expect "after a click on palette 3's entry 5, the preview" "pixel 424 48" "$row3"
expect "after a click on palette 3's entry 5, the strip's swatch 5" "strip_pixel 5" "$row3"
xdotool key ctrl+Next
expect "after Ctrl+Page Down, the preview" "pixel 424 48" "$row4"
xdotool key ctrl+shift+Down
expect "after Ctrl+Shift+Down, row 5" "bank_pixel 5 5" "$row4"
expect "after Ctrl+Shift+Down, row 4" "bank_pixel 4 5" "$row5"
expect "after Ctrl+Shift+Down, the preview" "pixel 424 48" "$row4"
xdotool key ctrl+z
expect "after Ctrl+Z, row 4" "bank_pixel 4 5" "$row4"
expect "after Ctrl+Z, row 5" "bank_pixel 5 5" "$row5"
xdotool key Down
expect "after Down on the bank, the preview" "pixel 424 48" "$row5"
expect "after Down on the bank, the strip's swatch 5" "strip_pixel 5" "$row5"

close_varnel "$x_window"
echo "the bank chose by click, Ctrl+Page Down and Down, moved a palette and took the move back; closed without a question; screenshot in $screenshot"
