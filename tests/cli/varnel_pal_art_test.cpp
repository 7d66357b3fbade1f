// varnel-pal --art: indexed art in the colours of a palette file, written
// as a PNG, and the refusals.
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/hardware_light.h"
#include "palette_files/art_file.h"
#include "palette_files/file_output.h"
#include "tests/cli/arne_output.h"
#include "tests/cli/run_varnel_pal.h"
#include "tests/palette_files/bank_fixtures.h"
#include "tests/palette_files/pal_files.h"
#include "tests/palette_files/png_chunks.h"

namespace {

// Runs the built program on indexed art and compares what it writes with expectations worked out
// in the test. IndexRun makes the art that SaveArt turns into an input image. After a run, TableOf
// decodes the colour table of the PNG written, and Expected builds the table it must equal from
// the fixtures' palette words. The success test also loads the output back to compare the indices,
// while the refusal tests compare exit status and exact message and then look at the files on
// disk. UsageHint ends the message of a refusal with status 2.
const std::string UsageHint = "Usage: varnel-pal [OPTION]... FILE\n"
                          "Try 'varnel-pal --help' for more information.\n";

// Art whose pixels run through the indices from 0, left to right and top
// to bottom, and round again: a 16 x 16 image of 8 bits holds each of the
// 256 once.
ArtImage IndexRun(int width, int height, int depth)
{
    ArtImage art;
    art.Width = width;
    art.Height = height;
    art.BitDepth = depth;
    // The table has one entry for each value a pixel of this depth can hold: 16 at 4 bits, 256 at
    // 8.
    art.TableSize = 1 << depth;
    // The remainder keeps each index inside the table. Art of 5 x 7 at 4 bits has 35 pixels, which
    // hold 0 to 15 twice and then 0 to 2.
    for (int k = 0; k < width * height; ++k)
        art.Indices.push_back(static_cast<std::uint8_t>(k % art.TableSize));
    return art;
}

// Copies what Contents reads into unsigned bytes, the form that PngChunk and LoadArt are given. A
// file that cannot be read gives an empty vector.
std::vector<std::uint8_t> BytesIn(const std::string& path)
{
    const std::string bytes = Contents(path);
    return {bytes.begin(), bytes.end()};
}

// The colour of each PLTE entry and whether tRNS makes it transparent.
struct Entry {
    ColourValue Colour = 0;
    bool Transparent = false;
    // EXPECT_EQ on two tables compares them entry by entry through this operator, so a difference
    // in transparency alone fails as well.
    friend bool operator==(const Entry&, const Entry&) = default;
    // GoogleTest finds this by its name and prints a failed entry through it, with the colour in
    // hexadecimal.
    friend void PrintTo(const Entry& entry, std::ostream* out)
    {
        *out << std::hex << entry.Colour << (entry.Transparent ? " transparent" : "");
    }
};

// Rebuilds the table from the raw chunks, so that the check does not lean on LoadArt. A missing
// chunk counts as empty: without PLTE there are no entries, without tRNS no entry is transparent.
std::vector<Entry> TableOf(const std::vector<std::uint8_t>& png)
{
    const std::vector<std::uint8_t> plte = PngChunk(png, "PLTE").value_or(std::vector<std::uint8_t>{});
    const std::vector<std::uint8_t> trns = PngChunk(png, "tRNS").value_or(std::vector<std::uint8_t>{});
    std::vector<Entry> table;
    // PLTE holds three bytes an entry, so entry 2 starts at byte 6. The bound leaves out an
    // incomplete last triple. tRNS holds one alpha byte an entry and may be shorter than the
    // table, hence the size check: entries past its end are opaque. Only alpha 0 counts as
    // transparent here.
    for (std::size_t k = 0; k + 3 <= plte.size(); k += 3)
        table.push_back({PackColour(plte[k], plte[k + 1], plte[k + 2]), k / 3 < trns.size() && trns[k / 3] == 0});
    return table;
}

// What the entries should be: each the colour of its word, entry 0 of each
// palette transparent; an index whose palette the bank lacks transparent
// black.
std::vector<Entry> Expected(std::size_t count, const std::function<std::optional<std::uint16_t>(std::size_t)>& wordOf,
                            Light light)
{
    std::vector<Entry> table;
    for (std::size_t k = 0; k < count; ++k) {
        const std::optional<std::uint16_t> word = wordOf(k);
        // The position within a row of 16 decides transparency, whatever the word is: indices 0,
        // 16, 32 and so on are transparent but keep their word's colour. An index without a word
        // has colour 0, so the comparison also pins the colour stored under a transparent entry.
        table.push_back(word ? Entry{ShownColourOf(*word, light), k % 16 == 0} : Entry{0, true});
    }
    return table;
}

TEST(VarnelPalArt, WritesTheArtInTheChosenPalettesColoursItsIndicesKept)
{
    const TempFolder folder;
    const ArtImage full = IndexRun(16, 16, 8);
    const ArtImage small = IndexRun(5, 7, 4);
    // The same table goes into both input images. The expected colours below are worked out from
    // the palette words alone, so this table has no part in them.
    const ArtColourTable none{};
    const std::string fullPath = folder.Write("full.png", SaveArt(full, none));
    const std::string smallPath = folder.Write("small.png", SaveArt(small, none));
    const std::string fade = FixturePath("bank_fade_16.s");
    const std::string menu = FixturePath("bank_menu_5.inc");
    // One palette for the whole table: index 37 takes word 5, just as index 5 does, so a table of
    // 256 repeats the palette 16 times. The inner lambda holds a copy of the words, since it is
    // called after the reference passed in here has ended.
    const auto current = [](const PaletteWords& words) {
        return [words](std::size_t k) { return std::optional(words[k % 16]); };
    };
    // The row of 16 picks the palette and the place in the row picks the word: index 37 takes word
    // 5 of palette 2. In a bank of 5 palettes the indices from 80 on have no palette and give
    // nothing, which Expected turns into transparent black.
    const auto perRow = [](const BankWords& bank) {
        return [bank](std::size_t k) {
            return k / 16 < bank.size() ? std::optional(bank[k / 16][k % 16]) : std::nullopt;
        };
    };
    const struct {
        const char* What;
        std::vector<std::string> Args;
        // A reference to full or small, which both outlive the table of cases.
        const ArtImage& Art;
        std::function<std::optional<std::uint16_t>(std::size_t)> WordOf;
        Light Shown;
    } cases[] = {
        {"the file's only palette", {"--art", fullPath, FixturePath("arne16_game.s")}, full, current(ArnePalette()),
         Light::Preview},
        {"a palette chosen", {"--art=" + fullPath, "--palette=5", fade}, full, current(FadePalettes[5]),
         Light::Preview},
        {"a label", {"--art", fullPath, "--label", "sky", FixturePath("bank_labelled.s")}, full,
         current(FadePalettes[3]), Light::Preview},
        {"4 bits", {"--art", smallPath, "--palette", "2", menu}, small, current(MenuPalettes[2]), Light::Preview},
        {"a palette per row", {"--art", fullPath, "--per-row", fade}, full, perRow(FadePalettes), Light::Preview},
        {"rows past the bank", {"--art", fullPath, "--per-row", menu}, full, perRow(MenuPalettes), Light::Preview},
        {"a palette per row of 4 bits", {"--art", smallPath, "--per-row", menu}, small, perRow(MenuPalettes),
         Light::Preview},
        {"preview light", {"--art", fullPath, "--light=preview", "--palette=9", fade}, full,
         current(FadePalettes[9]), Light::Preview},
        {"hardware light", {"--art", fullPath, "--light", "hardware", "--palette=9", fade}, full,
         current(FadePalettes[9]), Light::Hardware},
        {"shadow", {"--art", fullPath, "--light", "shadow", "--per-row", fade}, full, perRow(FadePalettes),
         Light::Shadow},
        {"--to png", {"--art", fullPath, "--to", "png", "--palette=1", fade}, full, current(FadePalettes[1]),
         Light::Preview},
    };
    // The cases share one output path, so from the second case on the program also has to replace
    // a file that is already there.
    const std::string out = (folder.Path / "out.png").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<std::string> args = c.Args;
        // The output option is added here and not in the cases, because the same arguments run
        // once more below without it.
        args.insert(args.end(), {"-o", out});
        const ProgramRun run = RunVarnelPal(args);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, "");
        const std::vector<std::uint8_t> png = BytesIn(out);
        // The depth is read from the PNG itself: 4-bit art must stay 4-bit and not be widened to
        // 8.
        EXPECT_EQ(png[PngBitDepthAt], c.Art.BitDepth);
        EXPECT_EQ(TableOf(png), Expected(static_cast<std::size_t>(c.Art.TableSize), c.WordOf, c.Shown));
        // Colours may change but the picture may not: size, depth and indices read back must equal
        // those of the input art.
        const ArtRead read = LoadArt(png);
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(read.Art, c.Art);

