#pragma once

#include <cstdint>
#include <span>

#include "palette_files/colour_list.h"

// Whether start begins with the signature "ASEF".
bool HasAseSignature(std::span<const std::uint8_t> start);

// The colours of an Adobe Swatch Exchange file held in bytes: its RGB and
// Gray colours in order, each value times 255, rounded and kept within
// 0-255. Group markers are skipped and the colours inside a group are read
// in order. A CMYK or LAB colour, which has no one RGB colour, makes the file
// one that is refused, with a Problem that names the colour and its model;
// so does any length that runs past its block or the file, a block count
// that disagrees with the blocks, or a wrong signature or version. Problems
// begin with the byte offset they refer to.
ColourListRead LoadAseColours(std::span<const std::uint8_t> bytes);
