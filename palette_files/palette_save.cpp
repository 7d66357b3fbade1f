/*
 * Writes a bank of palettes as the bytes of one file. SaveBank looks up the format's row, refuses
 * what the row cannot hold, then derives three lists from the entries and hands them to the row's
 * Save. SavePalette takes the same path with a bank of one.
 */
#include "palette_files/palette_save.h"

#include <cassert>

#include "palette_files/colour_conversion.h"
#include "palette_files/format_table.h"
#include "palette_files/palette_names.h"

// A refusal from SaveBank would come back as an empty string, its reason dropped.
std::string SavePalette(PaletteFormat format, const Palette& pals, const SaveOptions& options)
{
    // Every format holds a palette.
    return SaveBank(format, PaletteBank{pals}, options).Bytes.value_or(std::string());
}

BankSave SaveBank(PaletteFormat format, const PaletteBank& bank, const SaveOptions& options)
{
    const FormatRow& row = RowOf(format);
    assert(row.Save && !bank.empty());
    if (!row.Save)
        return {std::nullopt, "nothing is written as " + std::string(row.Description)};
    const std::size_t colours = bank.size() * PalCount;
    if (colours > row.MostColours) {
        std::string description(row.Description);
        // The first vowel's position is 0 only when the description starts with a lower-case
        // vowel.
        const char* article = description.find_first_of("aeiou") == 0 ? "an " : "a ";
        return {std::nullopt, article + description + " holds at most " + std::to_string(row.MostColours)
                                  + " colours, not the " + std::to_string(colours) + " of "
                                  + PalettesText(bank.size())};
    }
    SaveInput input{bank, {}, {}, {}, options};
    input.Colours.reserve(colours);
    input.Words.reserve(colours);
    input.Names.reserve(colours);
    // One pass fills all three lists, so index 16p + k in each belongs to entry k of palette p.
    for (const Palette& pals : bank) {
        for (const PalEntry& entry : pals) {
            input.Colours.push_back(PreviewRgbOf(entry));
            input.Words.push_back(WordOfEntry(entry));
            input.Names.push_back(WordTextOfWord(input.Words.back()));
        }
    }
    return {row.Save(input), {}};
}
