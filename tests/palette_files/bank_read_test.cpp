// Reading a file as a document's bank of palettes, and a source's palettes
// for the import of one.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/palette_edits.h"
#include "palette_files/colour_conversion.h"
#include "palette_files/palette_file.h"
#include "tests/palette_files/bank_fixtures.h"
#include "tests/palette_files/pal_files.h"

namespace {

// Asks for all palettes of a file. The default options, used by the other reads here, ask for the
// import of a single palette.
ReadOptions WholeBank()
{
    ReadOptions options;
    options.WholeBank = true;
    return options;
}

// A source of count palettes, one a line, palette p of words 16p to 16p + 15.
std::string SourceOfPalettes(std::size_t count)
{
    std::string text = "palettes:\n";
    for (std::size_t p = 0; p < count; ++p) {
        // The words are written in decimal, which a source may use beside $ and 0x. Each line
        // follows the last directly, so the palettes form one run under a single label.
        text += "\tdc.w\t";
        for (std::size_t k = 0; k < PalCount; ++k)
            text += (k == 0 ? "" : ",") + std::to_string((16 * p + k) & 0xFFFF);
        text += "\n";
    }
    return text;
}

std::string HexLines(std::size_t count)
{
    std::string text;
    for (std::size_t k = 0; k < count; ++k) {
        // Room for exactly six digits, the line end and the final 0. The remainder below keeps the
        // number to six digits; a seventh would push out the line end and join two lines.
        char line[8];
        std::snprintf(line, sizeof line, "%06zx\n", k * 0x010101 % 0x1000000);
        text += line;
    }
    return text;
}

// Labels run parallel to the palettes, one for each, and Pals repeats the first palette for
// callers that want only one.
TEST(BankRead, SourcesGiveEveryPaletteInOrderWithItsLabel)
{
    for (const BankFile& file : BankSources()) {
        SCOPED_TRACE(file.Name);
        const PaletteFileRead read = ReadPaletteFile(FixturePath(file.Name), WholeBank());
        // Must stop the test on failure, since front() and back() below need a bank that is not
        // empty.
        ASSERT_EQ(read.Outcome, PaletteFileOutcome::Palette) << read.Problem;
        EXPECT_EQ(read.Format, PaletteFormat::Source);
        EXPECT_EQ(WordsOfBank(read.Bank), file.Palettes);
        EXPECT_EQ(read.Labels, file.Labels);
        EXPECT_EQ(read.Pals, read.Bank.front());
        EXPECT_FALSE(read.Runs.empty());
        // The words as the file holds them: Color the preview colour, the dark bit kept.
        EXPECT_EQ(read.Bank.back()[1], WordEntry(file.Palettes.back()[1]));
    }
}

// The import of one palette: a source of one reads it, whatever header
// word or table stands before it; one of more is refused by its count.
TEST(BankRead, TheImportTakesASourcesOnlyPaletteAndRefusesMore)
{
    for (const BankFile& file : BankSources()) {
        SCOPED_TRACE(file.Name);
        const PaletteFileRead read = ReadPaletteFile(FixturePath(file.Name));
        // A bank of one palette must come out the same through both ways of reading, label
        // included. With three palettes, the refusal would give "48" as its count, in colours and
        // not in palettes.
        if (file.Palettes.size() == 1) {
            ASSERT_EQ(read.Outcome, PaletteFileOutcome::Palette) << read.Problem;
            EXPECT_EQ(WordsOfBank({read.Pals}), file.Palettes);
            EXPECT_EQ(read.Bank, PaletteBank{read.Pals});
            EXPECT_EQ(read.Labels, file.Labels);
        } else {
            EXPECT_EQ(read.Outcome, PaletteFileOutcome::TooManyColours);
            EXPECT_EQ(read.ColourCountText, std::to_string(16 * file.Palettes.size()));
        }
    }
}

TEST(BankRead, ASourceWithoutAPaletteIsRefusedWithItsRuns)
{
    // The message names the first three runs and only counts the others, so 5 runs end in "and 2
    // more runs". In eight.s the blank line splits the words into two runs of 8, which are not
    // joined into a palette of 16.
    const TempFolder folder;
    const std::string notAValue = " is not a value: $hhhh, 0xhhhh, %binary or decimal, 0-65535";
    const struct {
        std::string Path;
        std::string Problem;
        std::size_t Runs;
    } cases[] = {
        {FixturePath("bank_no_palette.s"),
         "no palette: line 2, Vectors: 1 word, not a multiple of 16; line 4, speeds: 3 words, not a multiple of 16; line 5, "
         "offsets: 1 word, \"VBlank-Start\" on line 5" + notAValue + "; and 2 more runs",
         5},
        {folder.WriteText("empty.s", ""), "no palette: no dc.w line", 0},
        {folder.WriteText("code.asm", "start:\tmove.w\td0,d1\n\trts\n"), "no palette: no dc.w line", 0},
        {folder.WriteText("eight.s", "\tdc.w 1,2,3,4,5,6,7,8\n\n\tdc.w 1,2,3,4,5,6,7,8\n"),
         "no palette: line 1: 8 words, not a multiple of 16; line 3: 8 words, not a multiple of 16", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        // Both ways of reading must refuse such a source alike: whether the file has a palette
        // does not depend on how many are wanted.
        for (const ReadOptions& options : {ReadOptions{}, WholeBank()}) {
            const PaletteFileRead read = ReadPaletteFile(c.Path, options);
            EXPECT_EQ(read.Outcome, PaletteFileOutcome::Failed);
            EXPECT_EQ(read.Failure, ImportFailure::MalformedSourceFile);
            EXPECT_EQ(read.Problem, c.Problem);
            EXPECT_TRUE(read.NoPalette);
            // The runs are kept on failure too, so that a caller can show what the source does
            // hold.
            EXPECT_EQ(read.Runs.size(), c.Runs);
        }
    }
    // A line that the assembler reads otherwise is no lack of a palette.
    const PaletteFileRead comma = ReadPaletteFile(folder.WriteText("comma.s", "\tdc.w $0000, $0F00\n"), WholeBank());
    EXPECT_EQ(comma.Failure, ImportFailure::MalformedSourceFile);
    // The failure is the same as for a source without a palette, so this flag is the only thing
    // that tells the two apart.
    EXPECT_FALSE(comma.NoPalette);
    EXPECT_TRUE(comma.Problem.starts_with("line 1: a blank after a comma")) << comma.Problem;
}

TEST(BankRead, ABinOfWholePalettesIsThemAndAnyOtherEvenSizeReadsAsBefore)
{
    const TempFolder folder;
    // Writes the words 0, 1, 2 and so on, high byte first, so that a word's value is also its
    // place in the file.
    const auto bin = [&](const char* name, std::size_t words) {
        std::string bytes;
        for (std::size_t k = 0; k < words; ++k)
            bytes += std::string{static_cast<char>(k >> 8), static_cast<char>(k)};
        return folder.WriteText(name, bytes);
    };
    const PaletteFileRead fade = ReadPaletteFile(FixturePath("bank_fade_16.bin"), WholeBank());
    ASSERT_EQ(fade.Outcome, PaletteFileOutcome::Palette);
    EXPECT_EQ(WordsOfBank(fade.Bank), FadePalettes);
    // A file of bare words has no labels, yet the list still has one empty entry for each of the
    // 16 palettes.
    EXPECT_EQ(fade.Labels, std::vector<std::string>(16));

    // The format set here decides over the name's ending, so a .pal file is read as bare words.
    ReadOptions asWords = WholeBank();
    asWords.Format = PaletteFormat::Bin;
    EXPECT_EQ(WordsOfBank(ReadPaletteFile(FixturePath("bank_credits_words.pal"), asWords).Bank), CreditsPalette);

    // Fewer than 16 words still make one palette, filled up with the entry of word $0000 from the
    // fifth colour on.
    const PaletteFileRead short4 = ReadPaletteFile(bin("four.bin", 4), WholeBank());
    ASSERT_EQ(short4.Bank.size(), 1u);
    EXPECT_EQ(short4.Bank[0][3], WordEntry(3));
    EXPECT_EQ(short4.Bank[0][4], EntryOfWord(0));
    // Twenty words are more than one palette but not a whole number of them, so they are refused
    // even when the whole bank is asked for, not padded to 32.
    const PaletteFileRead twenty = ReadPaletteFile(bin("twenty.bin", 20), WholeBank());
    EXPECT_EQ(twenty.Outcome, PaletteFileOutcome::TooManyColours);
    EXPECT_EQ(twenty.ColourCountText, "20");
    // Three bytes cannot be split into words, which makes this a malformed file and not one with
    // too many colours.
    EXPECT_EQ(ReadPaletteFile(folder.WriteText("odd.bin", "abc"), WholeBank()).Failure,
              ImportFailure::MalformedBinFile);
}

// ceil(n / 16) palettes, in the file's order, the last padded with the
// word $0000's entry.
TEST(BankRead, OtherFormatsGivePalettesOfSixteenTheLastPadded)
{
    const TempFolder folder;
    // The sizes cover less than a multiple of 16, exact multiples and one colour over: 17 colours
    // give 2 palettes, 300 give 19.
    const struct {
        std::string Path;
        std::size_t Colours;
    } cases[] = {
        {FixturePath("gimp_default.gpl"), 23},
        {FixturePath("pear36.hex"), 36},
        {FixturePath("arne16_768.act"), 256},
        {FixturePath("system256.pal"), 256},
        {FixturePath("sweetie16_indexed_plte256.png"), 16},
        {FixturePath("arne16_jasc.pal"), 16},
        // Past the 4 KiB that the import reads of a JASC file.
        {folder.WriteText("300.pal", JascText(JascLines(Greys(300), "300"))), 300},
        {folder.WriteText("17.txt", "FF000000\nFF111111\nFF222222\nFF333333\nFF444444\nFF555555\nFF666666\n"
                                    "FF777777\nFF888888\nFF999999\nFFAAAAAA\nFFBBBBBB\nFFCCCCCC\nFFDDDDDD\n"
                                    "FFEEEEEE\nFFFFFFFF\nFF010203\n"),
         17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        // A second read of the same file, as a flat list of colours, supplies the expected
        // entries, so no colour has to be written out here.
        ReadOptions every;
        every.EveryColour = true;
        const PaletteFileRead all = ReadPaletteFile(c.Path, every);
        // Stops the test when the count is wrong, because the loop below indexes Entries up to
        // c.Colours.
        ASSERT_EQ(all.Entries.size(), c.Colours);
        const PaletteFileRead read = ReadPaletteFile(c.Path, WholeBank());
        ASSERT_EQ(read.Outcome, PaletteFileOutcome::Palette) << read.Problem;
        ASSERT_EQ(read.Bank.size(), (c.Colours + 15) / 16);
        // Goes over the padding as well: colour k lies in palette k / 16 at place k % 16. For 23
        // colours, places 23 to 31 must be padding.
        for (std::size_t k = 0; k < 16 * read.Bank.size(); ++k) {
            const PalEntry& entry = read.Bank[k / 16][k % 16];
            if (k < c.Colours)
                ASSERT_EQ(entry, all.Entries[k]) << k;
            else
                ASSERT_EQ(entry, EntryOfWord(0)) << k;
        }
        EXPECT_EQ(read.Labels, std::vector<std::string>(read.Bank.size()));
        EXPECT_EQ(read.Pals, read.Bank.front());
    }
}

// The import reads a RIFF file's first 88 bytes; a bank goes on to its
// count's last colour, zeros past the end of a file cut short.
TEST(BankRead, ARiffFileIsReadToItsLastColour)
{
    const TempFolder folder;
    std::vector<Rgb> colours;
    // The factor 6 keeps 40 colours within a byte: the last red is 6 * 39 = 234 and the last green
    // 21. Red rises as green falls, so a shifted or swapped colour shows.
    for (int k = 0; k < 40; ++k)
        colours.push_back({static_cast<std::uint8_t>(6 * k), static_cast<std::uint8_t>(255 - 6 * k), 128});
    const std::vector<std::uint8_t> whole = RiffPalette(colours, 40);
    ASSERT_EQ(whole.size(), 24u + 4 * 40);
    std::vector<std::uint8_t> cut = whole;
    // Keeps the header with its count of 40 but only 30 of the colours, at 4 bytes each after the
    // first 24.
    cut.resize(24 + 4 * 30);

    // The import's 88 bytes are the 24 before the colours and 16 colours of 4. A count of 40 is
    // refused rather than cut down to those 16.
    const PaletteFileRead import = ReadPaletteFile(folder.Write("40.pal", whole));
    EXPECT_EQ(import.Outcome, PaletteFileOutcome::TooManyColours);
    EXPECT_EQ(import.ColourCountText, "40");

    for (const auto& [name, bytes] : {std::pair{"40.pal", whole}, std::pair{"cut.pal", cut}}) {
        SCOPED_TRACE(name);
        const PaletteFileRead read = ReadPaletteFile(folder.Write(name, bytes), WholeBank());
        ASSERT_EQ(read.Outcome, PaletteFileOutcome::Palette);
        ASSERT_EQ(read.Bank.size(), 3u);
        // A file cut short is still read, but marked as loose; the whole one must not be.
        EXPECT_EQ(read.Loose, bytes.size() < whole.size());
        for (std::size_t k = 0; k < 48; ++k) {
            const bool held = k < (bytes.size() - 24) / 4;
            // Two kinds of filling meet in the last palette. In the cut file, colours 30 to 39 are
            // counted but absent and are converted as black, like any colour read. Colours 40 to
            // 47 lie past the count and take the entry of word $0000 in both files.
            const PalEntry expected = k >= 40 ? EntryOfWord(0)
                                      : held  ? ConvertEntry({colours[k].Red, colours[k].Green, colours[k].Blue, 0})
                                              : ConvertEntry({0, 0, 0, 0});
            EXPECT_EQ(read.Bank[k / 16][k % 16], expected) << k;
        }
    }
}

// The limit is 256 palettes of 16, 4096 colours. A file exactly at the limit is read in full; one
// colour or one palette more refuses all of it, with nothing cut off to fit.
TEST(BankRead, AFileOfMoreColoursThanADocumentHoldsIsRefusedWithItsCount)
{
    const TempFolder folder;
    // 8224 zero bytes are 4112 words, a whole palette over the limit. One word over would not be a
    // multiple of 16 and would be refused for that instead.
    std::string words(MaxBankColours * 2 + 32, '\0');
    // The two .pal files claim 4097 and 5000 colours but hold far fewer, so the refusal must come
    // from the count they state, whatever follows it.
    const struct {
        std::string Path;
        const char* Problem;  // nullptr: read, 256 palettes
    } cases[] = {
        {folder.WriteText("4096.hex", HexLines(4096)), nullptr},
        {folder.WriteText("4097.hex", HexLines(4097)),
         "4097 colours, more than the 4096 of the 256 palettes that a document holds"},
        {folder.Write("4097.pal", RiffPalette(Greys(16), 4097)),
         "4097 colours, more than the 4096 of the 256 palettes that a document holds"},
        {folder.WriteText("5000.pal", JascText({"JASC-PAL", "0100", "5000", "1 2 3"})),
         "5000 colours, more than the 4096 of the 256 palettes that a document holds"},
        {folder.WriteText("4112.bin", words), "4112 colours, more than the 4096 of the 256 palettes that a document holds"},
        {folder.WriteText("256.s", SourceOfPalettes(256)), nullptr},
        {folder.WriteText("257.s", SourceOfPalettes(257)), "257 palettes, more than the 256 that a document holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        const PaletteFileRead read = ReadPaletteFile(c.Path, WholeBank());
        if (!c.Problem) {
            ASSERT_EQ(read.Outcome, PaletteFileOutcome::Palette) << read.Problem;
            EXPECT_EQ(read.Bank.size(), 256u);
            continue;
        }
        EXPECT_EQ(read.Outcome, PaletteFileOutcome::Failed);
        EXPECT_EQ(read.Failure, ImportFailure::FileTooLarge);
        EXPECT_EQ(read.Problem, c.Problem);
    }
    // The message for a source counts palettes, but the count text stays in colours as for other
    // formats: 257 palettes give "4112".
    const PaletteFileRead source = ReadPaletteFile(folder.WriteText("257.s", SourceOfPalettes(257)), WholeBank());
    EXPECT_EQ(source.ColourCountText, std::to_string(257 * 16));
}

// --first and the fuzzer read every colour: of a source, every palette's
// words, the other runs skipped.
TEST(BankRead, EveryColourOfASourceIsEveryWordOfItsPalettes)
{
    ReadOptions every;
    every.EveryColour = true;
    const PaletteFileRead read = ReadPaletteFile(FixturePath("bank_labelled.s"), every);
    ASSERT_EQ(read.Outcome, PaletteFileOutcome::Palette);
    // Three palettes of 16 words, laid end to end. Entry 16 is therefore the first word of the
    // second palette and entry 47 the last word of the third, which shows that nothing from the
    // skipped runs slipped in between.
    ASSERT_EQ(read.Entries.size(), 48u);
    EXPECT_EQ(read.Entries[16], WordEntry(FadePalettes[7][0]));
    EXPECT_EQ(read.Entries[47], WordEntry(FadePalettes[11][15]));
}

}  // namespace