        // Standard output that is no terminal gets the same bytes.
        const ProgramRun piped = RunVarnelPal(c.Args);
        // The second run has no -o, and its output must match the file byte for byte.
        EXPECT_EQ(piped.Status, 0);
        EXPECT_EQ(piped.Out, std::string(png.begin(), png.end()));
    }
}

TEST(VarnelPalArt, HelpNamesTheArtsOptions)
{
    const ProgramRun run = RunVarnelPal({"--help"});
    EXPECT_EQ(run.Status, 0);
    for (const char* option : {"--art=IMAGE", "--per-row", "--light=LIGHT", "preview", "hardware", "shadow"})
        EXPECT_NE(run.Out.find(option), std::string::npos) << option;
}

TEST(VarnelPalArt, RefusesOptionsThatArtDoesNotTake)
{
    const TempFolder folder;
    const std::string image = folder.Write("art.png", SaveArt(IndexRun(4, 4, 4), {}));
    const std::string fade = FixturePath("bank_fade_16.s");
    const std::string arne = FixturePath("arne16.pal");
    // The first two cases give an option of --art without --art. In the others --art is there and
    // something does not go with it, or FILE is missing. The --list pair shows that the order of
    // the two options does not change the message.
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{"--light", "hardware", arne}, "--light applies to --art only"},
        {{"--per-row", fade}, "--per-row applies to --art only"},
        {{"--art", image, "--light", "bright", arne}, "invalid light 'bright' for --light; one of preview, hardware, shadow"},
        {{"--art", image, "--to", "listing", arne}, "--art writes png only, not --to listing"},
        {{"--art", image, "--to=gpl", arne}, "--art writes png only, not --to gpl"},
        {{"--art", image, "--binary", arne}, "--art writes png only, not --binary"},
        {{"--art", image, "--all", fade}, "--all does not apply to --art"},
        {{"--art", image, "--first=16", fade}, "--first does not apply to --art"},
        {{"--art", image, "--crlf", arne}, "--crlf does not apply to --art"},
        {{"--art", image, "--ramp", "1-8", arne}, "--ramp does not apply to --art"},
        {{"--art", image, "--fade", "black", "--steps", "4", arne}, "--fade does not apply to --art"},
        {{"--art", image, "--per-row", "--palette=1", fade}, "--per-row takes every palette of FILE; --palette takes one"},
        {{"--art", image, "--per-row", "--label=sky", fade}, "--per-row takes every palette of FILE; --label takes one"},
        {{"--list", "--art", image, fade}, "--list takes no option but --from, not --art"},
        {{"--art", image, "--list", fade}, "--list takes no option but --from, not --art"},
        {{"--art", image}, "missing FILE operand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Args));
        std::vector<std::string> args = c.Args;
        // The last case still lacks its FILE operand after this: neither the image nor the output
        // path may be taken for it.
        args.insert(args.end(), {"-o", (folder.Path / "out.png").string()});
        const ProgramRun run = RunVarnelPal(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "varnel-pal: " + c.Err + "\n" + UsageHint);
        // The path is shared by the cases, so a file written by one would fail this check in the
        // later ones too.
        EXPECT_FALSE(std::filesystem::exists(folder.Path / "out.png"));
    }
}

