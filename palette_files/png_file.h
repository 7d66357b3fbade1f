#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "palette_files/colour_list.h"

// The largest image read, in pixels each way.
constexpr std::uint32_t PngMaxSide = 4096;

// Whether start begins with PNG's eight signature bytes.
bool HasPngSignature(std::span<const std::uint8_t> start);

// The colours of a PNG image held in bytes.
//
// An indexed image gives its PLTE entries in order, from entry 0 up to the
// highest index that a pixel uses: paint programs often write a 256-entry
// PLTE for 16 colours. A pixel whose index the tRNS chunk makes fully
// transparent does not count towards that highest index, but a transparent
// entry below it keeps its place, since the entries' positions are the
// palette's. Any other image gives its distinct colours in reading order,
// left to right and top to bottom, which reads a swatch image of any scale;
// a fully transparent pixel (alpha 0, or the tRNS colour key) is skipped,
// and a partly transparent one gives its colour as it stands. 16-bit samples
// are scaled to 8 bits; gamma and colour profiles are not applied.
//
// A file that breaks the format, or an image wider or taller than
// PngMaxSide, gives a Problem.
ColourListRead LoadPngColours(std::span<const std::uint8_t> bytes);

// A 16 x N indexed PNG of 16 x N colours, 8 bits a pixel, pixel k of row r
// of index 16r + k, whose PLTE holds the colours in order; LoadPngColours
// reads them back as they are, repeats included. Precondition: 16 to 256
// colours, a multiple of 16: a palette a row.
std::vector<std::uint8_t> SavePng(std::span<const Rgb> colours);
