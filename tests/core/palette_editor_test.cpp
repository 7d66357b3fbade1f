/*
 * Drives the palette editor through the fake window and checks stored entries, controls, bank
 * image, strip and history. An edit goes from a control through Calc into the selected entry; a
 * selection or a load goes the other way, from the entry into the controls, with StoreEdits off so
 * that the Calcs it sets off write nothing back. Tests often clear the recorded calls first, so
 * that they count what one action causes.
 */
#include "core/palette_editor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/listing.h"
#include "core/palette_edits.h"
#include "tests/core/editor_fixture.h"

namespace {

// The colour stays at its default of 0. That is not the preview of channels 0, 0, 0, which is
// 0x00040404, so an entry that Calc has stored can be told from an untouched one.
PalEntry Black()
{
    PalEntry entry;
    entry.WordText = "$0000";
    return entry;
}

// The casts are needed because brace initialisation refuses to narrow an int to 16 bits.
PalEntry MakeEntry(ColourValue colour, const char* word, int red, int green, int blue, int dark)
{
    return {colour, word, static_cast<std::int16_t>(red), static_cast<std::int16_t>(green),
            static_cast<std::int16_t>(blue), static_cast<std::int16_t>(dark)};
}

using PaletteEditorTest = EditorFixture;

TEST_F(PaletteEditorTest, StartsWithBlackEntriesAndUntouchedOutputs)
{
    for (const PalEntry& entry : Editor.GetPals())
        EXPECT_EQ(entry, Black());
    EXPECT_EQ(Editor.GetCurPal(), 0);
    EXPECT_TRUE(Editor.GetStoreEdits());

    // Load runs no Calc: the outputs keep the window's initial contents.
    EXPECT_EQ(Controls.ChangeNotifications(), 0);
    EXPECT_EQ(Controls.Levels[0], "1");
    EXPECT_EQ(Controls.Levels[1], "1");
    EXPECT_EQ(Controls.Levels[2], "1");
    EXPECT_EQ(Controls.Preview, 0u);
    EXPECT_EQ(Controls.Bits, "");
    EXPECT_EQ(Controls.Word, "");
    // Start-up draws the strip once, even though no Calc has run.
    EXPECT_EQ(Controls.StripClears, 1);
}

TEST_F(PaletteEditorTest, OneRedStepCommitsIntoTheSelectedEntry)
{
    Controls.SetSliderValue(Channel::Red, 1);

    EXPECT_EQ(Controls.ChangeNotifications(), 1);
    // Red 1 gives level 3 and the others 1; times four that is 12, 4, 4, or 0x0004040C. The whole
    // entry is compared, so colour, word and channels must be stored together.
    EXPECT_EQ(Entry(0), MakeEntry(0x0004040C, "$4000", 1, 0, 0, 0));
    EXPECT_EQ(Controls.Levels[0], "3");
    EXPECT_EQ(Controls.Levels[1], "1");
    EXPECT_EQ(Controls.Levels[2], "1");
    EXPECT_EQ(Controls.Preview, 0x0004040Cu);
    EXPECT_EQ(Controls.Bits, "0100000000000000");
    EXPECT_EQ(Controls.Word, "$4000");
    for (int i = 1; i < PalCount; ++i)
        EXPECT_EQ(Entry(i), Black()) << i;
}

TEST_F(PaletteEditorTest, SelectsTheSwatchUnderX)
{
    struct Case {
        float X;
        int Expected;  // -1: the selection stays on entry 7
    };
    // A swatch takes 32 pixels with its gap, so 31.9 still falls to entry 0 and 512 is past entry
    // 15. -0.5 would turn into 0 if merely cut to an integer, and NaN compares false with
    // everything, so both need a refusal of their own.
    const Case cases[] = {
        {0.0f, 0},    {31.9f, 0},  {32.0f, 1},     {31.0f, 0},  // the gap belongs to its swatch
        {511.9f, 15}, {512.0f, -1}, {600.0f, -1},  {-1.0f, -1},
        {-0.5f, -1},  {std::nanf(""), -1},
    };
    for (const Case& c : cases) {
        // Selecting 7 anew for each case gives the refused positions a known selection to leave
        // alone.
        Select(7);
        Editor.SelectAt(c.X);
        EXPECT_EQ(Editor.GetCurPal(), c.Expected < 0 ? 7 : c.Expected) << "x = " << c.X;
        EXPECT_TRUE(Editor.GetStoreEdits());
    }
}

TEST_F(PaletteEditorTest, SelectionRightAfterStartRunsNoCalc)
{
    // The entries are black and the controls already stand at 0 and light, so loading an entry
    // changes no control and nothing sets off Calc.
    Select(0);
    Select(9);

    EXPECT_EQ(Editor.GetCurPal(), 9);
    EXPECT_EQ(Controls.ChangeNotifications(), 0);
    EXPECT_EQ(Controls.Bits, "");
    EXPECT_EQ(Controls.Word, "");
    EXPECT_EQ(Controls.Levels[0], "1");
}

TEST_F(PaletteEditorTest, SelectionChangingOneControlRefreshesWithoutWriting)
{
    Select(3);
    Controls.SetSliderValue(Channel::Red, 7);
    const Palette before = Editor.GetPals();
    // Forgets the notification of the edit above, so that the one counted below belongs to the
    // selection.
    Controls.StoreEditsAtChange.clear();

    Select(0);

    // Only the red slider changes: one nested Calc, with StoreEdits off.
    ASSERT_EQ(Controls.ChangeNotifications(), 1);
    EXPECT_FALSE(Controls.StoreEditsAtChange[0]);
    EXPECT_TRUE(Editor.GetStoreEdits());
    // Had the nested Calc stored its result, entry 0 would now hold 0x00040404 in place of its
    // black.
    EXPECT_EQ(Editor.GetPals(), before);
    EXPECT_EQ(Controls.Sliders[0], 0);
    EXPECT_EQ(Controls.Word, "$0000");
    EXPECT_EQ(Controls.Levels[0], "1");
    // The preview shows 4, 4, 4 while the entry keeps its stored black.
    EXPECT_EQ(Controls.Preview, 0x00040404u);
    EXPECT_EQ(Entry(0).Color, 0u);
}

TEST_F(PaletteEditorTest, SelectionLoadsEveryControlOfTheEntry)
{
    Select(2);
    Controls.SetDarkChecked(true);
    Controls.SetSliderValue(Channel::Red, 31);
    Controls.SetSliderValue(Channel::Green, 16);
    Controls.SetSliderValue(Channel::Blue, 1);
    const PalEntry edited = Entry(2);
    // Entry 4 is black, so this resets all four controls, and going back to entry 2 must change
    // each of them again.
    Select(4);
    Controls.StoreEditsAtChange.clear();

    Select(2);

    EXPECT_EQ(Controls.ChangeNotifications(), 4);
    // The controls change one at a time, so the early Calcs see a mixture of two entries. Storing
    // at any of them would spoil the entry being loaded.
    for (bool storeEdits : Controls.StoreEditsAtChange)
        EXPECT_FALSE(storeEdits);
    EXPECT_TRUE(Controls.Dark);
    EXPECT_EQ(Controls.Sliders[0], 31);
    EXPECT_EQ(Controls.Sliders[1], 16);
    EXPECT_EQ(Controls.Sliders[2], 1);
    EXPECT_EQ(Controls.Word, edited.WordText);
    EXPECT_EQ(Entry(2), edited);
    EXPECT_EQ(Entry(4), Black());
}

TEST_F(PaletteEditorTest, DarkBitOnEntryFive)
{
    Select(5);
    Controls.SetDarkChecked(true);

    // Dark with all channels at 0 gives level 0 and so a true black: the colour equals that of an
    // untouched entry, and the word and the dark flag tell them apart.
    EXPECT_EQ(Entry(5), MakeEntry(0x00000000, "$8000", 0, 0, 0, 1));
    EXPECT_EQ(Controls.Bits, "1000000000000000");
    EXPECT_EQ(Controls.Levels[0], "0");
    for (int i = 0; i < PalCount; ++i) {
        if (i != 5) {
            EXPECT_EQ(Entry(i), Black()) << i;
        }
    }
}

TEST_F(PaletteEditorTest, StoredChannelOf32IsShownAs31UntilTheNextCommit)
{
    Palette imported = Editor.GetPals();
    // The colour differs on purpose from what the editor would work out: green 16 has level 33 and
    // previews as 132, or 0x84, where this one holds 0x80. That way the final check shows that the
    // commit replaced it.
    imported[6] = MakeEntry(0x000080FC, "$4F80", 32, 16, 0, 0);
    Editor.ReplacePals(imported);
    EXPECT_EQ(Controls.ChangeNotifications(), 0);

    Select(6);
    EXPECT_EQ(Controls.Sliders[0], 31);
    EXPECT_EQ(Controls.Sliders[1], 16);
    // Selecting only reads: the slider stops at 31, but the entry keeps its 32 and its own colour.
    EXPECT_EQ(Entry(6), imported[6]);

    // A click on the blue level runs Calc, which commits what the controls show.
    Editor.Calc();
    EXPECT_EQ(Entry(6), MakeEntry(PreviewColour(31, 16, 0, false), "$4F80", 31, 16, 0, 0));
}

// A load ends as a selection of the entry: the controls show the new word,
// so that the next slider step edits it rather than writing stale values.
TEST_F(PaletteEditorTest, LoadPaletteEndsAsASelectionOfTheEntry)
{
    Select(3);
    Controls.SetSliderValue(Channel::Red, 9);
    Palette loaded = Editor.GetPals();
    // 0x7000 has just the three low channel bits set, so red, green and blue are 1. 0xB321 is dark
    // with red 6, green 5 and blue 3, so every control differs between the two entries.
    loaded[0] = EntryOfWord(0x7000);
    loaded[3] = EntryOfWord(0xB321);

    // Entry 0 comes last because the slider step below goes on from it.
    for (const int entry : {3, 0}) {
        SCOPED_TRACE(entry);
        Editor.LoadPalette(loaded, entry);
        EXPECT_EQ(Editor.GetPals(), loaded);
        EXPECT_EQ(Editor.GetCurPal(), entry);
        EXPECT_TRUE(Editor.GetStoreEdits());
        const PalEntry& shown = loaded[static_cast<std::size_t>(entry)];
        EXPECT_EQ(Controls.Sliders[0], shown.Red);
        EXPECT_EQ(Controls.Sliders[1], shown.Green);
        EXPECT_EQ(Controls.Sliders[2], shown.Blue);
        EXPECT_EQ(Controls.Dark, shown.Dark != 0);
        EXPECT_EQ(Controls.Word, shown.WordText);
    }
    // The next step edits the loaded colour, red 1, green 1, blue 1.
    Controls.SetSliderValue(Channel::Red, 2);
    EXPECT_EQ(Entry(0).WordText, AssembleWord(2, 1, 1, false).WordText);

    // One step of the history, selection and all.
    ASSERT_TRUE(Editor.Undo());
    // Only the slider step is taken back; the palette as loaded remains.
    EXPECT_EQ(Editor.GetPals(), loaded);
}

// The controls show entry of palette, as after a selection of it.
void ExpectControlsShow(const FakeEditorControls& controls, const PalEntry& entry)
{
    // A stored red may be 32, but the slider ends at 31.
    EXPECT_EQ(controls.Sliders[0], std::min<int>(entry.Red, 31));
    EXPECT_EQ(controls.Sliders[1], entry.Green);
    EXPECT_EQ(controls.Sliders[2], entry.Blue);
    EXPECT_EQ(controls.Dark, entry.Dark != 0);
    EXPECT_EQ(controls.Word, entry.WordText);
}

using BankTest = EditorFixture;

TEST_F(BankTest, StartsAsABankOfOnePalette)
{
    EXPECT_EQ(Editor.GetBank(), PaletteBank{BlackPalette()});
    EXPECT_EQ(Editor.GetCurrentPalette(), 0);
    EXPECT_EQ(Controls.BankRowCalls, (std::vector<FakeEditorControls::BankRows>{{1, 0}}));
    EXPECT_EQ(Controls.BankSwatchCalls.size(), 16u);
    ExpectBankShown();

    // A start-up after a bank is a bank of one palette again.
    ASSERT_TRUE(Editor.LoadBank(DistinctBank(4), 3, 2));
    Editor.Load();
    EXPECT_EQ(Editor.GetBank(), PaletteBank{BlackPalette()});
    EXPECT_EQ(Controls.BankRowCalls.back(), (FakeEditorControls::BankRows{1, 0}));
    ExpectBankShown();
    // The bank load before it cannot be brought back by an undo.
    EXPECT_FALSE(Editor.GetHistory().CanUndo());
}

// A load ends as a selection of the entry in the palette, whatever the
// controls showed; numbers outside the bank are taken into it.
TEST_F(BankTest, LoadBankEndsAsASelectionOfTheEntryInThePalette)
{
    struct Case {
        int Count, Palette, Entry;
        int ExpectedPalette, ExpectedEntry;
    };
    // Palette 9 of 4 becomes 3, the last, and entry 20 becomes 15; negative numbers become 0. The
    // last case is the largest bank allowed, on its last palette.
    const Case cases[] = {
        {4, 2, 5, 2, 5}, {4, 3, 15, 3, 15}, {4, 9, 20, 3, 15}, {4, -1, -3, 0, 0}, {1, 0, 7, 0, 7}, {256, 255, 0, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Count << " palettes, " << c.Palette << ", " << c.Entry);
        // Puts the controls at values of their own first, so that a load that failed to refresh
        // them would show.
        Select(9);
        Controls.SetSliderValue(Channel::Red, 17);
        const PaletteBank bank = DistinctBank(c.Count);
        ASSERT_TRUE(Editor.LoadBank(bank, c.Palette, c.Entry));
        EXPECT_EQ(Editor.GetBank(), bank);
        EXPECT_EQ(Editor.GetCurrentPalette(), c.ExpectedPalette);
        EXPECT_EQ(Editor.GetCurPal(), c.ExpectedEntry);
        EXPECT_EQ(Editor.GetPals(), bank[static_cast<std::size_t>(c.ExpectedPalette)]);
        EXPECT_TRUE(Editor.GetStoreEdits());
        ExpectControlsShow(Controls, Entry(c.ExpectedEntry));
        EXPECT_EQ(Controls.Listing, BuildListing(Editor.GetPals()));
        ExpectBankShown();

        // The next step edits that entry alone.
        Controls.SetSliderValue(Channel::Blue, Controls.Sliders[2] == 0 ? 1 : 0);
        PaletteBank edited = bank;
        edited[static_cast<std::size_t>(c.ExpectedPalette)][static_cast<std::size_t>(c.ExpectedEntry)] =
            Entry(c.ExpectedEntry);
        EXPECT_EQ(Editor.GetBank(), edited);
        // The expected bank above takes its entry from the editor, so it would match even if
        // nothing had changed; this makes sure that the step did edit.
        EXPECT_NE(Entry(c.ExpectedEntry), bank[static_cast<std::size_t>(c.ExpectedPalette)][static_cast<std::size_t>(c.ExpectedEntry)]);
    }
}

TEST_F(BankTest, LoadBankRefusesNoPaletteAndMoreThan256)
{
    ASSERT_TRUE(Editor.LoadBank(DistinctBank(3), 1, 4));
    // The snapshot, the step count and the cleared calls together show that a refusal happens
    // before anything is touched, the window included.
    const EditorSnapshot before = Editor.Snapshot();
    const std::size_t steps = Editor.GetHistory().StepCount();
    ClearBankCalls();
    const int notifications = Controls.ChangeNotifications();

    EXPECT_FALSE(Editor.LoadBank({}, 0, 0));
    // One palette more than the limit of 256.
    EXPECT_FALSE(Editor.LoadBank(PaletteBank(257, BlackPalette()), 0, 0));

    EXPECT_EQ(Editor.Snapshot(), before);
    EXPECT_EQ(Editor.GetHistory().StepCount(), steps);
    EXPECT_EQ(Controls.ChangeNotifications(), notifications);
    EXPECT_TRUE(Controls.BankRowCalls.empty());
    EXPECT_TRUE(Controls.BankSwatchCalls.empty());
}

// An open: nothing to undo past it, and the document as opened is saved.
TEST_F(BankTest, StartHistoryLeavesNothingToUndo)
{
    // An edit before the open gives the history something that StartHistory must drop.
    Controls.SetSliderValue(Channel::Red, 4);
    const PaletteBank opened = DistinctBank(3);
    ASSERT_TRUE(Editor.LoadBank(opened, 0, 0));
    Editor.StartHistory();

    EXPECT_FALSE(Editor.GetHistory().CanUndo());
    EXPECT_FALSE(Editor.GetHistory().CanRedo());
    EXPECT_FALSE(Editor.Undo());
    EXPECT_EQ(Editor.GetBank(), opened);
    EXPECT_FALSE(Editor.IsUnsaved());

    // Picks a value other than the current one, so that the step is certain to change the entry.
    Controls.SetSliderValue(Channel::Red, Controls.Sliders[0] == 4 ? 5 : 4);
    EXPECT_TRUE(Editor.IsUnsaved());
    ASSERT_TRUE(Editor.Undo());
    // Unsaved is a matter of content: undoing the only step gives back the saved document. The
    // second undo then finds nothing, as the open is where the history starts.
    EXPECT_FALSE(Editor.IsUnsaved());
    EXPECT_FALSE(Editor.Undo());
    EXPECT_EQ(Editor.GetBank(), opened);
}

TEST_F(BankTest, UnsavedWhileAnyPaletteDiffers)
{
    ASSERT_TRUE(Editor.LoadBank(DistinctBank(4), 0, 3));
    Editor.StartHistory();
    ASSERT_TRUE(Editor.ChoosePalette(2));
    Controls.SetSliderValue(Channel::Green, Controls.Sliders[1] == 0 ? 1 : 0);
    // Goes back to an unchanged palette, so comparing just the current one with its saved state
    // would miss the edit.
    ASSERT_TRUE(Editor.ChoosePalette(0));
    EXPECT_TRUE(Editor.IsUnsaved()) << "palette 2 changed";
    // From here on the edited bank is the saved one, so the undo further down has to reach this
    // state and not the one first opened.
    Editor.MarkSaved();
    EXPECT_FALSE(Editor.IsUnsaved());
    ASSERT_TRUE(AddPalette(Editor));
    EXPECT_TRUE(Editor.IsUnsaved()) << "a palette more";
    ASSERT_TRUE(Editor.Undo());
    EXPECT_FALSE(Editor.IsUnsaved());
}

// Choosing keeps the selected entry, shows it in the controls, and is no
// step of the history; a palette outside the bank is none.
TEST_F(BankTest, ChoosingAPaletteKeepsTheEntryAndMakesNoStep)
{
    const PaletteBank bank = DistinctBank(4);
    ASSERT_TRUE(Editor.LoadBank(bank, 0, 6));
    Editor.StartHistory();
    ClearBankCalls();

    for (int palette = 1; palette < 4; ++palette) {
        SCOPED_TRACE(palette);
        // The form without an entry keeps the selected one, here 6, through every palette.
        ASSERT_TRUE(Editor.ChoosePalette(Editor.GetCurrentPalette() + 1));
        EXPECT_EQ(Editor.GetCurrentPalette(), palette);
        EXPECT_EQ(Editor.GetCurPal(), 6);
        EXPECT_EQ(Editor.GetPals(), bank[static_cast<std::size_t>(palette)]);
        ExpectControlsShow(Controls, Entry(6));
        EXPECT_EQ(Controls.Listing, BuildListing(bank[static_cast<std::size_t>(palette)]));
        // Only the mark of the current palette moves.
        EXPECT_EQ(Controls.BankRowCalls, (std::vector<FakeEditorControls::BankRows>{{4, palette}}));
        EXPECT_TRUE(Controls.BankSwatchCalls.empty());
        ClearBankCalls();
    }
    ASSERT_TRUE(Editor.ChoosePalette(1, 12));
    EXPECT_EQ(Editor.GetCurrentPalette(), 1);
    EXPECT_EQ(Editor.GetCurPal(), 12);
    ExpectControlsShow(Controls, Entry(12));
    EXPECT_EQ(Editor.GetBank(), bank);
    // No step was recorded and the document does not count as changed, though the current palette
    // and entry both moved.
    EXPECT_EQ(Editor.GetHistory().StepCount(), 0u);
    EXPECT_FALSE(Editor.IsUnsaved());

    const EditorSnapshot chosen = Editor.Snapshot();
    ClearBankCalls();
    const int notifications = Controls.ChangeNotifications();
    // Each pair has at least one number just or far outside the bank. In 1, 16 and 1, -1 the
    // palette is valid, so the entry must be checked before the palette is switched.
    const std::pair<int, int> refused[] = {{4, 0}, {-1, 0}, {1, 16}, {1, -1}, {300, 3}};
    for (const auto& [palette, entry] : refused) {
        SCOPED_TRACE(testing::Message() << palette << ", " << entry);
        EXPECT_FALSE(Editor.ChoosePalette(palette, entry));
        EXPECT_EQ(Editor.Snapshot(), chosen);
    }
    EXPECT_FALSE(Editor.ChoosePalette(4));
    EXPECT_FALSE(Editor.ChoosePalette(-1));
    EXPECT_EQ(Editor.Snapshot(), chosen);
    EXPECT_EQ(Controls.ChangeNotifications(), notifications);
    EXPECT_TRUE(Controls.BankRowCalls.empty());
}

// The Calcs that show the chosen entry are no steps either: what could be
// redone stays.
TEST_F(BankTest, ChoosingKeepsWhatCanBeRedone)
{
    ASSERT_TRUE(Editor.LoadBank(DistinctBank(3), 0, 2));
    // The step to be redone; the snapshot keeps the bank that it produced.
    Controls.SetSliderValue(Channel::Red, Controls.Sliders[0] == 30 ? 29 : 30);
    const EditorSnapshot edited = Editor.Snapshot();
    ASSERT_TRUE(Editor.Undo());
    // Moves to another palette and entry. The controls change, and if the Calcs that follow were
    // recorded as steps, the redo below would be lost.
    ASSERT_TRUE(Editor.ChoosePalette(2, 9));
    ASSERT_TRUE(Editor.ChoosePalette(0));
    ASSERT_TRUE(Editor.Redo());
    EXPECT_EQ(Editor.GetBank(), edited.Bank);
    EXPECT_EQ(Editor.GetCurrentPalette(), 0);
    // The selection was on entry 9 before the redo, which brings back entry 2, where the step was
    // made.
    EXPECT_EQ(Editor.GetCurPal(), 2);
}

// A slider step in a bank of 256 palettes redraws the one swatch that it
// changed; a step that changes nothing redraws none.
TEST_F(BankTest, SliderStepRedrawsOneSwatchOfTheBank)
{
    ASSERT_TRUE(Editor.LoadBank(DistinctBank(256), 200, 9));
    ClearBankCalls();
    Controls.SetSliderValue(Channel::Green, Controls.Sliders[1] == 3 ? 4 : 3);
    // Exactly one call out of 256 * 16 swatches, with the colour that the entry now holds.
    EXPECT_EQ(Controls.BankSwatchCalls, (std::vector<FakeEditorControls::BankSwatch>{{200, 9, Entry(9).Color}}));
    EXPECT_TRUE(Controls.BankRowCalls.empty());
    ExpectBankShown();

    ClearBankCalls();
    // The controls already show the stored entry, so this Calc works out the same values again and
    // has nothing to redraw.
    Editor.Calc();
    EXPECT_TRUE(Controls.BankSwatchCalls.empty());
    EXPECT_TRUE(Controls.BankRowCalls.empty());
}

// Knows the layout of the strip: swatches 30 wide and 32 high, one every 32 pixels, each with its
// hex digit 12 in from the left and 9 down.
class StripTest : public EditorFixture {
protected:
    void ExpectStrip(int boldIndex)
    {
        // The counts hold after any number of redraws only if each redraw clears the strip first;
        // otherwise the lists would grow past 16.
        ASSERT_EQ(Controls.Swatches.size(), 16u);
        ASSERT_EQ(Controls.Digits.size(), 16u);
        for (int i = 0; i < PalCount; ++i) {
            SCOPED_TRACE(i);
            const auto& swatch = Controls.Swatches[static_cast<std::size_t>(i)];
            EXPECT_EQ(swatch.Rect.Left, 32 * i);
            EXPECT_EQ(swatch.Rect.Top, 0);
            EXPECT_EQ(swatch.Rect.Right, 32 * i + 30);
            EXPECT_EQ(swatch.Rect.Bottom, 32);
            // The strip shows the stored colour, so an untouched entry is drawn as 0 and not as
            // its preview, 0x00040404.
            EXPECT_EQ(swatch.Colour, Entry(i).Color);
            const auto& digit = Controls.Digits[static_cast<std::size_t>(i)];
            EXPECT_EQ(digit.Text, std::string(1, "0123456789ABCDEF"[i]));
            EXPECT_EQ(digit.Position.X, 32 * i + 12);
            EXPECT_EQ(digit.Position.Y, 9);
            EXPECT_EQ(digit.Bold, i == boldIndex);
        }
    }
};

TEST_F(StripTest, StartUpShowsBlackSwatchesWithZeroBold)
{
    ExpectStrip(0);
    for (const auto& swatch : Controls.Swatches)
        EXPECT_EQ(swatch.Colour, 0u);
}

TEST_F(StripTest, EditsAndSelectionsRedrawIt)
{
    Select(10);
    Controls.SetSliderValue(Channel::Green, 20);
    ExpectStrip(10);
    // Green 20 has level 41 and previews as 164, while red and blue at 0 preview as 4.
    EXPECT_EQ(Controls.Swatches[10].Colour, PreviewColour(0, 20, 0, false));

    // The bold digit must move with the selection, and the edited swatch must keep its colour.
    Select(15);
    ExpectStrip(15);
}

}  // namespace
