/*
 * Carries colours both ways between the window's controls and a bank of palettes. A control change
 * runs Calc, which sets the outputs from the sliders and the check box and writes the selected
 * entry. A selection, a load or an undo goes the other way: it sets the controls from the entry
 * with StoreEdits off, so that the Calcs this triggers write nothing back. Edits run inside
 * StepScopes, which may nest; the outermost one hands the document before and after to the history
 * and redraws the swatches that changed.
 */
#include "core/palette_editor.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "core/art_colours.h"
#include "core/digit_strings.h"
#include "core/listing.h"
#include "core/strip_layout.h"

namespace {

// A slider cannot show 32, which an import can store; 31 has the same bits.
int SliderPositionOf(std::int16_t channel)
{
    // Only the slider's position is clamped: the entry keeps an imported 32 until an edit makes
    // CalcStep store the slider's 31 over it.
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
    Document = {PaletteBank{BlackPalette()}, 0, 0};
    // The history takes the bank it is given as the saved state, so the new document must be in
    // place first.
    StartHistory();
    DrawPals();
    DrawBank();
}

void PaletteEditor::StartHistory()
{
    History.Reset(Document.Bank);
}

void PaletteEditor::Calc()
{
    // Inside another step this one only nests. While a selection loads the controls it changes no
    // entry, so the history records nothing and keeps what could be redone.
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
        // Color and WordText are read back from the controls, so the outputs above have to be set
        // before this.
        PalEntry& entry = Pals()[static_cast<std::size_t>(Document.CurPal)];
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
    // The selection moves before the controls are loaded, as LoadSelectedEntry reads the entry at
    // CurPal.
    Document.CurPal = static_cast<std::int16_t>(std::floor(x / SwatchPitch));
    EndAsSelection();
}

void PaletteEditor::EndAsSelection()
{
    // Each control that changes runs Calc inside its set; those runs only
    // refresh the outputs.
    StoreEdits = false;
    LoadSelectedEntry();
    StoreEdits = true;
    // When the new entry has the values that the controls already show, no Calc has run, and the
    // bold digit would stay on the old entry without this.
    DrawPals();
}

void PaletteEditor::ShowSelectedEntry()
{
    StoreEdits = false;
    LoadSelectedEntry();
    // Also when no control changed: the outputs then show the entry too.
    Calc();
    StoreEdits = true;
}

void PaletteEditor::LoadSelectedEntry()
{
    // Until the last set the controls mix the old entry with the new one. Going from red 5, green
    // 9 to red 20, green 2, the Calc that the red slider runs sees 20 and 9, and would store that
    // mix if StoreEdits were true.
    const PalEntry entry = Pals()[static_cast<std::size_t>(Document.CurPal)];
    Controls.SetDarkChecked(entry.Dark != 0);
    Controls.SetSliderValue(Channel::Red, SliderPositionOf(entry.Red));
    Controls.SetSliderValue(Channel::Green, SliderPositionOf(entry.Green));
    Controls.SetSliderValue(Channel::Blue, SliderPositionOf(entry.Blue));
}

void PaletteEditor::DrawPals()
{
    DrawStrip();
    Controls.SetListingText(BuildListing(GetPals()));
}

void PaletteEditor::SetLight(Light light)
{
    if (light == ShownLight)
        return;
    ShownLight = light;
    // The listing does not depend on the light, so DrawPals is not needed here.
    DrawStrip();
    DrawBank();
}

ColourValue PaletteEditor::ShownColour(const PalEntry& entry) const
{
    // In the preview's light an entry keeps the colour an import gave it.
    return ShownLight == Light::Preview ? entry.Color : ShownColourOf(EntryWordOf(entry), ShownLight);
}

void PaletteEditor::DrawStrip()
{
    Controls.ClearStrip();
    for (int i = 0; i < PalCount; ++i) {
        const SwatchRect swatch = SwatchRectOf(i);
        Controls.FillStripRect(swatch.Left, swatch.Top, swatch.Right, swatch.Bottom,
                               ShownColour(GetPals()[static_cast<std::size_t>(i)]));
        // Set for each digit, to false as well, or the bold of the selected one would carry over
        // to those after it.
        Controls.SetStripBold(i == Document.CurPal);
        const TextPosition digit = DigitPositionOf(i);
        Controls.SetStripTextPosition(digit.X, digit.Y);
        Controls.PrintStripText(std::string(1, Module1::HexDigit(i)));
    }
}

void PaletteEditor::ReplacePals(const Palette& pals)
{
    AsOneStep([&] {
        // Only the current palette changes, which the step's start has kept already, so
        // KeepBankForStep is not called.
        Pals() = pals;
        DrawPals();
    });
}

void PaletteEditor::LoadPalette(const Palette& pals, int entry)
{
    AsOneStep([&] {
        Pals() = pals;
        Document.CurPal = static_cast<std::int16_t>(std::clamp(entry, 0, PalCount - 1));
        EndAsSelection();
    });
}

bool PaletteEditor::LoadBank(const PaletteBank& bank, int palette, int entry)
{
    if (bank.empty() || bank.size() > MaxPaletteCount)
        return false;
    AsOneStep([&] {
        // Has to come before the assignment: the step's start holds only the old current palette
        // until now, and undo needs the others too.
        KeepBankForStep();
        Document.Bank = bank;
        // With 3 palettes a palette of 7 becomes 2. The check for an empty bank above keeps the
        // upper bound from falling below 0.
        Document.CurrentPalette = static_cast<std::int16_t>(std::clamp(palette, 0, static_cast<int>(bank.size()) - 1));
        Document.CurPal = static_cast<std::int16_t>(std::clamp(entry, 0, PalCount - 1));
        EndAsSelection();
    });
    return true;
}

bool PaletteEditor::ChoosePalette(int palette)
{
    return ChoosePalette(palette, Document.CurPal);
}

bool PaletteEditor::ChoosePalette(int palette, int entry)
{
    if (palette < 0 || palette >= static_cast<int>(Document.Bank.size()) || entry < 0 || entry >= PalCount)
        return false;
    // Does something only when an outer step is running; a choice on its own is not recorded.
    KeepBankForStep();
    Document.CurrentPalette = static_cast<std::int16_t>(palette);
    Document.CurPal = static_cast<std::int16_t>(entry);
    EndAsSelection();
    // If a control changed, the end of its Calc has told the window the rows already, and this
    // returns early; if none did, this is the only call that does.
    ShowBankRows();
    return true;
}

void PaletteEditor::Restore(EditorSnapshot snapshot)
{
    assert(!snapshot.Bank.empty() && snapshot.Bank.size() <= MaxPaletteCount);
    AsOneStep([&] {
        KeepBankForStep();
        // Replaces the old document, so the step must have kept its palettes by now.
        Document = std::move(snapshot);
        Document.CurrentPalette = std::clamp<std::int16_t>(Document.CurrentPalette, 0,
                                                           static_cast<std::int16_t>(Document.Bank.size() - 1));
        Document.CurPal = std::clamp<std::int16_t>(Document.CurPal, 0, PalCount - 1);
        ShowSelectedEntry();
    });
}

bool PaletteEditor::Undo()
{
    const std::optional<PlaceList> places = History.Undo(Document);
    if (!places)
        return false;
    // Undo is not wrapped in AsOneStep, which would record the way back as a new step and drop
    // what could be redone. The Calc in here runs with StoreEdits off and so adds no step, but its
    // end still calls StepRecorded.
    ShowSelectedEntry();
    DrawBankChanges(*places);
    return true;
}

bool PaletteEditor::Redo()
{
    const std::optional<PlaceList> places = History.Redo(Document);
    if (!places)
        return false;
    ShowSelectedEntry();
    DrawBankChanges(*places);
    return true;
}

void PaletteEditor::KeepBankForStep()
{
    // Outside a step CurrentStepStart is left over from an earlier one, and there is nothing to
    // extend.
    if (StepDepth > 0)
        CurrentStepStart.KeepWholeBank(Document);
}

void PaletteEditor::ShowBankRows()
{
    const int count = static_cast<int>(Document.Bank.size());
    if (count == BankRowsShown && Document.CurrentPalette == CurrentRowShown)
        return;
    BankRowsShown = count;
    CurrentRowShown = Document.CurrentPalette;
    Controls.SetBankRows(count, CurrentRowShown);
}

void PaletteEditor::DrawBankChanges(const PlaceList& places)
{
    // Rows come first, so that an added palette has its row before its swatches are drawn. Places
    // of removed palettes are skipped: place 37 is entry 5 of palette 2, which a bank cut to 2
    // palettes no longer has.
    ShowBankRows();
    for (const std::uint16_t place : places)
        if (PaletteOfPlace(place) < static_cast<int>(Document.Bank.size()))
            DrawBankSwatch(PaletteOfPlace(place), EntryOfPlace(place));
}

void PaletteEditor::DrawBank()
{
    // Told anew, as to a window that has no rows yet.
    BankRowsShown = 0;
    // A bank holds at least one palette, so the count of 0 set above never matches and the rows
    // are sent.
    ShowBankRows();
    for (int palette = 0; palette < static_cast<int>(Document.Bank.size()); ++palette)
        for (int entry = 0; entry < PalCount; ++entry)
            DrawBankSwatch(palette, entry);
}

void PaletteEditor::DrawBankSwatch(int palette, int entry)
{
    Controls.DrawBankSwatch(palette, entry,
                            ShownColour(Document.Bank[static_cast<std::size_t>(palette)][static_cast<std::size_t>(entry)]));
}

PaletteEditor::StepScope::StepScope(PaletteEditor& editor)
    : Editor(editor)
{
    // Only the outermost scope takes the starting state; a nested one would overwrite it with a
    // half-changed document.
    if (Editor.StepDepth++ == 0)
        Editor.CurrentStepStart = StepStart(Editor.Document);
}

PaletteEditor::StepScope::~StepScope()
{
    if (--Editor.StepDepth == 0) {
        // Record compares the kept start with the document now, so the values that nested Calcs
        // passed through leave no trace. StepRecorded follows it because IsUnsaved is up to date
        // only then.
        Editor.DrawBankChanges(Editor.History.Record(Editor.CurrentStepStart, Editor.Document));
        Editor.Controls.StepRecorded();
    }
}
