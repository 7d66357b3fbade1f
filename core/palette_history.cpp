/*
 * Keeps undo and redo in two queues: Steps, and Changes, which holds the entries of the steps one
 * after another. Next and NextChange divide both at the same step into done and undone, so they
 * must move together. Record compares a StepStart with the state after the step and appends what
 * differs. Undo and Redo pass one step to Take, which writes one side of its changes into the
 * caller's snapshot, and NoteChanges then updates what IsUnsaved reads.
 */
#include "core/palette_history.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "core/digit_strings.h"

namespace {

HeldEntry HeldOf(const PalEntry& entry)
{
    // The text is "$hhhh": its digits are the word.
    std::uint16_t word = 0;
    // Starts at 1 to skip the "$"; "$0E2A" goes 0, 0xE, 0xE2, 0xE2A.
    for (std::size_t i = 1; i < entry.WordText.size(); ++i)
        word = static_cast<std::uint16_t>(word << 4 | Module1::HexDigitValue(entry.WordText[i]));
    return {entry.Color, word, entry.Red, entry.Green, entry.Blue, entry.Dark};
}

PalEntry EntryOf(const HeldEntry& held)
{
    std::string text = "$";
    // The highest digit comes first and zeros are written too, so 0x00E2 gives "$00E2", the form
    // that HeldOf reads.
    for (int shift = 12; shift >= 0; shift -= 4)
        text += Module1::HexDigit(held.Word >> shift & 0xF);
    return {held.Color, text, held.Red, held.Green, held.Blue, held.Dark};
}

HeldEntry KeptOf(const PalEntry& entry)
{
    const HeldEntry held = HeldOf(entry);
    // A held entry has no text of its own, so a text in another form, such as lowercase digits,
    // would come back changed after an undo.
    assert(EntryOf(held) == entry);
    return held;
}

std::uint16_t SelectedPlace(std::int16_t palette, std::int16_t entry)
{
    return static_cast<std::uint16_t>(PlaceOf(palette, entry));
}

std::uint8_t LastPaletteOf(std::size_t count)
{
    // The last number is kept instead of the count, since 256 would not fit a byte and 255 does.
    assert(count >= 1 && count <= MaxPaletteCount);
    return static_cast<std::uint8_t>(count - 1);
}

}  // namespace

StepStart::StepStart(const EditorSnapshot& state)
    : CurrentPalette(state.CurrentPalette), CurPal(state.CurPal), Palettes{state.Pals()}
{
}

void StepStart::KeepWholeBank(const EditorSnapshot& state)
{
    // A second call would take palette 0 for the current one and overwrite the start with later
    // changes.
    if (WholeBank)
        return;
    assert(state.CurrentPalette == CurrentPalette);
    // The bank in state may already hold the step's words in its current palette, so the earlier
    // copy is set aside and put back over it.
    Palette current = std::move(Palettes.front());
    Palettes = state.Bank;
    Palettes[static_cast<std::size_t>(CurrentPalette)] = std::move(current);
    WholeBank = true;
}

PaletteHistory::PaletteHistory(std::size_t byteLimit)
    : ByteLimit(byteLimit)
{
}

void PaletteHistory::Reset(const PaletteBank& start)
{
    Steps.clear();
    Changes.clear();
    Next = 0;
    NextChange = 0;
    MarkSaved(start);
}

void PaletteHistory::MarkSaved(const PaletteBank& bank)
{
    Saved = bank;
    Differs.assign(bank.size(), false);
    DifferingPalettes = 0;
    PaletteCount = bank.size();
}

void PaletteHistory::NoteChanges(const PaletteBank& bank, const PlaceList& places)
{
    PaletteCount = bank.size();
    // The places come in order, so each palette's come together.
    int last = -1;
    // Each touched palette is compared once: places 16, 17 and 35 are palettes 1, 1 and 2, and the
    // second is skipped.
    for (const std::uint16_t place : places) {
        const int palette = PaletteOfPlace(place);
        if (palette == last)
            continue;
        last = palette;
        const auto p = static_cast<std::size_t>(palette);
        // A palette missing on one side has nothing to be compared with; the two counts then
        // differ, which makes IsUnsaved true by itself.
        if (p >= Saved.size() || p >= bank.size())
            continue;
        const bool differs = bank[p] != Saved[p];
        if (differs == Differs[p])
            continue;
        Differs[p] = differs;
        if (differs)
            ++DifferingPalettes;
        else
            --DifferingPalettes;
    }
}

