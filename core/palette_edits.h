#pragma once

#include <cstdint>
#include <vector>

#include "core/colour_steps.h"
#include "core/palette_editor.h"

// The changes of the palette that the window's commands make, each one step
// of the history.

// The entry that a word stands for: its channels, its dark bit, and its
// preview colour as Color.
PalEntry EntryOfWord(std::uint16_t word);

// Sets the sliders and the check box to the word's channels and dark bit,
// and so the selected entry to the word.
void EnterWord(PaletteEditor& editor, std::uint16_t word);

// Entries 0 to words.size() - 1 become the words, the others stay; it ends
// as a selection of the selected entry, in the filled palette. Precondition:
// at most 16 words.
void FillEntries(PaletteEditor& editor, const std::vector<std::uint16_t>& words);

// Swaps the selected entry with its neighbour offset entries away (-1 or 1)
// and selects it there; false, changing nothing, at either end.
bool MoveSelected(PaletteEditor& editor, int offset);

// The changes of the bank's palettes as units. Each ends with the controls
// showing the selected entry, its number kept, in the current palette.

// Swaps the current palette with its neighbour offset palettes away (-1 or
// 1), which becomes the current one; false, changing nothing, at either end.
bool MoveCurrentPalette(PaletteEditor& editor, int offset);

// Puts a palette of 16 "$0000" entries after the current one and makes it
// current: the palette a new document starts with, to be filled; a paste
// copies one. False, changing nothing, in a bank of 256 palettes.
bool AddPalette(PaletteEditor& editor);

// Removes the current palette; the one after it becomes current, or the one
// before when it was the last. False, changing nothing, when it is the only
// one.
bool RemovePalette(PaletteEditor& editor);

// Fills the entries strictly between first and last of the current palette
// (either order) with the ramp between them (colour_steps.h); the ends
// stay; it ends as a selection of the selected entry. One step, or none
// when no word changes; false, changing nothing, for ends fewer than two
// apart or outside 0-15.
bool RampEntries(PaletteEditor& editor, int first, int last);

// Puts the palettes of a fade of the current palette to target after it,
// in order, and ends as a selection of the selected entry in the current
// palette, which stays current. One step; false, changing nothing, when the
// bank would pass 256 palettes or steps is under 1.
bool AddFade(PaletteEditor& editor, const EntryColours& target, int steps);
