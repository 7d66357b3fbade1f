#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/colour_word.h"
#include "core/pal_entry.h"
#include "core/palette_bank.h"

// Colours part of the way between two others, as the nearest words: the
// ramps between two entries and the fades between palettes, in exact
// integers.

// The word nearest to the colour (red, green, blue) / denominator, each
// channel a numerator of 0 to 255 * denominator; ties as NearestWord breaks
// them: the dark bit clear first, then the lower channel value.
// Precondition: denominator >= 1.
std::uint16_t NearestWordOfFraction(std::int64_t red, std::int64_t green, std::int64_t blue, std::int64_t denominator);

// The word nearest to the colour exactly step / steps of the way from from to to.
std::uint16_t WordPartWay(ColourValue from, ColourValue to, int step, int steps);

// The entries strictly between first and last (either order, at least two
// apart) of pals, each the word part way between the ends' preview colours;
// the ends and every other entry stay.
Palette RampedPalette(const Palette& pals, int first, int last);

// A colour for each entry of a palette.
using EntryColours = std::array<ColourValue, PalCount>;

// The preview colour of each entry's word (art_colours.h's EntryWordOf),
// not the colour an import kept.
EntryColours PreviewColoursOf(const Palette& pals);
// Every entry colour: (0, 0, 0) for a fade to black, (255, 255, 255) for one
// to white.
EntryColours SolidColours(ColourValue colour);

// The steps palettes of a fade of pals to target, step 1 first and the last
// at the target: entry by entry, step s is the word s / steps of the way
// from the entry's preview colour to the target's. Entry 0, which the
// hardware never draws, keeps its word. Precondition: steps >= 1.
std::vector<Palette> FadedPalettes(const Palette& pals, const EntryColours& target, int steps);
