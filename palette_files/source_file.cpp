#include "palette_files/source_file.h"

#include "core/listing.h"
#include "core/trimmed.h"
#include "palette_files/palette_names.h"
#include "palette_files/source_syntax.h"
#include "palette_files/text_lines.h"

namespace {

bool IsBlankOrComment(std::string_view line)
{
    if (!line.empty() && line[0] == '*')
        return true;
    const std::size_t at = SkipBlanks(line, 0);
    return at == line.size() || line[at] == ';';
}

// A line without the directive has no operands. A position rather than an
// optional: the optional's return went through memory, and cost most of
// the time of a file of blank lines.
constexpr std::size_t NoOperands = std::string_view::npos;

// Where the operands of a dc.w line start, or NoOperands for a line
// without the directive.
std::size_t OperandsStart(std::string_view line)
{
    if (IsBlankOrComment(line))
        return NoOperands;
    std::size_t at = 0;
    if (!IsBlank(line[0])) {
        const std::size_t end = TokenEnd(line, 0);
        if (IsWordDirective(line.substr(0, end)))
            return end;
        // A label: up to its ':', or the first blank.
        const std::size_t colon = line.substr(0, end).find(':');
        at = colon == std::string_view::npos ? end : colon + 1;
    }
    at = SkipBlanks(line, at);
    const std::size_t end = TokenEnd(line, at);
    if (at == end || !IsWordDirective(line.substr(at, end - at)))
        return NoOperands;
    return end;
}

// The words of one dc.w line's operands, from start on, each given to take;
// the problem, when one is no word.
template <typename Take>
std::string ReadOperands(const TextLines::Line& line, std::size_t start, Take& take)
{
    std::string_view operands = line.Text.substr(start);
    operands = operands.substr(0, operands.find(';'));
    if (Trimmed(operands).empty())
        return LineProblem(line.Number, "dc.w without a value");
    const std::string_view text = line.Text.substr(0, start + operands.size());
    std::size_t at = start;
    while (true) {
        // The value between blanks, up to the comma, in one pass over the
        // characters: a file of data words holds millions of values, most
        // a digit or two long, and searches and trims for each took longer.
        const std::size_t valueStart = SkipBlanks(text, at);
        std::size_t end = valueStart, valueEnd = valueStart;
        for (; end < text.size() && text[end] != ','; ++end) {
            if (!IsBlank(text[end]))
                valueEnd = end + 1;
        }
        const std::string_view value = text.substr(valueStart, valueEnd - valueStart);
        std::optional<SourceWord> word = SourceValue(value);
        if (!word)
            return LineProblem(line.Number, value.empty() ? "a value missing between commas"
                                                          : Quoted(value) + " is not a word: expected "
                                                                "$hhhh, 0xhhhh, %binary or decimal, 0-65535");
        word->Offset = line.Offset + valueStart;
        word->Line = line.Number;
        take(*word);
        if (end == text.size())
            return {};
        at = end + 1;
    }
}

// Goes through the run of dc.w lines, giving each word to take, and sets
// the run's extent in read; the problem, when a word is none. The words'
// keeper is take's: a palette read wants only their values, and a file of
// data words holds millions of them.
template <typename Take>
std::string ReadRun(std::string_view text, SourceRead& read, Take take)
{
    TextLines lines(text);
    bool inRun = false;
    while (const std::optional<TextLines::Line> line = lines.Next()) {
        const std::size_t operands = OperandsStart(line->Text);
        if (operands == NoOperands) {
            if (inRun && !IsBlankOrComment(line->Text))
                break;
            continue;
        }
        if (!inRun)
            read.RunBegin = line->Offset;
        inRun = true;
        read.RunEnd = line->Offset + line->Text.size();
        if (std::string problem = ReadOperands(*line, operands, take); !problem.empty())
            return problem;
    }
    return {};
}

}  // namespace

SourceRead LoadSourceWords(std::string_view text)
{
    SourceRead read;
    read.Problem = ReadRun(text, read, [&read](const SourceWord& word) { read.Words.push_back(word); });
    if (!read.Problem.empty())
        read.Words.clear();
    return read;
}

WordListRead LoadSourceWordList(std::string_view text)
{
    WordListRead read;
    SourceRead run;
    read.Problem = ReadRun(text, run, [&read](const SourceWord& word) { read.Words.push_back(word.Value); });
    if (!read.Problem.empty())
        read.Words.clear();
    return read;
}

std::string SaveSource(const PaletteBank& bank, bool crLf, bool indent)
{
    std::string listing;
    for (std::size_t p = 0; p < bank.size(); ++p) {
        if (bank.size() > 1)
            listing += "; " + PaletteName(p) + "\r\n";
        listing += BuildListing(bank[p]) + "\r\n";
    }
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
