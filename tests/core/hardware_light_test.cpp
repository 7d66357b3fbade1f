/*
 * Checks DacOutput for each pairing of dark bit and shadow, first against a table of expected
 * outputs and then for its rise over the whole channel range. ShownColourOf is checked last, with
 * expected values that come from the same table.
 */
#include "core/hardware_light.h"

#include <gtest/gtest.h>

namespace {

// The DAC's outputs as measured on the resistor network's values.
struct DacCheck {
    int Channel;
    int Normal, Dark, Shadow, DarkShadow;
};

constexpr DacCheck Checks[] = {
    {1, 8, 8, 4, 4},         {7, 52, 51, 29, 29},     {8, 65, 64, 36, 36},     {15, 117, 115, 65, 65},
    {16, 138, 136, 77, 76},  {24, 203, 200, 113, 112}, {31, 255, 251, 142, 141},
};

// Compiles only while DacOutput can be evaluated at compile time.
static_assert(DacOutput(16, false, false) == 138, "the table is made at compile time");

TEST(HardwareLight, DacMatchesTheCheckValues)
{
    for (const DacCheck& check : Checks) {
        SCOPED_TRACE(check.Channel);
        EXPECT_EQ(DacOutput(check.Channel, false, false), check.Normal);
        EXPECT_EQ(DacOutput(check.Channel, true, false), check.Dark);
        EXPECT_EQ(DacOutput(check.Channel, false, true), check.Shadow);
        EXPECT_EQ(DacOutput(check.Channel, true, true), check.DarkShadow);
    }
}

TEST(HardwareLight, EveryModeRisesFromBlackWithTheChannel)
{
    for (const bool dark : {false, true})
        for (const bool shadow : {false, true}) {
            EXPECT_EQ(DacOutput(0, dark, shadow), 0);
            // Strictly greater: no two channel values may share an output, even in shadow, where
            // 31 reaches only 142.
            for (int channel = 1; channel <= MaxChannel; ++channel)
                EXPECT_GT(DacOutput(channel, dark, shadow), DacOutput(channel - 1, dark, shadow))
                    << channel << " dark " << dark << " shadow " << shadow;
        }
}

TEST(HardwareLight, ShownColourTakesEachChannelThroughTheDac)
{
    // Three different channel values, so swapped channels would show; the dark columns above give
    // 136, 51 and 251, and in shadow 76, 29 and 141.
    const std::uint16_t word = WordOf(16, 7, 31, true);
    EXPECT_EQ(ShownColourOf(word, Light::Preview), PreviewColourOf(word));
    EXPECT_EQ(ShownColourOf(word, Light::Hardware), PackColour(136, 51, 251));
    EXPECT_EQ(ShownColourOf(word, Light::Shadow), PackColour(76, 29, 141));
}

}  // namespace
