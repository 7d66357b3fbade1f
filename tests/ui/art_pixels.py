#!/usr/bin/env python3
"""The art and the palettes of art_desktop_test.sh, and the colours that the
art view must show for them, worked out here on their own from the words.

Usage:
  art_pixels.py write FOLDER
      writes FOLDER/art.png, an indexed PNG of 16 x 4 pixels, and
      FOLDER/pals.s, a source of two palettes of distinct words
  art_pixels.py word PALETTE ENTRY
      prints the word's text, as the word field shows it
  art_pixels.py listing PALETTE
      prints the palette's listing, as the main window's listing shows it
  art_pixels.py colour PALETTE ENTRY [hardware]
      prints its colour as #rrggbb, in the preview's or the hardware's light
  art_pixels.py find GRAB.png ZOOM current|per-row PALETTE preview|hardware
      looks for the art in a grab of the art's window, drawn at ZOOM in the
      colours of PALETTE or of a palette per row of 16, and prints the
      place of its top left corner as X Y; status 3, and what is wrong
      where it came nearest, when no place shows it.
Before any of them, --red-step PALETTE:ENTRY gives that entry a red one
step higher than written, as one step of the red slider leaves it.

Only zlib and struct: any python3 runs it."""

import struct
import sys
import zlib

WIDTH, HEIGHT = 16, 4
# Row 0 holds every entry of palette 0 and row 1 every entry of palette 1;
# row 2 is row 0 backwards, and row 3 takes indices 32 and on, whose palette
# a two-palette bank does not have.
INDICES = [list(range(16)), list(range(16, 32)), list(range(15, -1, -1)), [32 + x for x in range(16)]]

# Channel values whose output the video DAC is known to give, normal and
# with the dark bit: every word here is made of them, so that the whole art
# can be checked in the hardware's light too.
DAC = {0: (0, 0), 1: (8, 8), 7: (52, 51), 8: (65, 64), 15: (117, 115), 16: (138, 136), 24: (203, 200), 31: (255, 251)}
VALUES = sorted(DAC)

# Entries whose red is a step above the written one, as (palette, entry).
RED_STEPPED = set()

# The view's checkerboard: squares of 8 widget pixels, light at the top left.
CHECKER_LIGHT = (0xCC, 0xCC, 0xCC)
CHECKER_DARK = (0x99, 0x99, 0x99)


def channels(palette, entry):
    """Red, green, blue and the dark bit of an entry's word."""
    if palette == 0 and entry == 1:
        return 16, 0, 0, False  # $0800: the DAC gives 138 where the preview gives 132
    step = entry + 16 * palette
    red = VALUES[step % 8] + ((palette, entry) in RED_STEPPED)
    return red, VALUES[(step * 3 + 1) % 8], VALUES[(step * 5 + 2 + palette) % 8], step // 8 % 2 == 1


def word(palette, entry):
    red, green, blue, dark = channels(palette, entry)
    return (dark << 15 | (red & 1) << 14 | (green & 1) << 13 | (blue & 1) << 12
            | (red >> 1) << 8 | (green >> 1) << 4 | blue >> 1)


def word_text(palette, entry):
    return "$%04X" % word(palette, entry)


def listing(palette):
    return "\n".join("dc.w " + ",".join(word_text(palette, e) for e in range(row, row + 4)) for row in range(0, 16, 4))


def colour(palette, entry, light):
    red, green, blue, dark = channels(palette, entry)
    if light == "hardware":
        # Only the values of the DAC's known outputs are checked in its light.
        assert not RED_STEPPED, "a stepped red in the hardware's light"
        return tuple(DAC[value][1 if dark else 0] for value in (red, green, blue))
    return tuple(4 * (2 * value + (0 if dark else 1)) for value in (red, green, blue))


