#pragma once

#include <span>
#include <string>
#include <string_view>

#include "palette_files/colour_list.h"

// A GIMP palette, one item a line:
//
//   GIMP Palette              the signature, after an optional UTF-8 BOM
//   Name: Default             optional lines of the palette's name, its
//   Columns: 16               columns and (Aseprite) "Channels: RGBA"
//   # a comment               '#' comments and blank lines anywhere
//   255   0   0	Red        red, green, blue 0-255, and with RGBA an alpha,
//   ...                       separated by spaces or tabs; then a name
//
// Lines end in CR LF, LF or CR.

// Whether text begins with the signature line: the BOM, "GIMP Palette",
// then only spaces or tabs up to a line end or the end of text.
bool StartsWithGplSignature(std::string_view text);

ColourListRead LoadGplColours(std::string_view text);

// The palette named name, 16 columns, each colour named by the text of the
// same place in names (its word).
std::string SaveGpl(std::span<const Rgb> colours, std::span<const std::string> names,
                    std::string_view name);
