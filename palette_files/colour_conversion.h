#pragma once

#include <cstdint>
#include <string>

#include "core/pal_entry.h"
#include "palette_files/colour_list.h"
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

// "$" and the word's four uppercase hexadecimal digits, as WordTextOf gives them.
std::string WordTextOfWord(std::uint16_t word);

// The entry of a word as the hardware shows it: its channels, its dark
// bit, its canonical word text, and its preview colour as Color.
PalEntry WordEntry(std::uint16_t word);

// The entry of the word nearest to a colour (NearestWord).
PalEntry NearestEntry(const Rgb& colour);

// The word that an entry's channels and dark bit make.
std::uint16_t WordOfEntry(const PalEntry& entry);

// The colour that the hardware shows for an entry's word.
Rgb PreviewRgbOf(const PalEntry& entry);
