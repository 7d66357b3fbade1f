/*
 * Runs palette moves, additions and removals from a table and checks the bank, the selection, the
 * history and the controls after each. A row gives the bank size, the current palette, the edit
 * and the expected order; the loop loads a bank of distinct palettes, empties the history, runs
 * the edit and compares. A second test moves one palette down to the end of a bank and back.
 */
#include "core/palette_edits.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/editor_fixture.h"

namespace {

constexpr int Added = -1;  // a palette of 16 "$0000" entries, in Order

struct PaletteCase {
    const char* Name;
    int Count, Current;
    bool (*Edit)(PaletteEditor&);
    // Serves twice: it is the edit's expected return value, and it tells whether the history gains
    // one step or none.
    bool Done;
    // For each palette after the edit, the one it was before; the current one.
    std::vector<int> Order;
    int CurrentAfter;
};

// A refused edit must leave every palette where it was: Unchanged(4) is {0, 1, 2, 3}.
std::vector<int> Unchanged(int count)
{
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

bool Down(PaletteEditor& e) { return MoveCurrentPalette(e, 1); }
bool Up(PaletteEditor& e) { return MoveCurrentPalette(e, -1); }

const PaletteCase PaletteCases[] = {
    {"move down", 4, 1, Down, true, {0, 2, 1, 3}, 2},
    {"move up", 4, 3, Up, true, {0, 1, 3, 2}, 2},
    {"move of the first up", 4, 0, Up, false, Unchanged(4), 0},
    {"move of the last down", 4, 3, Down, false, Unchanged(4), 3},
    {"move of the only one", 1, 0, Down, false, Unchanged(1), 0},
    {"add in the middle", 4, 1, AddPalette, true, {0, 1, Added, 2, 3}, 2},
    {"add after the last", 4, 3, AddPalette, true, {0, 1, 2, 3, Added}, 4},
    {"add to one", 1, 0, AddPalette, true, {0, Added}, 1},
    {"add to 256", 256, 7, AddPalette, false, Unchanged(256), 7},
    {"remove in the middle", 5, 2, RemovePalette, true, {0, 1, 3, 4}, 2},
    {"remove the last", 4, 3, RemovePalette, true, {0, 1, 2}, 2},
    {"remove the first of two", 2, 0, RemovePalette, true, {1}, 0},
    {"remove the only one", 1, 0, RemovePalette, false, Unchanged(1), 0},
};

using PaletteEditsTest = EditorFixture;

// Each edit ends with the controls showing the selected entry, its number
// kept, in the palette that is current after it.
TEST_F(PaletteEditsTest, PalettesMoveComeAndGoAsUnits)
{
    for (const PaletteCase& c : PaletteCases) {
        SCOPED_TRACE(c.Name);
        const PaletteBank bank = DistinctBank(c.Count);
        ASSERT_TRUE(Editor.LoadBank(bank, c.Current, 5));
        // One editor runs through all rows, and a load can make a step of its own, so the history
        // starts anew here; the count checked below is then the edit's alone.
        Editor.StartHistory();

        EXPECT_EQ(c.Edit(Editor), c.Done);

        PaletteBank expected;
        // Position i of Order holds the old index of palette i: {0, 2, 1, 3} swaps palettes 1 and
        // 2.
        for (const int before : c.Order)
            expected.push_back(before == Added ? BlackPalette() : bank[static_cast<std::size_t>(before)]);
        EXPECT_EQ(Editor.GetBank(), expected);
        EXPECT_EQ(Editor.GetCurrentPalette(), c.CurrentAfter);
        EXPECT_EQ(Editor.GetCurPal(), 5);
        EXPECT_EQ(Editor.GetHistory().StepCount(), c.Done ? 1u : 0u);
        const PalEntry& shown = Entry(5);
        EXPECT_EQ(Controls.Sliders[0], shown.Red);
        EXPECT_EQ(Controls.Sliders[1], shown.Green);
        EXPECT_EQ(Controls.Sliders[2], shown.Blue);
        EXPECT_EQ(Controls.Dark, shown.Dark != 0);
        EXPECT_EQ(Controls.Word, shown.WordText);
        ExpectBankShown();
    }
}

// A move keeps the palette current: moved twice, it is back in its place.
TEST_F(PaletteEditsTest, TheCurrentPaletteFollowsItsMoves)
{
    const PaletteBank bank = DistinctBank(6);
    ASSERT_TRUE(Editor.LoadBank(bank, 1, 0));
    // From index 1 four moves reach 5, the last of six, where a fifth is refused.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(MoveCurrentPalette(Editor, 1));
    EXPECT_EQ(Editor.GetCurrentPalette(), 5);
    EXPECT_EQ(Editor.GetPals(), bank[1]);
    EXPECT_FALSE(MoveCurrentPalette(Editor, 1));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(MoveCurrentPalette(Editor, -1));
    EXPECT_EQ(Editor.GetBank(), bank);
}

}  // namespace
