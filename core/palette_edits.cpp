/*
 * Turns the window's commands into single steps of the editor's history. Changes within one
 * palette go through the controls or through LoadPalette. Moves, and changes to the number of
 * palettes, are made on a copy of the document that Restore then puts in whole, so a command that
 * is refused returns before it has touched the editor.
 */
#include "core/palette_edits.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "core/word_value.h"

PalEntry EntryOfWord(std::uint16_t word)
{
    // All fields are derived from these channels rather than from word directly, so the text, the
    // colour and the levels agree with each other.
    const WordChannels c = ChannelsOf(word);
    PalEntry entry;
    entry.Color = PreviewColour(c.Red, c.Green, c.Blue, c.Dark);
    entry.WordText = AssembleWord(c.Red, c.Green, c.Blue, c.Dark).WordText;
    entry.Red = static_cast<std::int16_t>(c.Red);
    entry.Green = static_cast<std::int16_t>(c.Green);
    entry.Blue = static_cast<std::int16_t>(c.Blue);
    entry.Dark = c.Dark ? 1 : 0;
    return entry;
}

void EnterWord(PaletteEditor& editor, std::uint16_t word)
{
    const WordChannels c = ChannelsOf(word);
    EditorControls& controls = editor.GetControls();
    // Each control that changes runs its own Calc, which stores a mix of old and new channels. If
    // all four change, Calc runs five times, and the outer step records only the final word.
    editor.AsOneStep([&] {
        controls.SetDarkChecked(c.Dark);
        controls.SetSliderValue(Channel::Red, c.Red);
        controls.SetSliderValue(Channel::Green, c.Green);
        controls.SetSliderValue(Channel::Blue, c.Blue);
        // When the controls showed the word already, no control changed,
        // yet the entry may hold another word.
        editor.Calc();
    });
}

void FillEntries(PaletteEditor& editor, const std::vector<std::uint16_t>& words)
{
    assert(words.size() <= PalCount);
    // Starts from the current palette, so that 3 words replace entries 0-2 and leave 3-15 as they
    // are. The loop has its own bound because the assert is gone in a build with NDEBUG.
    Palette filled = editor.GetPals();
    for (std::size_t i = 0; i < words.size() && i < PalCount; ++i)
        filled[i] = EntryOfWord(words[i]);
    editor.LoadPalette(filled, editor.GetCurPal());
}

bool MoveSelected(PaletteEditor& editor, int offset)
{
    EditorSnapshot moved = editor.Snapshot();
    const int target = moved.CurPal + offset;
    if (target < 0 || target >= PalCount)
        return false;
    // CurPal still names the old place here, so it may change only after the swap.
    std::swap(moved.Pals()[static_cast<std::size_t>(moved.CurPal)], moved.Pals()[static_cast<std::size_t>(target)]);
    moved.CurPal = static_cast<std::int16_t>(target);
    editor.Restore(std::move(moved));
    return true;
}

bool MoveCurrentPalette(PaletteEditor& editor, int offset)
{
    EditorSnapshot moved = editor.Snapshot();
    const int target = moved.CurrentPalette + offset;
    if (target < 0 || target >= static_cast<int>(moved.Bank.size()))
        return false;
    // Pals() looks up CurrentPalette on each call, so the swap has to come before the new number
    // is set.
    std::swap(moved.Pals(), moved.Bank[static_cast<std::size_t>(target)]);
    moved.CurrentPalette = static_cast<std::int16_t>(target);
    editor.Restore(std::move(moved));
    return true;
}

bool AddPalette(PaletteEditor& editor)
{
    EditorSnapshot added = editor.Snapshot();
    if (added.Bank.size() >= MaxPaletteCount)
        return false;
    // The number is raised first and then serves as the place to insert at. With the last of 3
    // palettes current it becomes 3, the end of the bank, which insert accepts.
    ++added.CurrentPalette;
    added.Bank.insert(added.Bank.begin() + added.CurrentPalette, BlackPalette());
    editor.Restore(std::move(added));
    return true;
}

bool RemovePalette(PaletteEditor& editor)
{
    EditorSnapshot removed = editor.Snapshot();
    // Restore needs at least one palette, and the bound of size - 1 below must not fall under 0.
    if (removed.Bank.size() <= 1)
        return false;
    removed.Bank.erase(removed.Bank.begin() + removed.CurrentPalette);
    // The next palette takes its place; the last has none after it.
    removed.CurrentPalette = std::min<std::int16_t>(removed.CurrentPalette,
                                                    static_cast<std::int16_t>(removed.Bank.size() - 1));
    editor.Restore(std::move(removed));
    return true;
}

bool RampEntries(PaletteEditor& editor, int first, int last)
{
    const auto isEntry = [](int entry) { return entry >= 0 && entry < PalCount; };
    // Entries 3 and 4 have none between them and are refused; 3 and 5 leave entry 4 to fill. The
    // range is checked first, so the difference cannot overflow.
    if (!isEntry(first) || !isEntry(last) || (first > last ? first - last : last - first) < 2)
        return false;
    editor.LoadPalette(RampedPalette(editor.GetPals(), first, last), editor.GetCurPal());
    return true;
}

bool AddFade(PaletteEditor& editor, const EntryColours& target, int steps)
{
    EditorSnapshot faded = editor.Snapshot();
    // steps is tested first, so a negative one never reaches the conversion to an unsigned size. A
    // bank of 250 takes 6 more palettes but not 7.
    if (steps < 1 || faded.Bank.size() + static_cast<std::size_t>(steps) > MaxPaletteCount)
        return false;
    // Built in a vector of its own before the insert, which may move the bank's palettes in memory
    // while faded.Pals() refers to one of them.
    const std::vector<Palette> palettes = FadedPalettes(faded.Pals(), target, steps);
    faded.Bank.insert(faded.Bank.begin() + faded.CurrentPalette + 1, palettes.begin(), palettes.end());
    editor.Restore(std::move(faded));
    return true;
}
