#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "palette_files/colour_list.h"
#include "palette_files/file_colours.h"
#include "palette_files/pal_head.h"

// A complete RIFF palette file, as written and as checked for a build:
//
//   offset   size  content
//   0        4     "RIFF"
//   4        4     the size of what follows, unsigned 32-bit little-endian
//   8        4     "PAL "
//   12       4     "data"
//   16       4     the data chunk's size: 4 + 4 x count
//   20       2     version, 0x0300
//   22       2     entry count
//   24 + 4k  4     entry k: red, green, blue, flags
//
// The import reads only the count and the entries (pal_head.h).

// Whether the head begins with "RIFF" and form type "PAL ".
bool HasRiffPalHeader(std::span<const std::uint8_t> start);

// Whether a file of size bytes that begins with start is a RIFF palette
// holding all the entries that its count says.
bool IsCompleteRiffPalette(std::span<const std::uint8_t> start, std::uint64_t size);

// The colours of entries 0 to count - 1 that bytes hold whole.
std::vector<Rgb> RiffColours(std::span<const std::uint8_t> bytes);

// The colours, version 0x0300, flags 0: 88 bytes for 16 colours.
// Precondition: at most 65,535 colours.
std::string SaveRiff(std::span<const Rgb> colours);
