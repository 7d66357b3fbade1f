#pragma once

#include <cassert>
#include <cstdint>
#include <string>

// A colour word is 16 bits, most significant first:
//   15     dark bit
//   14     red bit 0      13  green bit 0      12  blue bit 0
//   11-8   red bits 4-1   7-4 green bits 4-1   3-0 blue bits 4-1

// A colour value packs three bytes as 0x00BBGGRR, red in the lowest byte.
using ColourValue = std::uint32_t;

constexpr int MaxChannel = 31;

// The two text forms of one colour word.
struct WordForms {
    std::string BitString;  // 16 characters "0" or "1", bit 15 first
    std::string WordText;   // "$" and four uppercase hexadecimal digits
};

// Channels are 0-31; 32, which an import can produce, gives the bits of 31.
std::string BitStringOf(int red, int green, int blue, bool dark);

// "$" and the bit string in four or more hexadecimal digits.
std::string WordTextOf(const std::string& bitString);

// Both forms at once.
WordForms AssembleWord(int red, int green, int blue, bool dark);

constexpr ColourValue PackColour(int red, int green, int blue)
{
    assert(red >= 0 && red <= 255 && green >= 0 && green <= 255 && blue >= 0 && blue <= 255);
    return static_cast<ColourValue>(red) | static_cast<ColourValue>(green) << 8
           | static_cast<ColourValue>(blue) << 16;
}

constexpr int RedOf(ColourValue colour) { return static_cast<int>(colour & 0xFF); }
constexpr int GreenOf(ColourValue colour) { return static_cast<int>(colour >> 8 & 0xFF); }
constexpr int BlueOf(ColourValue colour) { return static_cast<int>(colour >> 16 & 0xFF); }

// The six-bit intensity of a channel, 0-63 for a channel of 0-31.
constexpr int Level(int channel, bool dark)
{
    assert(channel >= 0 && channel <= MaxChannel);
    return 2 * channel + (dark ? 0 : 1);
}

// The colour that stands for a word on screen: four times each level.
constexpr ColourValue PreviewColour(int red, int green, int blue, bool dark)
{
    return PackColour(4 * Level(red, dark), 4 * Level(green, dark), 4 * Level(blue, dark));
}
