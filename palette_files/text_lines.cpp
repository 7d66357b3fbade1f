#include "palette_files/text_lines.h"

#include <algorithm>

namespace {

constexpr std::size_t QuotedLength = 40;

}  // namespace

TextLines::TextLines(std::string_view text) : Text(text)
{
    At = Text.size() - WithoutByteOrderMark(Text).size();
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
        // A tab is a blank that the user typed; other controls show as '?'.
        quoted += c == '\t' ? ' ' : c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    if (length < text.size())
        quoted += "...";
    return quoted + "\"";
}
