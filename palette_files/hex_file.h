#pragma once

#include <span>
#include <string>
#include <string_view>

#include "palette_files/colour_list.h"

// A hex palette, as palette sites hand it out: one colour a line, RRGGBB or
// RRGGBBAA (the alpha ignored) in hexadecimal digits of any case, with an
// optional '#' before them. Blank lines are skipped; spaces and tabs may
// stand around a colour. An optional UTF-8 BOM; lines end in CR LF, LF or CR.
ColourListRead LoadHexColours(std::string_view text);

// One lowercase rrggbb line a colour, each ended in LF.
std::string SaveHex(std::span<const Rgb> colours);
