#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "palette_files/source_file.h"
#include "palette_files/text_lines.h"

// The pieces of a dc.w line that every reader of assembler source reads
// alike.

// Where the blanks from at on end.
constexpr std::size_t SkipBlanks(std::string_view line, std::size_t at)
{
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    return at;
}

// Where the word from at on ends: at the next blank.
constexpr std::size_t TokenEnd(std::string_view line, std::size_t at)
{
    while (at < line.size() && !IsBlank(line[at]))
        ++at;
    return at;
}

// dc.w in any case, or .dc.w.
bool IsWordDirective(std::string_view token);

// A value of a dc.w line ($hhhh, 0xhhhh, '%' and binary digits, or decimal,
// 0-65535) and how it is written, with Offset and Line left 0; or nothing,
// for a symbol, an expression or a number past 65535.
std::optional<SourceWord> SourceValue(std::string_view value);
