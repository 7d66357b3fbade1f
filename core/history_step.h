#pragma once

#include <cstdint>

#include "core/colour_word.h"

// What the history keeps of one step: only what it changed.

// An entry as a step keeps it, in 16 bytes. Its word text is "$" and the
// four uppercase hexadecimal digits of Word, as every edit and import
// writes it.
struct HeldEntry {
    ColourValue Color = 0;
    std::uint16_t Word = 0;
    std::int16_t Red = 0, Green = 0, Blue = 0, Dark = 0;
    friend bool operator==(const HeldEntry&, const HeldEntry&) = default;
};

// One entry that a step changed, as it was before and after. Place is the
// entry's index in the document, 0-15 in the one palette; a bank of
// palettes would go on numbering, palette by palette, as palette * 16 +
// entry.
struct EntryChange {
    std::uint16_t Place = 0;
    HeldEntry Before, After;
};

// One step: its changes are the next ChangeCount of the history's list of
// them. A bank of palettes would add the palette shown before and after,
// beside the selected entry.
struct HistoryStep {
    std::uint16_t ChangeCount = 0;
    std::int16_t CurPalBefore = 0, CurPalAfter = 0;
};
