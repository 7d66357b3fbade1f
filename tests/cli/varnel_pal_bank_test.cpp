// varnel-pal on files of many palettes: choosing one, writing all, listing
// them, and the refusals.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "palette_files/file_names.h"
#include "palette_files/palette_file.h"
#include "palette_files/palette_save.h"
#include "tests/cli/arne_output.h"
#include "tests/cli/run_varnel_pal.h"
#include "tests/palette_files/bank_fixtures.h"
#include "tests/palette_files/pal_files.h"

namespace {

// The listing of a palette's words, as varnel-pal writes it.
std::string ListingOf(const PaletteWords& words)
{
    std::string listing;
    for (std::size_t k = 0; k < words.size(); ++k) {
        // The dollar sign, four digits and the closing null take 6 of the 8 bytes; a 16-bit word
        // never needs a fifth digit.
        char word[8];
        std::snprintf(word, sizeof word, "$%04X", words[k]);
        // Words go four to a line: k of 0, 4, 8 and 12 opens a line with dc.w, and k of 3, 7, 11
        // and 15 ends it, so 16 words give four lines of 29 characters, 116 in all.
        listing += (k % 4 == 0 ? "dc.w " : ",") + std::string(word) + (k % 4 == 3 ? "\n" : "");
    }
    return listing;
}

// The number may follow a space or an equals sign and be decimal or hexadecimal, its prefix and
// digits in either case: 0x0F is 15 and 0Xa is 10. What is expected is built from the fixture's
// own words, so taking a neighbouring palette would show as another listing.
TEST(VarnelPalBank, PaletteTakesOnePaletteOfTheFile)
{
    const TempFolder folder;
    const std::string fade = FixturePath("bank_fade_16.s");
    // Seven words are given and the array's others are zero by initialisation: 23 colours are 16
    // in palette 0 and 7 in palette 1, which leaves nine words of $0000.
    PaletteWords gplSecond{0x0666, 0x8888, 0xF999, 0x0BBB, 0x7CCC, 0x0EEE, 0x7FFF};
    const struct {
        std::vector<std::string> Args;
        PaletteWords Words;
    } cases[] = {
        {{"--palette", "0", fade}, FadePalettes[0]},
        {{"--palette=5", fade}, FadePalettes[5]},
        {{"--palette", "0x0F", fade}, FadePalettes[15]},
        {{"--palette=0Xa", FixturePath("bank_fade_16.bin")}, FadePalettes[10]},
        {{"--palette=4", FixturePath("bank_menu_5.inc")}, MenuPalettes[4]},
        {{"--palette=1", FixturePath("bank_menu_2.inc")}, MenuTwoPalettes[1]},
        {{"--palette=0", FixturePath("bank_header_word.s")}, ArnePalette()},
        {{"--from", "binary", "--palette=0", FixturePath("bank_credits_words.pal")}, CreditsPalette[0]},
        // 23 colours: a second palette padded with $0000.
        {{"--palette=1", FixturePath("gimp_default.gpl")}, gplSecond},
    };
    for (const auto& c : cases) {
        // Puts the arguments into the message of a failed check, since every case goes through the
        // same checks.
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const ProgramRun run = RunVarnelPal(c.Args);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, ListingOf(c.Words));
        EXPECT_EQ(run.Err, "");
    }
}

