/*
 * Checks that 16-bit words are read from bytes and written to them high byte first. A refused read
 * says why in Problem and gives no words, not even the whole ones before the odd byte.
 */
#include "palette_files/bin_file.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(BinFile, ReadsBigEndianWords)
{
    const std::vector<std::uint8_t> bytes = {0x80, 0x00, 0x7F, 0xFF, 0x00, 0x01};
    const WordListRead read = LoadBinWords(bytes);
    EXPECT_EQ(read.Problem, "");
    EXPECT_EQ(read.Words, (std::vector<std::uint16_t>{0x8000, 0x7FFF, 0x0001}));
    EXPECT_TRUE(LoadBinWords({}).Words.empty());
}

TEST(BinFile, RefusesAnOddSize)
{
    const std::vector<std::uint8_t> bytes = {0x80, 0x00, 0x7F};
    const WordListRead read = LoadBinWords(bytes);
    EXPECT_EQ(read.Problem, "an odd number of bytes (3), where each word takes two");
    EXPECT_TRUE(read.Words.empty());
}

TEST(BinFile, SavesHighByteFirst)
{
    const std::vector<std::uint16_t> words = {0x8000, 0x1234};
    // The length of 4 is needed because the second byte is zero.
    EXPECT_EQ(SaveBin(words), std::string("\x80\x00\x12\x34", 4));
}

}  // namespace
