/*
 * Pins the conversions from a number to binary digits of a fixed width and from binary digits to
 * hex, mostly at their edges: saturation, fractions, negatives, NaN, widths of zero or less,
 * characters that are no binary digit, and strings too long for a double.
 */
#include "core/digit_strings.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ToBinaryCase {
    double Value;
    std::int16_t Width;
    const char* Expected;
};

TEST(ToBinary, WritesEachWeightAtMostOnce)
{
    // 13 takes the weights 8, 4 and 1 and gives 01101. With width 5 the weights add up to 31, so
    // 32 can do no more than set them all.
    const ToBinaryCase cases[] = {
        {0, 5, "00000"},
        {1, 5, "00001"},
        {13, 5, "01101"},
        {31, 5, "11111"},
        {32, 5, "11111"},       // 2^width or more saturates
        {1000, 5, "11111"},
        {31.875, 5, "11111"},   // fractions are cut off
        {13.5, 5, "01101"},
        {-1, 5, "00000"},       // negatives give zeros
        {std::nan(""), 5, "00000"},
        {5, 3, "101"},
        {65535, 16, "1111111111111111"},
        {5, 0, ""},
        {5, -3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Module1::ToBinary(c.Value, c.Width), c.Expected)
            << "value " << c.Value << ", width " << c.Width;
}

struct BinaryToHexCase {
    std::string Bits;
    std::int16_t MinDigits;
    const char* Expected;
};

TEST(BinaryToHex, CountsOnlyOnesAndZeroFills)
{
    // A character that adds nothing still takes up its place: in "1x" the 1 stands in the second
    // place and counts 2.
    const BinaryToHexCase cases[] = {
        {"", 4, "0000"},
        {"1", 4, "0001"},
        {"0", 0, "0"},
        {"2x1", 1, "1"},          // anything but "1" adds nothing
        {"1x", 1, "2"},
        {"10100101", 1, "A5"},
        {"0100111100000000", 4, "4F00"},
        {"1111111111111111", 4, "FFFF"},
        {std::string(17, '1'), 4, "1FFFF"},  // longer than minDigits is kept whole
        {"1", -2, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Module1::BinaryToHex(c.Bits, c.MinDigits), c.Expected)
            << '"' << c.Bits << "\", " << c.MinDigits;
}

TEST(BinaryToHex, EndsOnDigitStringsBeyondTheRealRange)
{
    // 2000 ones exceed what a double holds, which ends just below 2^1024. The result must still
    // end, at 1024 / 4 = 256 hex digits.
    const std::string hex = Module1::BinaryToHex(std::string(2000, '1'), 4);
    EXPECT_EQ(hex.size(), 256u);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

}  // namespace
