#pragma once

#include <cstdint>
#include <vector>

#include "core/editor_controls.h"
#include "core/hardware_light.h"
#include "core/pal_entry.h"
#include "core/palette_bank.h"
#include "core/palette_history.h"

// The editor's state, the bank of palettes, the current palette Pals and
// its selected entry, and the operations the window's events drive. It
// reaches the window only through EditorControls.
class PaletteEditor {
public:
    explicit PaletteEditor(EditorControls& controls);
    PaletteEditor(const PaletteEditor&) = delete;
    PaletteEditor& operator=(const PaletteEditor&) = delete;

    // Start-up: a bank of one palette of 16 "$0000" entries, entry 0
    // selected, and no history. Runs no Calc, so the outputs keep the
    // window's initial contents.
    void Load();

    // Recomputes every output from the sliders and the check box and, unless
    // a selection is loading the controls, commits them into the selected entry.
    void Calc();

    // Selects the entry under x, in strip pixels, and loads it into the
    // controls; x outside the 16 swatches selects nothing.
    void SelectAt(float x);

    // Redraws the strip and rebuilds the listing.
    void DrawPals();

    // How the strip and the bank draw each entry: in its colour, or with the
    // hardware's light in the colour the machine shows for its word. Only
    // what is drawn changes: no entry, no output, no step of the history.
    void SetLight(Light light);
    Light GetLight() const { return ShownLight; }

    // Replaces all 16 entries of the current palette at once and redraws;
    // the selection and the controls are left as they are.
    void ReplacePals(const Palette& pals);

    // Replaces all 16 entries of the current palette and ends as a selection
    // of entry does: the controls show that entry, so that the next slider
    // step edits the new colour and not the one the controls held before.
    // One step of the history.
    void LoadPalette(const Palette& pals, int entry);

    // Replaces every palette and ends as a selection of entry in palette
    // does, as LoadPalette does for one palette; one step of the history.
    // False, changing nothing, for a bank of no palette or of more than 256.
    // palette and entry are taken into the bank's range.
    bool LoadBank(const PaletteBank& bank, int palette, int entry);

    // Starts the history anew at the document as it is, as an open of a
    // file does: nothing to undo past it, and it is the saved state.
    void StartHistory();

    // Makes palette current, keeping the selected entry or selecting entry,
    // and ends as a selection does. Not a step of the history. False,
    // changing nothing, for a palette or an entry that the bank lacks, so
    // that the previous palette of the first or the next of the last is none.
    bool ChoosePalette(int palette);
    bool ChoosePalette(int palette, int entry);

    // Runs action as one step of the history: whatever it changes in the
    // bank, through however many Calcs, undoes at once. Calc and ReplacePals
    // are steps of their own when no other step runs them.
    template <class Action>
    void AsOneStep(Action&& action)
    {
        const StepScope scope(*this);
        action();
    }

    EditorSnapshot Snapshot() const { return Document; }
    // Puts in every palette and the selection, as one step of the history,
    // and shows the selected entry in the controls as a selection does; the
    // outputs are recomputed and nothing more is written into the bank.
    // Precondition: a bank of 1 to 256 palettes.
    void Restore(EditorSnapshot snapshot);

    // Restore the state before the last step, or after the next one; false
    // when there is none.
    bool Undo();
    bool Redo();
    const PaletteHistory& GetHistory() const { return History; }

    // The bank now is what its file holds; unsaved once it differs.
    void MarkSaved() { History.MarkSaved(Document.Bank); }
    bool IsUnsaved() const { return History.IsUnsaved(); }

    const Palette& GetPals() const { return Document.Pals(); }
    std::int16_t GetCurPal() const { return Document.CurPal; }
    const PaletteBank& GetBank() const { return Document.Bank; }
    std::int16_t GetCurrentPalette() const { return Document.CurrentPalette; }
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

    Palette& Pals() { return Document.Pals(); }
    void CalcStep();
    // Sets the check box and the sliders to the selected entry. Precondition:
    // StoreEdits is false, so that the Calc of each change only shows it.
    void LoadSelectedEntry();
    // The end of a selection: the controls show the selected entry, and the
    // strip and the listing are redrawn.
    void EndAsSelection();
    // The end of an undo, a redo or a restore: as a selection, and the
    // outputs recomputed even when no control changed.
    void ShowSelectedEntry();
    // Before a change of which palette is current, of another palette's
    // words or of the number of palettes: the step that runs it, if any,
    // keeps every palette.
    void KeepBankForStep();

    // Tells the window the bank's rows when they changed since last told.
    void ShowBankRows();
    // The rows, then the swatches at places that the bank still holds.
    void DrawBankChanges(const PlaceList& places);
    // Every row and swatch.
    void DrawBank();
    void DrawBankSwatch(int palette, int entry);
    void DrawStrip();
    // The colour that the strip and the bank draw for entry.
    ColourValue ShownColour(const PalEntry& entry) const;

    EditorControls& Controls;
    // The bank, the current palette and CurPal, the selected entry in it.
    EditorSnapshot Document;
    // False only while a selection sets the controls, whose changes run Calc.
    bool StoreEdits = true;
    Light ShownLight = Light::Preview;

    // It keeps only what each step changed, so every change of the bank runs
    // as a step, or undo would put back entries into a bank it never saw.
    PaletteHistory History;
    int StepDepth = 0;            // steps running, the outermost first
    StepStart CurrentStepStart;   // the state before the outermost

    // The rows as the window was last told them; none before the first.
    int BankRowsShown = 0;
    int CurrentRowShown = -1;
};
