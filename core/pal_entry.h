#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/colour_word.h"

// One palette entry. Its Color need not match its word: an edit stores the
// preview colour, an import the colour taken from the file.
struct PalEntry {
    ColourValue Color = 0;
    std::string WordText;
    std::int16_t Red = 0;  // 0-31, or 32 after an import of bytes 252-255
    std::int16_t Green = 0;
    std::int16_t Blue = 0;
    std::int16_t Dark = 0;  // 1 when the dark bit is set

    friend bool operator==(const PalEntry&, const PalEntry&) = default;
};

constexpr int PalCount = 16;
using Palette = std::array<PalEntry, PalCount>;
