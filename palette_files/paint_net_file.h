#pragma once

#include <span>
#include <string>
#include <string_view>

#include "palette_files/colour_list.h"

// A Paint.NET palette: lines that begin with ';' are comments, every other
// line holds one colour as AARRGGBB in hexadecimal digits of any case, the
// alpha ignored. Blank lines are skipped; spaces and tabs may stand around a
// colour. An optional UTF-8 BOM; lines end in CR LF, LF or CR.
ColourListRead LoadPaintNetColours(std::string_view text);

// A ';' header line, then one FFRRGGBB line a colour, each ended in CR LF.
std::string SavePaintNet(std::span<const Rgb> colours);
