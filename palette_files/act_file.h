#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "palette_files/colour_list.h"

// An Adobe Color Table, big-endian where it has numbers:
//
//   offset   size  content
//   0        768   256 colours of three bytes: red, green, blue
//   768      2     optional: the number of colours used, 0-256
//   770      2     optional: the transparent colour's index, FFFF for none
//
// A 768-byte table holds 256 colours; a 772-byte one as many as its count.
constexpr std::size_t ActColourCount = 256;
constexpr std::size_t ActTableSize = 3 * ActColourCount;
constexpr std::size_t ActCountedSize = ActTableSize + 4;

ColourListRead LoadActColours(std::span<const std::uint8_t> bytes);

// 772 bytes: the colours first, black after them, their count and no
// transparent colour. Precondition: at most 256 colours.
std::string SaveAct(std::span<const Rgb> colours);
