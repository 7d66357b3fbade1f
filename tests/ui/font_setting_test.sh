#!/usr/bin/env bash
# Starts the built program in a real X server at the font sizes that users
# who need larger text set with qt6ct, and checks that its window grows by
# the font's height over the 14 pixels of DejaVu Sans 9 pt: 22 pixels at
# 14 pt, 31 at 20 pt; and that it grows when the setting changes while it
# runs. Keeps a screenshot of each.
# Usage: font_setting_test.sh VARNEL X_WINDOW OUT_FOLDER
set -euo pipefail
varnel=$1 x_window=$2 out=$3
source "$(dirname "$0")/../../scripts/x-session.sh"

start_x_server 1600x900
for size in "14 834x343" "20 1176x483"; do
    read -r points expected <<<"$size"
    use_font_setting "$points"
    start_varnel "$varnel"
    eval "$(xdotool getwindowgeometry --shell "$VARNEL_WINDOW")"
    if [ "${WIDTH}x$HEIGHT" != "$expected" ]; then
        echo "at $points pt the client area is ${WIDTH}x$HEIGHT, not $expected" >&2
        exit 1
    fi
    "$x_window" grab "$VARNEL_WINDOW" "$out/window-${points}pt.png"
    close_varnel "$x_window"
done

# qt6ct reads its file again when it changes, and gives the program the font.
use_font_setting 9
start_varnel "$varnel"
eval "$(xdotool getwindowgeometry --shell "$VARNEL_WINDOW")"
[ "${WIDTH}x$HEIGHT" = 531x218 ] || { echo "at 9 pt the client area is ${WIDTH}x$HEIGHT" >&2; exit 1; }
sed -i 's/DejaVu Sans,9,/DejaVu Sans,20,/' "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
for _ in $(seq 100); do
    eval "$(xdotool getwindowgeometry --shell "$VARNEL_WINDOW")"
    [ "${WIDTH}x$HEIGHT" = 1176x483 ] && break
    sleep 0.1
done
if [ "${WIDTH}x$HEIGHT" != 1176x483 ]; then
    echo "after the setting went from 9 to 20 pt the client area is ${WIDTH}x$HEIGHT, not 1176x483" >&2
    exit 1
fi
"$x_window" grab "$VARNEL_WINDOW" "$out/window-9-then-20pt.png"
close_varnel "$x_window"
echo "the window came up at 834x343 at 14 pt and at 1176x483 at 20 pt, and grew from 531x218 to"\
     "1176x483 when the setting changed; screenshots in $out"
