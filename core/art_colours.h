#pragma once

#include <array>
#include <cstdint>

#include "core/colour_word.h"
#include "core/hardware_light.h"
#include "core/palette_bank.h"

// The colour of each pixel index of a piece of indexed art, 0-255, as the
// hardware draws it with a bank of palettes.
struct ArtColour {
    ColourValue Colour = 0;
    // Entry 0 of a palette, which the hardware never draws (its colour is
    // the entry's still), or an index whose palette the bank lacks (black).
    bool Transparent = true;
    friend bool operator==(const ArtColour&, const ArtColour&) = default;
};

constexpr int ArtIndexCount = 256;
using ArtColourTable = std::array<ArtColour, ArtIndexCount>;

// How an index finds its palette: index i takes entry i mod 16 of the
// current palette, or with a palette per row of 16, entry i mod 16 of
// palette i / 16, as an 8-bit image made for the hardware keeps one palette
// in each line of 16 colours.
enum class ArtPalettes { Current, PerRow };

// The word of the entry, as the hardware shows it: what a slider, the
// check box or an import set.
std::uint16_t EntryWordOf(const PalEntry& entry);

// Each index's colour in light; a palette's entries give the colours of
// their words.
ArtColourTable ArtColoursOf(const PaletteBank& bank, int currentPalette, ArtPalettes palettes,
                            Light light = Light::Preview);
