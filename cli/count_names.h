#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// A count or a number as an option gives it: decimal digits, or with
// hexadecimal, 0x and hexadecimal digits too; nothing for anything else.
std::optional<std::size_t> CountNamed(std::string_view text, bool hexadecimal = false);
