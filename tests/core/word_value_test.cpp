/*
 * Checks the conversions between a 16-bit word, its channels and dark bit, and its preview colour.
 * All 65536 words go through both round trips. The search for the nearest word is then compared
 * with fixed cases and with a slow search that states the rule plainly, so that a faster search
 * can be changed and still be held to the same ties.
 */
#include "core/word_value.h"

#include <random>

#include <gtest/gtest.h>

namespace {

int SquaredDistance(ColourValue a, ColourValue b)
{
    const int r = RedOf(a) - RedOf(b), g = GreenOf(a) - GreenOf(b), bl = BlueOf(a) - BlueOf(b);
    return r * r + g * g + bl * bl;
}

// The rule as stated: every word tried, ties to the dark bit clear, then to
// the lower red, green and blue.
std::uint16_t NearestByTryingEveryWord(ColourValue colour)
{
    std::uint16_t best = 0;
    int bestDistance = -1;
    // The order of the loops is the tie rule: dark clear comes first, then the lower red, green
    // and blue.
    for (int dark = 0; dark <= 1; ++dark)
        for (int r = 0; r <= 31; ++r)
            for (int g = 0; g <= 31; ++g)
                for (int b = 0; b <= 31; ++b) {
                    const int d = SquaredDistance(colour, PreviewColour(r, g, b, dark == 1));
                    // The strict comparison keeps the first of equal distances. With <=, the grey
                    // 2, 2, 2 would give the dark black word instead of $0000.
                    if (bestDistance < 0 || d < bestDistance) {
                        best = WordOf(r, g, b, dark == 1);
                        bestDistance = d;
                    }
                }
    return best;
}

TEST(WordValue, WordAndChannelsAreInverse)
{
    // The counter is wider than 16 bits, since a uint16_t would wrap to 0 after 0xFFFF and never
    // end the loop.
    for (unsigned word = 0; word <= 0xFFFF; ++word) {
        const WordChannels c = ChannelsOf(static_cast<std::uint16_t>(word));
        ASSERT_EQ(WordOf(c.Red, c.Green, c.Blue, c.Dark), word);
        const WordForms forms = AssembleWord(c.Red, c.Green, c.Blue, c.Dark);
        ASSERT_EQ(std::stoul(forms.WordText.substr(1), nullptr, 16), word);
    }
    // A channel past 31 is held at 31 rather than wrapped: red 32 gives the same bits as red 31.
    EXPECT_EQ(WordOf(32, 16, 0, false), 0x4F80);
}

TEST(WordValue, EveryPreviewColourIsNearestToItsOwnWord)
{
    for (unsigned word = 0; word <= 0xFFFF; ++word)
        ASSERT_EQ(NearestWord(PreviewColourOf(static_cast<std::uint16_t>(word))), word)
            << std::hex << word;
}

TEST(WordValue, NearestFollowsTheRuleAsStated)
{
    struct Case {
        int Red, Green, Blue;
        std::uint16_t Word;
    };
    const Case cases[] = {
        {0, 0, 0, 0x8000},        // only the dark bit reaches black
        {4, 4, 4, 0x0000},
        {2, 2, 2, 0x0000},        // halfway between 0 and 4: the dark bit clear
        {8, 8, 8, 0xF000},        // the dark bit reaches 8 exactly
        {255, 255, 255, 0x7FFF},
        {248, 248, 248, 0xFFFF},
        {250, 250, 250, 0x7FFF},  // 252 and 248 are both 2 away: clear wins
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestWord(PackColour(c.Red, c.Green, c.Blue)), c.Word)
            << c.Red << ", " << c.Green << ", " << c.Blue;

    // The seed is fixed so that a failure can be repeated. The sample is small because each colour
    // costs 65536 distances in the slow search.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 300; ++i) {
        const ColourValue colour = PackColour(byte(random), byte(random), byte(random));
        ASSERT_EQ(NearestWord(colour), NearestByTryingEveryWord(colour)) << std::hex << colour;
    }
    for (int v = 0; v <= 255; ++v) {
        const ColourValue grey = PackColour(v, v, v);
        ASSERT_EQ(NearestWord(grey), NearestByTryingEveryWord(grey)) << v;
    }
}

// Evaluated while compiling, so NearestWord must stay constexpr. Red channel 1 shows as 12 and
// channel 0 as 4, both with the dark bit clear.
static_assert(NearestWord(PackColour(12, 4, 4)) == 0x4000);

}  // namespace