PlaceList PaletteHistory::Record(const StepStart& before, const EditorSnapshot& after)
{
    assert(before.WholeBank || (before.Palettes.size() == 1 && before.CurrentPalette == after.CurrentPalette));
    // The palettes that the step may have changed, from first on.
    const std::size_t first = before.WholeBank ? 0 : static_cast<std::size_t>(before.CurrentPalette);
    // A step that kept one palette has not added or removed any, so the count after it is also the
    // count before.
    const std::size_t countBefore = before.WholeBank ? before.Palettes.size() : after.Bank.size();
    const std::size_t countAfter = after.Bank.size();
    const std::size_t end = before.WholeBank ? std::max(countBefore, countAfter) : first + 1;

    std::vector<EntryChange> changes;
    for (std::size_t palette = first; palette < end; ++palette) {
        for (std::size_t entry = 0; entry < PalCount; ++entry) {
            // A palette kept alone sits at index 0: for palette 5, first is 5 and 5 - 5 = 0.
            const PalEntry* was = palette < countBefore ? &before.Palettes[palette - first][entry] : nullptr;
            const PalEntry* now = palette < countAfter ? &after.Bank[palette][entry] : nullptr;
            if (was && now && *was == *now)
                continue;
            changes.push_back({static_cast<std::uint16_t>(PlaceOf(static_cast<int>(palette), static_cast<int>(entry))),
                               was ? KeptOf(*was) : HeldEntry{}, now ? KeptOf(*now) : HeldEntry{}});
        }
    }
    // A palette added or removed is kept whole, so a step that changed the
    // number of palettes has changes.
    if (changes.empty())
        return {};

    // Both queues are cut at the same step, or a later Undo would read another step's entries.
    Steps.erase(Steps.begin() + static_cast<std::ptrdiff_t>(Next), Steps.end());
    Changes.erase(Changes.begin() + static_cast<std::ptrdiff_t>(NextChange), Changes.end());
    Steps.push_back({static_cast<std::uint16_t>(changes.size()), SelectedPlace(before.CurrentPalette, before.CurPal),
                     SelectedPlace(after.CurrentPalette, after.CurPal), LastPaletteOf(countBefore),
                     LastPaletteOf(countAfter)});
    PlaceList places;
    places.reserve(changes.size());
    for (const EntryChange& change : changes) {
        Changes.push_back(change);
        places.push_back(change.Place);
    }
    Next = Steps.size();
    NextChange = Changes.size();
    // Next is at the end here, so the step that DropOldest removes is a done one and Next can be
    // lowered.
    while (Steps.size() > 1 && ByteCount() > ByteLimit)
        DropOldest();
    NoteChanges(after.Bank, places);
    return places;
}

void PaletteHistory::DropOldest()
{
    // Read before pop_front, which destroys the step.
    const std::size_t count = Steps.front().ChangeCount;
    Steps.pop_front();
    Changes.erase(Changes.begin(), Changes.begin() + static_cast<std::ptrdiff_t>(count));
    --Next;
    NextChange -= count;
}

std::optional<PlaceList> PaletteHistory::Undo(EditorSnapshot& state)
{
    if (!CanUndo())
        return std::nullopt;
    // Both positions go back first, to the start of the step: after steps of 1 and 16 changes,
    // NextChange goes from 17 to 1.
    const HistoryStep& step = Steps[--Next];
    NextChange -= step.ChangeCount;
    PlaceList places = Take(step, NextChange, true, state);
    NoteChanges(state.Bank, places);
    return places;
}

std::optional<PlaceList> PaletteHistory::Redo(EditorSnapshot& state)
{
    if (!CanRedo())
        return std::nullopt;
    const HistoryStep& step = Steps[Next++];
    // NextChange is still the step's first change here; it moves past the step only afterwards,
    // the reverse of Undo.
    PlaceList places = Take(step, NextChange, false, state);
    NextChange += step.ChangeCount;
    NoteChanges(state.Bank, places);
    return places;
}

PlaceList PaletteHistory::Take(const HistoryStep& step, std::size_t firstChange, bool undo,
                               EditorSnapshot& state) const
{
    const int lastTaken = undo ? step.LastPaletteBefore : step.LastPaletteAfter;
    [[maybe_unused]] const int lastLeft = undo ? step.LastPaletteAfter : step.LastPaletteBefore;
    assert(static_cast<int>(state.Bank.size()) == lastLeft + 1);
    // Palettes that the step added or removed go or come back at the end:
    // those it moved are among its changes.
    state.Bank.resize(static_cast<std::size_t>(lastTaken) + 1);
    PlaceList places;
    places.reserve(step.ChangeCount);
    for (std::size_t i = firstChange; i < firstChange + step.ChangeCount; ++i) {
        const EntryChange& change = Changes[i];
        const int palette = PaletteOfPlace(change.Place);
        // The resize has just cut this palette off, as when an addition is undone, so there is no
        // entry to write.
        if (palette > lastTaken)
            continue;
        PalEntry& entry = state.Bank[static_cast<std::size_t>(palette)][static_cast<std::size_t>(EntryOfPlace(change.Place))];
        // A palette that the resize has just added holds default entries, so only the others can
        // be checked against the step.
        assert(palette > lastLeft || HeldOf(entry) == (undo ? change.After : change.Before));
        entry = EntryOf(undo ? change.Before : change.After);
        places.push_back(change.Place);
    }
    const std::uint16_t selected = undo ? step.SelectedBefore : step.SelectedAfter;
    state.CurrentPalette = static_cast<std::int16_t>(PaletteOfPlace(selected));
    state.CurPal = static_cast<std::int16_t>(EntryOfPlace(selected));
    return places;
}

std::size_t PaletteHistory::ByteCount() const
{
    return Steps.size() * sizeof(HistoryStep) + Changes.size() * sizeof(EntryChange);
}
