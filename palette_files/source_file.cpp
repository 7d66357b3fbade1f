#include "palette_files/source_file.h"

#include "core/digit_strings.h"
#include "core/listing.h"
#include "core/trimmed.h"
#include "palette_files/text_lines.h"

namespace {

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDirective(std::string_view token)
{
    if (token.starts_with('.'))
        token.remove_prefix(1);
    return token.size() == 4 && Lower(token[0]) == 'd' && Lower(token[1]) == 'c' && token[2] == '.'
           && Lower(token[3]) == 'w';
}

std::size_t SkipBlanks(std::string_view line, std::size_t at)
{
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    return at;
}

std::size_t TokenEnd(std::string_view line, std::size_t at)
{
    while (at < line.size() && !IsBlank(line[at]))
        ++at;
    return at;
}

bool IsBlankOrComment(std::string_view line)
{
    if (!line.empty() && line[0] == '*')
        return true;
    const std::size_t at = SkipBlanks(line, 0);
    return at == line.size() || line[at] == ';';
}

// Where the operands of a dc.w line start, or nothing for a line without
// the directive.
std::optional<std::size_t> OperandsStart(std::string_view line)
{
    if (IsBlankOrComment(line))
        return std::nullopt;
    std::size_t at = 0;
    if (!IsBlank(line[0])) {
        const std::size_t end = TokenEnd(line, 0);
        if (IsDirective(line.substr(0, end)))
            return end;
        // A label: up to its ':', or the first blank.
        const std::size_t colon = line.substr(0, end).find(':');
        at = colon == std::string_view::npos ? end : colon + 1;
    }
    at = SkipBlanks(line, at);
    const std::size_t end = TokenEnd(line, at);
    if (at == end || !IsDirective(line.substr(at, end - at)))
        return std::nullopt;
    return end;
}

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
    return value < base ? value : -1;
}

// The value's word and how it is written, or nothing when it is no word.
std::optional<SourceWord> WordOf(std::string_view value)
{
    const Digits digits = DigitsOf(value);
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

// The words of one dc.w line's operands, from start on; false, with the
// problem, when one is no word.
bool ReadOperands(const TextLines::Line& line, std::size_t start, SourceRead& read)
{
    std::string_view operands = line.Text.substr(start);
    operands = operands.substr(0, operands.find(';'));
    if (Trimmed(operands).empty()) {
        read.Problem = LineProblem(line.Number, "dc.w without a value");
        return false;
    }
    std::size_t at = start;
    while (true) {
        const std::size_t comma = operands.find(',', at - start);
        const std::size_t end = comma == std::string_view::npos ? start + operands.size() : start + comma;
        const std::size_t valueStart = SkipBlanks(line.Text.substr(0, end), at);
        const std::string_view value = Trimmed(line.Text.substr(valueStart, end - valueStart));
        std::optional<SourceWord> word = WordOf(value);
        if (!word) {
            read.Problem = LineProblem(line.Number, value.empty() ? "a value missing between commas"
                                                                  : Quoted(value) + " is not a word: expected "
                                                                        "$hhhh, 0xhhhh, %binary or decimal, 0-65535");
            return false;
        }
        word->Offset = line.Offset + valueStart;
        word->Line = line.Number;
        read.Words.push_back(*word);
        if (comma == std::string_view::npos)
            return true;
        at = end + 1;
    }
}

}  // namespace

SourceRead LoadSourceWords(std::string_view text)
{
    SourceRead read;
    TextLines lines(text);
    bool inRun = false;
    while (const std::optional<TextLines::Line> line = lines.Next()) {
        const std::optional<std::size_t> operands = OperandsStart(line->Text);
        if (!operands) {
            if (inRun && !IsBlankOrComment(line->Text))
                break;
            continue;
        }
        if (!inRun)
            read.RunBegin = line->Offset;
        inRun = true;
        read.RunEnd = line->Offset + line->Text.size();
        if (!ReadOperands(*line, *operands, read)) {
            read.Words.clear();
            return read;
        }
    }
    return read;
}

WordListRead LoadSourceWordList(std::string_view text)
{
    SourceRead source = LoadSourceWords(text);
    WordListRead read;
    read.Problem = std::move(source.Problem);
    for (const SourceWord& word : source.Words)
        read.Words.push_back(word.Value);
    return read;
}

std::string SaveSource(const Palette& pals, bool crLf, bool indent)
{
    const std::string listing = BuildListing(pals) + "\r\n";
    std::string output;
    bool lineStart = true;
    for (const char c : listing) {
        if (lineStart && indent)
            output += '\t';
        lineStart = c == '\n';
        if (c != '\r' || crLf)
            output += c;
    }
    return output;
}
