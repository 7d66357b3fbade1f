#include "core/palette_editor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/digit_strings.h"
#include "core/listing.h"
#include "core/strip_layout.h"

namespace {

// A slider cannot show 32, which an import can store; 31 has the same bits.
int SliderPositionOf(std::int16_t channel)
{
    return std::clamp<int>(channel, 0, MaxChannel);
}

}  // namespace

PaletteEditor::PaletteEditor(EditorControls& controls)
    : Controls(controls)
{
}

void PaletteEditor::Load()
{
    StoreEdits = true;
    CurPal = 0;
    PalEntry black;
    black.WordText = "$0000";
    Pals.fill(black);
    History.Reset(Pals);
    DrawPals();
}

void PaletteEditor::Calc()
{
    AsOneStep([this] { CalcStep(); });
}

void PaletteEditor::CalcStep()
{
    const int red = Controls.SliderValue(Channel::Red);
    const int green = Controls.SliderValue(Channel::Green);
    const int blue = Controls.SliderValue(Channel::Blue);
    const bool dark = Controls.DarkChecked();

    Controls.SetLevelText(Channel::Red, std::to_string(Level(red, dark)));
    Controls.SetLevelText(Channel::Green, std::to_string(Level(green, dark)));
    Controls.SetLevelText(Channel::Blue, std::to_string(Level(blue, dark)));
    Controls.SetPreviewColour(PreviewColour(red, green, blue, dark));
    // The word is read from the bit-string field, as the user sees it.
    Controls.SetBitText(BitStringOf(red, green, blue, dark));
    Controls.SetWordText(WordTextOf(Controls.BitText()));

    if (StoreEdits) {
        PalEntry& entry = Pals[static_cast<std::size_t>(CurPal)];
        entry.Color = Controls.PreviewColour();
        entry.WordText = Controls.WordText();
        entry.Red = static_cast<std::int16_t>(red);
        entry.Green = static_cast<std::int16_t>(green);
        entry.Blue = static_cast<std::int16_t>(blue);
        entry.Dark = dark ? 1 : 0;
    }
    DrawPals();
}

void PaletteEditor::SelectAt(float x)
{
    // Negated so that NaN selects nothing as well.
    if (!(x >= 0 && x < StripSpan))
        return;
    CurPal = static_cast<std::int16_t>(std::floor(x / SwatchPitch));

    // Each control that changes runs Calc inside its set; those runs only
    // refresh the outputs.
    StoreEdits = false;
    LoadSelectedEntry();
    StoreEdits = true;

    DrawPals();
}

void PaletteEditor::LoadSelectedEntry()
{
    const PalEntry entry = Pals[static_cast<std::size_t>(CurPal)];
    Controls.SetDarkChecked(entry.Dark != 0);
    Controls.SetSliderValue(Channel::Red, SliderPositionOf(entry.Red));
    Controls.SetSliderValue(Channel::Green, SliderPositionOf(entry.Green));
    Controls.SetSliderValue(Channel::Blue, SliderPositionOf(entry.Blue));
}

void PaletteEditor::DrawPals()
{
    Controls.ClearStrip();
    for (int i = 0; i < PalCount; ++i) {
        const SwatchRect swatch = SwatchRectOf(i);
        Controls.FillStripRect(swatch.Left, swatch.Top, swatch.Right, swatch.Bottom,
                               Pals[static_cast<std::size_t>(i)].Color);
        Controls.SetStripBold(i == CurPal);
        const TextPosition digit = DigitPositionOf(i);
        Controls.SetStripTextPosition(digit.X, digit.Y);
        Controls.PrintStripText(std::string(1, Module1::HexDigit(i)));
    }
    Controls.SetListingText(BuildListing(Pals));
}

void PaletteEditor::ReplacePals(const Palette& pals)
{
    AsOneStep([&] {
        Pals = pals;
        DrawPals();
    });
}

void PaletteEditor::LoadPalette(const Palette& pals, int entry)
{
    AsOneStep([&] {
        Pals = pals;
        CurPal = static_cast<std::int16_t>(std::clamp(entry, 0, PalCount - 1));
        StoreEdits = false;
        LoadSelectedEntry();
        StoreEdits = true;
        DrawPals();
    });
}

void PaletteEditor::Restore(const EditorSnapshot& snapshot)
{
    AsOneStep([&] { Show(snapshot); });
}

void PaletteEditor::Show(const EditorSnapshot& snapshot)
{
    Pals = snapshot.Pals;
    CurPal = std::clamp<std::int16_t>(snapshot.CurPal, 0, PalCount - 1);
    StoreEdits = false;
    LoadSelectedEntry();
    // Also when no control changed: the outputs then show the entry too.
    Calc();
    StoreEdits = true;
}

bool PaletteEditor::Undo()
{
    EditorSnapshot state = Snapshot();
    if (!History.Undo(state))
        return false;
    Show(state);
    return true;
}

bool PaletteEditor::Redo()
{
    EditorSnapshot state = Snapshot();
    if (!History.Redo(state))
        return false;
    Show(state);
    return true;
}

PaletteEditor::StepScope::StepScope(PaletteEditor& editor)
    : Editor(editor)
{
    if (Editor.StepDepth++ == 0)
        Editor.StepStart = Editor.Snapshot();
}

PaletteEditor::StepScope::~StepScope()
{
    if (--Editor.StepDepth == 0)
        Editor.History.Record(Editor.StepStart, Editor.Snapshot());
}
