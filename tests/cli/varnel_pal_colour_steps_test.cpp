// varnel-pal --ramp and --fade: the words they write are the editor's own
// ramps and fades of the palette read, and the command lines refused.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/colour_steps.h"
#include "palette_files/file_names.h"
#include "palette_files/palette_file.h"
#include "palette_files/palette_format.h"
#include "palette_files/palette_save.h"
#include "tests/cli/arne_output.h"
#include "tests/cli/run_varnel_pal.h"
#include "tests/palette_files/bank_fixtures.h"
#include "tests/palette_files/pal_files.h"

namespace {

// Checks the two options that compute new colours by running the program and comparing its output
// with the same computation made in the test. BankIn reads a fixture as a whole bank,
// RampedPalette or WithFade derives the expected palettes, and SavePalette or SaveBank turns them
// into the expected bytes. The refusal tests compare exit status and exact message instead, and
// require that nothing reaches standard output.
PaletteBank BankIn(const std::string& file)
{
    ReadOptions options;
    options.WholeBank = true;
    return ReadPaletteFile(file, options).Bank;
}

// The bank that a fade must write: the palette it starts from, then the steps. With 4 steps it
// holds 5 palettes, so a format with a limit on colours has to fit one palette more than --steps
// says.
PaletteBank WithFade(const Palette& pals, const EntryColours& target, int steps)
{
    PaletteBank bank{pals};
    const std::vector<Palette> fade = FadedPalettes(pals, target, steps);
    bank.insert(bank.end(), fade.begin(), fade.end());
    return bank;
}

TEST(VarnelPalColourSteps, RampWritesTheRampOfThePaletteTaken)
{
    const std::string arne = FixturePath("arne16.pal");
    const std::string fade = FixturePath("bank_fade_16.s");
    const std::string labelled = FixturePath("bank_labelled.s");
    const std::string menu = FixturePath("bank_menu_5.inc");
    const PaletteBank arneBank = BankIn(arne), fadeBank = BankIn(fade), labelledBank = BankIn(labelled);
    PaletteBank menuRamped = BankIn(menu);
    // With --all the ramp goes into each palette of the bank on its own, between that palette's
    // own entries 1 and 9.
    for (Palette& pals : menuRamped)
        pals = RampedPalette(pals, 9, 1);
    // A ramp may be given from either end: 13-11 must write what 11 to 13 gives, and 12-4 what 4
    // to 12 gives. Where --palette or --label picks a palette, the ramp is that palette's, and
    // only that one is written.
    const struct {
        std::vector<std::string> Args;
        std::string Out;
    } cases[] = {
        {{"--ramp", "0-15", arne}, SavePalette(PaletteFormat::Source, RampedPalette(arneBank[0], 0, 15))},
        {{"--ramp=13-11", arne}, SavePalette(PaletteFormat::Source, RampedPalette(arneBank[0], 11, 13))},
        {{"--palette=3", "--ramp", "12-4", fade}, SavePalette(PaletteFormat::Source, RampedPalette(fadeBank[3], 4, 12))},
        {{"--ramp=2-14", "--label", "sea", labelled},
         SavePalette(PaletteFormat::Source, RampedPalette(labelledBank[1], 2, 14))},
        {{"--all", "--ramp=9-1", menu}, *SaveBank(PaletteFormat::Source, menuRamped).Bytes},
        {{"--ramp=1-14", "--binary", "--palette=0", fade},
         SavePalette(PaletteFormat::Bin, RampedPalette(fadeBank[0], 1, 14))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const ProgramRun run = RunVarnelPal(c.Args);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_EQ(run.Err, "");
    }
}

// A fade is written as --all writes a bank, in every output form.
TEST(VarnelPalColourSteps, FadeWritesThePaletteAndItsStepsAsABank)
{
    const TempFolder folder;
    const std::string menu = FixturePath("bank_menu_5.inc");
    const PaletteBank bank = BankIn(menu);
    // Palette 1 of the menu bank and its 4 steps, 5 palettes in all, serve as the expected bank
    // for each format below and for the check of the last step at the end.
    const PaletteBank toBlack = WithFade(bank[1], SolidColours(0), 4);
    // Nearest is passed to the reader when the file is read back. It is set for the two formats
    // that share the name fade.pal, where the second run replaces the file of the first.
    const struct {
        const char* To;
        const char* Name;
        bool Nearest;
    } formats[] = {
        {"listing", "fade.s", false}, {"binary", "fade.bin", false}, {"gpl", "fade.gpl", false},
        {"hex", "fade.hex", false},   {"txt", "fade.txt", false},    {"act", "fade.act", false},
        {"png", "fade.png", false},   {"jasc", "fade.pal", true},    {"riff", "fade.pal", true},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.To);
        const std::string out = (folder.Path / f.Name).string();
        // ASSERT ends the test at the first run that fails, as the checks below would otherwise
        // read a missing file or one left by an earlier format.
        ASSERT_EQ(RunVarnelPal({"--palette=1", "--fade", "black", "--steps=4", "--to", f.To, menu, "-o", out}).Status, 0);
        SaveOptions options;
        // The expected save gets its name from the output path, so the bytes agree only if the
        // program names the palette in the same way.
        options.Name = StemOf(out);
        EXPECT_EQ(Contents(out), *SaveBank(*FormatNamed(f.To), toBlack, options).Bytes);
        ReadOptions back;
        back.WholeBank = true;
        back.Nearest = f.Nearest;
        // Equal bytes alone would not show that the file can be used, so it is read again and must
        // give the same words for the starting palette and each step.
        EXPECT_EQ(WordsOfBank(ReadPaletteFile(out, back).Bank), WordsOfBank(toBlack));
    }

    const PaletteBank fade = BankIn(FixturePath("bank_fade_16.s"));
    const std::string arne = FixturePath("arne16.pal");
    const Palette arnePalette = BankIn(arne)[0];
    // These runs write to standard output as a listing. They cover both ends of the range of
    // steps, 2 and 64, and a palette fading to its own preview colours. A target number may be
    // hexadecimal: 0x0F is palette 15 of the same file. With --ramp as well, the ramp comes first
    // and the fade starts from the ramped palette.
    const struct {
        std::vector<std::string> Args;
        PaletteBank Written;
    } cases[] = {
        {{"--fade=white", "--steps=2", arne}, WithFade(arnePalette, SolidColours(PackColour(255, 255, 255)), 2)},
        {{"--fade=0", "--steps=64", arne}, WithFade(arnePalette, PreviewColoursOf(arnePalette), 64)},
        {{"--palette=2", "--fade=0x0F", "--steps=7", FixturePath("bank_fade_16.s")},
         WithFade(fade[2], PreviewColoursOf(fade[15]), 7)},
        {{"--steps=3", "--ramp=1-15", "--fade=black", arne},
         WithFade(RampedPalette(arnePalette, 1, 15), SolidColours(0), 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const ProgramRun run = RunVarnelPal(c.Args);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, *SaveBank(PaletteFormat::Source, c.Written).Bytes);
        EXPECT_EQ(run.Err, "");
    }
    // The last step of a fade to black is the hardware's black; entry 0 stays.
    const PaletteWords last = WordsOfBank(toBlack).back();
    // The fade starts from palette 1 of the bank, so its entry 0 is the one to find unchanged. The
    // loop below therefore starts at 1.
    EXPECT_EQ(last[0], WordsOfBank(bank)[1][0]);
    for (std::size_t k = 1; k < PalCount; ++k)
        EXPECT_EQ(last[k], 0x8000) << k;
}

TEST(VarnelPalColourSteps, AFadeTheFileOrTheFormatCannotHoldIsRefused)
{
    const std::string arne = FixturePath("arne16.pal");
    const std::string fade = FixturePath("bank_fade_16.s");
    // Status 3 is for a target palette that the file lacks, 1 for a bank from which no palette was
    // chosen, and 6 for a result that the format cannot hold. The last case just misses: 16 steps
    // and the starting palette make 17 palettes, 17 x 16 = 272 colours, where 15 steps would make
    // exactly 256.
    const struct {
        std::vector<std::string> Args;
        int Status;
        std::string Err;
    } cases[] = {
        {{"--fade=1", "--steps=2", arne}, 3, arne + ": --fade 1 is past its last palette: it holds 1 palette"},
        {{"--palette=0", "--fade=16", "--steps=2", fade}, 3,
         fade + ": --fade 16 is past its last palette: it holds 16 palettes"},
        {{"--fade=black", "--steps=2", fade}, 1,
         fade + ": More than 16 colors in palette: 256 (16 palettes: --palette N takes palette N, --all every one)"},
        {{"--fade=black", "--steps=16", "--to=act", arne}, 6,
         "cannot write the fade of " + arne
             + " as act: a colour table holds at most 256 colours, not the 272 of 17 palettes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const ProgramRun run = RunVarnelPal(c.Args);
        EXPECT_EQ(run.Status, c.Status);
        // The fade that is too large was bound for standard output, which must stay empty and not
        // receive a part of it.
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "varnel-pal: " + c.Err + "\n");
    }
}

TEST(VarnelPalColourSteps, BadRampsAndFadesAreUsageErrors)
{
    const std::string arne = FixturePath("arne16.pal");
    const std::string tryHelp = "Usage: varnel-pal [OPTION]... FILE\nTry 'varnel-pal --help' for more information.\n";
    // The message repeats the argument exactly as given, with its blanks and signs, so each bad
    // spelling needs its own text.
    const auto badRamp = [](const std::string& given) {
        return "invalid entries '" + given + "' for --ramp; FIRST-LAST, entries 0 to 15 in decimal at least two apart";
    };
    const auto badSteps = [](const std::string& given) {
        return "invalid number of steps '" + given + "' for --steps; 2 to 64";
    };
    const std::string badTarget = "invalid target 'grey' for --fade; black, white or a palette number";
    // The palette file is a good one throughout, so the options alone are at fault. An option
    // without its argument stands last, as it would otherwise take the next word for its value.
    // Ranges one apart fail in both directions, 1-2 and 2-1. Steps are decimal only: 0x10 is
    // refused here although --fade takes 0x0F. Target names must be in lower case. Options that
    // exclude each other get the same message in either order.
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{arne, "--ramp"}, "option '--ramp' requires an argument"},
        {{"--ramp=3-", arne}, badRamp("3-")},
        {{"--ramp=-3", arne}, badRamp("-3")},
        {{"--ramp=1-2", arne}, badRamp("1-2")},
        {{"--ramp=2-1", arne}, badRamp("2-1")},
        {{"--ramp=5-5", arne}, badRamp("5-5")},
        {{"--ramp=0-16", arne}, badRamp("0-16")},
        {{"--ramp=16-0", arne}, badRamp("16-0")},
        {{"--ramp=a-5", arne}, badRamp("a-5")},
        {{"--ramp=0x1-5", arne}, badRamp("0x1-5")},
        {{"--ramp=+1-5", arne}, badRamp("+1-5")},
        {{"--ramp=1-+5", arne}, badRamp("1-+5")},
        {{"--ramp=-1-5", arne}, badRamp("-1-5")},
        {{"--ramp=1--5", arne}, badRamp("1--5")},
        {{"--ramp=1-5-9", arne}, badRamp("1-5-9")},
        {{"--ramp", " 1-5", arne}, badRamp(" 1-5")},
        {{"--ramp", "1 -5", arne}, badRamp("1 -5")},
        {{"--ramp", "1-5 ", arne}, badRamp("1-5 ")},
        {{"--ramp", "1 5", arne}, badRamp("1 5")},
        {{"--ramp", "7", arne}, badRamp("7")},
        {{"--ramp=", arne}, badRamp("")},
        {{"--ramp=1-5", "--list", arne}, "--list takes no option but --from, not --ramp"},
        {{"--ramp=1-15", "--ramp=2-9", arne}, "--ramp is given twice; one range a run"},
        {{"--fade=black", arne}, "--fade needs --steps"},
        {{"--steps=4", arne}, "--steps needs --fade"},
        {{"--fade=grey", "--steps=4", arne}, badTarget},
        {{"--fade=-1", "--steps=4", arne}, "invalid target '-1' for --fade; black, white or a palette number"},
        {{"--fade=Black", "--steps=4", arne}, "invalid target 'Black' for --fade; black, white or a palette number"},
        {{"--fade=white", "--steps=1", arne}, badSteps("1")},
        {{"--fade=white", "--steps=65", arne}, badSteps("65")},
        {{"--fade=white", "--steps=0", arne}, badSteps("0")},
        {{"--fade=white", "--steps=+4", arne}, badSteps("+4")},
        {{"--fade=white", "--steps=0x10", arne}, badSteps("0x10")},
        {{"--fade=white", "--steps=four", arne}, badSteps("four")},
        {{arne, "--fade=white", "--steps"}, "option '--steps' requires an argument"},
        {{arne, "--steps=2", "--fade"}, "option '--fade' requires an argument"},
        {{"--fade=white", "--steps=4", "--all", arne}, "--fade and --all exclude each other"},
        {{"--all", "--steps=4", "--fade=0", arne}, "--fade and --all exclude each other"},
        {{"--fade=white", "--steps=4", "--first=0", arne}, "--fade and --first exclude each other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const ProgramRun run = RunVarnelPal(c.Args);
        // Status 2 and the usage lines set these apart from the refusals above, which come from
        // what the file or the format holds.
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "varnel-pal: " + c.Err + "\n" + tryHelp);
    }
}

TEST(VarnelPalColourSteps, HelpNamesTheOptions)
{
    const std::string help = RunVarnelPal({"--help"}).Out;
    // Each option is looked for with the name of its argument, so help that showed the bare option
    // would fail.
    for (const char* option : {"--ramp=FIRST-LAST", "--fade=TARGET", "--steps=S"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
