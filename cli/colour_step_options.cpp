/*
 * Turns the texts of --ramp, --fade and --steps into checked values, an empty optional standing
 * for a text that is refused, and builds the bank that a fade writes. The text readers see no
 * palettes, so a palette number from FadeTargetNamed stays unchecked until FadeBankOf holds it
 * against the bank.
 */
#include "cli/colour_step_options.h"

#include <charconv>

#include "cli/count_names.h"
#include "palette_files/palette_names.h"

namespace {

// Decimal digits alone, no sign or space, within least and most.
std::optional<int> NumberNamed(std::string_view text, int least, int most)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a minus sign for an int, so without the test for '-' the text "-0" would
    // pass as 0.
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size()
        || value < least || value > most)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<RampEnds> RampEndsNamed(std::string_view text)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> first = NumberNamed(text.substr(0, dash), 0, PalCount - 1);
    const std::optional<int> last = NumberNamed(text.substr(dash + 1), 0, PalCount - 1);
    // "4-5" is 1 apart and leaves no entry between to fill; "3-5" leaves entry 4.
    if (!first || !last || (*first > *last ? *first - *last : *last - *first) < 2)
        return std::nullopt;
    return RampEnds{*first, *last};
}

std::optional<FadeTarget> FadeTargetNamed(std::string_view text)
{
    if (text == "black")
        return FadeTarget{FadeTo::Black};
    if (text == "white")
        return FadeTarget{FadeTo::White};
    if (const std::optional<std::size_t> palette = CountNamed(text, true))
        return FadeTarget{FadeTo::Palette, *palette};
    return std::nullopt;
}

std::optional<int> FadeStepsNamed(std::string_view text)
{
    return NumberNamed(text, FewestFadeSteps, MostFadeSteps);
}

std::variant<PaletteBank, std::string> FadeBankOf(const Palette& pals, const FadeTarget& target, int steps,
                                                  const PaletteBank& bank)
{
    EntryColours colours{};
    switch (target.To) {
    case FadeTo::Black:
        colours = SolidColours(PackColour(0, 0, 0));
        break;
    case FadeTo::White:
        colours = SolidColours(PackColour(255, 255, 255));
        break;
    case FadeTo::Palette:
        // A bank of 3 palettes has numbers 0 to 2, so target 3 is refused here, before it indexes
        // the bank.
        if (target.Palette >= bank.size())
            return "--fade " + std::to_string(target.Palette) + " is past its last palette: it holds "
                   + PalettesText(bank.size());
        colours = PreviewColoursOf(bank[target.Palette]);
        break;
    }
    // pals comes first, as it was given, ahead of the fade's palettes.
    PaletteBank faded{pals};
    const std::vector<Palette> fade = FadedPalettes(pals, colours, steps);
    faded.insert(faded.end(), fade.begin(), fade.end());
    return faded;
}
