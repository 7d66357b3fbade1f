#!/usr/bin/env bash
# The art view through a real X server with a window manager, driven as a
# user drives it: varnel --art IMAGE FILE shows the art in its window beside
# the main one, each pixel in its entry's preview colour and index 0 as the
# checkerboard, at 3x, at 1x after Ctrl+Minus and at 8x after Ctrl+Plus and
# Ctrl+=; a click on a pixel selects its entry in the main window, and with
# "Palette per row of 16" (Alt+P) a pixel of the second row selects palette
# 1; a step of the red slider changes that entry's pixels and no others, and
# Ctrl+Z takes it back; "Hardware light" from the main window's menu then
# draws the art in the DAC's colours while the word field and the listing
# keep their words.
# Usage: art_desktop_test.sh VARNEL X_WINDOW SCRATCH.png
set -euo pipefail
varnel=$1 x_window=$2 grab=$3
source "$(dirname "$0")/../../scripts/x-session.sh"
here=$(cd "$(dirname "$0")" && pwd)
art_pixels=(python3 "$here/art_pixels.py")

folder=$(mktemp -d)
at_exit 'rm -rf "$folder"'
"${art_pixels[@]}" write "$folder"

# The waits below are for ten seconds by the clock, however slowly a
# loaded machine runs each try; what passes takes a fraction of that.
patience=10

# activate WINDOW: waits until the window manager has given it the keys.
activate() {
    local until=$((SECONDS + patience))
    while :; do
        xdotool windowactivate "$1" 2>/dev/null || true
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        [ "$SECONDS" -lt "$until" ] || break
        sleep 0.05
    done
    local active
    active=$(xdotool getactivewindow 2>/dev/null || true)
    echo "the window \"$(xdotool getwindowname "$1" 2>/dev/null)\" did not become active; \"$(
        xdotool getwindowname "$active" 2>/dev/null)\" ($active) stayed so" >&2
    exit 1
}

# art_shows ZOOM current|per-row PALETTE preview|hardware WHAT [--red-step P:E]:
# waits for the art's window to show the art so; sets ART_X and ART_Y to the
# art's corner in the window.
art_shows() {
    local found="" status until=$((SECONDS + patience))
    while :; do
        "$x_window" grab "$art_window" "$grab" >/dev/null
        status=0
        found=$("${art_pixels[@]}" "${@:6}" find "$grab" "$1" "$2" "$3" "$4") || status=$?
        if [ "$status" = 0 ]; then
            read -r ART_X ART_Y <<<"$found"
            return 0
        fi
        # Only a grab without the art is worth another look.
        [ "$status" = 3 ] || exit 1
        [ "$SECONDS" -lt "$until" ] || break
        sleep 0.1
    done
    echo "$5: $found (the grab is in $grab)" >&2
    exit 1
}

# click_art_pixel X Y ZOOM: a left click in the middle of a pixel of the art.
click_art_pixel() {
    xdotool mousemove --window "$art_window" $((ART_X + $3 * $1 + $3 / 2)) $((ART_Y + $3 * $2 + $3 / 2)) click 1
}

main_pixel() { "$x_window" grab "$VARNEL_WINDOW" "$grab" "$1" "$2"; }

# expect WHAT COMMAND EXPECTED: waits for the output of COMMAND to be EXPECTED.
expect() {
    local what=$1 command=$2 expected=$3 got="" until=$((SECONDS + patience))
    while :; do
        got=$(eval "$command")
        [ "$got" = "$expected" ] && return 0
        [ "$SECONDS" -lt "$until" ] || break
        sleep 0.1
    done
    echo "$what: $got, not $expected" >&2
    exit 1
}

# The word that the main window's word field shows, copied from it with the
# keys a user copies with.
word_field() {
    activate "$VARNEL_WINDOW"
    xdotool mousemove --window "$VARNEL_WINDOW" 232 105 click 1
    xdotool key ctrl+a ctrl+c
    xclip -selection clipboard -o 2>/dev/null || true
}

# The main window's listing, copied from it as the word is.
listing_field() {
    activate "$VARNEL_WINDOW"
    xdotool mousemove --window "$VARNEL_WINDOW" 392 124 click 1
    xdotool key ctrl+a ctrl+c
    xclip -selection clipboard -o 2>/dev/null || true
}

# A window of the program's other than the two, as its menu is: the menu has
# no name that xdotool's search reads.
menu_shown() {
    xdotool search --onlyvisible --class '^varnel$' 2>/dev/null | grep -vx -e "$VARNEL_WINDOW" -e "$art_window"
}

