#include "core/palette_history.h"

PaletteHistory::PaletteHistory(std::size_t limit)
    : Limit(limit == 0 ? 1 : limit)
{
}

void PaletteHistory::Reset(const Palette& start)
{
    Steps.clear();
    Next = 0;
    Saved = start;
}

void PaletteHistory::Record(const EditorSnapshot& before, const EditorSnapshot& after)
{
    if (before.Pals == after.Pals)
        return;
    Steps.erase(Steps.begin() + static_cast<std::ptrdiff_t>(Next), Steps.end());
    Steps.push_back({before, after});
    if (Steps.size() > Limit)
        Steps.pop_front();
    Next = Steps.size();
}

std::optional<EditorSnapshot> PaletteHistory::Undo()
{
    if (!CanUndo())
        return std::nullopt;
    return Steps[--Next].Before;
}

std::optional<EditorSnapshot> PaletteHistory::Redo()
{
    if (!CanRedo())
        return std::nullopt;
    return Steps[Next++].After;
}
