/*
 * Checks the reading and saving of colour tables of 768 bytes, or of 772 with a count and a
 * transparent index at the end. Tables built in memory go to the reader, which must give either
 * the counted colours or a problem and no colours. Saving is checked byte by byte at fixed
 * offsets.
 */
#include "palette_files/act_file.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "tests/palette_files/pal_files.h"

namespace {

// Byte i of the table holds i modulo 256, so colour k starts at 3k and a colour read from a wrong
// offset shows: colour 1 is 3, 4, 5.
std::vector<std::uint8_t> Table(std::size_t size, std::uint16_t count = 0, std::uint16_t transparent = 0xFFFF)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size && i < ActTableSize; ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    // Both trailing numbers are stored high byte first. A table too short for them, such as one of
    // 770 bytes, leaves its extra bytes 0.
    if (size >= ActCountedSize) {
        bytes[768] = static_cast<std::uint8_t>(count >> 8);
        bytes[769] = static_cast<std::uint8_t>(count);
        bytes[770] = static_cast<std::uint8_t>(transparent >> 8);
        bytes[771] = static_cast<std::uint8_t>(transparent);
    }
    return bytes;
}

TEST(ActFile, ReadsTheTableAndItsCount)
{
    const struct {
        const char* What;
        std::vector<std::uint8_t> Bytes;
        std::size_t Count;
    } cases[] = {
        {"768 bytes: 256 colours", Table(768), 256},
        {"count 16", Table(772, 16), 16},
        {"count 16, transparent index 0", Table(772, 16, 0), 16},
        {"count 17", Table(772, 17), 17},
        {"count 256", Table(772, 256), 256},
        {"count 0", Table(772, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ColourListRead read = LoadActColours(c.Bytes);
        EXPECT_EQ(read.Problem, "");
        ASSERT_EQ(read.Colours.size(), c.Count);
        // A count of 0 is a valid table without colours, so there is no colour 1 to look at.
        if (c.Count > 1) {
            EXPECT_EQ(read.Colours[1], (Rgb{3, 4, 5}));
        }
    }
}

TEST(ActFile, RefusesOtherSizesAndCounts)
{
    const struct {
        const char* What;
        std::vector<std::uint8_t> Bytes;
        const char* Problem;
    } cases[] = {
        {"empty", {}, "0 bytes: a colour table has 768 or 772"},
        {"767 bytes", Table(767), "767 bytes: a colour table has 768 or 772"},
        {"770 bytes", Table(770), "770 bytes: a colour table has 768 or 772"},
        {"773 bytes", Table(773), "773 bytes: a colour table has 768 or 772"},
        {"count 257", Table(772, 257), "byte 768: a count of 257, more than the 256 colours of the table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ColourListRead read = LoadActColours(c.Bytes);
        EXPECT_EQ(read.Problem, c.Problem);
        EXPECT_TRUE(read.Colours.empty());
    }
}

TEST(ActFile, SavesTheSixteenColoursFirstAndNoTransparentColour)
{
    std::array<Rgb, 16> colours{};
    colours[0] = {1, 2, 3};
    colours[15] = {250, 251, 252};
    const std::string bytes = SaveAct(colours);
    ASSERT_EQ(bytes.size(), 772u);
    EXPECT_EQ(bytes.substr(0, 3), "\x01\x02\x03");
    // Colour 15 starts at byte 15 * 3 = 45; the 240 unused colours follow from byte 48 as zeros.
    EXPECT_EQ(bytes.substr(45, 3), "\xFA\xFB\xFC");
    EXPECT_EQ(bytes.substr(48, 720), std::string(720, '\0'));
    // The length 4 is needed because the literal starts with a 0 byte, which would otherwise end
    // the string at once. The count is 0x0010, 16.
    EXPECT_EQ(bytes.substr(768), std::string("\x00\x10\xFF\xFF", 4));
}

}  // namespace
