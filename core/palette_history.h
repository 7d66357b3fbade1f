#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "core/history_step.h"
#include "core/pal_entry.h"

// What undo and redo give back: the whole palette and the selected entry.
struct EditorSnapshot {
    Palette Pals{};
    std::int16_t CurPal = 0;
    friend bool operator==(const EditorSnapshot&, const EditorSnapshot&) = default;
};

// The steps of the user's changes to the palette, and the palette as it was
// last saved. A step keeps the entries it changed, before and after, and the
// selection before and after, so that undo shows the entry where the change
// was made. The steps are bounded by the memory they take, not by their
// number.
class PaletteHistory {
public:
    // About 200,000 steps of one entry each (a slider step, a typed word);
    // a step of all 16 entries takes as much as 14 of those.
    static constexpr std::size_t DefaultByteLimit = std::size_t{8} << 20;

    explicit PaletteHistory(std::size_t byteLimit = DefaultByteLimit);

    // Forgets every step; start is the palette as saved.
    void Reset(const Palette& start);

    // A step from before to after. One whose palette is unchanged is no
    // step; a new step drops what could be redone, and the oldest steps go
    // while all take more than the byte limit, though never the new one.
    // Precondition: every entry's word text is "$" and four uppercase
    // hexadecimal digits.
    void Record(const EditorSnapshot& before, const EditorSnapshot& after);

    bool CanUndo() const { return Next > 0; }
    bool CanRedo() const { return Next < Steps.size(); }
    // Takes state, as the last step done left it, back to before that step;
    // false, leaving it, at the start of the history.
    bool Undo(EditorSnapshot& state);
    // Takes state, as it was before the next step undone, to after it; false
    // when there is none.
    bool Redo(EditorSnapshot& state);
    std::size_t StepCount() const { return Steps.size(); }
    // The memory that the steps take.
    std::size_t ByteCount() const;

    // The palette is now what its file holds.
    void MarkSaved(const Palette& pals) { Saved = pals; }
    bool IsUnsaved(const Palette& pals) const { return pals != Saved; }

private:
    void DropOldest();

    std::size_t ByteLimit;
    std::deque<HistoryStep> Steps;
    std::deque<EntryChange> Changes;  // every step's, in the steps' order
    std::size_t Next = 0;        // Steps before it are done, those from it on undone
    std::size_t NextChange = 0;  // the first change of step Next
    Palette Saved{};
};
