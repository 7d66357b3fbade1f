// The strip and the bank drawn in the hardware's light.
#include <gtest/gtest.h>

#include "core/art_colours.h"
#include "core/hardware_light.h"
#include "tests/core/editor_fixture.h"

namespace {

// Checks that the chosen light changes only what is drawn, on the strip and in the bank, while the
// entries keep their preview colours.
class EditorLightTest : public EditorFixture {
protected:
    // Two palettes of distinct words, entry 6 of palette 1 selected.
    void SetUp() override
    {
        // The base class loads the editor here; an override does not run it by itself.
        EditorFixture::SetUp();
        ASSERT_TRUE(Editor.LoadBank(DistinctBank(2), 1, 6));
        Editor.StartHistory();
    }

    void ExpectDrawnIn(Light light) const
    {
        // The fake keeps each swatch drawn since the strip was last cleared, so a redraw without
        // clearing would leave more than 16.
        ASSERT_EQ(Controls.Swatches.size(), std::size_t{PalCount});
        for (std::size_t entry = 0; entry < PalCount; ++entry)
            EXPECT_EQ(Controls.Swatches[entry].Colour, ShownColourOf(EntryWordOf(Editor.GetPals()[entry]), light))
                << "strip, entry " << entry;
        const PaletteBank& bank = Editor.GetBank();
        ASSERT_EQ(Controls.BankImage.size(), bank.size());
        for (std::size_t palette = 0; palette < bank.size(); ++palette)
            for (std::size_t entry = 0; entry < PalCount; ++entry)
                EXPECT_EQ(Controls.BankImage[palette][entry], ShownColourOf(EntryWordOf(bank[palette][entry]), light))
                    << "bank, palette " << palette << ", entry " << entry;
    }
};

TEST_F(EditorLightTest, EachLightRedrawsTheStripAndTheBankAndChangesNothingElse)
{
    const EditorSnapshot before = Editor.Snapshot();
    const std::string listing = Controls.Listing;
    const std::string word = Controls.Word;
    const ColourValue preview = Controls.Preview;
    // Preview comes last, so the way back from another light is drawn and checked too.
    for (const Light light : {Light::Hardware, Light::Shadow, Light::Preview}) {
        Editor.SetLight(light);
        EXPECT_EQ(Editor.GetLight(), light);
        ExpectDrawnIn(light);
        EXPECT_EQ(Editor.Snapshot(), before);
        EXPECT_EQ(Controls.Listing, listing);
        EXPECT_EQ(Controls.Word, word);
        EXPECT_EQ(Controls.Preview, preview);
        EXPECT_FALSE(Editor.GetHistory().CanUndo());
        EXPECT_FALSE(Editor.IsUnsaved());
    }
}

TEST_F(EditorLightTest, EditsAndUndoDrawInTheLightChosen)
{
    Editor.SetLight(Light::Hardware);
    // The fake runs the editor's Calc on this call, as a moved slider would, so entry 6, the
    // selected one, is edited.
    Controls.SetSliderValue(Channel::Red, 16);
    const std::uint16_t word = EntryWordOf(Editor.GetPals()[6]);
    // The entry keeps the preview colour; only the drawing is the DAC's.
    EXPECT_EQ(Editor.GetPals()[6].Color, PreviewColourOf(word));
    // Guards the drawing checks: if both lights gave this word one colour, they could not tell
    // which was used.
    EXPECT_NE(ShownColourOf(word, Light::Hardware), PreviewColourOf(word));
    ExpectDrawnIn(Light::Hardware);
    ASSERT_TRUE(Editor.Undo());
    ExpectDrawnIn(Light::Hardware);
}

}  // namespace
