#include "palette_files/source_write_back.h"

#include <algorithm>
#include <vector>

#include "palette_files/source_file.h"

namespace {

// value in base (2, 10 or 16), with at least minDigits digits.
std::string Digits(std::uint16_t value, unsigned base, std::size_t minDigits, bool lower)
{
    const char* const digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    unsigned rest = value;
    do {
        text += digits[rest % base];
        rest /= base;
    } while (rest != 0);
    if (text.size() < minDigits)
        text.append(minDigits - text.size(), '0');
    std::reverse(text.begin(), text.end());
    return text;
}

// The new value written as the old one was: old is the value's text in the
// file, prefix included.
std::string Rewritten(const SourceWord& word, std::string_view old, std::uint16_t value)
{
    switch (word.Notation) {
    case WordNotation::Dollar:
    case WordNotation::ZeroX: {
        const std::size_t prefix = word.Notation == WordNotation::Dollar ? 1 : 2;
        return std::string(old.substr(0, prefix)) + Digits(value, 16, word.DigitCount, word.Case == DigitCase::Lower);
    }
    case WordNotation::Percent:
        return "%" + Digits(value, 2, word.DigitCount, false);
    case WordNotation::Decimal:
        // Leading zeros are kept only where the value had them.
        return Digits(value, 10, old.size() > 1 && old.front() == '0' ? word.DigitCount : 1, false);
    }
    return std::string(old);
}

}  // namespace

WriteBackResult WriteBackWords(std::string_view bytes, const PaletteWords& last, const PaletteWords& words)
{
    const SourceRead run = LoadSourceWords(bytes);
    if (!run.Problem.empty())
        return {std::nullopt, "its palette can no longer be read (" + run.Problem + ")."};
    std::vector<std::uint16_t> held;
    for (const SourceWord& word : run.Words)
        held.push_back(word.Value);
    if (held.size() != PalCount || !std::equal(held.begin(), held.end(), last.begin()))
        return {std::nullopt, "its palette is no longer the 16 words last read or written there."};

    // From the end, so that the offsets before each value stay as read.
    std::string result(bytes);
    for (std::size_t i = PalCount; i-- > 0;) {
        if (words[i] == last[i])
            continue;
        const SourceWord& word = run.Words[i];
        result.replace(word.Offset, word.Length,
                       Rewritten(word, bytes.substr(word.Offset, word.Length), words[i]));
    }
    return {result, {}};
}
