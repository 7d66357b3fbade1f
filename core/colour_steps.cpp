#include "core/colour_steps.h"

#include <cassert>
#include <cstdint>
#include <utility>

#include "core/art_colours.h"
#include "core/palette_edits.h"
#include "core/word_value.h"

namespace {

// A channel's nearest value within one dark bit, and its squared distance,
// both in the fraction's own units: numerator against denominator * 4 * level.
struct ChannelFit {
    int Value;
    std::int64_t Distance;
};

ChannelFit NearestChannel(std::int64_t numerator, std::int64_t denominator, bool dark)
{
    const auto distance = [&](int value) {
        const std::int64_t d = numerator - denominator * 4 * Level(value, dark);
        return d * d;
    };
    // The levels' colours are 8 apart, so the nearest is one of the two
    // values around the target; the lower keeps a tie. A target under the
    // lowest level gives 0 here, as the division rounds towards zero and
    // the target is at most 4 under it.
    const std::int64_t below = (numerator - denominator * 4 * Level(0, dark)) / (8 * denominator);
    const int low = below > MaxChannel ? MaxChannel : static_cast<int>(below);
    const int high = low < MaxChannel ? low + 1 : low;
    const int best = distance(high) < distance(low) ? high : low;
    return {best, distance(best)};
}

std::int64_t Part(int from, int to, int step, int steps)
{
    return static_cast<std::int64_t>(from) * (steps - step) + static_cast<std::int64_t>(to) * step;
}

}  // namespace

std::uint16_t NearestWordOfFraction(std::int64_t red, std::int64_t green, std::int64_t blue, std::int64_t denominator)
{
    assert(denominator >= 1);
    const auto inRange = [denominator](std::int64_t n) { return n >= 0 && n <= 255 * denominator; };
    assert(inRange(red) && inRange(green) && inRange(blue));
    (void)inRange;
    // Within one dark bit the channels' distances add up independently;
    // the two dark bits are then compared whole, the clear one keeping a tie.
    const auto fitFor = [&](bool dark) {
        const ChannelFit r = NearestChannel(red, denominator, dark);
        const ChannelFit g = NearestChannel(green, denominator, dark);
        const ChannelFit b = NearestChannel(blue, denominator, dark);
        return std::pair{WordOf(r.Value, g.Value, b.Value, dark), r.Distance + g.Distance + b.Distance};
    };
    const auto light = fitFor(false), dark = fitFor(true);
    return dark.second < light.second ? dark.first : light.first;
}

std::uint16_t WordPartWay(ColourValue from, ColourValue to, int step, int steps)
{
    assert(steps >= 1 && step >= 0 && step <= steps);
    return NearestWordOfFraction(Part(RedOf(from), RedOf(to), step, steps),
                                 Part(GreenOf(from), GreenOf(to), step, steps),
                                 Part(BlueOf(from), BlueOf(to), step, steps), steps);
}

Palette RampedPalette(const Palette& pals, int first, int last)
{
    const int low = first < last ? first : last, high = first < last ? last : first;
    assert(low >= 0 && high < PalCount && high - low >= 2);
    const ColourValue from = PreviewColourOf(EntryWordOf(pals[static_cast<std::size_t>(low)]));
    const ColourValue to = PreviewColourOf(EntryWordOf(pals[static_cast<std::size_t>(high)]));
    Palette ramped = pals;
    for (int k = 1; k < high - low; ++k)
        ramped[static_cast<std::size_t>(low + k)] = EntryOfWord(WordPartWay(from, to, k, high - low));
    return ramped;
}

EntryColours PreviewColoursOf(const Palette& pals)
{
    EntryColours colours{};
    for (std::size_t i = 0; i < PalCount; ++i)
        colours[i] = PreviewColourOf(EntryWordOf(pals[i]));
    return colours;
}

EntryColours SolidColours(ColourValue colour)
{
    EntryColours colours{};
    colours.fill(colour);
    return colours;
}

std::vector<Palette> FadedPalettes(const Palette& pals, const EntryColours& target, int steps)
{
    assert(steps >= 1);
    const EntryColours own = PreviewColoursOf(pals);
    std::vector<Palette> faded(static_cast<std::size_t>(steps), pals);
    for (int s = 1; s <= steps; ++s) {
        Palette& palette = faded[static_cast<std::size_t>(s - 1)];
        // Entry 0 stays as copied: the hardware never draws it.
        for (std::size_t i = 1; i < PalCount; ++i)
            palette[i] = EntryOfWord(WordPartWay(own[i], target[i], s, steps));
    }
    return faded;
}
