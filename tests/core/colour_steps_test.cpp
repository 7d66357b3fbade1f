/*
 * Checks the search for the word nearest to a colour, and the ramps and fades made of such words.
 * The expected words come from NearestOfEveryWord, a slow exhaustive search, which
 * PartWayOfEveryWord feeds with colours part of the way between two others. The ramp and fade
 * tests compare whole palettes with those words. The editor tests then take RampedPalette and
 * FadedPalettes as the expected result and check what the editor adds: refusals, the selection,
 * the history and undo.
 */
#include "core/colour_steps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/art_colours.h"
#include "core/word_value.h"
#include "tests/core/editor_fixture.h"

namespace {

// The rule as stated: every one of the 65,536 words tried against the
// colour (red, green, blue) / denominator, in the fraction's own units; the
// first of equals kept, so ties go to the dark bit clear, then to the lower
// red, green and blue.
std::uint16_t NearestOfEveryWord(std::int64_t red, std::int64_t green, std::int64_t blue, std::int64_t denominator)
{
    std::uint16_t best = 0;
    // No squared distance is negative, so -1 means that no word has been tried yet.
    std::int64_t bestDistance = -1;
    for (int dark = 0; dark <= 1; ++dark) {
        // Each channel's distance for each of its values, which every word adds up.
        std::int64_t apart[3][MaxChannel + 1];
        const std::int64_t numerators[3] = {red, green, blue};
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v <= MaxChannel; ++v) {
                // The level is scaled up to the fraction instead of dividing the fraction, so
                // nothing is rounded: with denominator 3 and level 1 the target is 12, and a
                // numerator of 10 is 2 units off and adds 4.
                const std::int64_t d = numerators[c] - denominator * 4 * Level(v, dark == 1);
                apart[c][v] = d * d;
            }
        for (int r = 0; r <= MaxChannel; ++r)
            for (int g = 0; g <= MaxChannel; ++g) {
                const std::int64_t redGreen = apart[0][r] + apart[1][g];
                for (int b = 0; b <= MaxChannel; ++b) {
                    const std::int64_t distance = redGreen + apart[2][b];
                    // The strict comparison keeps the first of equals. For (2, 2, 2) / 1 both
                    // $0000, which shows 4 in each channel, and $8000, which shows 0, are 12 away;
                    // the dark bit clear is tried first, so $0000 stays.
                    if (bestDistance < 0 || distance < bestDistance) {
                        best = WordOf(r, g, b, dark == 1);
                        bestDistance = distance;
                    }
                }
            }
    }
    return best;
}

// The same, for the colour step / steps of the way from from to to.
std::uint16_t PartWayOfEveryWord(ColourValue from, ColourValue to, int step, int steps)
{
    // Gives one channel's numerator over steps. The weights add up to steps: from 4 to 252, step 1
    // of 3 gives 4 * 2 + 252 * 1 = 260, which stands for 260 / 3 and is left undivided.
    const auto part = [&](int (*channel)(ColourValue)) {
        return std::int64_t{channel(from)} * (steps - step) + std::int64_t{channel(to)} * step;
    };
    return NearestOfEveryWord(part(RedOf), part(GreenOf), part(BlueOf), steps);
}

ColourValue PreviewOfEntry(const PalEntry& entry)
{
    // Goes by the word, so an imported entry starts a ramp or fade from the colour its word shows
    // and not from the file's.
    return PreviewColourOf(EntryWordOf(entry));
}

// An entry as an import leaves it: its colour the file's, not its word's.
PalEntry Imported(std::uint16_t word, ColourValue fileColour)
{
    PalEntry entry = EntryOfWord(word);
    entry.Color = fileColour;
    return entry;
}

// Entries of every kind: dark and light, black, white, imported colours
// and channels of 32.
Palette MixedPalette()
{
    const std::uint16_t words[PalCount] = {0x1234, 0x8000, 0x7FFF, 0xFFFF, 0x0000, 0x4F80, 0x8A3C, 0x2468,
                                           0xF00F, 0x0FF0, 0x3333, 0xC5A1, 0x7000, 0x0007, 0xB6D9, 0x5E2B};
    Palette pals;
    for (std::size_t i = 0; i < PalCount; ++i)
        pals[i] = EntryOfWord(words[i]);
    pals[6] = Imported(0x8A3C, PackColour(1, 2, 3));
    pals[9].Red = 32;  // bytes 252-255 imported: the bits of 31
    pals[9].Color = PackColour(255, 128, 0);
    return pals;
}

