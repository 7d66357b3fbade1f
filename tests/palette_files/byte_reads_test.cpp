/*
 * Checks the reads of 16-bit and 32-bit numbers at an offset, in either byte order, and the test
 * for a tag at an offset, which must answer false rather than read past the end.
 */
#include "palette_files/byte_reads.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

namespace {

constexpr std::array<std::uint8_t, 6> SomeBytes = {0x00, 0x89, 'P', 'N', 'G', 0xFF};

TEST(ByteReads, NumbersInEachByteOrderAtAnOffset)
{
    EXPECT_EQ(ReadU16LE(SomeBytes, 0), 0x8900);
    EXPECT_EQ(ReadU16BE(SomeBytes, 0), 0x0089);
    EXPECT_EQ(ReadU16LE(SomeBytes, 4), 0xFF47);
    EXPECT_EQ(ReadU16BE(SomeBytes, 4), 0x47FF);
    EXPECT_EQ(ReadU32BE(SomeBytes, 1), 0x89504E47u);
    EXPECT_EQ(ReadU32BE(SomeBytes, 2), 0x504E47FFu);  // no sign taken from the high byte
    // Compiles only while ReadU16LE can run in a constant expression.
    static_assert(ReadU16LE(SomeBytes, 1) == 0x5089);
}

TEST(ByteReads, ATagHeldOnlyWhereTheBytesHoldAllOfIt)
{
    // An empty tag is held at offset 6, the end, but not at 7. With the largest offset, offset
    // plus tag length wraps round to 0, so a plain sum would seem to fit.
    const struct {
        const char* What;
        std::size_t Offset;
        std::string_view Tag;
        bool Held;
    } cases[] = {
        {"at the start", 0, std::string_view("\0\x89P", 3), true},
        {"at an offset", 2, "PNG", true},
        {"one byte differs", 2, "PNh", false},
        {"ending with the bytes", 4, "G\xFF", true},
        {"running past their end", 4, std::string_view("G\xFF\0", 3), false},
        {"empty, at their end", 6, "", true},
        {"past their end", 7, "", false},
        {"far past their end", std::size_t(-1), "P", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoldsAt(SomeBytes, c.Offset, c.Tag), c.Held) << c.What;
}

}  // namespace
