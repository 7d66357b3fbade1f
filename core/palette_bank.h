#pragma once

#include <vector>

#include "core/pal_entry.h"

// A document's palettes, 1 to 256 of them, as a game keeps them together.
// The strip, the sliders and the listing show and edit one of them, the
// current palette.
using PaletteBank = std::vector<Palette>;

constexpr int MaxPaletteCount = 256;

// An entry's place in a bank: its palette's number * 16 + its own number.
constexpr int PlaceOf(int palette, int entry)
{
    return palette * PalCount + entry;
}
constexpr int PaletteOfPlace(int place)
{
    return place / PalCount;
}
constexpr int EntryOfPlace(int place)
{
    return place % PalCount;
}

// The palette that a new document starts with: 16 black "$0000" entries,
// every field but the word text zero.
inline Palette BlackPalette()
{
    PalEntry black;
    black.WordText = "$0000";
    Palette pals;
    pals.fill(black);
    return pals;
}