testing::AssertionResult NearestAsOfEveryWord(std::int64_t red, std::int64_t green, std::int64_t blue,
                                              std::int64_t denominator)
{
    const std::uint16_t nearest = NearestWordOfFraction(red, green, blue, denominator);
    const std::uint16_t expected = NearestOfEveryWord(red, green, blue, denominator);
    if (nearest == expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << red << ", " << green << ", " << blue << " / " << denominator << " gives "
                                       << std::hex << nearest << ", not " << expected;
}

TEST(ColourSteps, NearestOfAFractionIsTheNearestOfEveryWord)
{
    // Each denominator takes every even colour value in one channel or
    // another: the levels, the halves between a level of one dark bit and
    // one of the other, and one unit of the fraction either side of them.
    for (const std::int64_t d : {1, 2, 3, 8, 15, 64}) {
        for (std::int64_t v = 0; v <= 255; v += 2) {
            const std::int64_t nextBelow = d > 1 ? 1 : 0;
            // With d = 8 and v = 4 this tries 32, 2007 and 31: on the value, one unit below an odd
            // one and one unit below the value. At v = 0 the last would be -1, so it is held at 0.
            ASSERT_TRUE(NearestAsOfEveryWord(v * d, (255 - v) * d - nextBelow, std::max<std::int64_t>(v * d - 1, 0), d));
        }
        const std::int64_t top = 255 * d;
        ASSERT_TRUE(NearestAsOfEveryWord(0, 0, 0, d));
        ASSERT_TRUE(NearestAsOfEveryWord(top, top, top, d));
        ASSERT_TRUE(NearestAsOfEveryWord(0, top, 0, d));
        ASSERT_TRUE(NearestAsOfEveryWord(top, 0, top, d));
    }
    std::mt19937 random(25);
    std::uniform_int_distribution<int> denominators(1, 64);
    for (int i = 0; i < 200; ++i) {
        const std::int64_t d = denominators(random);
        std::uniform_int_distribution<std::int64_t> numerators(0, 255 * d);
        const std::int64_t r = numerators(random), g = numerators(random), b = numerators(random);
        ASSERT_TRUE(NearestAsOfEveryWord(r, g, b, d));
    }
}

TEST(ColourSteps, AWholeColourAsAFractionHasTheWordNearestToIt)
{
    struct Case {
        int Red, Green, Blue;
        std::uint16_t Word;
    };
    const Case halves[] = {
        {2, 2, 2, 0x0000},        // halfway between black and $0000: the dark bit clear
        {250, 250, 250, 0x7FFF},  // between $FFFF and $7FFF
        {0, 0, 0, 0x8000},
    };
    // The same colour over another denominator must give the same word: 250 is 250 / 1 and also
    // 16000 / 64.
    for (const std::int64_t d : {1, 2, 5, 64})
        for (const Case& c : halves)
            EXPECT_EQ(NearestWordOfFraction(c.Red * d, c.Green * d, c.Blue * d, d), c.Word) << c.Red << " / " << d;
    std::mt19937 random(16);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 2000; ++i) {
        const int r = byte(random), g = byte(random), b = byte(random);
        // The factor 7 cancels out, which ties the fraction search to NearestWord for whole
        // colours.
        ASSERT_EQ(NearestWordOfFraction(7 * r, 7 * g, 7 * b, 7), NearestWord(PackColour(r, g, b)))
            << r << ", " << g << ", " << b;
    }
}

// One ramp to try. FirstWord goes to entry First and LastWord to entry Last, and First may be the
// higher of the two.
struct RampCase {
    const char* Name;
    std::uint16_t FirstWord, LastWord;
    int First, Last;
};

const RampCase RampCases[] = {
    {"two apart", 0x1234, 0x5E2B, 3, 5},
    {"the whole palette, black to white", 0x8000, 0x7FFF, 0, 15},
    {"the whole palette, white to black", 0x7FFF, 0x8000, 15, 0},
    {"later end first", 0x0F00, 0x00F0, 11, 4},
    {"dark to light", 0x8A3C, 0x2468, 1, 14},
    {"dark to dark", 0xF00F, 0xC5A1, 2, 9},
    {"light to light", 0x0FF0, 0x3333, 5, 12},
    {"equal ends", 0x4F80, 0x4F80, 0, 10},
    {"from an imported channel of 32", 0x0000, 0x0000, 9, 13},
};

