#pragma once

#include <string>
#include <vector>

#include "palette_files/palette_format.h"

// The formats, told by their name alone, that the file at path reads as,
// for a refusal of a file that is no RIFF palette to suggest with --from:
// binary when it is whole palettes of words (a multiple of 32 bytes, as a
// game's palette file of big-endian words is), and ACT, hex, Paint.NET or a
// listing when the file reads as one with colours. The formats that have a
// signature were told already.
std::vector<PaletteFormat> FormatsThatRead(const std::string& path);
