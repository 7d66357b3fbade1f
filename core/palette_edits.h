#pragma once

#include <cstdint>
#include <vector>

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
