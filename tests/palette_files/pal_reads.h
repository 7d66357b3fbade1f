#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "palette_files/colour_conversion.h"
#include "palette_files/palette_file.h"

// The reads of .pal files, RIFF and JASC, as their tests compare them.

// The entries of these colours, black past them.
inline Palette EntriesOf(const std::vector<Rgb>& colours)
{
    FileColours bytes{};
    for (std::size_t k = 0; k < colours.size() && k < bytes.size(); ++k)
        bytes[k] = {colours[k].Red, colours[k].Green, colours[k].Blue, 0};
    return ConvertPalette(bytes);
}

inline void ExpectSameRead(const PaletteFileRead& read, const PaletteFileRead& expected)
{
    EXPECT_EQ(read.Outcome, expected.Outcome);
    EXPECT_EQ(read.Failure, expected.Failure);
    EXPECT_EQ(read.ColourCountText, expected.ColourCountText);
    EXPECT_TRUE(read.Pals == expected.Pals);
}

inline const std::vector<Rgb> FourColours = {{0, 0, 0}, {255, 255, 255}, {190, 38, 51}, {8, 100, 252}};
