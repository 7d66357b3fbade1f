#pragma once

#include <array>
#include <cstdint>

#include "core/colour_word.h"
#include "core/word_value.h"

// How the window draws the colour of a word: as its preview colour, four
// times each level, which every conversion and file uses; or as the
// machine's video DAC puts it out, in normal or in shadow mode. Only what
// the screen shows changes with it.
enum class Light { Preview, Hardware, Shadow };

namespace hardware_light_detail {

// Each of a channel's five bits drives the output through its own resistor,
// bit 0 first; the dark bit and shadow mode each pull the output down.
constexpr std::array<double, 5> BitOhms{3900, 2200, 1000, 470, 220};
constexpr double DarkPullDownOhms = 8200;
constexpr double ShadowPullDownOhms = 150;

constexpr double BitConductance(int bit)
{
    return 1.0 / BitOhms[static_cast<std::size_t>(bit)];
}

// A set bit's share of the output is that of a divider: its resistor
// against every other resistor and the pull-downs in force, in parallel.
// As conductances that is its own over the sum of all of them. The shares
// are scaled so that 31 with no pull-down gives 255, the same scale for
// the pulled-down cases, and the sum is rounded once.
constexpr int Output(int channel, bool dark, bool shadow)
{
    double all = 0, set = 0;
    for (int bit = 0; bit < 5; ++bit) {
        all += BitConductance(bit);
        if (channel >> bit & 1)
            set += BitConductance(bit);
    }
    if (dark)
        all += 1.0 / DarkPullDownOhms;
    if (shadow)
        all += 1.0 / ShadowPullDownOhms;
    return static_cast<int>(255.0 * set / all + 0.5);
}

// Indexed by dark + 2 * shadow, then by the channel value.
using DacTable = std::array<std::array<std::uint8_t, MaxChannel + 1>, 4>;

constexpr DacTable MakeDacTable()
{
    DacTable table{};
    for (int mode = 0; mode < 4; ++mode)
        for (int channel = 0; channel <= MaxChannel; ++channel)
            table[static_cast<std::size_t>(mode)][static_cast<std::size_t>(channel)] =
                static_cast<std::uint8_t>(Output(channel, (mode & 1) != 0, (mode & 2) != 0));
    return table;
}

}  // namespace hardware_light_detail

inline constexpr hardware_light_detail::DacTable DacOutputs = hardware_light_detail::MakeDacTable();

// The DAC's output, 0-255, for a channel value of 0-31.
constexpr int DacOutput(int channel, bool dark, bool shadow)
{
    return DacOutputs[static_cast<std::size_t>((dark ? 1 : 0) + (shadow ? 2 : 0))]
                     [static_cast<std::size_t>(channel)];
}

// The colour that the screen shows for word in light.
constexpr ColourValue ShownColourOf(std::uint16_t word, Light light)
{
    if (light == Light::Preview)
        return PreviewColourOf(word);
    const WordChannels c = ChannelsOf(word);
    const bool shadow = light == Light::Shadow;
    return PackColour(DacOutput(c.Red, c.Dark, shadow), DacOutput(c.Green, c.Dark, shadow),
                      DacOutput(c.Blue, c.Dark, shadow));
}
