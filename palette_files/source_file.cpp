#include "palette_files/source_file.h"

#include "core/listing.h"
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

// Where the operands of a dc.w line start, or nothing for a line without
// the directive.
std::optional<std::size_t> OperandsStart(std::string_view line)
{
    if (IsBlankOrComment(line))
        return std::nullopt;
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
        return std::nullopt;
    return end;
}

// The words of one dc.w line's operands, from start on; false, with the
// problem, when one is no word.
bool ReadOperands(const TextLines::Line& line, std::size_t start, SourceRead& read)
{
    std::string_view operands = line.Text.substr(start);
    operands = operands.substr(0, operands.find(';'));
    if (TrimBlanks(operands).empty()) {
        read.Problem = LineProblem(line.Number, "dc.w without a value");
        return false;
    }
    std::size_t at = start;
    while (true) {
        const std::size_t comma = operands.find(',', at - start);
        const std::size_t end = comma == std::string_view::npos ? start + operands.size() : start + comma;
        const std::size_t valueStart = SkipBlanks(line.Text.substr(0, end), at);
        const std::string_view value = TrimBlanks(line.Text.substr(valueStart, end - valueStart));
        std::optional<SourceWord> word = SourceValue(value);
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
