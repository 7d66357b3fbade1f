#pragma once

#include <cassert>
#include <cstdint>
#include <string>

// The two digit-string conversions from which every colour word is built.
namespace Module1 {

// The uppercase hexadecimal digit of value, which must be 0-15.
constexpr char HexDigit(int value)
{
    assert(value >= 0 && value <= 15);
    return "0123456789ABCDEF"[value];
}

// The value of a hexadecimal digit of either case, or -1.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Writes value as width binary digits, most significant first. Each weight
// 2^(width-1) ... 1 is subtracted at most once, so values of 2^width or more
// give all ones, fractions are cut off and negative values give all zeros.
// A width of 0 or less gives an empty string.
std::string ToBinary(double value, std::int16_t width);

// Reads bits as a binary number, counting only the "1" characters, and
// writes it in uppercase hexadecimal, zero-filled to at least minDigits.
std::string BinaryToHex(const std::string& bits, std::int16_t minDigits);

}  // namespace Module1
