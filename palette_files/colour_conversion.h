#pragma once

#include <cstdint>
#include <string>

#include "core/pal_entry.h"
#include "palette_files/file_colours.h"

// Byte c with its two lowest bits cleared, as two uppercase hexadecimal
// digits "00" to "FC".
std::string Pad(unsigned char c);

// byte / 8 rounded to the nearest whole number, halves to the even one: 0-32.
int ChannelOf(std::uint8_t byte);

// The entry for one file colour: Color from the bytes, the word from their
// channel values with the dark bit clear.
PalEntry ConvertEntry(const EntryBytes& bytes);

// The 16 entries of a file's colours, RIFF or JASC alike.
Palette ConvertPalette(const FileColours& colours);
