/*
 * Checks that ArtColoursOf turns a bank of palettes into a table with one colour for each art
 * index, in both of its palette modes. The low four bits of an index pick the entry; the rest
 * picks the palette only in PerRow mode. NumberedBank builds, through EntryOf, a bank in which no
 * two entries share a word, so a colour taken from the wrong place fails.
 */
#include "core/art_colours.h"

#include <gtest/gtest.h>

#include "core/word_value.h"

namespace {

PalEntry EntryOf(std::uint16_t word)
{
    const WordChannels c = ChannelsOf(word);
    // The same stored colour goes into each entry, so a table that read it instead of the channels
    // would fail.
    return {0x123456, "", static_cast<std::int16_t>(c.Red), static_cast<std::int16_t>(c.Green),
            static_cast<std::int16_t>(c.Blue), static_cast<std::int16_t>(c.Dark ? 1 : 0)};
}

// Palette p's entry e holds the word p * 0x100 + e + 0x11, never 0.
PaletteBank NumberedBank(int count)
{
    PaletteBank bank(static_cast<std::size_t>(count));
    for (int p = 0; p < count; ++p)
        for (int e = 0; e < PalCount; ++e)
            bank[static_cast<std::size_t>(p)][static_cast<std::size_t>(e)] =
                EntryOf(static_cast<std::uint16_t>(p * 0x100 + e + 0x11));
    return bank;
}

TEST(ArtColours, EveryIndexTakesItsEntryOfTheCurrentPaletteAndEntryZeroIsTransparent)
{
    const PaletteBank bank = NumberedBank(3);
    const ArtColourTable table = ArtColoursOf(bank, 2, ArtPalettes::Current);
    for (int index = 0; index < ArtIndexCount; ++index) {
        SCOPED_TRACE(index);
        const ArtColour colour = table[static_cast<std::size_t>(index)];
        EXPECT_EQ(colour.Transparent, index % 16 == 0);
        // Entry 0 too keeps its colour, for a file that holds it.
        EXPECT_EQ(colour.Colour, PreviewColourOf(static_cast<std::uint16_t>(0x200 + index % 16 + 0x11)));
    }
}

TEST(ArtColours, PerRowTakesPaletteOfTheRowAndNoneBeyondTheBank)
{
    const PaletteBank bank = NumberedBank(3);
    const ArtColourTable table = ArtColoursOf(bank, 0, ArtPalettes::PerRow);
    // Index 0x25 is row 2, entry 5, whose word is 0x216, although palette 0 is passed as the
    // current one.
    EXPECT_EQ(table[0x25].Colour, PreviewColourOf(0x200 + 5 + 0x11));
    EXPECT_FALSE(table[0x25].Transparent);
    EXPECT_EQ(table[0x1F].Colour, PreviewColourOf(0x100 + 15 + 0x11));
    EXPECT_TRUE(table[0x20].Transparent);
    for (int index = 3 * 16; index < ArtIndexCount; ++index)
        EXPECT_EQ(table[static_cast<std::size_t>(index)], ArtColour{}) << index;
}

TEST(ArtColours, AnEntryShowsItsWordNotTheColourAnImportKept)
{
    PaletteBank bank = NumberedBank(1);
    // Channels of 32 count as 31, so the entry's word is 0x7FFF, whatever its stored colour and
    // text say.
    bank[0][3] = {PackColour(255, 255, 255), "$0FFF", 32, 32, 32, 0};
    EXPECT_EQ(ArtColoursOf(bank, 0, ArtPalettes::Current)[3].Colour, PreviewColourOf(0x7FFF));
    EXPECT_EQ(ArtColoursOf(bank, 0, ArtPalettes::Current, Light::Hardware)[3].Colour,
              ShownColourOf(0x7FFF, Light::Hardware));
}

}  // namespace
