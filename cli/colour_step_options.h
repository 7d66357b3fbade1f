#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/colour_steps.h"
#include "core/palette_bank.h"

// --ramp FIRST-LAST and --fade TARGET --steps S: the colour steps that
// varnel-pal computes in a palette before writing it.

// Two entries of a palette, in the order given.
struct RampEnds {
    int First = 0, Last = 0;
};

// "3-12" or "12-3": entries 0 to 15 in decimal digits alone, at least two
// apart; nothing for anything else.
std::optional<RampEnds> RampEndsNamed(std::string_view text);

enum class FadeTo { Black, White, Palette };

struct FadeTarget {
    FadeTo To = FadeTo::Black;
    std::size_t Palette = 0;  // the bank's palette, for FadeTo::Palette
};

// "black", "white", or a palette number as --palette takes it: decimal, or
// 0x and hexadecimal.
std::optional<FadeTarget> FadeTargetNamed(std::string_view text);

constexpr int FewestFadeSteps = 2, MostFadeSteps = 64;

// 2 to 64 in decimal digits alone.
std::optional<int> FadeStepsNamed(std::string_view text);

// The palette and the steps of its fade to target after it, as a bank; or
// why not, when the target is a palette that bank lacks.
std::variant<PaletteBank, std::string> FadeBankOf(const Palette& pals, const FadeTarget& target, int steps,
                                                  const PaletteBank& bank);
