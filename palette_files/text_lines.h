#pragma once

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
        std::size_t Offset;     // of its first character in the whole text
        int Number;             // from 1
    };

    explicit TextLines(std::string_view text);

    std::optional<Line> Next();

private:
    std::string_view Text;
    std::size_t At = 0;
    int Number = 0;
};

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

// The line quoted for a message: at most 40 characters, control
// characters shown as '?', so that a binary file makes a short message.
std::string Quoted(std::string_view text);
