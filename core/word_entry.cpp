/*
 * Reads typed or pasted text into 16-bit colour words, giving no word when an item does not fit
 * its form. ReadTypedWord and ReadWordList share ReadItem, which picks the form by its prefix and
 * leaves the digits to HexNumber or BinaryNumber; of the two, only ReadTypedWord lets bare digits
 * through. ReadTypedBits stands apart and takes binary digits without a prefix.
 */
#include "core/word_entry.h"

#include "core/digit_strings.h"
#include "core/trimmed.h"
#include "core/word_value.h"

namespace {

// digits, all hexadecimal, as a number; nothing for none or too many.
std::optional<std::uint32_t> HexNumber(std::string_view digits, std::size_t most)
{
    // The limit also keeps the shifts in range: the callers allow at most six digits, 24 of the 32
    // bits.
    if (digits.empty() || digits.size() > most)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const int digit = Module1::HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// digits, all binary, as a word; nothing for none or more than 16.
std::optional<std::uint32_t> BinaryNumber(std::string_view digits)
{
    if (digits.empty() || digits.size() > 16)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        if (c != '0' && c != '1')
            return std::nullopt;
        value = value << 1 | (c == '1' ? 1u : 0u);
    }
    return value;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if ((text[i] | 0x20) != prefix[i])  // the prefixes are lowercase
            return false;
    return true;
}

// "$hhhh", "0xhhhh", "%bbbb" or "#rrggbb", and "hhhh" when bare is allowed.
std::optional<std::uint16_t> ReadItem(std::string_view item, bool bare)
{
    std::optional<std::uint32_t> word;
    if (StartsWith(item, "#")) {
        // "#" and two digits for each of the three channels; a three-digit colour is refused.
        if (item.size() != 7)
            return std::nullopt;
        const std::optional<std::uint32_t> rgb = HexNumber(item.substr(1), 6);
        if (!rgb)
            return std::nullopt;
        // "#FF8000" is split into 255, 128 and 0.
        return NearestWord(PackColour(static_cast<int>(*rgb >> 16), static_cast<int>(*rgb >> 8 & 0xFF),
                                      static_cast<int>(*rgb & 0xFF)));
    }
    if (StartsWith(item, "$"))
        word = HexNumber(item.substr(1), 4);
    else if (StartsWith(item, "0x"))
        word = HexNumber(item.substr(2), 4);
    else if (StartsWith(item, "%"))
        word = BinaryNumber(item.substr(1));
    else if (bare)
        word = HexNumber(item, 4);
    // Empty when the digits were refused, and also when no prefix matched and bare is false.
    if (!word)
        return std::nullopt;
    return static_cast<std::uint16_t>(*word);
}

}  // namespace

std::optional<std::uint16_t> ReadTypedWord(std::string_view text)
{
    return ReadItem(Trimmed(text), true);
}

std::optional<std::uint16_t> ReadTypedBits(std::string_view text)
{
    text = Trimmed(text);
    if (text.size() != 16)
        return std::nullopt;
    // The first digit is shifted 15 more times after it is read, so it ends in bit 15.
    std::uint16_t word = 0;
    for (char c : text) {
        if (c != '0' && c != '1')
            return std::nullopt;
        word = static_cast<std::uint16_t>(word << 1 | (c == '1' ? 1 : 0));
    }
    return word;
}

TypedWordList ReadWordList(std::string_view text)
{
    TypedWordList read;
    std::size_t at = 0;
    while (at < text.size()) {
        // Separators in a row count as one, so "$0E00,, $000E" gives two words, and blanks alone
        // give none.
        if (IsBlankOrLineEnd(text[at]) || text[at] == ',') {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !IsBlankOrLineEnd(text[end]) && text[end] != ',')
            ++end;
        const std::string_view item = text.substr(at, end - at);
        const std::optional<std::uint16_t> word = ReadItem(item, false);
        if (!word) {
            // One unreadable item refuses the whole list: the words read before it go too, so the
            // caller does not get a part of it.
            read.Words.clear();
            read.Unreadable = std::string(item);
            return read;
        }
        read.Words.push_back(*word);
        at = end;
    }
    return read;
}
