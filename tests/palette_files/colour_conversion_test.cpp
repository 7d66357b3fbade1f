/*
 * Checks how an 8-bit colour becomes a palette entry. Color keeps the bytes with their two lowest
 * bits cleared, while the word is made from channels, each byte divided by 8 and rounded.
 */
#include "palette_files/colour_conversion.h"

#include <cfenv>
#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(Pad, ClearsTheTwoLowestBits)
{
    const struct {
        unsigned char Byte;
        const char* Digits;
    } cases[] = {{0, "00"}, {3, "00"}, {4, "04"}, {10, "08"}, {128, "80"}, {0x9D, "9C"}, {255, "FC"}};
    for (const auto& c : cases)
        EXPECT_EQ(Pad(c.Byte), c.Digits) << int(c.Byte);
}

TEST(ChannelOf, RoundsHalvesToEven)
{
    // A half goes to the even neighbour: 100 / 8 = 12.5 gives 12, but 108 / 8 = 13.5 gives 14.
    // From 252 on the result is 32.
    const struct {
        std::uint8_t Byte;
        int Channel;
    } cases[] = {{3, 0},    {4, 0},    {12, 2},   {20, 2},   {28, 4},  {100, 12},
                 {108, 14}, {247, 31}, {251, 31}, {252, 32}, {255, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(ChannelOf(c.Byte), c.Channel) << int(c.Byte);

    // nearbyint follows the current rounding mode, so the comparison below means nothing in
    // another one.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    for (int byte = 0; byte <= 255; ++byte)
        EXPECT_EQ(ChannelOf(static_cast<std::uint8_t>(byte)), std::nearbyint(byte / 8.0)) << byte;
}

TEST(ConvertEntry, TakesColorFromTheBytesAndTheWordFromTheChannels)
{
    // In the last row 0x34 / 8 = 6.5 gives 6, and Color holds blue highest: 54, 34, 10. A channel
    // of 32 goes into the word as 31, hence $7FFF for white.
    const struct {
        EntryBytes Bytes;
        ColourValue Color;
        int Red, Green, Blue;
        const char* Word;
    } cases[] = {
        {{255, 128, 0, 0}, 0x000080FC, 32, 16, 0, "$4F80"},
        {{100, 100, 100, 0}, 0x00646464, 12, 12, 12, "$0666"},
        {{108, 108, 108, 0xFF}, 0x006C6C6C, 14, 14, 14, "$0777"},
        {{255, 255, 255, 0}, 0x00FCFCFC, 32, 32, 32, "$7FFF"},
        {{0x12, 0x34, 0x56, 0}, 0x00543410, 2, 6, 11, "$1135"},
    };
    for (const auto& c : cases) {
        const PalEntry entry = ConvertEntry(c.Bytes);
        EXPECT_EQ(entry.Color, c.Color) << c.Word;
        EXPECT_EQ(entry.Red, c.Red) << c.Word;
        EXPECT_EQ(entry.Green, c.Green) << c.Word;
        EXPECT_EQ(entry.Blue, c.Blue) << c.Word;
        EXPECT_EQ(entry.Dark, 0);
        EXPECT_EQ(entry.WordText, c.Word);
    }
}

}  // namespace
