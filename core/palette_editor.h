#pragma once

#include <cstdint>

#include "core/editor_controls.h"
#include "core/pal_entry.h"
#include "core/palette_history.h"

// The editor's state, the palette and its selection, and the operations the
// window's events drive. It reaches the window only through EditorControls.
class PaletteEditor {
public:
    explicit PaletteEditor(EditorControls& controls);
    PaletteEditor(const PaletteEditor&) = delete;
    PaletteEditor& operator=(const PaletteEditor&) = delete;

    // Start-up: 16 "$0000" entries, entry 0 selected. Runs no Calc, so the
    // outputs keep the window's initial contents.
    void Load();

    // Recomputes every output from the sliders and the check box and, unless
    // a selection is loading the controls, commits them into the selected entry.
    void Calc();

    // Selects the entry under x, in strip pixels, and loads it into the
    // controls; x outside the 16 swatches selects nothing.
    void SelectAt(float x);

    // Redraws the strip and rebuilds the listing.
    void DrawPals();

    // Replaces all 16 entries at once and redraws; the selection and the
    // controls are left as they are.
    void ReplacePals(const Palette& pals);

    // Replaces all 16 entries and ends as a selection of entry does: the
    // controls show that entry, so that the next slider step edits the new
    // colour and not the one the controls held before. One step of the
    // history.
    void LoadPalette(const Palette& pals, int entry);

    // Runs action as one step of the history: whatever it changes in the
    // palette, through however many Calcs, undoes at once. Calc and
    // ReplacePals are steps of their own when no other step runs them.
    template <class Action>
    void AsOneStep(Action&& action)
    {
        const StepScope scope(*this);
        action();
    }

    EditorSnapshot Snapshot() const { return {Pals, CurPal}; }
    // Puts in all 16 entries and the selection, as one step of the history,
    // and shows the selected entry in the controls as a selection does; the
    // outputs are recomputed and nothing more is written into the palette.
    void Restore(const EditorSnapshot& snapshot);

    // Restore the state before the last step, or after the next one; false
    // when there is none.
    bool Undo();
    bool Redo();
    const PaletteHistory& GetHistory() const { return History; }

    // The palette now is what its file holds; unsaved once it differs.
    void MarkSaved() { History.MarkSaved(Pals); }
    // Forgets every step, so that nothing undoes past the palette as it is,
    // and marks it saved: a file just opened.
    void StartHistory() { History.Reset(Pals); }
    bool IsUnsaved() const { return History.IsUnsaved(Pals); }

    const Palette& GetPals() const { return Pals; }
    std::int16_t GetCurPal() const { return CurPal; }
    bool GetStoreEdits() const { return StoreEdits; }
    EditorControls& GetControls() const { return Controls; }

private:
    class StepScope {
    public:
        explicit StepScope(PaletteEditor& editor);
        ~StepScope();
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

    private:
        PaletteEditor& Editor;
    };

    void CalcStep();
    // Restore without a step of its own: undo and redo show the history's states.
    void Show(const EditorSnapshot& snapshot);
    // Sets the check box and the sliders to the selected entry. Precondition:
    // StoreEdits is false, so that the Calc of each change only shows it.
    void LoadSelectedEntry();

    EditorControls& Controls;
    Palette Pals;
    std::int16_t CurPal = 0;
    // False only while SelectAt sets the controls, whose changes run Calc.
    bool StoreEdits = true;

    // It keeps only what each step changed, so every change of Pals runs as
    // a step, or undo would put back entries into a palette it never saw.
    PaletteHistory History;
    int StepDepth = 0;         // steps running, the outermost first
    EditorSnapshot StepStart;  // the state before the outermost
};
