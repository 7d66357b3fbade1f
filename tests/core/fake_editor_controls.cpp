/*
 * Stands in for the editor's window in memory, so that tests can set controls and read back what
 * the editor showed. A slider or check box that takes a new value notifies the editor, whose Calc
 * then reads the controls and calls back into this object with the results. Text and preview
 * setters only store. Strip, bank, dialog and message calls are recorded for the tests to compare.
 */
#include "tests/core/fake_editor_controls.h"

#include <cassert>

#include "core/palette_editor.h"

namespace {

// Serves as the index into the three-element arrays, where the tests expect red at 0, green at 1
// and blue at 2.
int IndexOf(Channel channel)
{
    return static_cast<int>(channel);
}

}  // namespace

void FakeEditorControls::Changed()
{
    assert(Editor != nullptr);
    // Recorded before Calc runs, so that the list holds the flag as it stood when the change
    // arrived.
    StoreEditsAtChange.push_back(Editor->GetStoreEdits());
    Editor->Calc();
}

int FakeEditorControls::SliderValue(Channel channel) const
{
    return Sliders[IndexOf(channel)];
}

void FakeEditorControls::SetSliderValue(Channel channel, int value)
{
    // Like a scroll bar, the fake keeps its value within 0-31.
    assert(value >= 0 && value <= MaxChannel);
    // An equal value notifies nobody. Tests that count notifications rely on this: loading an
    // entry gives one for each control that really changes.
    if (Sliders[IndexOf(channel)] == value)
        return;
    // Stored before the notification, because Calc reads the slider back.
    Sliders[IndexOf(channel)] = value;
    Changed();
}

bool FakeEditorControls::DarkChecked() const
{
    return Dark;
}

void FakeEditorControls::SetDarkChecked(bool checked)
{
    if (Dark == checked)
        return;
    Dark = checked;
    Changed();
}

void FakeEditorControls::SetLevelText(Channel channel, const std::string& text)
{
    Levels[IndexOf(channel)] = text;
}

ColourValue FakeEditorControls::PreviewColour() const
{
    return Preview;
}

void FakeEditorControls::SetPreviewColour(ColourValue colour)
{
    Preview = colour;
}

std::string FakeEditorControls::BitText() const
{
    return Bits;
}

void FakeEditorControls::SetBitText(const std::string& text)
{
    Bits = text;
}

std::string FakeEditorControls::WordText() const
{
    return Word;
}

void FakeEditorControls::SetWordText(const std::string& text)
{
    Word = text;
}

std::string FakeEditorControls::ListingText() const
{
    return Listing;
}

void FakeEditorControls::SetListingText(const std::string& text)
{
    Listing = text;
}

void FakeEditorControls::ClearStrip()
{
    ++StripClears;
    Swatches.clear();
    Digits.clear();
}

void FakeEditorControls::FillStripRect(int left, int top, int right, int bottom,
                                       ColourValue colour)
{
    Swatches.push_back({{left, top, right, bottom}, colour});
}

void FakeEditorControls::SetStripBold(bool bold)
{
    StripBold = bold;
}

void FakeEditorControls::SetStripTextPosition(int x, int y)
{
    StripTextPosition = {x, y};
}

void FakeEditorControls::PrintStripText(const std::string& text)
{
    // Position and weight come from the latest calls that set them, so the editor must make those
    // calls before it prints.
    Digits.push_back({text, StripTextPosition, StripBold});
}

void FakeEditorControls::SetBankRows(int count, int current)
{
    assert(count >= 1 && current >= 0 && current < count);
    BankRowCalls.push_back({count, current});
    BankRow undrawn;
    undrawn.fill(Undrawn);
    // Only added rows get the undrawn colour; rows already there keep theirs. Growing from 1 to 4
    // leaves rows 1-3 undrawn until their swatches are drawn.
    BankImage.resize(static_cast<std::size_t>(count), undrawn);
    CurrentRow = current;
}

void FakeEditorControls::DrawBankSwatch(int palette, int entry, ColourValue colour)
{
    assert(palette >= 0 && palette < static_cast<int>(BankImage.size()) && entry >= 0 && entry < 16);
    BankSwatchCalls.push_back({palette, entry, colour});
    BankImage[static_cast<std::size_t>(palette)][static_cast<std::size_t>(entry)] = colour;
}

std::optional<std::string> FakeEditorControls::AskFileToOpen(const std::string& title,
                                                             const std::vector<FileFilter>& filters)
{
    Dialogs.push_back({title, filters});
    // The answer is not used up: later dialogs get the same one until a test changes it.
    return ChosenFile;
}

void FakeEditorControls::ShowMessage(const std::string& text, MessageIcon icon)
{
    Messages.push_back({text, icon, {}});
}

void FakeEditorControls::ShowDetailedMessage(const std::string& text, const std::string& detail, MessageIcon icon)
{
    Messages.push_back({text, icon, detail});
}
