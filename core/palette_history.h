#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "core/history_step.h"
#include "core/palette_bank.h"

// What undo and redo give back: every palette of the bank, the current
// palette and the entry selected in it.
struct EditorSnapshot {
    PaletteBank Bank = PaletteBank(1);
    std::int16_t CurrentPalette = 0;
    std::int16_t CurPal = 0;

    Palette& Pals() { return Bank[static_cast<std::size_t>(CurrentPalette)]; }
    const Palette& Pals() const { return Bank[static_cast<std::size_t>(CurrentPalette)]; }

    friend bool operator==(const EditorSnapshot&, const EditorSnapshot&) = default;
};

// The document as a step found it, kept no further than the step changes
// it. A step that changes only words of the current palette, which stays
// current, keeps that palette alone, so that a slider step costs as much in
// a bank of 256 palettes as in one; any other step keeps every palette.
struct StepStart {
    StepStart() = default;
    // Keeps the selection and the current palette of state.
    explicit StepStart(const EditorSnapshot& state);

    // Keeps every palette as the step found them, before the step changes
    // words of another palette, chooses another or adds or removes one.
    // state is the document now, of which the step has so far changed at
    // most the words of the current palette.
    void KeepWholeBank(const EditorSnapshot& state);

    std::int16_t CurrentPalette = 0;
    std::int16_t CurPal = 0;
    // The current palette, or every palette once WholeBank.
    PaletteBank Palettes;
    bool WholeBank = false;
};

// The places of entries, palette * 16 + entry, that a step changed, in order.
using PlaceList = std::vector<std::uint16_t>;

// The steps of the user's changes to the bank, and the bank as it was last
// saved. A step keeps the entries it changed, before and after, the number
// of palettes before and after, and the selection before and after, so that
// undo shows the entry where the change was made. The steps are bounded by
// the memory they take, not by their number.
class PaletteHistory {
public:
    // About 190,000 steps of one entry each (a slider step, a typed word);
    // a step of all 16 entries of a palette takes as much as 13 of those.
    static constexpr std::size_t DefaultByteLimit = std::size_t{8} << 20;

    explicit PaletteHistory(std::size_t byteLimit = DefaultByteLimit);

    // Forgets every step; start is the bank as saved.
    void Reset(const PaletteBank& start);

    // A step from before to after; gives the places of the entries it
    // changed, those of palettes it removed included. One that changes no
    // entry and no number of palettes is no step; a new step drops what
    // could be redone, and the oldest steps go while all take more than the
    // byte limit, though never the new one. Palettes that the step added or
    // removed are kept whole, and so are those that moved: an entry is kept
    // by its place. Precondition: every entry's word text is "$" and four
    // uppercase hexadecimal digits; before keeps every palette when the step
    // changed any but its current one, or chose another.
    PlaceList Record(const StepStart& before, const EditorSnapshot& after);

    bool CanUndo() const { return Next > 0; }
    bool CanRedo() const { return Next < Steps.size(); }
    // Takes state, as the last step done left it, back to before that step,
    // and gives the places of its palettes that changed; nothing, leaving
    // it, at the start of the history.
    std::optional<PlaceList> Undo(EditorSnapshot& state);
    // Takes state, as it was before the next step undone, to after it;
    // nothing when there is none.
    std::optional<PlaceList> Redo(EditorSnapshot& state);
    std::size_t StepCount() const { return Steps.size(); }
    // The memory that the steps take.
    std::size_t ByteCount() const;

    // The bank is now what its file holds.
    void MarkSaved(const PaletteBank& bank);
    // Whether the bank, as the last step, undo or redo left it, differs
    // from the saved one. Asked after every change, it compares nothing.
    bool IsUnsaved() const { return PaletteCount != Saved.size() || DifferingPalettes > 0; }

private:
    // After a change of the entries at places, which bank now holds.
    void NoteChanges(const PaletteBank& bank, const PlaceList& places);
    // Puts in the entries of one side of step, whose changes start at
    // firstChange: Before for an undo, After for a redo.
    PlaceList Take(const HistoryStep& step, std::size_t firstChange, bool undo, EditorSnapshot& state) const;
    void DropOldest();

    std::size_t ByteLimit;
    std::deque<HistoryStep> Steps;
    std::deque<EntryChange> Changes;  // every step's, in the steps' order
    std::size_t Next = 0;        // Steps before it are done, those from it on undone
    std::size_t NextChange = 0;  // the first change of step Next
    PaletteBank Saved = PaletteBank(1);
    // For each saved palette, whether the bank's palette of its number
    // differs; a palette that the bank lacks is noted again once it comes
    // back, as every palette added is among a change's places.
    std::vector<bool> Differs = std::vector<bool>(1);
    std::size_t DifferingPalettes = 0;
    std::size_t PaletteCount = 1;  // the bank's
};
