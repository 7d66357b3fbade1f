#pragma once

#include <gtest/gtest.h>

#include "core/palette_edits.h"
#include "core/palette_editor.h"
#include "tests/core/fake_editor_controls.h"

// A bank of count palettes whose entries all hold words unlike each other,
// so that a palette out of its place shows.
inline PaletteBank DistinctBank(int count)
{
    PaletteBank bank(static_cast<std::size_t>(count));
    for (int palette = 0; palette < count; ++palette)
        for (int entry = 0; entry < PalCount; ++entry)
            bank[static_cast<std::size_t>(palette)][static_cast<std::size_t>(entry)] =
                EntryOfWord(static_cast<std::uint16_t>(3 * PlaceOf(palette, entry) + 1));
    return bank;
}

// An editor wired to the fake window, just after start-up.
class EditorFixture : public testing::Test {
protected:
    EditorFixture() { Controls.Editor = &Editor; }
    void SetUp() override { Editor.Load(); }

    // A click on swatch i, in its middle.
    void Select(int index) { Editor.SelectAt(static_cast<float>(32 * index + 15)); }

    const PalEntry& Entry(int index) const { return Editor.GetPals()[static_cast<std::size_t>(index)]; }

    // The bank's image in the window shows every palette in its colours,
    // and the current one.
    void ExpectBankShown() const
    {
        const PaletteBank& bank = Editor.GetBank();
        ASSERT_EQ(Controls.BankImage.size(), bank.size());
        EXPECT_EQ(Controls.CurrentRow, Editor.GetCurrentPalette());
        for (std::size_t palette = 0; palette < bank.size(); ++palette)
            for (std::size_t entry = 0; entry < PalCount; ++entry)
                EXPECT_EQ(Controls.BankImage[palette][entry], bank[palette][entry].Color)
                    << "palette " << palette << ", entry " << entry;
    }

    void ClearBankCalls()
    {
        Controls.BankRowCalls.clear();
        Controls.BankSwatchCalls.clear();
    }

    FakeEditorControls Controls;
    PaletteEditor Editor{Controls};
};
