#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "core/pal_entry.h"

// What undo and redo give back: the whole palette and the selected entry.
struct EditorSnapshot {
    Palette Pals{};
    std::int16_t CurPal = 0;
    friend bool operator==(const EditorSnapshot&, const EditorSnapshot&) = default;
};

// The steps of the user's changes to the palette, and the palette as it was
// last saved. A step holds the palette and the selection before and after
// it, so that undo shows the entry where the change was made.
class PaletteHistory {
public:
    static constexpr std::size_t DefaultLimit = 1000;

    explicit PaletteHistory(std::size_t limit = DefaultLimit);

    // Forgets every step; start is the palette as saved.
    void Reset(const Palette& start);

    // A step from before to after. One whose palette is unchanged is no
    // step; a new step drops what could be redone, and the oldest step goes
    // once there are more than the limit.
    void Record(const EditorSnapshot& before, const EditorSnapshot& after);

    bool CanUndo() const { return Next > 0; }
    bool CanRedo() const { return Next < Steps.size(); }
    // The state to go back to, or nothing at the start of the history.
    std::optional<EditorSnapshot> Undo();
    std::optional<EditorSnapshot> Redo();
    std::size_t StepCount() const { return Steps.size(); }

    // The palette is now what its file holds.
    void MarkSaved(const Palette& pals) { Saved = pals; }
    bool IsUnsaved(const Palette& pals) const { return pals != Saved; }

private:
    struct Step {
        EditorSnapshot Before, After;
    };
    std::size_t Limit;
    std::deque<Step> Steps;
    std::size_t Next = 0;  // Steps before it are done, those from it on undone
    Palette Saved{};
};
