/*
 * Checks ReadSourceBank, which splits a source's dc.w lines into runs of words and counts the
 * palettes of sixteen words in them. The tests take fixtures or short texts, flatten the resulting
 * bank into shapes or values, and compare these with what is expected. Two outcomes are kept
 * apart: a run that cannot be a palette stays in the bank with a reason, while a line that the
 * assembler would build differently from its look gives a problem and no runs at all. Where GNU as
 * is installed, the words it builds are compared with the reader's line by line.
 */
#include "palette_files/source_bank.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/palette_files/pal_files.h"
#include "tests/palette_files/source_bank_fixtures.h"

namespace {

using Words = std::vector<std::uint16_t>;

std::vector<RunShape> ShapesOf(const SourceBank& bank)
{
    std::vector<RunShape> shapes;
    for (const SourceRun& run : bank.Runs)
        shapes.push_back({run.Line, run.Label, run.WordCount, run.Palettes});
    return shapes;
}

// Joins the kept words of all runs in source order. A run that holds a symbol keeps none, so it
// adds nothing here and has to be checked by its shape.
Words ValuesOf(const SourceBank& bank)
{
    Words values;
    for (const SourceRun& run : bank.Runs)
        for (const SourceWord& word : run.Words)
            values.push_back(word.Value);
    return values;
}

TEST(SourceBank, ReadsTheRunsAndPalettesOfEachLayout)
{
    for (const BankFixture& fixture : BankFixtures()) {
        SCOPED_TRACE(fixture.Name);
        const SourceBank bank = ReadSourceBank(fixture.Text);
        ASSERT_EQ(bank.Problem, "");
        EXPECT_EQ(ShapesOf(bank), fixture.Runs);
        std::vector<PaletteWords> palettes;
        for (const std::size_t p : fixture.Palettes)
            palettes.push_back(BankPalette(p));
        EXPECT_EQ(BankPalettes(bank), palettes);
        EXPECT_EQ(bank.PaletteCount(), palettes.size());
        EXPECT_EQ(bank.HoldsPalettes(), !palettes.empty());
    }
}

// A read for a palette or a document keeps the words of the palettes that
// it takes, and counts the rest.
TEST(SourceBank, KeepsTheWordsOfTheFirstPalettesAndCountsTheRest)
{
    // The second argument limits the words kept, not the palettes counted: with 3 of the sixteen
    // one-line palettes, PaletteCount is still 16 and BankPalettes gives 3. A limit of 1 on the
    // one-word-a-line source falls inside its first run of two palettes; 257 is more than it holds
    // and keeps all three.
    const struct {
        BankFixture Fixture;
        std::size_t Kept;
        std::vector<std::size_t> Palettes;  // as BankPalette's numbers
    } cases[] = {
        {OnePalettePerLine(), 3, {0, 1, 2}},
        {OnePalettePerLine(), 0, {}},
        {OnePalettePerLine(), 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {OneWordPerLine(), 1, {0}},
        {OneWordPerLine(), 2, {0, 1}},
        {OneWordPerLine(), 257, {0, 1, 2}},
        {TablesAndSymbols(), 1, {14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fixture.Name + ", " + std::to_string(c.Kept));
        const SourceBank bank = ReadSourceBank(c.Fixture.Text, c.Kept);
        ASSERT_EQ(bank.Problem, "");
        EXPECT_EQ(ShapesOf(bank), c.Fixture.Runs);
        EXPECT_EQ(bank.PaletteCount(), c.Fixture.Palettes.size());
        std::vector<PaletteWords> palettes;
        for (const std::size_t p : c.Palettes)
            palettes.push_back(BankPalette(p));
        EXPECT_EQ(BankPalettes(bank), palettes);
    }
}

// What a save back needs: every word of a palette found in the text where
// it stands, on its line.
TEST(SourceBank, TellsWhereEachWordOfAPaletteIsWritten)
{
    for (const BankFixture& fixture : BankFixtures()) {
        SCOPED_TRACE(fixture.Name);
        const SourceBank bank = ReadSourceBank(fixture.Text);
        // Counts the palettes of the runs passed so far. Runs of 2 and 1 palettes must have a
        // FirstPalette of 0 and 2, and a run without a palette still carries the number that the
        // next palette will have.
        std::size_t palette = 0;
        for (const SourceRun& run : bank.Runs) {
            EXPECT_EQ(run.FirstPalette, palette);
            palette += run.Palettes;
            // A run without a palette may have kept no words, as one holding a symbol does, so its
            // words are not asked for.
            if (run.Palettes == 0)
                continue;
            ASSERT_EQ(run.Words.size(), run.WordCount);
            for (std::size_t i = 0; i < run.Words.size(); ++i) {
                const SourceWord& word = run.Words[i];
                EXPECT_EQ(fixture.Text.substr(word.Offset, word.Length), DollarWord(word.Value));
                // On the first line rfind finds nothing and returns npos, and adding 1 wraps that
                // to 0, the start of the text.
                const std::size_t lineStart = fixture.Text.rfind('\n', word.Offset) + 1;
                // The line ends before the line's start, plus one, give its number; a CR LF counts
                // once, since only its LF is counted.
                EXPECT_EQ(std::count(fixture.Text.begin(), fixture.Text.begin() + lineStart, '\n') + 1, word.Line);
                EXPECT_GE(word.Line, run.Line);
            }
        }
    }
}

TEST(SourceBank, KeepsEachValuesNotationAndPlace)
{
    // Offsets count bytes from the start of the text with its byte-order mark: 3 for the mark and
    // 10 for the label, the directive and the blanks put the first value at 13.
    const std::string text = "\xEF\xBB\xBFpal: dc.w $0aBc,0XFF0 ;x\r\n\t.DC.W %0101,12,$0A0A\r\n";
    const SourceBank bank = ReadSourceBank(text);
    ASSERT_EQ(bank.Problem, "");
    ASSERT_EQ(bank.Runs.size(), 1u);
    // The length takes in the prefix and the digit count does not: 0XFF0 is 5 long with 3 digits.
    // %0101 has the value 5 but keeps its four digits, so that leading zeros are not lost. A value
    // with no letter among its digits has the case NoLetters.
    const SourceWord expected[] = {
        {13, 5, 0x0ABC, WordNotation::Dollar, DigitCase::Mixed, 4, 1},
        {19, 5, 0x0FF0, WordNotation::ZeroX, DigitCase::Upper, 3, 1},
        {36, 5, 5, WordNotation::Percent, DigitCase::NoLetters, 4, 2},
        {42, 2, 12, WordNotation::Decimal, DigitCase::NoLetters, 2, 2},
        {45, 5, 0x0A0A, WordNotation::Dollar, DigitCase::Upper, 4, 2},
    };
    EXPECT_EQ(bank.Runs[0].Words, std::vector<SourceWord>(std::begin(expected), std::end(expected)));
    EXPECT_EQ(ReadSourceBank(" dc.w $00ff\n").Runs[0].Words[0].Case, DigitCase::Lower);
}

TEST(SourceBank, ReadsEachFormOfTheDirectiveAndItsValues)
{
    // Leading zeros do not mean octal, so 007 is 7. In "$1 $2" the blank ends the values and the
    // second is passed over without a problem; it takes a comma beside the blank to make one.
    const struct {
        const char* What;
        std::string Text;
        Words Values;
    } cases[] = {
        {"column 1, as the window's listing writes it", "dc.w $0001,$0002\n", Words{1, 2}},
        {"after blanks", "\t  dc.w $0001\n", Words{1}},
        {"after a label and its colon", "palette: dc.w $0001\n", Words{1}},
        {"after a label without blanks", "palette:dc.w $0001\n", Words{1}},
        {"after a label without its colon", "palette\tdc.w $0001\n", Words{1}},
        {"after blanks and a label with its colon", "  palette: dc.w $0001\n", Words{1}},
        {"any case, .dc.w", " DC.W $1\n Dc.W $2\n .dc.w $3\n .DC.w $4\n", Words{1, 2, 3, 4}},
        {"every notation", " dc.w $fFfF,0x0010,0X11,%101,65535,0,007\n", Words{0xFFFF, 0x10, 0x11, 5, 65535, 0, 7}},
        {"the values end at a blank", " dc.w $0FFF,$0000  white, black\n", Words{0xFFF, 0}},
        {"two values with a blank between", " dc.w $1 $2\n", Words{1}},
        {"the values end at a ';'", " dc.w $1;$2,$3\n dc.w $4 ; five, six\n", Words{1, 4}},
        {"dc.l is not dc.w", " dc.l $1\n\n dc.w $2\n", Words{2}},
        {"a dc.w in a comment", "; dc.w $1\n* dc.w $2\n dc.w $3\n", Words{3}},
        {"a blank and a comma in a comment", " dc.w $1 ; one , two\n", Words{1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const SourceBank bank = ReadSourceBank(c.Text);
        EXPECT_EQ(bank.Problem, "");
        EXPECT_EQ(ValuesOf(bank), c.Values);
    }
}

TEST(SourceBank, EndsARunAtABlankLineALabelOrAnyOtherLine)
{
    const struct {
        const char* What;
        std::string Text;
        std::vector<RunShape> Runs;
    } cases[] = {
        {"comment lines within a run", " dc.w 1\n* star\n  ; semicolon\n;\n dc.w 2\n", {{1, "", 2, 0}}},
        {"a blank line", " dc.w 1\n\n dc.w 2\n", {{1, "", 1, 0}, {3, "", 1, 0}}},
        {"a line of blanks", " dc.w 1\n \t \n dc.w 2\n", {{1, "", 1, 0}, {3, "", 1, 0}}},
        {"a '*' after blanks is no comment", " dc.w 1\n * star\n dc.w 2\n", {{1, "", 1, 0}, {3, "", 1, 0}}},
        {"an instruction", " dc.w 1\n even\n dc.w 2\n", {{1, "", 1, 0}, {3, "", 1, 0}}},
        {"a label alone", " dc.w 1\nnext:\n dc.w 2\n", {{1, "", 1, 0}, {3, "next", 1, 0}}},
        {"a label without its colon", " dc.w 1\nnext ; the next\n dc.w 2\n", {{1, "", 1, 0}, {3, "next", 1, 0}}},
        {"a label after blanks", " dc.w 1\n  next:\n dc.w 2\n", {{1, "", 1, 0}, {3, "next", 1, 0}}},
        {"a label before a dc.w", " dc.w 1\nnext: dc.w 2\n dc.w 3\n", {{1, "", 1, 0}, {2, "next", 2, 0}}},
        {"a label across blank and comment lines", "sky:\n\n; dawn\n\n* noon\n dc.w 1\n", {{6, "sky", 1, 0}}},
        {"a label and an instruction drop the name", "sky:\n rts\n dc.w 1\n", {{3, "", 1, 0}}},
        {"a label with an equ drops the name", "sky:\nNPAL equ 16\n dc.w 1\n", {{3, "", 1, 0}}},
        {"of two labels, the last", "sky:\nsea: ; alias\n\n dc.w 1\n", {{4, "sea", 1, 0}}},
        {"a label for no run", " dc.w 1\nend:\n", {{1, "", 1, 0}}},
        {"a name only once", "sky:\n dc.w 1\n\n dc.w 2\n", {{2, "sky", 1, 0}, {4, "", 1, 0}}},
        {"a '::' is no label", "a::\tdc.w 1\n dc.w 2\n", {{2, "", 1, 0}}},
        {"no dc.w at all", " move.w d0,d1\n", {}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const SourceBank bank = ReadSourceBank(c.Text);
        EXPECT_EQ(bank.Problem, "");
        EXPECT_EQ(ShapesOf(bank), c.Runs);
    }
}

TEST(SourceBank, ReadsEachLineEndAndAByteOrderMark)
{
    const std::string palette = " dc.w 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15";
    const PaletteWords words = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        for (const std::string start : {"", "\xEF\xBB\xBF"}) {
            SCOPED_TRACE(testing::PrintToString(start + end));
            const std::string text = start + "a:" + end + palette + end + end + "b:" + end + palette;
            const SourceBank bank = ReadSourceBank(text);
            ASSERT_EQ(bank.Problem, "");
            EXPECT_EQ(ShapesOf(bank), (std::vector<RunShape>{{2, "a", 16, 1}, {5, "b", 16, 1}}));
            EXPECT_EQ(BankPalettes(bank), (std::vector<PaletteWords>{words, words}));
            // Taken from the last word's offset to the end of the text, this is 15 and nothing
            // more only if the mark and each line end before it were counted in the offset.
            EXPECT_EQ(text.substr(bank.Runs[1].Words[15].Offset), "15");
        }
    }
}

TEST(SourceBank, SaysWhyARunIsNoPalette)
{
    // A part that is no value is told before the count: VBlank-Base alone is one word, not a
    // multiple of 16 either, yet the reason names the expression. Of several such parts the first
    // is named, so -1 is told and X is not. The limit is 65535, and 65536 is refused rather than
    // wrapped to 0.
    const struct {
        const char* What;
        std::string Text;
        const char* Reason;
    } cases[] = {
        {"one word", "\tdc.w $0000\n", "line 1: 1 word, not a multiple of 16"},
        {"a table of three, labelled", "\n\ntable: dc.w 1,2,3\n", "line 3, table: 3 words, not a multiple of 16"},
        {"24 words", " dc.w 0,1,2,3,4,5,6,7\n dc.w 0,1,2,3,4,5,6,7\n dc.w 0,1,2,3,4,5,6,7\n",
         "line 1: 24 words, not a multiple of 16"},
        {"an expression", "base:\n dc.w VBlank-Base\n",
         "line 2, base: 1 word, \"VBlank-Base\" on line 2 is not a value: $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"a symbol among 16 words", " dc.w 0,1,2,3,4,5,6,7\n dc.w 8,9,10,11,12,13,14,NPAL\n",
         "line 1: 16 words, \"NPAL\" on line 2 is not a value: $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"the first of two", " dc.w 0,1,2,3,4,5,6,7,-1,9,10,11,12,13,14,X\n",
         "line 1: 16 words, \"-1\" on line 1 is not a value: $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"over 65535", " dc.w 65536\n",
         "line 1: 1 word, \"65536\" on line 1 is not a value: $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"five digits over", " dc.w $10000\n",
         "line 1: 1 word, \"$10000\" on line 1 is not a value: $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"a prefix alone", " dc.w $\n",
         "line 1: 1 word, \"$\" on line 1 is not a value: $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"a binary digit 2", " dc.w %102\n",
         "line 1: 1 word, \"%102\" on line 1 is not a value: $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const SourceBank bank = ReadSourceBank(c.Text);
        ASSERT_EQ(bank.Problem, "");
        ASSERT_EQ(bank.Runs.size(), 1u);
        EXPECT_EQ(bank.Runs[0].Palettes, 0u);
        EXPECT_EQ(NoPaletteReason(bank.Runs[0]), c.Reason);
        EXPECT_FALSE(bank.HoldsPalettes());
    }
    // A run holding a symbol keeps no word: none of it can be written back.
    EXPECT_TRUE(ReadSourceBank(" dc.w 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,X\n").Runs[0].Words.empty());
    // The symbol still counts as a word, which lets the reason say 16 words for a run that keeps
    // none.
    EXPECT_EQ(ReadSourceBank(" dc.w 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,X\n").Runs[0].WordCount, 16u);
}

TEST(SourceBank, NamesUpToThreeRunsOfASourceWithoutAPalette)
{
    // Up to three reasons are joined by semicolons and the runs left are only counted, so five
    // runs give three reasons and a count of 2; one left over is written in the singular.
    const struct {
        const char* What;
        std::string Text;
        const char* Summary;
    } cases[] = {
        {"no dc.w line", "; nothing\n rts\n", "no dc.w line"},
        {"empty", "", "no dc.w line"},
        {"a header word", "\tdc.w $0000 ; checksum\n", "line 1: 1 word, not a multiple of 16"},
        {"three runs", "\tdc.w 0\nsky: dc.w 1,2,3\n\n dc.w Base\n",
         "line 1: 1 word, not a multiple of 16; line 2, sky: 3 words, not a multiple of 16; line 4: 1 word, \"Base\" on "
         "line 4 is not a value: $hhhh, 0xhhhh, %binary or decimal, 0-65535"},
        {"four runs", " dc.w 1\n\n dc.w 2\n\n dc.w 3\n\n dc.w 4\n",
         "line 1: 1 word, not a multiple of 16; line 3: 1 word, not a multiple of 16; line 5: 1 word, not a "
         "multiple of 16; and 1 more run"},
        {"five runs", " dc.w 1\n\n dc.w 2\n\n dc.w 3\n\n dc.w 4\n\n dc.w 5\n",
         "line 1: 1 word, not a multiple of 16; line 3: 1 word, not a multiple of 16; line 5: 1 word, not a "
         "multiple of 16; and 2 more runs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const SourceBank bank = ReadSourceBank(c.Text);
        ASSERT_EQ(bank.Problem, "");
        EXPECT_FALSE(bank.HoldsPalettes());
        EXPECT_EQ(NoPaletteSummary(bank), c.Summary);
    }
}

// A dc.w line whose values the assembler ends at a blank next to a comma
// makes the whole source a problem, wherever the line stands.
TEST(SourceBank, RefusesABlankNextToACommaWhereverItStands)
{
    const std::string palette = " dc.w 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n";
    const struct {
        const char* What;
        std::string Text;
        const char* Problem;
    } cases[] = {
        {"alone", " dc.w $0000, $0F00\n",
         "line 1: a blank after a comma: the assembler ends the values at the blank, builds $0000 for the missing "
         "one and takes \"$0F00\" for a comment"},
        {"first in a run", " dc.w $0000 ,$0111\n dc.w 2\n",
         "line 1: a blank before a comma: the assembler ends the values at the blank and takes \",$0111\" for a "
         "comment"},
        {"last in a run", " dc.w 1\n dc.w 2\n dc.w 3,\t4 ; four\n",
         "line 3: a blank after a comma: the assembler ends the values at the blank, builds $0000 for the missing "
         "one and takes \"4 ; four\" for a comment"},
        {"in a run that is no palette, after a palette", palette + "\n dc.w 1 , 2\n",
         "line 3: a blank before a comma: the assembler ends the values at the blank and takes \", 2\" for a "
         "comment"},
        {"in a run holding a symbol", " dc.w Base\n dc.w 1\t,2\n",
         "line 2: a blank before a comma: the assembler ends the values at the blank and takes \",2\" for a "
         "comment"},
        {"a comma at the end", palette + " dc.w 1,\n",
         "line 2: a comma at the end of the values: the assembler builds $0000 for the missing one"},
        {"a comma before a comment", " dc.w 1, ; one\n",
         "line 1: a comma at the end of the values: the assembler builds $0000 for the missing one"},
        {"two commas", " dc.w 1,,2\n", "line 1: a value missing between commas: the assembler builds $0000 for it"},
        {"a comma first", " dc.w ,2\n", "line 1: a value missing between commas: the assembler builds $0000 for it"},
        {"no value", "\n\n dc.w\n", "line 3: dc.w without a value"},
        {"only a comment", " dc.w ; none\n", "line 1: dc.w without a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const SourceBank bank = ReadSourceBank(c.Text);
        EXPECT_EQ(bank.Problem, c.Problem);
        // No run is given with a problem, not even that of a good palette ahead of the bad line,
        // so a caller cannot use part of such a source.
        EXPECT_TRUE(bank.Runs.empty());
        EXPECT_FALSE(bank.HoldsPalettes());
    }
}

#ifndef _WIN32

// What GNU as for m68k in MRI mode builds from each line of text: the
// words of each line that builds any, by its number; nothing when the
// assembler is not installed.
class Assembler {
public:
    static bool Installed() { return std::system("m68k-linux-gnu-as --version >/dev/null 2>&1") == 0; }

    explicit Assembler(const std::string& text)
    {
        const std::string source = Folder.WriteText("bank.s", text);
        const std::string base = (Folder.Path / "bank").string();
        // objcopy runs only when as succeeds, and copies the .text section as raw bytes to a .bin
        // file. as also writes a listing, which ties source lines to addresses. The single quotes
        // keep a path with blanks in one piece.
        const std::string command = "m68k-linux-gnu-as --mri -aln='" + base + ".lst' -o '" + base + ".o' '" + source
                                    + "' 2>'" + base + ".err' && m68k-linux-gnu-objcopy -O binary -j .text '" + base
                                    + ".o' '" + base + ".bin'";
        Built = std::system(command.c_str()) == 0;
        // Read before Built is looked at, so that a failed build can tell its reason; a build that
        // succeeds may leave warnings here.
        std::ifstream errors(base + ".err");
        Messages.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
        if (Built)
            ReadLines(base);
    }

    bool Built = false;
    std::string Messages;
    // Keyed by source line number. A line that builds nothing has no entry, and at() throws for
    // it.
    std::map<int, Words> Lines;

private:
    // The listing gives the address of each line that builds bytes; they
    // reach to the next such line's.
    void ReadLines(const std::string& base)
    {
        // The bytes of .text from its start, so an address in the listing is an index into them.
        const std::vector<std::uint8_t> bytes = FileBytes(base + ".bin");
        std::ifstream listing(base + ".lst");
        const std::regex addressed(R"(^ *([0-9]+) ([0-9a-f]{4,}) )");
        std::vector<std::pair<int, std::size_t>> starts;
        for (std::string line; std::getline(listing, line);) {
            std::smatch match;
            if (std::regex_search(line, match, addressed))
                starts.emplace_back(std::stoi(match[1]), std::stoul(match[2], nullptr, 16));
        }
        for (std::size_t i = 0; i < starts.size(); ++i) {
            // With lines starting at 0 and 32 and 64 bytes in all, the first owns bytes 0 to 31
            // and the second, having no next line, the rest.
            const std::size_t end = i + 1 < starts.size() ? starts[i + 1].second : bytes.size();
            Words& words = Lines[starts[i].first];
            // Words are big-endian, as the 68000 stores them: 0x0F then 0xFF is 0x0FFF. The test
            // of at + 1 leaves out the single last byte of an odd length.
            for (std::size_t at = starts[i].second; at + 1 < end; at += 2)
                words.push_back(static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]));
        }
    }

    TempFolder Folder;
};

// The reader's words on each of the lines where it reads values.
std::map<int, Words> ReadLines(const SourceBank& bank)
{
    std::map<int, Words> lines;
    for (const SourceRun& run : bank.Runs)
        for (const SourceWord& word : run.Words)
            lines[word.Line].push_back(word.Value);
    return lines;
}

TEST(SourceBank, ReadsTheWordsThatTheAssemblerBuilds)
{
    if (!Assembler::Installed())
        GTEST_SKIP() << "m68k-linux-gnu-as is missing: apt-get install binutils-m68k-linux-gnu";
    for (const BankFixture& fixture : BankFixtures()) {
        SCOPED_TRACE(fixture.Name);
        const Assembler assembler(fixture.Text);
        ASSERT_TRUE(assembler.Built) << assembler.Messages;
        EXPECT_EQ(assembler.Messages, "");
        const SourceBank bank = ReadSourceBank(fixture.Text);
        // Goes by the reader's lines, so what it does not keep, such as instructions, dc.b lines
        // and runs with symbols, is not compared.
        for (const auto& [line, words] : ReadLines(bank)) {
            SCOPED_TRACE(line);
            ASSERT_TRUE(assembler.Lines.contains(line));
            EXPECT_EQ(assembler.Lines.at(line), words);
        }
    }
}

// The fixture files of games' banks, as GNU as builds them.
TEST(SourceBank, TheBankFixturesReadAsTheAssemblerBuildsThem)
{
    if (!Assembler::Installed())
        GTEST_SKIP() << "m68k-linux-gnu-as is missing: apt-get install binutils-m68k-linux-gnu";
    for (const char* name : {"bank_menu_5.inc", "bank_menu_2.inc", "bank_fade_16.s", "bank_credits.asm",
                             "bank_labelled.s", "bank_header_word.s", "bank_no_palette.s"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes = FileBytes(FixturePath(name));
        const std::string text(bytes.begin(), bytes.end());
        const Assembler assembler(text);
        ASSERT_TRUE(assembler.Built) << assembler.Messages;
        const SourceBank bank = ReadSourceBank(text);
        ASSERT_EQ(bank.Problem, "");
        const std::map<int, Words> lines = ReadLines(bank);
        // Without this, a bank from which the reader kept nothing would pass with no line
        // compared.
        EXPECT_FALSE(lines.empty());
        for (const auto& [line, words] : lines) {
            SCOPED_TRACE(line);
            ASSERT_TRUE(assembler.Lines.contains(line));
            EXPECT_EQ(assembler.Lines.at(line), words);
        }
    }
}

// Lines that read otherwise than they look, and what the assembler builds
// from each: the reader reads the same words, or refuses the line.
TEST(SourceBank, ReadsATrickyLineAsTheAssemblerDoesOrRefusesIt)
{
    // Built is what the assembler makes of the line even where the reader refuses it. In
    // "$0001,$0002, $0003" the values end at the blank, so it builds 1, 2 and a 0 for the missing
    // one, and $0003 is lost.
    const struct {
        const char* Line;
        Words Built;
        bool Refused;
    } cases[] = {
        {"\tdc.w\t$0000, $0F00", Words{0, 0}, true},
        {"\tdc.w\t$0000,\t$0F00", Words{0, 0}, true},
        {"\tdc.w\t$0001,$0002, $0003", Words{1, 2, 0}, true},
        {"\tdc.w\t$0001, $0002,$0003", Words{1, 0}, true},
        {"\tdc.w\t$0000 ,$0111", Words{0}, true},
        {"\tdc.w\t$0000\t,$0111", Words{0}, true},
        {"\tdc.w\t$0000 , $0111", Words{0}, true},
        {"\tdc.w\t$0001,", Words{1, 0}, true},
        {"\tdc.w\t$0001,\t; one", Words{1, 0}, true},
        {"\tdc.w\t$0001,,$0002", Words{1, 0, 2}, true},
        {"\tdc.w\t,$0001", Words{0, 1}, true},
        {"\tdc.w\t$0FFF,$0000  white, black", Words{0x0FFF, 0}, false},
        {"\tdc.w\t$0001 $0002", Words{1}, false},
        {"\tdc.w\t$0001;$0002", Words{1}, false},
        {"\tdc.w\t$0001 ; one , two", Words{1}, false},
        {"\tdc.w\t%0010110000100011,3075,$abcd,010", Words{0x2C23, 3075, 0xABCD, 10}, false},
        {"\tDc.W\t$0001", Words{1}, false},
        {"label:\tdc.w\t$0001", Words{1}, false},
        {"label:dc.w\t$0001", Words{1}, false},
        {"label\tdc.w\t$0001", Words{1}, false},
        {"  label:\tdc.w\t$0001", Words{1}, false},
    };
    const bool installed = Assembler::Installed();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const std::string text = std::string(c.Line) + "\n";
        if (installed) {
            const Assembler assembler(text);
            ASSERT_TRUE(assembler.Built) << assembler.Messages;
            EXPECT_EQ(assembler.Lines.at(1), c.Built);
        }
        const SourceBank bank = ReadSourceBank(text);
        EXPECT_EQ(!bank.Problem.empty(), c.Refused) << bank.Problem;
        if (!c.Refused) {
            // Built is checked against the assembler above and against the reader here, so the
            // reader is still held to the same words when the assembler is missing.
            EXPECT_EQ(ValuesOf(bank), c.Built);
        }
    }
    // The skip comes last, so that the reader's checks have run by then and a failure among them
    // still counts.
    if (!installed)
        GTEST_SKIP() << "m68k-linux-gnu-as is missing: the reader alone was checked";
}

#endif

}  // namespace