// The output replaces its file whole: over IMAGE or FILE, what was read
// would go.
TEST(VarnelPalArt, OutputThatIsTheArtOrThePaletteFileIsRefused)
{
    const TempFolder folder;
    const std::string image = folder.Write("art.png", SaveArt(IndexRun(4, 4, 4), {}));
    const std::string art = Contents(image);
    // The palette file is a copy, so that a run which wrongly wrote over it would not damage the
    // fixture.
    std::filesystem::copy_file(FixturePath("arne16_game.s"), folder.Path / "game.s");
    const std::string game = (folder.Path / "game.s").string();
    const std::string source = Contents(game);
    const std::string hardLink = (folder.Path / "other.png").string();
    // Two names for one file: comparing path texts, even resolved ones, would not show that they
    // are the same.
    std::filesystem::create_hard_link(image, hardLink);
    struct Case {
        const char* What;
        std::string Image, Out, Err;
    };
    // The message gives both paths as they were typed on the command line, so a different spelling
    // of the output must appear unchanged.
    const auto isArt = [](const std::string& out, const std::string& image) {
        return "varnel-pal: cannot write " + out + ": it is " + image + ", the art being coloured\n";
    };
    std::vector<Case> cases = {
        {"the art", image, image, isArt(image, image)},
        {"the art spelt with ./", image, (folder.Path / "." / "art.png").string(),
         isArt((folder.Path / "." / "art.png").string(), image)},
        {"a hard link to the art", image, hardLink, isArt(hardLink, image)},
        {"the palette file", image, game, "varnel-pal: cannot write " + game + ": it is " + game + ", the file being converted\n"},
    };
#ifndef _WIN32
    const std::string link = (folder.Path / "link.png").string();
    // The target is relative and resolves from the link's own folder, so it names the art made
    // above. ASSERT stops the test here, since the two cases below mean nothing without the link.
    ASSERT_EQ(::symlink("art.png", link.c_str()), 0);
    // The link is tried in both roles, as the output and as the art read, so following links on
    // one side only would not be enough.
    cases.push_back({"a link to the art", image, link, isArt(link, image)});
    cases.push_back({"the art read through a link", link, image, isArt(image, link)});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ProgramRun run = RunVarnelPal({"--art", c.Image, game, "-o", c.Out});
        EXPECT_EQ(run.Status, 6);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, c.Err);
        // Both inputs are compared after each case, not only the one that the output path names.
        EXPECT_EQ(Contents(image), art);
        EXPECT_EQ(Contents(game), source);
    }
}

