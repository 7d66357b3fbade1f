#include "palette_files/text_lines.h"

#include <algorithm>

namespace {

constexpr std::size_t QuotedLength = 40;

}  // namespace

TextLines::TextLines(std::string_view text) : Text(text)
{
    At = Text.size() - WithoutByteOrderMark(Text).size();
}

std::optional<TextLines::Line> TextLines::Next()
{
    if (At >= Text.size())
        return std::nullopt;
    const std::size_t start = At;
    std::size_t end = Text.find_first_of("\r\n", start);
    if (end == std::string_view::npos)
        end = Text.size();
    At = end + 1;
    if (end < Text.size() && Text[end] == '\r' && At < Text.size() && Text[At] == '\n')
        ++At;
    return Line{Text.substr(start, end - start), start, ++Number};
}

std::string LineProblem(int number, std::string_view problem)
{
    return "line " + std::to_string(number) + ": " + std::string(problem);
}

std::string Quoted(std::string_view text)
{
    std::size_t length = std::min(text.size(), QuotedLength);
    // Not in the middle of a UTF-8 sequence.
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::string quoted = "\"";
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        quoted += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    if (length < text.size())
        quoted += "...";
    return quoted + "\"";
}
