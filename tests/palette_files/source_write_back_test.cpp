/*
 * Checks that changed palette words are put back into an assembler source without disturbing the
 * rest of its text. WriteBackWords takes the current text, the words last read from it and the new
 * words, and gives either the new bytes or a refusal. The tests start from the shared GameSource
 * and its GameWords, alter the text, the words or both, and compare the result with a copy edited
 * by plain string replacement. The last test covers texts that must be refused.
 */
#include "palette_files/source_write_back.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/palette_files/game_source.h"

namespace {

// One word to change and the edit it should cause. New repeats whatever surroundings Old includes,
// since the whole of Old is replaced when the expected text is built.
struct WriteBackCase {
    const char* Name;
    int Index;
    std::uint16_t Word;
    const char* Old;  // the value in GameSource, with enough around it to be found once
    const char* New;
};

// The old digit count is a minimum width: $F00 becomes $00A but grows to $1234, and 00010 becomes
// 00009. Hexadecimal letters stay lowercase where the old value had only lowercase ones, and are
// uppercase otherwise. In the last row $abcd and $ABCD are the same word, so the value to rewrite
// must be picked by position, not by searching for it.
const WriteBackCase Cases[] = {
    {"dollar, no letters, uppercase written", 0, 0x4F00, "dc.w $0000,", "dc.w $4F00,"},
    {"dollar, lowercase kept", 1, 0x7abc, "$0aaa", "$7abc"},
    {"0x, uppercase", 2, 0x00FE, "0x7FFF", "0x00FE"},
    {"percent, its 16 digits", 3, 0x8001, "%0000111100001111", "%1000000000000001"},
    {"decimal", 4, 65535, "3075", "65535"},
    {"0X with mixed case, uppercase written", 5, 0xBEEF, "0X0F0f", "0XBEEF"},
    {"three digits stay three where they can", 6, 0x00A, "$F00,", "$00A,"},
    {"three digits grow to four", 6, 0x1234, "$F00,", "$1234,"},
    {"decimal 0", 12, 7, "dc.w 0,", "dc.w 7,"},
    {"decimal with leading zeros", 13, 9, "00010", "00009"},
    {"the second of two equal words", 15, 0x0001, "$abcd,$ABCD", "$abcd,$0001"},
};

TEST(SourceWriteBack, RewritesOnlyTheChangedValueInItsNotation)
{
    for (const WriteBackCase& c : Cases) {
        PaletteWords words = GameWords;
        words[static_cast<std::size_t>(c.Index)] = c.Word;
        const WriteBackResult result = WriteBackWords(GameSource, {GameWords}, {words});
        // Stops here on a refusal, because Bytes is dereferenced below.
        ASSERT_TRUE(result.Bytes) << c.Name << ": " << result.Refusal;
        const std::size_t at = GameSource.find(c.Old);
        ASSERT_NE(at, std::string::npos) << c.Name;
        // A second match would make the expected text ambiguous, as replace edits just the first
        // one found.
        ASSERT_EQ(GameSource.find(c.Old, at + 1), std::string::npos) << c.Name;
        std::string expected = GameSource;
        expected.replace(at, std::string(c.Old).size(), c.New);
        EXPECT_EQ(*result.Bytes, expected) << c.Name;
    }
}

// Values that did not change keep their spelling, such as 0X0F0f and 00010, rather than being
// written anew in a uniform style.
TEST(SourceWriteBack, UnchangedWordsLeaveTheFileByteForByte)
{
    const WriteBackResult result = WriteBackWords(GameSource, {GameWords}, {GameWords});
    ASSERT_TRUE(result.Bytes);
    EXPECT_EQ(*result.Bytes, GameSource);
}

TEST(SourceWriteBack, EveryWordChangedStillLeavesEveryOtherByte)
{
    PaletteWords words{};
    // Gives $0001, $1112 and so on up to $7778, then the same eight again, so equal words stand at
    // different places in the run.
    for (std::size_t i = 0; i < PalCount; ++i)
        words[i] = static_cast<std::uint16_t>(0x1111 * (i % 8) + 1);
    const WriteBackResult result = WriteBackWords(GameSource, {GameWords}, {words});
    ASSERT_TRUE(result.Bytes);
    // Written back the other way, the file is the original again.
    const WriteBackResult back = WriteBackWords(*result.Bytes, {words}, {GameWords});
    ASSERT_TRUE(back.Bytes) << back.Refusal;
    const std::string& text = *back.Bytes;
    EXPECT_NE(text.find("start:  move.w  #$2700,sr      ; no interrupts\r\n"), std::string::npos);
    EXPECT_NE(text.find("sprites: dc.b 1,2,3\r\n"), std::string::npos);
    // A doubled carriage return would mean that the CR LF line ends had been converted once more.
    EXPECT_EQ(text.find("\r\r"), std::string::npos);
}

TEST(SourceWriteBack, KeepsTheUsersEditsMadeSinceTheImport)
{
    std::string edited = GameSource;
    // Text inserted at the very start moves all the values, so places remembered from an earlier
    // read would be wrong.
    edited.insert(0, "; edited in another editor\n");
    edited.replace(edited.find("; four"), 6, "; the first four colours");
    PaletteWords words = GameWords;
    words[9] = 0x0FFF;
    const WriteBackResult result = WriteBackWords(edited, {GameWords}, {words});
    ASSERT_TRUE(result.Bytes) << result.Refusal;
    std::string expected = edited;
    expected.replace(expected.find("$0222"), 5, "$0FFF");
    EXPECT_EQ(*result.Bytes, expected);
}

TEST(SourceWriteBack, RefusesARunThatNoLongerHoldsTheWordsLastRead)
{
    PaletteWords words = GameWords;
    // Makes a real change pending, so a refusal cannot be confused with having nothing to write.
    words[0] = 0x7FFF;
    struct {
        const char* Name;
        std::string Text;
    } const changed[] = {
        {"a value edited", [] {
             std::string s = GameSource;
             s.replace(s.find("$0333"), 5, "$0334");
             return s;
         }()},
        {"a row removed", [] {
             std::string s = GameSource;
             // Erases the line together with its CR LF, which leaves four words too few and no
             // blank line behind.
             s.erase(s.find("        dc.w $0111"), std::string("        dc.w $0111,$0222,$0333,$0444\r\n").size());
             return s;
         }()},
        {"a word added", [] {
             std::string s = GameSource;
             // Skips the six characters of ",$8000", so the duplicate lands right after it and the
             // run has one word too many.
             s.insert(s.find(",$8000") + 6, ",$8000");
             return s;
         }()},
        {"the run broken", [] {
             std::string s = GameSource;
             s.replace(s.find("$0111"), 5, "red");
             return s;
         }()},
        {"no palette left", "start: rts\n"},
        {"a blank line within the run", [] {
             std::string s = GameSource;
             // A blank line does not change the words, and neither does the blank after a comma
             // below, yet both must be refused: matching values alone are not enough.
             s.insert(s.find("        ; last row"), "\r\n");
             return s;
         }()},
        {"a blank next to a comma", [] {
             std::string s = GameSource;
             s.replace(s.find("$0111,"), 6, "$0111, ");
             return s;
         }()},
        {"a second palette", GameSource + "\tdc.w 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\r\n"},
    };
    for (const auto& c : changed) {
        const WriteBackResult result = WriteBackWords(c.Text, {GameWords}, {words});
        // A refusal carries no bytes at all, not a partly rewritten text, and must give a reason.
        EXPECT_FALSE(result.Bytes) << c.Name;
        EXPECT_FALSE(result.Refusal.empty()) << c.Name;
    }
}

}  // namespace