TEST(VarnelPalArt, FailureLeavesAnOldOutputWhole)
{
    const TempFolder folder;
    const std::string old = folder.WriteText("old.png", "old\n");
    const std::string image = folder.Write("art.png", SaveArt(IndexRun(4, 4, 4), {}));
    const std::string rgb = FixturePath("sweetie16_rgb_8x.png");
    const std::string truncated = FixturePath("truncated.png");
    // Nothing creates this file, so the path is well formed and its folder exists, but the art
    // does not.
    const std::string missing = (folder.Path / "none.png").string();
    const std::string fade = FixturePath("bank_fade_16.s");
    const std::string arne = FixturePath("arne16_game.s");
    // 17 words, no whole palettes.
    const std::string words = folder.Write("words.bin", std::vector<std::uint8_t>(34, 1));
    // The status tells the kinds of failure apart: 3 for content that cannot be used or a palette
    // number past the end, 4 for a missing file, 5 for a path that is no regular file, 1 for more
    // than 16 colours with no palette chosen. Palettes count from 0, so 16 is the first number
    // past a bank of 16.
    const struct {
        const char* What;
        std::vector<std::string> Args;
        int Status;
        std::string Err;
    } cases[] = {
        {"art that is not indexed", {"--art", rgb, arne}, 3,
         rgb + ", not an indexed image: a PNG of RGB colours; save it with a palette of at most 256 colours (Error 326)"},
        {"broken art", {"--art", truncated, arne}, 3, truncated + ", PNG: the file ends early, at byte 107 (Error 326)"},
        {"art that is not a PNG", {"--art", arne, arne}, 3, arne + ", PNG: Not a PNG file (Error 326)"},
        {"missing art", {"--art", missing, arne}, 4, missing + ": no such file (Error 53)"},
        {"art that is a folder", {"--art", folder.Path.string(), arne}, 5,
         folder.Path.string() + ": not a regular file (Error 75)"},
        {"no palette chosen of many", {"--art", image, fade}, 1,
         fade + ": More than 16 colors in palette: 256 (16 palettes: --palette N takes palette N, --per-row one for "
                "each row of 16 indices)"},
        {"no palettes of 16", {"--art", image, words}, 1,
         words + ": More than 16 colors in palette: 17 (it reads as no palettes of 16 for --art)"},
        {"a palette past the last", {"--art", image, "--palette=16", fade}, 3,
         fade + ": --palette 16 is past its last palette: it holds 16 palettes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<std::string> args = c.Args;
        // Each case aims at the file that already exists, which must still hold its old text after
        // the refusal.
        args.insert(args.end(), {"-o", old});
        const ProgramRun run = RunVarnelPal(args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "varnel-pal: " + c.Err + "\n");
        EXPECT_EQ(Contents(old), "old\n");
    }

    // A write that is refused leaves the old file as well.
    std::filesystem::create_hard_link(old, folder.Path / "other.png");
    // These arguments ask for nothing that would be refused for itself, so the refusal comes from
    // the output's second name.
    const ProgramRun run = RunVarnelPal({"--art", image, arne, "-o", old});
    EXPECT_EQ(run.Status, 6);
    EXPECT_EQ(run.Err, "varnel-pal: cannot write " + old + ": " + HardLinkedReason + "\n");
    EXPECT_EQ(Contents(old), "old\n");
}

}  // namespace
