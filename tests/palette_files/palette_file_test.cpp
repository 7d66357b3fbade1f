// The reading of every format through one file read: the detection, the
// colour rules, the counts and the refusals.
#include "palette_files/palette_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/word_value.h"
#include "palette_files/colour_conversion.h"
#include "tests/palette_files/fixture_bytes.h"
#include "tests/palette_files/pal_files.h"

namespace {

// Takes the expected words from the same conversion functions as the program, so tests that use it
// check the parsing of a file and not the rounding of a colour. The Arne16Words table is the check
// that does not depend on them.
std::vector<std::uint16_t> NearestWordsOf(const std::vector<Rgb>& colours)
{
    std::vector<std::uint16_t> words;
    for (const Rgb& colour : colours)
        words.push_back(NearestWord(PackColour(colour.Red, colour.Green, colour.Blue)));
    return words;
}

// The 16 entries of these words, Color 0 and $0000 past them.
Palette EntriesOfWords(const std::vector<std::uint16_t>& words)
{
    Palette pals;
    // All 16 entries are set whatever the number of words: with two words, entries 2 to 15 are
    // $0000, and with none all of them are.
    for (std::size_t k = 0; k < pals.size(); ++k)
        pals[k] = k < words.size() ? WordEntry(words[k]) : PalEntry{0, "$0000", 0, 0, 0, 0};
    return pals;
}

void ExpectPalette(const PaletteFileRead& read, const std::vector<std::uint16_t>& words)
{
    // A failed ASSERT leaves only this helper, not the test that called it. It keeps the entries
    // of a refused file from being compared, and prints the Problem instead.
    ASSERT_EQ(read.Outcome, PaletteFileOutcome::Palette) << read.Problem;
    const Palette expected = EntriesOfWords(words);
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(read.Pals[k], expected[k]) << k;
}

TEST(PaletteFileFormats, FixturesReadAsTheirWords)
{
    // The Sweetie fixtures have no table of words, so theirs are worked out from the colours.
    const std::vector<std::uint16_t> sweetie = NearestWordsOf(Sweetie16);
    const struct {
        const char* Name;
        PaletteFormat Format;
        std::vector<std::uint16_t> Words;
    } cases[] = {
        {"arne16_gimp.gpl", PaletteFormat::Gpl, Arne16Words},
        {"arne16_aseprite.gpl", PaletteFormat::Gpl, Arne16Words},
        {"arne16_by_hand.gpl", PaletteFormat::Gpl, Arne16Words},
        {"arne16.hex", PaletteFormat::Hex, Arne16Words},
        {"arne16_hash_alpha.hex", PaletteFormat::Hex, Arne16Words},
        {"arne16_paintnet.txt", PaletteFormat::PaintNet, Arne16Words},
        {"strawberry4.txt", PaletteFormat::PaintNet,
         NearestWordsOf({{0xf6, 0xed, 0xc1}, {0xf8, 0x90, 0xa8}, {0x8b, 0x50, 0x6d}, {0x38, 0x1a, 0x3e}})},
        {"arne16_772.act", PaletteFormat::Act, Arne16Words},
        {"arne16.bin", PaletteFormat::Bin, Arne16Words},
        {"arne16_game.s", PaletteFormat::Source, Arne16Words},
        {"arne16_listing.asm", PaletteFormat::Source, Arne16Words},
        {"sweetie16_indexed_1x.png", PaletteFormat::Png, sweetie},
        {"sweetie16_indexed_plte256.png", PaletteFormat::Png, sweetie},
        {"sweetie16_rgb_8x.png", PaletteFormat::Png, sweetie},
        {"sweetie16_rgb_32x.png", PaletteFormat::Png, sweetie},
        {"sweetie16_grouped.ase", PaletteFormat::Ase, sweetie},
    };
    // The format is left to the detection here, with default options, so each fixture checks the
    // detection, the parser and the conversion together.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const PaletteFileRead read = ReadPaletteFile(FixturePath(c.Name));
        EXPECT_EQ(read.Format, c.Format);
        ExpectPalette(read, c.Words);
        EXPECT_FALSE(read.Loose);
    }
    // The words as the machine shows them: the dark bit kept, Color the preview colour.
    const PaletteFileRead read = ReadPaletteFile(FixturePath("arne16.hex"));
    // Black becomes $8000 and not $0000: its three channels are 0 and the last field, the dark
    // bit, is 1.
    EXPECT_EQ(read.Pals[0], (PalEntry{0x000000, "$8000", 0, 0, 0, 1}));
    // White has every channel at 31, yet its Color is FCFCFC and not the FFFFFF of the file, since
    // Color is worked out from the word.
    EXPECT_EQ(read.Pals[2], (PalEntry{0xFCFCFC, "$7FFF", 31, 31, 31, 0}));
}

