#pragma once

#include <cstdint>

#include "core/editor_controls.h"
#include "core/pal_entry.h"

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

    const Palette& GetPals() const { return Pals; }
    std::int16_t GetCurPal() const { return CurPal; }
    bool GetStoreEdits() const { return StoreEdits; }
    EditorControls& GetControls() const { return Controls; }

private:
    EditorControls& Controls;
    Palette Pals;
    std::int16_t CurPal = 0;
    // False only while SelectAt sets the controls, whose changes run Calc.
    bool StoreEdits = true;
};