// What is written is the first palette of the run: paletteData labels five and gives
// MenuPalettes[0]. The name has to match in case, stand last before its run and label one run
// only, and that run has to divide into palettes. A case that breaks one of these, or names a
// label in a file that is no source, exits with 3 and leaves standard output empty.
TEST(VarnelPalBank, LabelTakesTheFirstPaletteOfTheRunThatItNames)
{
    const TempFolder folder;
    const std::string labelled = FixturePath("bank_labelled.s");
    const std::string twice = folder.WriteText("twice.s", "sky:\tdc.w 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n\n"
                                                          "sky:\tdc.w 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n"
                                                          "sea:\tdc.w 1,2,3\n"
                                                          "sky:\tdc.w 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n");
    const std::string gpl = FixturePath("gimp_default.gpl");
    const struct {
        std::vector<std::string> Args;
        int Status;
        std::string Out, Err;
    } cases[] = {
        {{"--label", "sky", labelled}, 0, ListingOf(FadePalettes[3]), ""},
        {{"--label=sea", labelled}, 0, ListingOf(FadePalettes[7]), ""},
        {{"--label=lava_level2", labelled}, 0, ListingOf(FadePalettes[11]), ""},
        {{"--label=paletteData", FixturePath("bank_menu_5.inc")}, 0, ListingOf(MenuPalettes[0]), ""},
        {{"--label=Palette", FixturePath("bank_header_word.s")}, 0, ListingOf(ArnePalette()), ""},
        // Of two labels in a row, the last names the run.
        {{"--label=lava", labelled}, 3, "",
         "varnel-pal: " + labelled + ": no run of dc.w lines is labelled lava (--list shows every run)\n"},
        {{"--label=SKY", labelled}, 3, "",
         "varnel-pal: " + labelled + ": no run of dc.w lines is labelled SKY (--list shows every run)\n"},
        {{"--label=sky", twice}, 3, "", "varnel-pal: " + twice + ": sky labels 3 runs of dc.w lines, on lines 1, 3 and 5\n"},
        {{"--label=sea", twice}, 3, "",
         "varnel-pal: " + twice + ": sea labels no palette: line 4, sea: 3 words, not a multiple of 16\n"},
        {{"--label=sky", gpl}, 3, "",
         "varnel-pal: " + gpl + ": it is a GIMP palette: only the palettes of a source have labels\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const ProgramRun run = RunVarnelPal(c.Args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_EQ(run.Err, c.Err);
    }
}

// Numbers count from 0, so the last palette of 16 is 15 and the last colour of 23 is 22; the cases
// begin with the first number past the end. The bound of --first is the count of colours: five
// palettes hold 5 * 16 = 80, so 79 is the last start. The message gives the number in decimal,
// 0x100 as 256.
TEST(VarnelPalBank, AChoicePastTheFilesLastIsRefusedWithWhatItHolds)
{
    const std::string fade = FixturePath("bank_fade_16.s");
    const std::string gpl = FixturePath("gimp_default.gpl");
    const std::string arne = FixturePath("arne16.pal");
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{"--palette=16", fade}, "varnel-pal: " + fade + ": --palette 16 is past its last palette: it holds 16 palettes\n"},
        {{"--palette=0x100", fade}, "varnel-pal: " + fade + ": --palette 256 is past its last palette: it holds 16 palettes\n"},
        {{"--palette=1", arne}, "varnel-pal: " + arne + ": --palette 1 is past its last palette: it holds 1 palette\n"},
        {{"--first=23", gpl}, "varnel-pal: " + gpl + ": --first 23 is past its last colour: it holds 23 colours\n"},
        {{"--first=256", FixturePath("arne16_768.act")},
         "varnel-pal: " + FixturePath("arne16_768.act") + ": --first 256 is past its last colour: it holds 256 colours\n"},
        {{"--first=80", FixturePath("bank_menu_5.inc")},
         "varnel-pal: " + FixturePath("bank_menu_5.inc") + ": --first 80 is past its last colour: it holds 80 colours\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const ProgramRun run = RunVarnelPal(c.Args);
        EXPECT_EQ(run.Status, 3);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, c.Err);
    }
    // The last colour is taken, and the rest is $0000.
    const ProgramRun last = RunVarnelPal({"--first=79", FixturePath("bank_menu_5.inc")});
    EXPECT_EQ(last.Status, 0);
    // Word 0 is the file's colour 79, which is itself $0000 in this fixture; the array's other
    // fifteen are zero by initialisation.
    EXPECT_EQ(last.Out, ListingOf({0x0000}));
}

TEST(VarnelPalBank, AFileOfMoreThanOnePaletteIsRefusedWithoutAChoice)
{
    const TempFolder folder;
    // 40 bytes are 20 words, and the hint for them offers --first alone. The 36 colours of
    // pear36.hex do get palettes offered, the last one partly filled: 16 + 16 + 4 make 3.
    const std::string twenty = folder.WriteText("twenty.bin", std::string(40, '\x11'));
    const struct {
        std::string File;
        std::string Err;
    } cases[] = {
        {FixturePath("bank_menu_5.inc"), "More than 16 colors in palette: 80 (5 palettes: --palette N takes palette "
                                         "N, --all every one)"},
        {FixturePath("bank_fade_16.bin"), "More than 16 colors in palette: 256 (16 palettes: --palette N takes "
                                          "palette N, --all every one)"},
        {FixturePath("pear36.hex"), "More than 16 colors in palette: 36 (3 palettes: --palette N takes palette "
                                    "N, --all every one)"},
        {twenty, "More than 16 colors in palette: 20 (--first N takes colours N to N + 15)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const ProgramRun run = RunVarnelPal({c.File});
        // Status 1 sets a file that needs a choice apart from status 3, which a choice that the
        // file cannot meet gives.
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "varnel-pal: " + c.File + ": " + c.Err + "\n");
    }
}