// With default options a file may give at most 16 colours. The number found is kept as text; the
// 768-byte table holds 768 / 3 = 256 colours.
TEST(PaletteFileFormats, FilesOfMoreThanSixteenColoursAreRefusedWithTheirNumber)
{
    const struct {
        const char* Name;
        const char* Count;
    } cases[] = {
        {"gimp_default.gpl", "23"}, {"pear36.hex", "36"}, {"arne16_768.act", "256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const PaletteFileRead read = ReadPaletteFile(FixturePath(c.Name));
        EXPECT_EQ(read.Outcome, PaletteFileOutcome::TooManyColours);
        EXPECT_EQ(read.ColourCountText, c.Count);
    }
}

TEST(PaletteFileFormats, RiffAndJascKeepTheWindowsConversionUnlessNearestIsAsked)
{
    ReadOptions nearest;
    nearest.Nearest = true;
    // The same palette as RIFF, as JASC and as JASC with a fourth number per line: all three must
    // read alike under either rule.
    for (const char* name : {"arne16.pal", "arne16_jasc.pal", "arne16_jasc_alpha.pal"}) {
        SCOPED_TRACE(name);
        const PaletteFileRead window = ReadPaletteFile(FixturePath(name));
        // The file's colour 3 is BE 26 33. In $2C23 the digits C, 2 and 3 are doubled and bit 13
        // adds 1 to green, which gives 24, 5, 6. Color holds red in its low byte: BC, 24, 30. The
        // nearest rule gives $4B23 for the same colour.
        EXPECT_EQ(window.Pals[3], (PalEntry{0x003024BC, "$2C23", 24, 5, 6, 0}));
        ExpectPalette(ReadPaletteFile(FixturePath(name), nearest), Arne16Words);
    }
}

// A file of count colours of the format, each colour (k, k, k).
std::string FileOf(PaletteFormat format, int count)
{
    std::string text;
    switch (format) {
    case PaletteFormat::Gpl:
        text = "GIMP Palette\n";
        for (int k = 0; k < count; ++k)
            text += std::to_string(k) + " " + std::to_string(k) + " " + std::to_string(k) + "\n";
        break;
    case PaletteFormat::Hex:
    case PaletteFormat::PaintNet:
        for (int k = 0; k < count; ++k) {
            // The longest line is "FF", six digits and the line end, nine characters and a closing
            // zero, so it fits while k stays below 256.
            char line[12];
            std::snprintf(line, sizeof line, format == PaletteFormat::Hex ? "%02x%02x%02x\n" : "FF%02x%02x%02x\n", k, k, k);
            text += line;
        }
        break;
    case PaletteFormat::Act:
        // 256 colours of three bytes fill the first 768 bytes; the count follows in two bytes,
        // high byte first.
        text.assign(772, '\0');
        for (int k = 0; k < count; ++k)
            text[3 * k] = text[3 * k + 1] = text[3 * k + 2] = static_cast<char>(k);
        // Only the low byte of the count is written, so count must stay below 256. The zeros
        // already there serve as its high byte.
        text[769] = static_cast<char>(count);
        break;
    case PaletteFormat::Source:
        text = "palette:\n";
        // One word to a line, in decimal, so the run of words goes over many lines; the label
        // before it and the rts after it are no part of it.
        for (int k = 0; k < count; ++k)
            text += "\tdc.w " + std::to_string(k) + "\n";
        text += "\trts\n";
        break;
    case PaletteFormat::Bin:
        // Each word is a zero high byte and then k, so word k has the value k. The braces build
        // the string from two characters, which keeps the zero byte.
        for (int k = 0; k < count; ++k)
            text += std::string{'\0', static_cast<char>(k)};
        break;
    // The formats without a case give an empty text.
    default:
        break;
    }
    return text;
}

TEST(PaletteFileFormats, CountsZeroSixteenSeventeenAndThirtyTwo)
{
    const TempFolder folder;
    const struct {
        PaletteFormat Format;
        const char* Name;
        // True where the file holds words and not colours: word k is then expected as it stands,
        // with no conversion.
        bool Words;
    } formats[] = {
        {PaletteFormat::Gpl, "p.gpl", false}, {PaletteFormat::Hex, "p.hex", false},
        {PaletteFormat::PaintNet, "p.txt", false}, {PaletteFormat::Act, "p.act", false},
        {PaletteFormat::Source, "p.s", true}, {PaletteFormat::Bin, "p.bin", true},
    };
    for (const auto& f : formats) {
        // Nothing at all, exactly a full palette, one colour too many, and two full palettes.
        for (const int count : {0, 16, 17, 32}) {
            SCOPED_TRACE(std::string(f.Name) + " " + std::to_string(count));
            // Each count overwrites the file of the count before it, under the same name.
            const PaletteFileRead read = ReadPaletteFile(folder.WriteText(f.Name, FileOf(f.Format, count)));
            EXPECT_EQ(read.Format, f.Format);
            // A source's run of other than 16 x N words is no palette.
            if (f.Format == PaletteFormat::Source && (count % 16 != 0 || count == 0)) {
                // Counts 0 and 17 end here. 16 goes on to be read as a palette, and 32, being two
                // whole palettes, is refused below for its number of colours.
                EXPECT_EQ(read.Failure, ImportFailure::MalformedSourceFile);
                EXPECT_TRUE(read.NoPalette);
                continue;
            }
            if (count > 16) {
                EXPECT_EQ(read.Outcome, PaletteFileOutcome::TooManyColours);
                EXPECT_EQ(read.ColourCountText, std::to_string(count));
                continue;
            }
            std::vector<std::uint16_t> words;
            // For a count of 0 the list stays empty, so ExpectPalette wants 16 entries of $0000,
            // and only NoColours tells such a file from a black palette.
            for (int k = 0; k < count; ++k) {
                const auto v = static_cast<std::uint8_t>(k);
                words.push_back(f.Words ? static_cast<std::uint16_t>(k) : NearestWordsOf({{v, v, v}})[0]);
            }
            ExpectPalette(read, words);
            EXPECT_EQ(read.NoColours, count == 0);
        }
    }
}

TEST(PaletteFileFormats, BrokenFilesAreRefusedWithTheirFormatsCodeAndTheProblem)
{
    const TempFolder folder;
    const struct {
        const char* Name;
        std::string Text;
        ImportFailure Failure;
        const char* Problem;
    } cases[] = {
        {"p.gpl", "GIMP Palette\n1 2 3\n1 2\n", ImportFailure::MalformedGplFile,
         "line 3: expected three numbers from 0 to 255, found \"1 2\""},
        {"p.hex", "010203\nxyz\n", ImportFailure::MalformedHexFile,
         "line 2: expected RRGGBB or RRGGBBAA in hexadecimal, found \"xyz\""},
        {"p.txt", "010203\n", ImportFailure::MalformedPaintNetFile,
         "line 1: expected AARRGGBB in hexadecimal, found \"010203\""},
        {"p.act", "abc", ImportFailure::MalformedActFile, "3 bytes: a colour table has 768 or 772"},
        {"p.asm", " dc.w $1,label\n", ImportFailure::MalformedSourceFile,
         "no palette: line 1: 2 words, \"label\" on line 1 is not a value: $hhhh, 0xhhhh, %binary or decimal, "
         "0-65535"},
        {"p.s", " dc.w 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n\n dc.w $1 ,$2\n", ImportFailure::MalformedSourceFile,
         "line 3: a blank before a comma: the assembler ends the values at the blank and takes \",$2\" for a "
         "comment"},
        {"p.bin", "abc", ImportFailure::MalformedBinFile, "an odd number of bytes (3), where each word takes two"},
        {"p.pal", "JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n1 2 300\r\n", ImportFailure::MalformedJascFile,
         "line 5: expected three or four numbers from 0 to 255, found \"1 2 300\""},
        {"p.pal", "JASC-PAL\r\n0100\r\nsixteen\r\n", ImportFailure::MalformedJascFile,
         "line 3: expected the number of colours, found \"sixteen\""},
        {"p.pal", "JASC-PAL\n", ImportFailure::MalformedJascFile, "line 2: the file ends before the version line"},
        {"p.pal", "JASC-PAL\n0100\n", ImportFailure::MalformedJascFile, "line 3: the file ends before the colour count"},
        {"p.pal", "JASC-PAL\n0100\n3\n1 2 3\n", ImportFailure::MalformedJascFile,
         "line 5: the file ends before colour 2 of 3"},
        {"p.pal", "JASC-PAL" + std::string(5000, ' ') + "\n", ImportFailure::MalformedJascFile,
         "line 1: runs past the first 4 KiB, which is all that is read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Problem);
        // Cases that share a name write over the same file, which is read before the next case
        // replaces it.
        const PaletteFileRead read = ReadPaletteFile(folder.WriteText(c.Name, c.Text));
        EXPECT_EQ(read.Outcome, PaletteFileOutcome::Failed);
        EXPECT_EQ(read.Failure, c.Failure);
        EXPECT_EQ(read.Problem, c.Problem);
    }
    const PaletteFileRead cmyk = ReadPaletteFile(FixturePath("greenville_cmyk.ase"));
    EXPECT_EQ(cmyk.Failure, ImportFailure::MalformedAseFile);
    // Only the colour model is looked for, so the rest of the message may change freely.
    EXPECT_NE(cmyk.Problem.find("CMYK"), std::string::npos) << cmyk.Problem;
    EXPECT_EQ(ReadPaletteFile(FixturePath("truncated.png")).Failure, ImportFailure::MalformedPngFile);
}

TEST(PaletteFileFormats, FilesTooLargeAreRefusedByTheirSizeAlone)
{
    // The limit is inclusive: 16 << 20 is 16777216 bytes and passes, and one byte more is refused.
    const TempFolder folder;
    const struct {
        const char* Name;
        std::uintmax_t Size;
        const char* Problem;  // nullptr: read
    } cases[] = {
        {"p.hex", 16u << 20, nullptr},
        {"p.hex", (16u << 20) + 1, "16777217 bytes, more than the 16 MiB that a hex palette may take"},
        {"p.s", 16u << 20, nullptr},
        {"p.s", (16u << 20) + 1, "16777217 bytes, more than the 16 MiB that a source file may take"},
        {"p.act", 16u << 20, nullptr},
        {"p.bin", (16u << 20) + 1, "16777217 bytes, more than the 16 MiB that a file of words may take"},
        {"p.act", 64u << 20, "67108864 bytes, more than the 16 MiB that a colour table may take"},
        {"p.png", 64u << 20, nullptr},  // no PNG signature: RIFF's 88 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Size));
        // Blank lines, or zeros: no colours, or black ones.
        const std::string path = folder.WriteText(c.Name, std::string(64, '\n'));
        // Growing the file fills it with zeros after the 64 line ends, which spares the test from
        // building texts of many megabytes in memory.
        std::filesystem::resize_file(path, c.Size);
        const PaletteFileRead read = ReadPaletteFile(path);
        if (c.Problem) {
            EXPECT_EQ(read.Failure, ImportFailure::FileTooLarge);
            EXPECT_EQ(read.Problem, c.Problem);
        } else {
            // Below the limit only this is checked: such contents may still fail for another
            // reason, or read as a palette.
            EXPECT_NE(read.Failure, ImportFailure::FileTooLarge);
        }
    }
}

TEST(PaletteFileFormats, LooseTellsAFileThatIsNoCompleteRiffPalette)
{
    const TempFolder folder;
    std::vector<std::uint8_t> truncated = RiffPalette(Greys(16), 16);
    // A RIFF palette of 16 colours takes 88 bytes, so this one lacks only its last byte, the
    // unused fourth byte of the last colour.
    truncated.resize(87);
    std::vector<std::uint8_t> headless = RiffPalette(Greys(16), 16);
    // Byte 8 is the "P" of "PAL ", after "RIFF" and the four bytes of size. The length stays
    // right, so only the form is wrong.
    headless[8] = 'X';
    const struct {
        const char* What;
        std::vector<std::uint8_t> Bytes;
        bool Loose;
        bool NoColours;
    } cases[] = {
        {"16 colours", RiffPalette(Greys(16), 16), false, false},
        {"4 colours", RiffPalette(Greys(4), 4), false, false},
        {"count 0", RiffPalette({}, 0), false, true},
        {"empty", {}, true, true},
        {"truncated", truncated, true, false},
        {"no PAL form", headless, true, false},
        {"text", std::vector<std::uint8_t>(100, 'x'), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const PaletteFileRead read = ReadPaletteFile(folder.Write("p.pal", c.Bytes));
        EXPECT_EQ(read.Loose, c.Loose);
        // NoColours is compared only where a palette was read; for a refused file the table's
        // value is not used.
        if (read.Outcome == PaletteFileOutcome::Palette) {
            EXPECT_EQ(read.NoColours, c.NoColours);
        }
    }
    // More than 16 entries do not make a complete RIFF file loose.
    EXPECT_FALSE(ReadPaletteFile(FixturePath("system256.pal")).Loose);
}

TEST(PaletteFileFormats, EveryColourReadsPastSixteen)
{
    ReadOptions every;
    // With this option a large file is no longer refused, and its colours come in Entries, which
    // grows with the file, where Pals stops at 16.
    every.EveryColour = true;
    const TempFolder folder;
    // The last case claims 300 entries and holds data for 16: the read must stop at the data,
    // whatever the count says.
    const struct {
        std::string Path;
        std::size_t Count;
    } cases[] = {
        {FixturePath("system256.pal"), 256},
        {FixturePath("pear36.hex"), 36},
        {FixturePath("gimp_default.gpl"), 23},
        {FixturePath("arne16_768.act"), 256},
        {folder.WriteText("256.pal", JascText(JascLines(Greys(256), "256"))), 256},
        {folder.Write("short.pal", std::vector<std::uint8_t>(RiffPalette(Greys(16), 300))), 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        const PaletteFileRead read = ReadPaletteFile(c.Path, every);
        EXPECT_EQ(read.Outcome, PaletteFileOutcome::Palette);
        EXPECT_EQ(read.Entries.size(), c.Count);
    }
    const PaletteFileRead pear = ReadPaletteFile(FixturePath("pear36.hex"), every);
    // The last of the 36 colours, to show that the entries past 16 are converted too and not only
    // counted.
    EXPECT_EQ(pear.Entries[35], NearestEntry({0xff, 0xb5, 0xb5}));
}

TEST(PaletteFileFormats, AFormatGivenOverridesTheDetection)
{
    const TempFolder folder;
    // Hex lines under a name ending in .pal: the detection finds no signature and takes the file
    // for RIFF, so only the option makes it read as hex.
    const std::string path = folder.WriteText("hex.pal", "5e315b\n8c3f5d\n");
    ReadOptions hex;
    hex.Format = PaletteFormat::Hex;
    const PaletteFileRead read = ReadPaletteFile(path, hex);
    EXPECT_EQ(read.Format, PaletteFormat::Hex);
    ExpectPalette(read, NearestWordsOf({{0x5e, 0x31, 0x5b}, {0x8c, 0x3f, 0x5d}}));
    EXPECT_EQ(ReadPaletteFile(path).Format, PaletteFormat::Riff);

    ReadOptions jasc;
    jasc.Format = PaletteFormat::Jasc;
    // The given format is kept even where it does not fit: the read fails as JASC and does not
    // fall back on the detection.
    EXPECT_EQ(ReadPaletteFile(path, jasc).Problem, "line 1: expected \"JASC-PAL\"");
}

}  // namespace
