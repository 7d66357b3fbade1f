#pragma once

#include <string>

#include "palette_files/source_write_back.h"

// A game's source with one palette among its code: a header word before
// it, labels, comments, comment lines inside the run, each notation, both
// cases, CR LF ends.
inline const std::string GameSource =
    "; game.s\r\n"
    "start:  move.w  #$2700,sr      ; no interrupts\r\n"
    "        lea     palette(pc),a0\r\n"
    "        dc.w    $0000          ; checksum, set by the build\r\n"
    "\r\n"
    "palette: dc.w $0000,$0aaa,0x7FFF,%0000111100001111 ; four\r\n"
    "* the second row\r\n"
    "\tDC.W 3075,0X0F0f,$F00,$8000\tblanks end the values\r\n"
    "        ; the third row\r\n"
    "        dc.w $0111,$0222,$0333,$0444\r\n"
    "        ; last row\r\n"
    "        dc.w 0,00010,$abcd,$ABCD\r\n"
    "sprites: dc.b 1,2,3\r\n";

// Its palette's words.
inline constexpr PaletteWords GameWords = {0x0000, 0x0AAA, 0x7FFF, 0x0F0F, 3075,   0x0F0F, 0x0F00, 0x8000,
                                           0x0111, 0x0222, 0x0333, 0x0444, 0,      10,     0xABCD, 0xABCD};
