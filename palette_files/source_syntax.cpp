/*
 * Recognises the dc.w directive and parses one value at a time. The prefix picks the base, each
 * digit is checked against it and added, and the notation, digit count and letter case are
 * recorded beside the number, so that a changed value can be written in the same style.
 */
#include "palette_files/source_syntax.h"

#include "core/digit_strings.h"

namespace {

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

struct Digits {
    int Base;
    std::size_t PrefixLength;
    WordNotation Notation;
};

Digits DigitsOf(std::string_view value)
{
    if (value.starts_with('$'))
        return {16, 1, WordNotation::Dollar};
    if (value.starts_with("0x") || value.starts_with("0X"))
        return {16, 2, WordNotation::ZeroX};
    if (value.starts_with('%'))
        return {2, 1, WordNotation::Percent};
    return {10, 0, WordNotation::Decimal};
}

int DigitValue(char c, int base)
{
    const int value = base == 16 ? Module1::HexDigitValue(c) : IsDecimalDigit(c) ? c - '0' : -1;
    // This comparison is what refuses '2' to '9' after '%'.
    return value < base ? value : -1;
}

}  // namespace

bool IsWordDirective(std::string_view token)
{
    if (token.starts_with('.'))
        token.remove_prefix(1);
    return token.size() == 4 && Lower(token[0]) == 'd' && Lower(token[1]) == 'c' && token[2] == '.'
           && Lower(token[3]) == 'w';
}

std::optional<SourceWord> SourceValue(std::string_view value)
{
    const Digits digits = DigitsOf(value);
    // An empty value, or a prefix alone such as "$" or "0x", has no digits.
    if (value.size() == digits.PrefixLength)
        return std::nullopt;
    SourceWord word;
    word.Notation = digits.Notation;
    word.Length = value.size();
    word.DigitCount = value.size() - digits.PrefixLength;
    unsigned number = 0;
    bool upper = false, lower = false;
    for (const char c : value.substr(digits.PrefixLength)) {
        const int digit = DigitValue(c, digits.Base);
        if (digit < 0)
            return std::nullopt;
        number = number * static_cast<unsigned>(digits.Base) + static_cast<unsigned>(digit);
        // Checked after each digit, so number stays far below overflow however long the value is.
        // Leading zeros do no harm: "$00000FFF" is 4095, while "65536" fails at its last digit.
        if (number > 0xFFFF)
            return std::nullopt;
        upper |= c >= 'A' && c <= 'F';
        lower |= c >= 'a' && c <= 'f';
    }
    word.Value = static_cast<std::uint16_t>(number);
    word.Case = upper && lower ? DigitCase::Mixed : upper ? DigitCase::Upper : lower ? DigitCase::Lower
                                                                                    : DigitCase::NoLetters;
    return word;
}
