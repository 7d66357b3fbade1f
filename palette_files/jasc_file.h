#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "palette_files/colour_list.h"

// A JASC-PAL text palette, one item a line:
//
//   JASC-PAL                  the signature, after an optional UTF-8 BOM
//   0100                      a version: any text
//   16                        the colour count, in decimal
//   255 128 0                 that many colours: red, green, blue 0-255,
//   ...                       and an optional fourth number (alpha), ignored
//
// Numbers are decimal digits only, separated by spaces or tabs; spaces and
// tabs may end any line. Lines end in CR LF, LF or CR. Nothing past the
// count's colours is looked at.

// The most of a JASC file that is read.
constexpr std::size_t JascReadLimit = 4096;

// Whether start, the bytes read from a file's start, begins with the
// signature line as far as it goes: the BOM, "JASC-PAL", then only spaces or
// tabs up to a line end or the end of start. Precondition: start holds the
// whole file or at least its first 11 bytes.
bool StartsWithJascSignature(std::string_view start);

// What a JASC file holds: its count's colours, or a count over the most
// that is read, with the colours not read.
struct JascRead {
    ColourListRead List;
    std::string CountOverLimit;  // the count's digits without leading zeros
};

// Reads the palette in start, which begins with the signature line (above),
// when its count is at most maxCount. wholeFile tells whether start ends
// where the file ends; when it does not, a needed line that runs past
// start's end makes the file malformed.
JascRead ReadJascPalette(std::string_view start, bool wholeFile, int maxCount);

// The signature, version 0100, the count and the colours, in CR LF lines.
std::string SaveJasc(std::span<const Rgb> colours);