TEST(ColourSteps, ARampGivesTheNearestWordsBetweenItsEnds)
{
    for (const RampCase& c : RampCases) {
        SCOPED_TRACE(c.Name);
        Palette pals = MixedPalette();
        // The first end gets a stored colour unlike its word's, which must not affect the entries
        // between but must itself be kept.
        pals[static_cast<std::size_t>(c.First)] = Imported(c.FirstWord, PackColour(9, 9, 9));
        pals[static_cast<std::size_t>(c.Last)] = EntryOfWord(c.LastWord);
        // Red 32 counts as 31, so this ramp runs from full red to none though both words in its
        // case are 0x0000.
        if (c.First == 9)
            pals[9].Red = 32;

        const Palette ramped = RampedPalette(pals, c.First, c.Last);

        // Steps count from the lower entry whichever end was given first: for 11 and 4, entry 6 is
        // step 2 of 7.
        const int low = std::min(c.First, c.Last), high = std::max(c.First, c.Last);
        const ColourValue from = PreviewOfEntry(pals[static_cast<std::size_t>(low)]);
        const ColourValue to = PreviewOfEntry(pals[static_cast<std::size_t>(high)]);
        for (int i = 0; i < PalCount; ++i) {
            const PalEntry& entry = ramped[static_cast<std::size_t>(i)];
            if (i <= low || i >= high)
                EXPECT_EQ(entry, pals[static_cast<std::size_t>(i)]) << "entry " << i;
            else
                EXPECT_EQ(entry, EntryOfWord(PartWayOfEveryWord(from, to, i - low, high - low))) << "entry " << i;
        }
    }
}

// Black to white over the palette takes levels of both dark bits.
TEST(ColourSteps, AGreyRampUsesBothDarkBits)
{
    Palette pals = BlackPalette();
    pals[0] = EntryOfWord(0x8000);
    pals[15] = EntryOfWord(0x7FFF);
    const Palette ramped = RampedPalette(pals, 0, 15);
    int dark = 0;
    for (const PalEntry& entry : ramped)
        dark += entry.Dark;
    // Entry 0 is dark itself, so more than one means a dark entry in between; 15 would mean that
    // none of the 14 in between is light.
    EXPECT_GT(dark, 1);
    EXPECT_LT(dark, 15);
}

