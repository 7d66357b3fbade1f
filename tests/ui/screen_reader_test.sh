#!/usr/bin/env bash
# Starts the built program in a real X server with a screen reader's bus,
# and checks what AT-SPI tells of its window (screen_reader_check.py) and of
# a range on the strip; then the same of the window with a bank of 16
# palettes; then of the art view, opened with --art beside a palette source.
# Usage: screen_reader_test.sh VARNEL X_WINDOW BANK_WINDOW
set -euo pipefail
varnel=$1 x_window=$2 bank_window=$3
check=$(dirname "$0")/screen_reader_check.py
source "$(dirname "$0")/../../scripts/x-session.sh"

start_x_server
start_screen_reader_bus
start_varnel "$varnel"
# Debian's own Python, which python3-gi is for.
/usr/bin/python3 "$check" "$VARNEL_WINDOW"
/usr/bin/python3 "$check" "$VARNEL_WINDOW" range
# The check changes the palette, so closing asks; Discard ends it.
discard_and_close "$x_window"

start_varnel "$bank_window"
/usr/bin/python3 "$check" "$VARNEL_WINDOW" bank
# Only palettes were chosen: nothing to ask about.
close_varnel "$x_window"

# Art of 16 x 2 pixels, whose index is x + 16 y, and a source of 16 words,
# entry i $0111 times i.
folder=$(mktemp -d)
at_exit 'rm -rf "$folder"'
/usr/bin/python3 - "$folder" <<'PY'
import struct
import sys
import zlib

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

width, height = 16, 2
rows = b"".join(b"\0" + bytes(x + 16 * y for x in range(width)) for y in range(height))
with open(sys.argv[1] + "/art.png", "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n"
              + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
              + chunk(b"PLTE", bytes(range(3 * width * height)))
              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
with open(sys.argv[1] + "/art.s", "w") as source:
    source.write("palette:\n        dc.w " + ",".join(f"${0x111 * i:04X}" for i in range(16)) + "\n")
PY
start_varnel_titled '^art\.s – Varnel 0\.1$' "$varnel" --art "$folder/art.png" "$folder/art.s"
/usr/bin/python3 "$check" "$VARNEL_WINDOW" art
# A pick only selects: nothing to ask about, and the art view closes with the window.
close_varnel "$x_window"
