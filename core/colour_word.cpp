/*
 * Builds a colour word in two stages, channels to bit string and bit string to hexadecimal text,
 * so the text is always derived from the bits.
 */
#include "core/colour_word.h"

#include "core/digit_strings.h"

std::string BitStringOf(int red, int green, int blue, bool dark)
{
    const std::string r = Module1::ToBinary(red, 5);
    const std::string g = Module1::ToBinary(green, 5);
    const std::string b = Module1::ToBinary(blue, 5);

    std::string bits;
    bits.reserve(16);
    // Red 5, green 0, blue 31, not dark: 0, then 1 0 1, then 0010 0000 1111, which reads $520F.
    bits += dark ? '1' : '0';
    bits += r.back();
    bits += g.back();
    bits += b.back();
    bits.append(r, 0, 4);
    bits.append(g, 0, 4);
    bits.append(b, 0, 4);
    return bits;
}

std::string WordTextOf(const std::string& bitString)
{
    std::string text = "$";
    text += Module1::BinaryToHex(bitString, 4);
    return text;
}

WordForms AssembleWord(int red, int green, int blue, bool dark)
{
    WordForms forms{BitStringOf(red, green, blue, dark), {}};
    forms.WordText = WordTextOf(forms.BitString);
    return forms;
}