TEST(ColourSteps, AFadeEndsAtItsTargetAndKeepsEntryZero)
{
    const Palette pals = MixedPalette();
    Palette other = MixedPalette();
    std::reverse(other.begin(), other.end());
    struct Case {
        const char* Name;
        EntryColours Target;
        int Steps;
    };
    const Case cases[] = {
        {"to black", SolidColours(PackColour(0, 0, 0)), 5},
        {"to white", SolidColours(PackColour(255, 255, 255)), 2},
        {"to another palette", PreviewColoursOf(other), 7},
        {"to black, the most steps", SolidColours(PackColour(0, 0, 0)), 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<Palette> faded = FadedPalettes(pals, c.Target, c.Steps);
        ASSERT_EQ(faded.size(), static_cast<std::size_t>(c.Steps));
        for (int s = 1; s <= c.Steps; ++s) {
            // The list starts at step 1, not at the unchanged palette, so step s is at s - 1 and
            // the last one has reached the target.
            const Palette& step = faded[static_cast<std::size_t>(s - 1)];
            EXPECT_EQ(step[0], pals[0]) << "step " << s;
            // Each step is expected to come from the starting palette, not from the step before,
            // so rounding does not add up. Step 2 of 5 is 3 parts start and 2 parts target.
            for (std::size_t i = 1; i < PalCount; ++i)
                ASSERT_EQ(step[i], EntryOfWord(PartWayOfEveryWord(PreviewOfEntry(pals[i]), c.Target[i], s, c.Steps)))
                    << "step " << s << ", entry " << i;
        }
    }
    const std::vector<Palette> black = FadedPalettes(pals, SolidColours(0), 3);
    const std::vector<Palette> white = FadedPalettes(pals, SolidColours(PackColour(255, 255, 255)), 3);
    const std::vector<Palette> toOther = FadedPalettes(pals, PreviewColoursOf(other), 3);
    for (std::size_t i = 1; i < PalCount; ++i) {
        EXPECT_EQ(black.back()[i].WordText, "$8000");
        EXPECT_EQ(white.back()[i].WordText, "$7FFF");
        // Only words are compared, because an entry of the target may hold an imported colour,
        // which a faded entry does not take over.
        EXPECT_EQ(EntryWordOf(toOther.back()[i]), EntryWordOf(other[i])) << "entry " << i;
    }
}

using ColourStepEditsTest = EditorFixture;

TEST_F(ColourStepEditsTest, ARampIsOneStepOfTheCurrentPalette)
{
    PaletteBank bank = DistinctBank(3);
    bank[1] = MixedPalette();
    ASSERT_TRUE(Editor.LoadBank(bank, 1, 7));
    Editor.StartHistory();

    ASSERT_TRUE(RampEntries(Editor, 12, 2));

    PaletteBank ramped = bank;
    ramped[1] = RampedPalette(bank[1], 2, 12);
    EXPECT_EQ(Editor.GetBank(), ramped);
    EXPECT_EQ(Editor.GetCurrentPalette(), 1);
    EXPECT_EQ(Editor.GetCurPal(), 7);
    // Entry 7 lies inside the ramp, so the word on show must follow its change.
    EXPECT_EQ(Controls.Word, Entry(7).WordText);
    EXPECT_EQ(Editor.GetHistory().StepCount(), 1u);
    ExpectBankShown();
    ASSERT_TRUE(Editor.Undo());
    EXPECT_EQ(Editor.GetBank(), bank);

    struct Refused {
        int First, Last;
    };
    // A ramp needs at least one entry between its ends and both ends within 0 to 15, so
    // neighbours, equal ends and an end of -1 or 16 are refused.
    for (const Refused r : {Refused{3, 4}, {4, 3}, {6, 6}, {-1, 5}, {0, 16}, {14, 16}}) {
        EXPECT_FALSE(RampEntries(Editor, r.First, r.Last)) << r.First << "-" << r.Last;
        EXPECT_EQ(Editor.GetBank(), bank);
    }
    // The undone ramp is still counted, so the count alone could miss a new step; CanUndo would
    // reveal one.
    EXPECT_EQ(Editor.GetHistory().StepCount(), 1u);
    EXPECT_FALSE(Editor.GetHistory().CanUndo());
}

TEST_F(ColourStepEditsTest, AFadeIsOneStepAfterTheCurrentPalette)
{
    const PaletteBank bank = DistinctBank(4);
    ASSERT_TRUE(Editor.LoadBank(bank, 1, 3));
    Editor.StartHistory();
    const EntryColours toLast = PreviewColoursOf(bank[3]);

    ASSERT_TRUE(AddFade(Editor, toLast, 5));

    PaletteBank faded = bank;
    const std::vector<Palette> steps = FadedPalettes(bank[1], toLast, 5);
    // The five new palettes go in as numbers 2 to 6, and the old palettes 2 and 3 become 7 and 8.
    faded.insert(faded.begin() + 2, steps.begin(), steps.end());
    EXPECT_EQ(Editor.GetBank(), faded);
    EXPECT_EQ(Editor.GetCurrentPalette(), 1);
    EXPECT_EQ(Editor.GetCurPal(), 3);
    EXPECT_EQ(Controls.Word, Entry(3).WordText);
    EXPECT_EQ(Editor.GetHistory().StepCount(), 1u);
    ExpectBankShown();
    ASSERT_TRUE(Editor.Undo());
    EXPECT_EQ(Editor.GetBank(), bank);
}

TEST_F(ColourStepEditsTest, AFadeThatWouldPass256PalettesChangesNothing)
{
    const PaletteBank bank = DistinctBank(250);
    ASSERT_TRUE(Editor.LoadBank(bank, 249, 0));
    Editor.StartHistory();
    // 250 + 7 would be 257 palettes. The fade is refused whole, not cut to fit.
    EXPECT_FALSE(AddFade(Editor, SolidColours(0), 7));
    EXPECT_FALSE(AddFade(Editor, SolidColours(0), 0));
    EXPECT_EQ(Editor.GetBank(), bank);
    EXPECT_EQ(Editor.GetHistory().StepCount(), 0u);

    // 250 + 6 fills the bank to exactly 256, after which even one step is refused.
    ASSERT_TRUE(AddFade(Editor, SolidColours(0), 6));
    EXPECT_EQ(Editor.GetBank().size(), 256u);
    EXPECT_EQ(Editor.GetCurrentPalette(), 249);
    EXPECT_FALSE(AddFade(Editor, SolidColours(0), 1));
}

}  // namespace
