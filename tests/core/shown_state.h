#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/palette_editor.h"
#include "tests/core/fake_editor_controls.h"

// Everything the editor holds of the palette and the fake window shows, to
// compare two moments of one editor, or two editors.
struct ShownState {
    Palette Pals;
    std::int16_t CurPal;
    int Sliders[3];
    bool Dark;
    std::string Levels[3];
    ColourValue Preview;
    std::string Bits, Word, Listing;
    std::vector<FakeEditorControls::Swatch> Swatches;
    std::vector<FakeEditorControls::Digit> Digits;

    friend bool operator==(const ShownState&, const ShownState&) = default;
};

inline ShownState ShownBy(const PaletteEditor& editor, const FakeEditorControls& c)
{
    return {editor.GetPals(), editor.GetCurPal(), {c.Sliders[0], c.Sliders[1], c.Sliders[2]}, c.Dark,
            {c.Levels[0], c.Levels[1], c.Levels[2]}, c.Preview, c.Bits, c.Word, c.Listing,
            c.Swatches, c.Digits};
}