// A header word, a table or an expression is never taken for the palette:
// a build passes on the palette after them, and is refused without one.
TEST(VarnelPalBank, ASourceIsReadForItsPalettesAndRefusedWithoutOne)
{
    ProgramRun run = RunVarnelPal({FixturePath("bank_header_word.s")});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, ListingOf(ArnePalette()));

    const TempFolder folder;
    const std::string none = FixturePath("bank_no_palette.s");
    const std::string header = folder.WriteText("header.s", "\tdc.w\t$0000\t\t; checksum\n");
    const std::string notAValue = " is not a value: $hhhh, 0xhhhh, %binary or decimal, 0-65535";
    const std::string pointer = " (Error 328); --list shows each run of dc.w lines and why it is no palette\n";
    // The source without a palette has five runs: the message describes the first three and counts
    // the other 2, and leaves the full account to --list.
    const struct {
        std::string File;
        std::string Err;
    } cases[] = {
        {none, "varnel-pal: " + none + ", no palette: line 2, Vectors: 1 word, not a multiple of 16; line 4, speeds: "
                   "3 words, not a multiple of 16; line 5, offsets: 1 word, \"VBlank-Start\" on line 5" + notAValue
                   + "; and 2 more runs" + pointer},
        {header, "varnel-pal: " + header + ", no palette: line 1: 1 word, not a multiple of 16" + pointer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        // --any must make no difference to a source: the status and the message stay the same with
        // it.
        for (const bool any : {false, true}) {
            run = any ? RunVarnelPal({"--any", c.File}) : RunVarnelPal({c.File});
            EXPECT_EQ(run.Status, 3);
            EXPECT_EQ(run.Out, "");
            EXPECT_EQ(run.Err, c.Err);
        }
    }
}

// --all writes what the window's export of the same bank writes.
TEST(VarnelPalBank, AllWritesEveryPaletteAsTheExportWritesIt)
{
    const TempFolder folder;
    const struct {
        const char* To;
        const char* Name;
        // Set for jasc and riff, whose files are otherwise read by another rule that can give
        // other words for the same colours; with it they come back as the words they were written
        // from.
        bool Nearest;
    } formats[] = {
        {"listing", "all.s", false}, {"binary", "all.bin", false}, {"gpl", "all.gpl", false},
        {"hex", "all.hex", false},   {"txt", "all.txt", false},    {"act", "all.act", false},
        {"png", "all.png", false},   {"jasc", "all.pal", true},    {"riff", "all.pal", true},
    };
    const std::string menu = FixturePath("bank_menu_5.inc");
    ReadOptions bankRead;
    bankRead.WholeBank = true;
    const PaletteBank bank = ReadPaletteFile(menu, bankRead).Bank;
    for (const auto& f : formats) {
        SCOPED_TRACE(f.To);
        const std::string out = (folder.Path / f.Name).string();
        // Stops the test when the run fails, as the comparisons below need the file it writes.
        ASSERT_EQ(RunVarnelPal({"--all", "--to", f.To, menu, "-o", out}).Status, 0);
        SaveOptions options;
        // The palette's name inside a file such as all.gpl is taken from the output file, so the
        // expected bytes need the same name, all.
        options.Name = StemOf(out);
        // This comparison would also pass if the program and SaveBank went wrong together; reading
        // the file back and comparing it with the fixture's words rules that out.
        EXPECT_EQ(Contents(out), *SaveBank(*FormatNamed(f.To), bank, options).Bytes);
        ReadOptions back = bankRead;
        back.Nearest = f.Nearest;
        EXPECT_EQ(WordsOfBank(ReadPaletteFile(out, back).Bank), MenuPalettes);
    }
    // Sixteen palettes are more than a Paint.NET palette holds.
    const std::string fade = FixturePath("bank_fade_16.s");
    // 16 palettes of 16 are 256 colours against a limit of 96, which is six palettes; the five of
    // the menu, 80 colours, fitted above. Nothing is written in part.
    const ProgramRun run = RunVarnelPal({"--all", "--to=txt", fade});
    EXPECT_EQ(run.Status, 6);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "varnel-pal: cannot write every palette of " + fade
                           + " as txt: a Paint.NET palette holds at most 96 colours, not the 256 of 16 palettes\n");
    // A source's palettes only: the header word is none of them.
    EXPECT_EQ(RunVarnelPal({"--all", FixturePath("bank_header_word.s")}).Out, ListingOf(ArnePalette()));
}

