#!/usr/bin/env bash
# Starts the built program in a real X server with a screen reader's bus,
# and checks what AT-SPI tells of its window (screen_reader_check.py); then
# the same of the window with a bank of 16 palettes.
# Usage: screen_reader_test.sh VARNEL X_WINDOW BANK_WINDOW
set -euo pipefail
varnel=$1 x_window=$2 bank_window=$3
source "$(dirname "$0")/../../scripts/x-session.sh"

start_x_server
start_screen_reader_bus
start_varnel "$varnel"
# Debian's own Python, which python3-gi is for.
/usr/bin/python3 "$(dirname "$0")/screen_reader_check.py" "$VARNEL_WINDOW"
# The check changes the palette, so closing asks; Discard ends it.
discard_and_close "$x_window"

start_varnel "$bank_window"
/usr/bin/python3 "$(dirname "$0")/screen_reader_check.py" "$VARNEL_WINDOW" bank
# Only palettes were chosen: nothing to ask about.
close_varnel "$x_window"
