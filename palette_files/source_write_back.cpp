/*
 * Puts changed palette words back into a source text and leaves its other characters as they are.
 * The text is read afresh and must still hold exactly the palettes in last; if not, the result
 * carries a reason in place of a text. Only then are the values that differ between last and words
 * replaced where they stand, each in the notation it had.
 */
#include "palette_files/source_write_back.h"

#include <algorithm>
#include <vector>

#include "palette_files/palette_names.h"
#include "palette_files/source_bank.h"

namespace {

// value in base (2, 10 or 16), with at least minDigits digits.
std::string Digits(std::uint16_t value, unsigned base, std::size_t minDigits, bool lower)
{
    const char* const digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    unsigned rest = value;
    // The digits come lowest first, and the loop runs at least once so that 0 gives "0". For
    // 0x0AAA with four digits, "AAA" is padded to "AAA0" and then reversed to "0AAA".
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

WriteBackResult WriteBackWords(std::string_view bytes, const std::vector<PaletteWords>& last,
                               const std::vector<PaletteWords>& words)
{
    // Palettes past those in last are counted but not kept, so a text that has gained some still
    // fails the count below.
    const SourceBank bank = ReadSourceBank(bytes, last.size());
    const bool one = last.size() == 1;
    if (!bank.Problem.empty())
        return {std::nullopt, std::string(one ? "its palette" : "its palettes") + " can no longer be read ("
                                  + bank.Problem + ")."};
    if (bank.PaletteCount() != last.size()) {
        if (one)
            return {std::nullopt, "its palette is no longer the 16 words last read or written there."};
        return {std::nullopt, "it now holds " + std::to_string(bank.PaletteCount()) + " palettes, not the "
                                  + std::to_string(last.size()) + " last read or written there."};
    }
    const std::vector<PaletteWords> held = BankPalettes(bank);
    for (std::size_t p = 0; p < held.size(); ++p) {
        if (held[p] != last[p])
            return {std::nullopt, one ? "its palette is no longer the 16 words last read or written there."
                                      : PaletteName(p) + " is no longer the 16 words last read or written there."};
    }

    // Each palette's words stand later in the text than the one's before:
    // from the end, the offsets before each value stay as read.
    std::vector<const SourceWord*> places;
    for (const SourceRun& run : bank.Runs)
        if (run.Palettes != 0)
            for (const SourceWord& word : run.Words)
                places.push_back(&word);
    std::string result(bytes);
    for (std::size_t i = places.size(); i-- > 0;) {
        // The checks above make place i word i % 16 of palette i / 16 in last. The same index is
        // used on words, which must therefore hold at least as many palettes.
        const std::uint16_t was = last[i / PalCount][i % PalCount];
        const std::uint16_t now = words[i / PalCount][i % PalCount];
        if (now == was)
            continue;
        const SourceWord& word = *places[i];
        // The old text is taken from bytes, which does not change, while result may already have
        // grown or shrunk after this offset.
        result.replace(word.Offset, word.Length, Rewritten(word, bytes.substr(word.Offset, word.Length), now));
    }
    return {result, {}};
}
