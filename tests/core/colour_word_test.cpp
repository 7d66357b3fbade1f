/*
 * Checks how three channels of 0-31 and a dark bit become a 16-bit word, its bit string and hex
 * text, the level of each channel and a preview colour. A table of worked values pins all the
 * forms together, and a run over every combination compares the words with plain integer shifts.
 * The last test covers a channel of 32, one past the range.
 */
#include "core/colour_word.h"

#include <cstdio>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// One colour and all that is derived from it; Levels and Preview hold red, green and blue in that
// order.
struct WorkedValue {
    int Red, Green, Blue;
    bool Dark;
    const char* BitString;
    const char* WordText;
    int Levels[3];
    int Preview[3];
};

TEST(ColourWord, WorkedValues)
{
    // A light level is twice the channel plus 1, a dark one just twice, and the preview is four
    // times the level: 31 gives 63 and 252 when light, 62 and 248 when dark.
    const WorkedValue cases[] = {
        {0, 0, 0, false, "0000000000000000", "$0000", {1, 1, 1}, {4, 4, 4}},
        {1, 0, 0, false, "0100000000000000", "$4000", {3, 1, 1}, {12, 4, 4}},
        {2, 0, 0, false, "0000000100000000", "$0100", {5, 1, 1}, {20, 4, 4}},
        {31, 0, 0, false, "0100111100000000", "$4F00", {63, 1, 1}, {252, 4, 4}},
        {31, 31, 31, false, "0111111111111111", "$7FFF", {63, 63, 63}, {252, 252, 252}},
        {31, 31, 31, true, "1111111111111111", "$FFFF", {62, 62, 62}, {248, 248, 248}},
        {0, 0, 0, true, "1000000000000000", "$8000", {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Red << ", " << c.Green << ", " << c.Blue
                                        << (c.Dark ? " dark" : " light"));
        const WordForms word = AssembleWord(c.Red, c.Green, c.Blue, c.Dark);
        EXPECT_EQ(word.BitString, c.BitString);
        EXPECT_EQ(word.WordText, c.WordText);
        EXPECT_EQ(Level(c.Red, c.Dark), c.Levels[0]);
        EXPECT_EQ(Level(c.Green, c.Dark), c.Levels[1]);
        EXPECT_EQ(Level(c.Blue, c.Dark), c.Levels[2]);
        EXPECT_EQ(PreviewColour(c.Red, c.Green, c.Blue, c.Dark),
                  PackColour(c.Preview[0], c.Preview[1], c.Preview[2]));
    }
}

TEST(ColourWord, PacksRedInTheLowestByte)
{
    EXPECT_EQ(PackColour(0x12, 0x34, 0x56), 0x00563412u);
    // Levels 3, 1, 1 give 12, 4, 4, which is 0x0C in the lowest byte and 0x04 in the two above.
    EXPECT_EQ(PreviewColour(1, 0, 0, false), 0x0004040Cu);
}

// Every word, checked against the bit layout written out as integer shifts.
TEST(ColourWord, EveryChannelCombinationGivesItsOwnWord)
{
    std::set<std::string> seen;
    for (int dark = 0; dark <= 1; ++dark)
        for (int r = 0; r <= 31; ++r)
            for (int g = 0; g <= 31; ++g)
                for (int b = 0; b <= 31; ++b) {
                    // Each channel is split: its lowest bit goes to bits 14-12, its upper four to
                    // a hex digit of their own. Red 31 gives 0x4000 and 15 << 8, so $4F00.
                    const unsigned word = dark << 15 | (r & 1) << 14 | (g & 1) << 13
                                          | (b & 1) << 12 | (r >> 1) << 8 | (g >> 1) << 4
                                          | (b >> 1);
                    char expected[6];
                    std::snprintf(expected, sizeof expected, "$%04X", word);
                    const WordForms forms = AssembleWord(r, g, b, dark == 1);
                    ASSERT_EQ(forms.WordText, expected) << r << ", " << g << ", " << b;
                    ASSERT_EQ(forms.BitString.size(), 16u);
                    seen.insert(forms.WordText);
                }
    // 2 * 32 * 32 * 32 different texts, so no two combinations share a word.
    EXPECT_EQ(seen.size(), 65536u);
}

TEST(ColourWord, ChannelOf32GivesTheBitsOf31)
{
    for (bool dark : {false, true}) {
        EXPECT_EQ(BitStringOf(32, 0, 0, dark), BitStringOf(31, 0, 0, dark));
        EXPECT_EQ(BitStringOf(0, 32, 0, dark), BitStringOf(0, 31, 0, dark));
        EXPECT_EQ(BitStringOf(0, 0, 32, dark), BitStringOf(0, 0, 31, dark));
    }
    // Red 32 counts as 31 and gives $4F00; green 16 adds 8 << 4, which is $0080.
    EXPECT_EQ(AssembleWord(32, 16, 0, false).WordText, "$4F80");
}

}  // namespace
