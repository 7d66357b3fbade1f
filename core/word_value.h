#pragma once

#include <cstdint>

#include "core/colour_word.h"

// The colour word as a 16-bit number, with the same bit layout as its bit
// string (colour_word.h), for the files that hold words rather than text.

// The channels and the dark bit that make up one word.
struct WordChannels {
    int Red = 0, Green = 0, Blue = 0;  // 0-31
    bool Dark = false;
    friend constexpr bool operator==(const WordChannels&, const WordChannels&) = default;
};

// Channels are 0-31; 32 gives the bits of 31, as in the bit string.
constexpr std::uint16_t WordOf(int red, int green, int blue, bool dark)
{
    const auto five = [](int channel) { return static_cast<unsigned>(channel > MaxChannel ? MaxChannel : channel); };
    const unsigned r = five(red), g = five(green), b = five(blue);
    return static_cast<std::uint16_t>((dark ? 1u : 0u) << 15 | (r & 1) << 14 | (g & 1) << 13
                                      | (b & 1) << 12 | (r >> 1) << 8 | (g >> 1) << 4 | b >> 1);
}

constexpr WordChannels ChannelsOf(std::uint16_t word)
{
    const auto channel = [word](int lowBit, int highShift) {
        return static_cast<int>((word >> highShift & 0xF) << 1 | (word >> lowBit & 1));
    };
    return {channel(14, 8), channel(13, 4), channel(12, 0), (word & 0x8000) != 0};
}

constexpr ColourValue PreviewColourOf(std::uint16_t word)
{
    const WordChannels c = ChannelsOf(word);
    return PreviewColour(c.Red, c.Green, c.Blue, c.Dark);
}

// The word that the hardware shows nearest to colour: the least squared RGB
// distance between colour and the word's preview colour, over all 65,536
// words. Ties go to the dark bit clear, then to the lower channel value.
//
// Within one dark bit the three channels' distances add up independently,
// so each channel takes its own nearest level; the two dark bits are then
// compared whole.
constexpr WordChannels NearestWordChannels(ColourValue colour)
{
    struct Fit {
        WordChannels Channels;
        int Distance;
    };
    const auto fitFor = [colour](bool dark) {
        // The levels' colours are 8 apart, so the nearest is one of the two
        // values around byte; the lower keeps a tie.
        const auto nearest = [dark](int byte, int& distance) {
            const auto squared = [&](int v) {
                const int d = byte - 4 * Level(v, dark);
                return d * d;
            };
            const int below = (byte - 4 * Level(0, dark)) / 8;  // 0 for the bytes under the lowest level too
            const int low = below > MaxChannel ? MaxChannel : below;
            const int high = low < MaxChannel ? low + 1 : low;
            const int best = squared(high) < squared(low) ? high : low;
            distance += squared(best);
            return best;
        };
        Fit fit{{0, 0, 0, dark}, 0};
        fit.Channels.Red = nearest(RedOf(colour), fit.Distance);
        fit.Channels.Green = nearest(GreenOf(colour), fit.Distance);
        fit.Channels.Blue = nearest(BlueOf(colour), fit.Distance);
        return fit;
    };
    const Fit light = fitFor(false), dark = fitFor(true);
    return dark.Distance < light.Distance ? dark.Channels : light.Channels;
}

constexpr std::uint16_t NearestWord(ColourValue colour)
{
    const WordChannels c = NearestWordChannels(colour);
    return WordOf(c.Red, c.Green, c.Blue, c.Dark);
}
