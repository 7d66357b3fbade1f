#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/digit_strings.h"

// The bytes written as pairs of hexadecimal digits in text, any case, when
// text is exactly that many digits.
template <std::size_t Count>
std::optional<std::array<std::uint8_t, Count>> HexBytes(std::string_view text)
{
    if (text.size() != 2 * Count)
        return std::nullopt;
    std::array<std::uint8_t, Count> bytes{};
    for (std::size_t i = 0; i < Count; ++i) {
        const int high = Module1::HexDigitValue(text[2 * i]), low = Module1::HexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return bytes;
}