# A screen wide enough for both windows side by side: a grab of a covered
# window would show the window over it.
start_x_server 1600x900
start_window_manager
cd "$folder"
export XDG_CONFIG_HOME=$folder/config

"$varnel" --art art.png pals.s &
VARNEL_PID=$!
at_exit 'kill "$VARNEL_PID" 2>/dev/null'
VARNEL_WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name '^pals\.s – Varnel 0\.1$' | head -n 1) || {
    echo "the main window did not come up" >&2
    exit 1
}
art_window=$(timeout 30 xdotool search --sync --onlyvisible --name '^art\.png – Varnel$' | head -n 1) || {
    echo "the art's window did not come up" >&2
    exit 1
}

activate "$art_window"
# The focus leaves the art for the check box, so that the pixel cursor's
# outline stands over no pixel of the art.
xdotool key Tab
art_shows 3 current 0 preview "at the start, at 3x"
xdotool key ctrl+minus ctrl+minus
art_shows 1 current 0 preview "after Ctrl+Minus twice, at 1x"
xdotool key ctrl+minus
art_shows 1 current 0 preview "after a third Ctrl+Minus, still at 1x"
xdotool key ctrl+plus ctrl+plus
art_shows 3 current 0 preview "after Ctrl+Plus twice, at 3x"
xdotool key ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal
art_shows 8 current 0 preview "after Ctrl+= six times, at 8x"

# A click on the pixel of entry 5 in the first row.
click_art_pixel 5 0 8
expect "after a click on entry 5, the preview" "main_pixel 424 48" "$("${art_pixels[@]}" colour 0 5)"
expect "after a click on entry 5, the word field" word_field "$("${art_pixels[@]}" word 0 5)"

activate "$art_window"
xdotool key alt+p
art_shows 8 per-row 0 preview "with a palette per row, at 8x"
# Entry 9 of the second row: palette 1's.
click_art_pixel 9 1 8
expect "after a click on the second row's entry 9, the preview" "main_pixel 424 48" "$("${art_pixels[@]}" colour 1 9)"
expect "after a click on the second row's entry 9, the strip's swatch 9" "main_pixel $((10 + 32 * 9 + 4)) 174" \
    "$("${art_pixels[@]}" colour 1 9)"
word=$("${art_pixels[@]}" word 1 9)
expect "after a click on the second row's entry 9, the word field" word_field "$word"

# One step of the red slider's right arrow, on palette 1's entry 9: of the
# art only index 25's pixel changes, and Ctrl+Z takes it back.
xdotool mousemove --window "$VARNEL_WINDOW" 275 24 click 1
art_shows 8 per-row 0 preview "after a red step on palette 1's entry 9" --red-step 1:9
expect "after the red step, the word field" word_field "$("${art_pixels[@]}" --red-step 1:9 word 1 9)"
xdotool key ctrl+z
art_shows 8 per-row 0 preview "after Ctrl+Z of the red step"
listing=$("${art_pixels[@]}" listing 1)
expect "before the hardware's light, the listing" listing_field "$listing"

# Hardware light from the main window's menu: a right click where no
# control is, and Up to the menu's last item that can be chosen, since
# Shadow below it waits for the hardware's light.
activate "$VARNEL_WINDOW"
xdotool mousemove --window "$VARNEL_WINDOW" 4 120 click 3
expect "the main window's menu, after a right click" "menu_shown >/dev/null && echo open" open
xdotool key Up Return
activate "$art_window"
xdotool key Tab
art_shows 8 per-row 0 hardware "in the hardware's light"
expect "in the hardware's light, the preview" "main_pixel 424 48" "$("${art_pixels[@]}" colour 1 9 hardware)"
expect "in the hardware's light, the word field" word_field "$word"
expect "in the hardware's light, the listing" listing_field "$listing"
# Entry 1 of palette 0 is $0800: red 16, which the DAC puts out as 138
# where the preview shows 132.
activate "$art_window"
click_art_pixel 1 0 8
expect "in the hardware's light, after a click on \$0800, the preview" "main_pixel 424 48" "#8a0000"
expect "in the hardware's light, after a click on \$0800, the word field" word_field '$0800'

"$x_window" close "$art_window"
close_varnel "$x_window" || { echo "the program did not end cleanly with nothing changed" >&2; exit 1; }
echo "the art in its entries' colours at 3x, 1x and 8x by the zoom keys, index 0 as the checkerboard; picked by click, a palette per row by Alt+P; a red step on one entry's pixels only, undone; the hardware's light from the menu, the word and the listing kept"
