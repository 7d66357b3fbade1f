/*
 * Runs tables of typed text through the readers of a word field, a bit field and a list, and
 * compares each result with the one expected. The two field readers give one word, or nullopt for
 * text they refuse. The list reader gives either its words or the item that it could not read. A
 * new case is one more row, and a failing row prints its text without stopping the rows after it.
 */
#include "core/word_entry.h"

#include <gtest/gtest.h>

#include "core/word_value.h"

namespace {

struct TypedCase {
    const char* Text;
    // nullopt expects a refusal, which differs from the valid word 0: "%0000000000000000" gives
    // 0x0000, "%" gives nothing.
    std::optional<std::uint16_t> Word;
};

const TypedCase TypedWords[] = {
    {"$7FFF", 0x7FFF},
    {"$7fff", 0x7FFF},
    {"7FFF", 0x7FFF},
    {"0x8667", 0x8667},
    {"0X8667", 0x8667},
    {"  $0666\t", 0x0666},
    {"$F", 0x000F},
    {"#000000", 0x8000},                  // black is the dark word with every channel 0
    {"#FCFCFC", NearestWord(0xFCFCFC)},
    {"#0c0404", 0x4000},                  // the preview colour of $4000
    {"%0111101111011110", 0x7BDE},
    {"%1", 0x0001},
    {" %1111111111111111\n", 0xFFFF},
    {"%0000000000000000", 0x0000},
    {"", std::nullopt},
    {"$", std::nullopt},
    {"$12345", std::nullopt},
    {"$12G4", std::nullopt},
    {"0x", std::nullopt},
    {"#fff", std::nullopt},
    {"#12345g", std::nullopt},
    {"$7F FF", std::nullopt},
    {"dc.w $0000", std::nullopt},
    {"-1", std::nullopt},
    {"%", std::nullopt},
    {"%01111011110111101", std::nullopt},  // 17 digits
    {"%00000000000000001", std::nullopt},  // 17, though the value fits
    {"%2", std::nullopt},
    {"%01 1", std::nullopt},
    {"0b101", std::nullopt},
    {"1234", 0x1234},                      // bare digits are hexadecimal, never decimal
};

TEST(WordEntry, ReadsTheWordField)
{
    for (const TypedCase& c : TypedWords)
        EXPECT_EQ(ReadTypedWord(c.Text), c.Word) << '"' << c.Text << '"';
}

// The bit field takes exactly 16 digits without a prefix. Blanks around them are dropped, but one
// among them is refused.
const TypedCase TypedBits[] = {
    {"0111111111111111", 0x7FFF},
    {"1000011001100111", 0x8667},
    {" 0000000000000000 ", 0x0000},
    {"011111111111111", std::nullopt},     // 15 digits
    {"01111111111111110", std::nullopt},   // 17
    {"0111111121111111", std::nullopt},
    {"0111 111111111111", std::nullopt},
    {"$7FFF", std::nullopt},
};

TEST(WordEntry, ReadsTheBitField)
{
    for (const TypedCase& c : TypedBits)
        EXPECT_EQ(ReadTypedBits(c.Text), c.Word) << '"' << c.Text << '"';
}

struct ListCase {
    const char* Text;
    std::vector<std::uint16_t> Words;
    // Empty when the whole text was read. Otherwise it holds the item as typed and Words is empty,
    // even if good words stood before it: "$0666 %" does not keep $0666.
    const char* Unreadable;
};

// Commas, blanks and line ends separate items, several in a row counting as one. A semicolon does
// not, so "$0666;$0777" is a single unreadable item.
const ListCase Lists[] = {
    {"$0666", {0x0666}, ""},
    {"$0666,$4F00", {0x0666, 0x4F00}, ""},
    {"$0666, 0x4f00\r\n#0c0404\n\n", {0x0666, 0x4F00, 0x4000}, ""},
    {" \t,,", {}, ""},
    {"$0666 7FFF", {}, "7FFF"},  // a bare number could be any base
    {"%1,$0666 %0111101111011110", {0x0001, 0x0666, 0x7BDE}, ""},
    {"$0666 %", {}, "%"},
    {"%11111111111111111", {}, "%11111111111111111"},
    {"$0666,%2", {}, "%2"},
    {"$0666,red", {}, "red"},
    {"$0666;$0777", {}, "$0666;$0777"},
};

TEST(WordEntry, ReadsAListOfWordsAndColours)
{
    for (const ListCase& c : Lists) {
        const TypedWordList read = ReadWordList(c.Text);
        EXPECT_EQ(read.Words, c.Words) << '"' << c.Text << '"';
        EXPECT_EQ(read.Unreadable, c.Unreadable) << '"' << c.Text << '"';
    }
}

}  // namespace