// A source is listed run by run, with the palettes that a run holds or the reason that it holds
// none: 80 words are palettes 0 to 4. Another file is listed palette by palette, with its words.
// Finding no palette gives status 3, yet the list, even a bare "0 palettes", still goes to
// standard output; a file that cannot be read at all leaves it empty.
TEST(VarnelPalBank, ListShowsEachRunOfASourceOrEachPaletteOfAnotherFile)
{
    const TempFolder folder;
    const std::string gpl = FixturePath("gimp_default.gpl");
    const std::string noPalette = FixturePath("bank_no_palette.s");
    // A first line alone is a well-formed file of no colours and lists 0 palettes; a line of two
    // numbers where three belong breaks the format, and nothing is listed.
    const std::string empty = folder.WriteText("empty.gpl", "GIMP Palette\n");
    const std::string broken = folder.WriteText("broken.gpl", "GIMP Palette\n1 2\n");
    // Plain words under the name .pal: they are listed only with --from=binary, and the refusal
    // without it says so.
    const std::string words = FixturePath("bank_credits_words.pal");
    const struct {
        std::vector<std::string> Args;
        int Status;
        std::string Out, Err;
    } cases[] = {
        {{"--list", FixturePath("bank_menu_5.inc")}, 0,
         "line 7, paletteData: 80 words, palettes 0 to 4 ($00 to $04)\n5 palettes\n", ""},
        {{"--list", FixturePath("bank_menu_2.inc")}, 0,
         "line 7, paletteData: 16 words, palette 0 ($00)\nline 25: 16 words, palette 1 ($01)\n2 palettes\n", ""},
        {{"--list", FixturePath("bank_labelled.s")}, 0,
         "line 6, sky: 16 words, palette 0 ($00)\nline 8, sea: 16 words, palette 1 ($01)\n"
         "line 11, lava_level2: 16 words, palette 2 ($02)\n3 palettes\n",
         ""},
        {{"--list", FixturePath("bank_header_word.s")}, 0,
         "line 5: 1 word, not a multiple of 16\nline 463, Palette: 16 words, palette 0 ($00)\n1 palette\n", ""},
        {{"--list", noPalette}, 3,
         "line 2, Vectors: 1 word, not a multiple of 16\nline 4, speeds: 3 words, not a multiple of 16\n"
         "line 5, offsets: 1 word, \"VBlank-Start\" on line 5 is not a value: $hhhh, 0xhhhh, %binary or decimal, "
         "0-65535\nline 7: 8 words, not a multiple of 16\nline 9: 8 words, not a multiple of 16\n0 palettes\n",
         "varnel-pal: " + noPalette + ": holds no palette\n"},
        {{"--list", gpl}, 0,
         "palette 0 ($00): $4F00,$5F0F,$100F,$30FF,$20F0,$6FF0,$8800,$8808,$8008,$8088,$8080,$8880,$8000,$F111,"
         "$0333,$7444\npalette 1 ($01): $0666,$8888,$F999,$0BBB,$7CCC,$0EEE,$7FFF,$0000,$0000,$0000,$0000,$0000,"
         "$0000,$0000,$0000,$0000\n2 palettes\n",
         ""},
        {{"--from=binary", "--list", words}, 0,
         "palette 0 ($00): $7000,$0000,$0555,$0999,$0DDD,$7FFF,$7111,$0E00,$7600,$305E,$5F0F,$5F0F,$5F0F,$5F0F,"
         "$5F0F,$5F0F\n1 palette\n",
         ""},
        {{"--list", words}, 3, "",
         "varnel-pal: " + words + ": not a palette file: none of the formats read, nor a RIFF palette holding "
         "every entry of its count (it can be read with --from binary)\n"},
        {{"--list", empty}, 3, "0 palettes\n", "varnel-pal: " + empty + ": holds no colours\n"},
        {{"--list", broken}, 3, "",
         "varnel-pal: " + broken + ", line 2: expected three numbers from 0 to 255, found \"1 2\" (Error 322)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const ProgramRun run = RunVarnelPal(c.Args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_EQ(run.Err, c.Err);
    }
}

}  // namespace
