#include "core/art_colours.h"

#include "core/word_value.h"

std::uint16_t EntryWordOf(const PalEntry& entry)
{
    // 32, which an import of bytes 252-255 gives, is the bits of 31.
    return WordOf(entry.Red, entry.Green, entry.Blue, entry.Dark != 0);
}

ArtColourTable ArtColoursOf(const PaletteBank& bank, int currentPalette, ArtPalettes palettes, Light light)
{
    ArtColourTable table{};
    for (int index = 0; index < ArtIndexCount; ++index) {
        const int palette = palettes == ArtPalettes::PerRow ? PaletteOfPlace(index) : currentPalette;
        const int entry = EntryOfPlace(index);
        if (palette < 0 || palette >= static_cast<int>(bank.size()))
            continue;
        const PalEntry& shown = bank[static_cast<std::size_t>(palette)][static_cast<std::size_t>(entry)];
        // Entry 0 keeps its colour though it is never drawn: an exported
        // file then holds the whole palette, its backdrop colour too.
        table[static_cast<std::size_t>(index)] = {ShownColourOf(EntryWordOf(shown), light), entry == 0};
    }
    return table;
}
