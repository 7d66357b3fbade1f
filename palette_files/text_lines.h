#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The lines of a text palette: an optional UTF-8 byte order mark at the
// start, lines ended in CR LF, LF or CR, the last one perhaps not ended.
class TextLines {
public:
    struct Line {
        std::string_view Text;  // without its line end
        std::size_t Offset = 0;  // of its first character in the whole text
        int Number = 0;          // from 1
    };

    explicit TextLines(std::string_view text);

    std::optional<Line> Next();
    // The same into line, false past the last: a loop over millions of
    // lines keeps line in registers, where the optional's copy went through
    // memory and took most of the time of a file of blank lines.
    bool Next(Line& line);

private:
    std::string_view Text;
    std::size_t At = 0;
    int Number = 0;
};

inline std::optional<TextLines::Line> TextLines::Next()
{
    Line line;
    if (!Next(line))
        return std::nullopt;
    return line;
}

inline bool TextLines::Next(Line& line)
{
    if (At >= Text.size())
        return false;
    const std::size_t start = At;
    // One pass over the characters: find_first_of looks each of them up
    // in the set of two, which took most of the time of a large source.
    // Inline, as the call took a third of a file of blank lines.
    const auto lineEnd = std::find_if(Text.begin() + static_cast<std::ptrdiff_t>(start), Text.end(),
                                      [](char c) { return c == '\n' || c == '\r'; });
    const auto end = static_cast<std::size_t>(lineEnd - Text.begin());
    At = end + 1;
    if (end < Text.size() && Text[end] == '\r' && At < Text.size() && Text[At] == '\n')
        ++At;
    line = {Text.substr(start, end - start), start, ++Number};
    return true;
}

// The UTF-8 byte order mark that a text palette may start with.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

constexpr std::string_view WithoutByteOrderMark(std::string_view text)
{
    if (text.starts_with(Utf8ByteOrderMark))
        text.remove_prefix(Utf8ByteOrderMark.size());
    return text;
}

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// "line N: " and the problem.
std::string LineProblem(int number, std::string_view problem);

// The line quoted for a message: at most 40 characters, a tab shown as a
// space and other control characters as '?', so that a binary file makes a
// short message.
std::string Quoted(std::string_view text);
