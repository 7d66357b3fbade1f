#include "core/palette_history.h"

#include <cassert>
#include <string>

#include "core/digit_strings.h"

namespace {

HeldEntry HeldOf(const PalEntry& entry)
{
    // The text is "$hhhh": its digits are the word.
    std::uint16_t word = 0;
    for (std::size_t i = 1; i < entry.WordText.size(); ++i)
        word = static_cast<std::uint16_t>(word << 4 | Module1::HexDigitValue(entry.WordText[i]));
    return {entry.Color, word, entry.Red, entry.Green, entry.Blue, entry.Dark};
}

PalEntry EntryOf(const HeldEntry& held)
{
    std::string text = "$";
    for (int shift = 12; shift >= 0; shift -= 4)
        text += Module1::HexDigit(held.Word >> shift & 0xF);
    return {held.Color, text, held.Red, held.Green, held.Blue, held.Dark};
}

}  // namespace

PaletteHistory::PaletteHistory(std::size_t byteLimit)
    : ByteLimit(byteLimit)
{
}

void PaletteHistory::Reset(const Palette& start)
{
    Steps.clear();
    Changes.clear();
    Next = 0;
    NextChange = 0;
    Saved = start;
}

void PaletteHistory::Record(const EditorSnapshot& before, const EditorSnapshot& after)
{
    if (before.Pals == after.Pals)
        return;
    Steps.erase(Steps.begin() + static_cast<std::ptrdiff_t>(Next), Steps.end());
    Changes.erase(Changes.begin() + static_cast<std::ptrdiff_t>(NextChange), Changes.end());

    HistoryStep step{0, before.CurPal, after.CurPal};
    for (std::size_t i = 0; i < PalCount; ++i) {
        if (before.Pals[i] == after.Pals[i])
            continue;
        const EntryChange change{static_cast<std::uint16_t>(i), HeldOf(before.Pals[i]), HeldOf(after.Pals[i])};
        assert(EntryOf(change.Before) == before.Pals[i] && EntryOf(change.After) == after.Pals[i]);
        Changes.push_back(change);
        ++step.ChangeCount;
    }
    Steps.push_back(step);
    Next = Steps.size();
    NextChange = Changes.size();
    while (Steps.size() > 1 && ByteCount() > ByteLimit)
        DropOldest();
}

void PaletteHistory::DropOldest()
{
    const std::size_t count = Steps.front().ChangeCount;
    Steps.pop_front();
    Changes.erase(Changes.begin(), Changes.begin() + static_cast<std::ptrdiff_t>(count));
    --Next;
    NextChange -= count;
}

bool PaletteHistory::Undo(EditorSnapshot& state)
{
    if (!CanUndo())
        return false;
    const HistoryStep& step = Steps[--Next];
    NextChange -= step.ChangeCount;
    for (std::size_t i = NextChange; i < NextChange + step.ChangeCount; ++i) {
        PalEntry& entry = state.Pals[Changes[i].Place];
        assert(HeldOf(entry) == Changes[i].After);
        entry = EntryOf(Changes[i].Before);
    }
    state.CurPal = step.CurPalBefore;
    return true;
}

bool PaletteHistory::Redo(EditorSnapshot& state)
{
    if (!CanRedo())
        return false;
    const HistoryStep& step = Steps[Next++];
    for (std::size_t i = NextChange; i < NextChange + step.ChangeCount; ++i) {
        PalEntry& entry = state.Pals[Changes[i].Place];
        assert(HeldOf(entry) == Changes[i].Before);
        entry = EntryOf(Changes[i].After);
    }
    NextChange += step.ChangeCount;
    state.CurPal = step.CurPalAfter;
    return true;
}

std::size_t PaletteHistory::ByteCount() const
{
    return Steps.size() * sizeof(HistoryStep) + Changes.size() * sizeof(EntryChange);
}
