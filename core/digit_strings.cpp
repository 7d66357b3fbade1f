#include "core/digit_strings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Module1 {

std::string ToBinary(double value, std::int16_t width)
{
    std::string result;
    if (width <= 0)
        return result;
    result.reserve(static_cast<std::size_t>(width));
    double weight = std::ldexp(1.0, width - 1);
    for (int i = 0; i < width; ++i) {
        if (value >= weight) {
            result += '1';
            value -= weight;
        } else {
            result += '0';
        }
        weight /= 2;
    }
    return result;
}

std::string BinaryToHex(const std::string& bits, std::int16_t minDigits)
{
    const auto length = static_cast<int>(bits.size());
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        if (bits[static_cast<std::size_t>(i)] == '1')
            sum += std::ldexp(1.0, length - 1 - i);
    }
    // Only a string of more than 1024 digits can overflow; it saturates
    // instead of running the digit loop forever.
    if (std::isinf(sum))
        sum = std::numeric_limits<double>::max();

    // A whole double is written exactly: fmod and division by 16 lose nothing.
    std::string digits;
    do {
        const auto digit = static_cast<int>(std::fmod(sum, 16.0));
        digits += HexDigit(digit);
        sum = std::floor(sum / 16.0);
    } while (sum >= 1);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace Module1
