/*
 * Makes palette entries by two routes. Colours of a palette file go through ConvertEntry, which
 * rounds each channel by itself and keeps nearly the file's own colour in Color; a word goes
 * through WordEntry, whose Color is that word's preview. NearestEntry picks a word first, then
 * takes the second route. WordOfEntry and PreviewRgbOf go back from an entry's channels and dark
 * bit, not from its WordText or Color.
 */
#include "palette_files/colour_conversion.h"

#include <charconv>

#include "core/digit_strings.h"
#include "core/word_value.h"

std::string Pad(unsigned char c)
{
    const int cleared = c & 0xFC;
    return {Module1::HexDigit(cleared >> 4), Module1::HexDigit(cleared & 0xF)};
}

int ChannelOf(std::uint8_t byte)
{
    const int whole = byte / 8;
    const int eighths = byte % 8;
    // A tie goes to the even neighbour: 12 gives 2, and 20 gives 2 as well. From 252 up the result
    // is 32.
    if (eighths > 4 || (eighths == 4 && whole % 2 == 1))
        return whole + 1;
    return whole;
}

PalEntry ConvertEntry(const EntryBytes& bytes)
{
    PalEntry entry;
    // Blue, green, red digits read as one number: 0x00BBGGRR.
    const std::string digits = Pad(bytes.Blue) + Pad(bytes.Green) + Pad(bytes.Red);
    // Red 255, green 128 and blue 7 give "0480FC", so Color is 0x0480FC.
    std::from_chars(digits.data(), digits.data() + digits.size(), entry.Color, 16);

    const int red = ChannelOf(bytes.Red);
    const int green = ChannelOf(bytes.Green);
    const int blue = ChannelOf(bytes.Blue);
    entry.WordText = AssembleWord(red, green, blue, false).WordText;
    entry.Red = static_cast<std::int16_t>(red);
    entry.Green = static_cast<std::int16_t>(green);
    entry.Blue = static_cast<std::int16_t>(blue);
    entry.Dark = 0;
    return entry;
}

Palette ConvertPalette(const FileColours& colours)
{
    Palette pals;
    for (std::size_t k = 0; k < pals.size(); ++k)
        pals[k] = ConvertEntry(colours[k]);
    return pals;
}

// The top digit needs no mask: 16 bits shifted down by 12 leave at most 15.
std::string WordTextOfWord(std::uint16_t word)
{
    // The word text of the word's channels, written straight from its number.
    return {'$', Module1::HexDigit(word >> 12), Module1::HexDigit(word >> 8 & 0xF), Module1::HexDigit(word >> 4 & 0xF),
            Module1::HexDigit(word & 0xF)};
}

PalEntry WordEntry(std::uint16_t word)
{
    const WordChannels c = ChannelsOf(word);
    PalEntry entry;
    entry.Color = PreviewColourOf(word);
    entry.WordText = WordTextOfWord(word);
    entry.Red = static_cast<std::int16_t>(c.Red);
    entry.Green = static_cast<std::int16_t>(c.Green);
    entry.Blue = static_cast<std::int16_t>(c.Blue);
    entry.Dark = c.Dark ? 1 : 0;
    return entry;
}

PalEntry NearestEntry(const Rgb& colour)
{
    return WordEntry(NearestWord(PackColour(colour.Red, colour.Green, colour.Blue)));
}

std::uint16_t WordOfEntry(const PalEntry& entry)
{
    return WordOf(entry.Red, entry.Green, entry.Blue, entry.Dark != 0);
}

Rgb PreviewRgbOf(const PalEntry& entry)
{
    const ColourValue colour = PreviewColourOf(WordOfEntry(entry));
    return {static_cast<std::uint8_t>(RedOf(colour)), static_cast<std::uint8_t>(GreenOf(colour)),
            static_cast<std::uint8_t>(BlueOf(colour))};
}
