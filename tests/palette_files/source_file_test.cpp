/*
 * Checks both directions between assembler text and palette words: reading a run of dc.w lines,
 * and writing palettes out as such a listing. LoadSourceWords is fed literal strings, and its
 * result is compared at two depths, first the bare values or the problem text, then the offset,
 * length, notation and line of the words. LoadSourceWordList is run on fixture files and must give
 * the same word list for both. SaveSource is compared with text built in the test, for one palette
 * and for a bank. The tests share no state, so they can run in any order.
 */
#include "palette_files/source_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "palette_files/colour_conversion.h"
#include "tests/palette_files/pal_files.h"

namespace {

// Drops the position and spelling kept with the words, so that the table test below can compare
// plain numbers. Order and duplicates are kept.
std::vector<std::uint16_t> ValuesOf(const SourceRead& read)
{
    std::vector<std::uint16_t> values;
    for (const SourceWord& word : read.Words)
        values.push_back(word.Value);
    return values;
}

// A text without dc.w is no error: it gives an empty Problem and no words. Reading stops at the
// first line that is neither dc.w, blank nor comment, which is why "-1,label" after rts raises no
// problem although neither is a valid word. A label may share a line with dc.w at the start of the
// run, but a label on a line of its own ends it.
TEST(SourceFile, ReadsTheFirstRunOfDcwLines)
{
    using W = std::vector<std::uint16_t>;
    // The notation row fixes the number rules: 0X11 is 17, %101 is 5, and 007 is decimal 7, as a
    // leading zero has no meaning of its own. The "CR alone" row also leaves its last line without
    // a line end.
    const struct {
        const char* What;
        std::string Text;
        W Words;
    } cases[] = {
        {"column 1", "dc.w $0001,$0002\n", W{1, 2}},
        {"after blanks", "\t  dc.w $0001\n", W{1}},
        {"after a label and its colon", "palette: dc.w $0001\n", W{1}},
        {"after a label without blanks", "palette:dc.w $0001\n", W{1}},
        {"after a label without its colon", "palette\tdc.w $0001\n", W{1}},
        {"any case, .dc.w", " DC.W $1\n Dc.W $2\n .dc.w $3\n .DC.w $4\n", W{1, 2, 3, 4}},
        {"every notation", " dc.w $fFfF,0x0010,0X11,%101,65535,0,007\n", W{0xFFFF, 0x10, 0x11, 5, 65535, 0, 7}},
        {"blanks around the commas", " dc.w $1 , $2\t,$3\n", W{1, 2, 3}},
        {"a comment after the values", " dc.w $1,$2 ; two, of them\n dc.w $3;three\n", W{1, 2, 3}},
        {"comments and blank lines within the run", " dc.w $1\n\n* star\n  ; semicolon\n dc.w $2\n", W{1, 2}},
        {"lines before the run", "; palette\n move.w #1,d0\npalette:\n dc.w $1\n", W{1}},
        {"any other line ends the run", " dc.w $1\n even\n dc.w $2\n", W{1}},
        {"a label line ends the run", " dc.w $1\nnext:\n dc.w $2\n", W{1}},
        {"what follows the run is not read", " dc.w $1\n rts\n dc.w -1,label\n", W{1}},
        {"dc.l is not dc.w", " dc.l $1\n dc.w $2\n", W{2}},
        {"a dc.w in a comment", "; dc.w $1\n* dc.w $2\n dc.w $3\n", W{3}},
        {"BOM, CR LF", "\xEF\xBB\xBF dc.w $1\r\n dc.w $2\r\n", W{1, 2}},
        {"CR alone", " dc.w $1\r dc.w $2", W{1, 2}},
        {"no dc.w at all", " move.w d0,d1\n", W{}},
        {"nothing", "", W{}},
    };
    for (const auto& c : cases) {
        // Adds the row's description to a failure message, since the rows share the same
        // expectations.
        SCOPED_TRACE(c.What);
        const SourceRead read = LoadSourceWords(c.Text);
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(ValuesOf(read), c.Words);
    }
}

TEST(SourceFile, NamesTheLineOfAValueThatIsNoWord)
{
    const struct {
        const char* What;
        std::string Text;
        const char* Problem;
    } cases[] = {
        {"a label", " dc.w $1\n dc.w palette\n",
         "line 2: \"palette\" is not a word: expected $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"negative", " dc.w -1\n", "line 1: \"-1\" is not a word: expected $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"over 65535", " dc.w 65536\n",
         "line 1: \"65536\" is not a word: expected $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"five hexadecimal digits over", " dc.w $10000\n",
         "line 1: \"$10000\" is not a word: expected $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"a prefix alone", " dc.w $\n", "line 1: \"$\" is not a word: expected $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"a binary digit 2", " dc.w %102\n",
         "line 1: \"%102\" is not a word: expected $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"an expression", " dc.w $1+1\n",
         "line 1: \"$1+1\" is not a word: expected $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"two values without a comma", " dc.w $1 $2\n",
         "line 1: \"$1 $2\" is not a word: expected $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"a value missing", " dc.w $1,,$2\n", "line 1: a value missing between commas"},
        {"a comma at the end", " dc.w $1,\n", "line 1: a value missing between commas"},
        {"no value", "\n\n dc.w\n", "line 3: dc.w without a value"},
        {"only a comment", " dc.w ; none\n", "line 1: dc.w without a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const SourceRead read = LoadSourceWords(c.Text);
        EXPECT_EQ(read.Problem, c.Problem);
        EXPECT_TRUE(read.Words.empty());
    }
}

// What a rewrite in place needs: where each value stands and how it is written.
TEST(SourceFile, TellsWhereAndHowEachValueIsWritten)
{
    // Mixes a BOM, a label, a comment, an empty line and CR LF, so that a slip in counting any of
    // them shifts the offsets expected below.
    const std::string text = "\xEF\xBB\xBFpal: dc.w $0aBc, 0XFF0 ;x\r\n\r\n\t.DC.W %0101,12,$0A0A\r\n rts\r\n";
    const SourceRead read = LoadSourceWords(text);
    ASSERT_EQ(read.Problem, "");
    // Offsets are in bytes from the start of the text, BOM included: 3 for the BOM and 10 for
    // "pal: dc.w " put $0aBc at 13. The length covers the prefix but the digit count does not, so
    // 0XFF0 has length 5 and 3 digits. The last number is the line, 3 for the second dc.w because
    // the empty line counts.
    const SourceWord expected[] = {
        {13, 5, 0x0ABC, WordNotation::Dollar, DigitCase::Mixed, 4, 1},
        {20, 5, 0x0FF0, WordNotation::ZeroX, DigitCase::Upper, 3, 1},
        {39, 5, 5, WordNotation::Percent, DigitCase::NoLetters, 4, 3},
        {45, 2, 12, WordNotation::Decimal, DigitCase::NoLetters, 2, 3},
        {48, 5, 0x0A0A, WordNotation::Dollar, DigitCase::Upper, 4, 3},
    };
    // Has to stop the test on a mismatch, as the loop indexes expected by the size of Words.
    ASSERT_EQ(read.Words.size(), std::size(expected));
    for (std::size_t i = 0; i < read.Words.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.Words[i], expected[i]);
    }
    // Cutting the text at the reported place must give back the exact spelling, which ties the
    // numbers above to the string itself.
    EXPECT_EQ(text.substr(read.Words[0].Offset, read.Words[0].Length), "$0aBc");
    EXPECT_EQ(text.substr(read.Words[1].Offset, read.Words[1].Length), "0XFF0");
    EXPECT_EQ(text.substr(read.Words[4].Offset, read.Words[4].Length), "$0A0A");
    // The run starts after the BOM but includes the label. It ends with the last value, before
    // that line's CR LF, so the rts line lies outside it.
    EXPECT_EQ(read.RunBegin, 3u);
    EXPECT_EQ(text.substr(read.RunBegin, read.RunEnd - read.RunBegin),
              "pal: dc.w $0aBc, 0XFF0 ;x\r\n\r\n\t.DC.W %0101,12,$0A0A");
    // Supplies the one digit case the table above lacks.
    EXPECT_EQ(LoadSourceWords(" dc.w $00ff\n").Words[0].Case, DigitCase::Lower);
}

TEST(SourceFile, ReadsAGamesSourceAndAPastedListing)
{
    for (const char* name : {"arne16_game.s", "arne16_listing.asm"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes = FileBytes(FixturePath(name));
        // The size goes along with the pointer because a byte vector has no terminating zero.
        const WordListRead read = LoadSourceWordList({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(read.Words, Arne16Words);
    }
}

TEST(SourceFile, SavesTheListingAsTheWindowShowsIt)
{
    Palette pals;
    // Gives each entry a different word, so a swapped or repeated entry would show in the listing.
    for (std::size_t k = 0; k < pals.size(); ++k)
        pals[k] = WordEntry(static_cast<std::uint16_t>(0x8000 + k));
    const std::string lines = "dc.w $8000,$8001,$8002,$8003\n"
                              "dc.w $8004,$8005,$8006,$8007\n"
                              "dc.w $8008,$8009,$800A,$800B\n"
                              "dc.w $800C,$800D,$800E,$800F\n";
    // The first flag selects CR LF line ends and the second a leading tab. A single palette gets
    // no comment line with its name, unlike those of a bank.
    EXPECT_EQ(SaveSource({pals}, false, false), lines);
    std::string crLf, indented;
    // A line is 28 characters plus its newline: 5 for "dc.w ", 20 for four values and 3 commas.
    // Taking 28 leaves the newline off so that CR LF can replace it, while taking 29 keeps it.
    for (std::size_t start = 0; start < lines.size(); start += 29) {
        crLf += lines.substr(start, 28) + "\r\n";
        indented += "\t" + lines.substr(start, 29);
    }
    EXPECT_EQ(SaveSource({pals}, true, false), crLf);
    EXPECT_EQ(SaveSource({pals}, false, true), indented);
}

// Of a bank, each palette's four lines after a comment line that names it:
// one run of dc.w lines, which a source's reading takes for the bank.
TEST(SourceFile, SavesEachPaletteOfABankAfterItsName)
{
    // Eleven palettes reach number 10, the first whose decimal and hexadecimal forms differ: "10
    // ($0A)".
    PaletteBank bank(11);
    // The high byte of a word is its palette and the low byte its entry, so $090C is entry 12 of
    // palette 9.
    for (std::size_t p = 0; p < bank.size(); ++p)
        for (std::size_t k = 0; k < PalCount; ++k)
            bank[p][k] = WordEntry(static_cast<std::uint16_t>(0x100 * p + k));
    const std::string listing = SaveSource(bank, true, true);
    EXPECT_TRUE(listing.starts_with("\t; palette 0 ($00)\r\n\tdc.w $0000,$0001,$0002,$0003\r\n")) << listing;
    // Spans the border between palettes 9 and 10, which shows that the name line follows directly,
    // with no blank line between.
    EXPECT_NE(listing.find("\tdc.w $090C,$090D,$090E,$090F\r\n\t; palette 10 ($0A)\r\n\tdc.w $0A00,"),
              std::string::npos)
        << listing;
    EXPECT_TRUE(listing.ends_with("\tdc.w $0A0C,$0A0D,$0A0E,$0A0F\r\n")) << listing;
    // Five lines a palette, one name and four of values, make 55. A stray or missing line in the
    // middle, which the checks above could pass over, changes the count.
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 11 * 5);
}

}  // namespace
