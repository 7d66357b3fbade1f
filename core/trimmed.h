#pragma once

#include <string_view>

// The blanks that may stand around a typed word or an item of a text file.
constexpr bool IsBlankOrLineEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// text without the blanks at its start and its end.
constexpr std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlankOrLineEnd(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrLineEnd(text.back()))
        text.remove_suffix(1);
    return text;
}
