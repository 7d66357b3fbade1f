#include "core/palette_editor.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/palette_edits.h"
#include "tests/core/editor_fixture.h"

namespace {

PalEntry Black()
{
    PalEntry entry;
    entry.WordText = "$0000";
    return entry;
}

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
    EXPECT_EQ(Controls.StripClears, 1);
}

TEST_F(PaletteEditorTest, OneRedStepCommitsIntoTheSelectedEntry)
{
    Controls.SetSliderValue(Channel::Red, 1);

    EXPECT_EQ(Controls.ChangeNotifications(), 1);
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
    const Case cases[] = {
        {0.0f, 0},    {31.9f, 0},  {32.0f, 1},     {31.0f, 0},  // the gap belongs to its swatch
        {511.9f, 15}, {512.0f, -1}, {600.0f, -1},  {-1.0f, -1},
        {-0.5f, -1},  {std::nanf(""), -1},
    };
    for (const Case& c : cases) {
        Select(7);
        Editor.SelectAt(c.X);
        EXPECT_EQ(Editor.GetCurPal(), c.Expected < 0 ? 7 : c.Expected) << "x = " << c.X;
        EXPECT_TRUE(Editor.GetStoreEdits());
    }
}

TEST_F(PaletteEditorTest, SelectionRightAfterStartRunsNoCalc)
{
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
    Controls.StoreEditsAtChange.clear();

    Select(0);

    // Only the red slider changes: one nested Calc, with StoreEdits off.
    ASSERT_EQ(Controls.ChangeNotifications(), 1);
    EXPECT_FALSE(Controls.StoreEditsAtChange[0]);
    EXPECT_TRUE(Editor.GetStoreEdits());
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
    Select(4);
    Controls.StoreEditsAtChange.clear();

    Select(2);

    EXPECT_EQ(Controls.ChangeNotifications(), 4);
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
    imported[6] = MakeEntry(0x000080FC, "$4F80", 32, 16, 0, 0);
    Editor.ReplacePals(imported);
    EXPECT_EQ(Controls.ChangeNotifications(), 0);

    Select(6);
    EXPECT_EQ(Controls.Sliders[0], 31);
    EXPECT_EQ(Controls.Sliders[1], 16);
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
    loaded[0] = EntryOfWord(0x7000);
    loaded[3] = EntryOfWord(0xB321);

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
    EXPECT_EQ(Editor.GetPals(), loaded);
}

class StripTest : public EditorFixture {
protected:
    void ExpectStrip(int boldIndex)
    {
        ASSERT_EQ(Controls.Swatches.size(), 16u);
        ASSERT_EQ(Controls.Digits.size(), 16u);
        for (int i = 0; i < PalCount; ++i) {
            SCOPED_TRACE(i);
            const auto& swatch = Controls.Swatches[static_cast<std::size_t>(i)];
            EXPECT_EQ(swatch.Rect.Left, 32 * i);
            EXPECT_EQ(swatch.Rect.Top, 0);
            EXPECT_EQ(swatch.Rect.Right, 32 * i + 30);
            EXPECT_EQ(swatch.Rect.Bottom, 32);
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
    EXPECT_EQ(Controls.Swatches[10].Colour, PreviewColour(0, 20, 0, false));

    Select(15);
    ExpectStrip(15);
}

}  // namespace
