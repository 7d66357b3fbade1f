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
// entry's place in the bank, palette * 16 + entry. An entry of a palette
// that the step added has no Before, one of a palette it removed no After:
// those stay zero.
struct EntryChange {
    std::uint16_t Place = 0;
    HeldEntry Before, After;
};

// One step: its changes are the next ChangeCount of the history's list of
// them. The selection is a place, the current palette * 16 + the selected
// entry; the bank's last palette, 0-255, tells how many it held.
struct HistoryStep {
    std::uint16_t ChangeCount = 0;
    std::uint16_t SelectedBefore = 0, SelectedAfter = 0;
    std::uint8_t LastPaletteBefore = 0, LastPaletteAfter = 0;
};