def check_words_are_told_apart():
    """Two entries of one colour, or one of the checkerboard's, would let a
    wrong pixel pass."""
    for light in ("preview",) if RED_STEPPED else ("preview", "hardware"):
        seen = [colour(p, e, light) for p in (0, 1) for e in range(16)]
        assert len(set(seen)) == len(seen), light
        assert CHECKER_LIGHT not in seen and CHECKER_DARK not in seen, light
    assert len({word(p, e) for p in (0, 1) for e in range(16)}) == 32


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write(folder):
    # The image's own colours, greys, are not what the view shows.
    table = b"".join(bytes([index * 5] * 3) for index in range(48))
    rows = b"".join(b"\0" + bytes(row) for row in INDICES)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 3, 0, 0, 0))
           + chunk(b"PLTE", table) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    with open(folder + "/art.png", "wb") as out:
        out.write(png)
    with open(folder + "/pals.s", "w") as out:
        for palette, label in enumerate(("sprites", "tiles")):
            out.write("%s:\tdc.w\t%s\n" % (label, ",".join(word_text(palette, e) for e in range(16))))


def read_rgb_png(path):
    """The pixels of an 8-bit RGB PNG without interlace, as x_window writes
    it: rows of (r, g, b)."""
    with open(path, "rb") as source:
        data = source.read()
    at, compressed = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, kind_of_colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, kind_of_colour, interlace) == (8, 2, 0), path
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    raw = zlib.decompress(compressed)
    stride = 3 * width
    rows, above = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up, up_left = above[i], above[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                nearest = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - up_left), 2, up_left))[2]
                line[i] = (line[i] + nearest) & 0xFF
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, 3)])
        above = line
    return rows


def expected_colour(index, palettes, current, light):
    """None where the checkerboard shows through."""
    palette = index // 16 if palettes == "per-row" else current
    if index % 16 == 0 or palette > 1:
        return None
    return colour(palette, index % 16, light)


def faults_at(shot, left, top, zoom, palettes, current, light, enough):
    faults = []
    for y in range(HEIGHT * zoom):
        for x in range(WIDTH * zoom):
            if top + y >= len(shot) or left + x >= len(shot[0]):
                return faults + ["the art runs off the window"]
            index = INDICES[y // zoom][x // zoom]
            wanted = expected_colour(index, palettes, current, light)
            if wanted is None:
                wanted = CHECKER_LIGHT if (x // 8 + y // 8) % 2 == 0 else CHECKER_DARK
            got = shot[top + y][left + x]
            if got != wanted:
                faults.append("pixel %d,%d (index %d) at %d,%d shows #%02x%02x%02x, not #%02x%02x%02x"
                              % (x // zoom, y // zoom, index, left + x, top + y, *got, *wanted))
                if len(faults) >= enough:
                    return faults
    return faults


def find(path, zoom, palettes, current, light):
    shot = read_rgb_png(path)
    # The art's corner is zoom pixels left of where index 1's colour begins.
    first = expected_colour(1, palettes, current, light)
    nearest = None
    for y, row in enumerate(shot):
        for x, got in enumerate(row):
            if got != first or x < zoom or row[x - 1] == first or (y > 0 and shot[y - 1][x] == first):
                continue
            faults = faults_at(shot, x - zoom, y, zoom, palettes, current, light, 5)
            if not faults:
                print(x - zoom, y)
                return 0
            if nearest is None or len(faults) < len(nearest):
                nearest = faults
    print("the art at %dx is not in the grab: %s" % (zoom, "; ".join(nearest) if nearest
                                                    else "index 1's colour is nowhere"))
    return 3


def main(arguments):
    while arguments[0] == "--red-step":
        palette, entry = arguments[1].split(":")
        RED_STEPPED.add((int(palette), int(entry)))
        arguments = arguments[2:]
    check_words_are_told_apart()
    if arguments[0] == "listing":
        print(listing(int(arguments[1])))
        return 0
    if arguments[0] == "write":
        write(arguments[1])
        return 0
    if arguments[0] == "word":
        print(word_text(int(arguments[1]), int(arguments[2])))
        return 0
    if arguments[0] == "colour":
        light = arguments[3] if len(arguments) > 3 else "preview"
        print("#%02x%02x%02x" % colour(int(arguments[1]), int(arguments[2]), light))
        return 0
    if arguments[0] == "find":
        return find(arguments[1], int(arguments[2]), arguments[3], int(arguments[4]), arguments[5])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
