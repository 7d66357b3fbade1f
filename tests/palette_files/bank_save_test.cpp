// Writing a whole bank: exported in each format, saved back into its
// source or .bin, or saved as a new listing.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "palette_files/colour_conversion.h"
#include "palette_files/own_file.h"
#include "palette_files/palette_file.h"
#include "palette_files/palette_save.h"
#include "palette_files/source_bank.h"
#include "tests/palette_files/bank_fixtures.h"
#include "tests/palette_files/fixture_bytes.h"
#include "tests/palette_files/pal_files.h"
#include "tests/palette_files/source_bank_fixtures.h"

namespace {

// count palettes of BankPalette's words, every bit set somewhere.
BankWords SomePalettes(std::size_t count)
{
    BankWords palettes;
    for (std::size_t p = 0; p < count; ++p)
        palettes.push_back(BankPalette(p));
    return palettes;
}

std::string Read(const std::string& path)
{
    // Binary mode keeps a source's \r\n as it stands on a system that would turn it into \n. A
    // file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct BankFormat {
    PaletteFormat Format;
    const char* Name;  // for the detection
    bool Nearest;
    // Counted in palettes of 16 colours: Paint.NET's 96 colours make 6, and a limit of 256 colours
    // makes 16.
    std::size_t MostPalettes;
};

// The JASC and RIFF rows share the name p.pal, so detection has only the bytes to tell them apart
// by.
const BankFormat BankFormats[] = {
    {PaletteFormat::Gpl, "p.gpl", false, 256}, {PaletteFormat::Hex, "p.hex", false, 256},
    {PaletteFormat::PaintNet, "p.txt", false, 6},   {PaletteFormat::Act, "p.act", false, 16},
    {PaletteFormat::Png, "p.png", false, 16},  {PaletteFormat::Source, "p.s", false, 256},
    {PaletteFormat::Bin, "p.bin", false, 256}, {PaletteFormat::Jasc, "p.pal", true, 256},
    {PaletteFormat::Riff, "p.pal", true, 16},
};

// As many palettes as the format holds, and one, read back as a bank: the
// same words, dark bits and all, in the same order.
TEST(BankSave, EveryFormatWritesTheBankThatReadsBack)
{
    for (const BankFormat& f : BankFormats) {
        for (const std::size_t count : {std::size_t{1}, std::size_t{2}, f.MostPalettes}) {
            SCOPED_TRACE(std::string(NameOf(f.Format)) + " " + std::to_string(count));
            const BankWords palettes = SomePalettes(count);
            const BankSave saved = SaveBank(f.Format, BankOf(palettes));
            // The lines below dereference Bytes, so a refusal has to end the test here.
            ASSERT_TRUE(saved.Bytes) << saved.Refusal;
            EXPECT_EQ(DetectPaletteFormat(ByteView(*saved.Bytes), f.Name), f.Format);
            ReadOptions options;
            options.WholeBank = true;
            options.Nearest = f.Nearest;
            const PaletteFileRead read = ReadPaletteBytes(f.Format, ByteView(*saved.Bytes), saved.Bytes->size(), options);
            ASSERT_EQ(read.Outcome, PaletteFileOutcome::Palette) << read.Problem;
            EXPECT_EQ(WordsOfBank(read.Bank), palettes);
            if (count == 1) {
                EXPECT_EQ(*saved.Bytes, SavePalette(f.Format, BankOf(palettes)[0]));
            }
        }
    }
}

// The limit is each format's most colours, of the table of formats.
TEST(BankSave, AFormatThatCannotHoldTheBankRefusesIt)
{
    // The first three rows are one palette over: 7 * 16 = 112 colours against 96, and 17 * 16 =
    // 272 against 256. The last goes far over, with 256 * 16 = 4096.
    const struct {
        PaletteFormat Format;
        std::size_t Palettes;
        const char* Refusal;
    } cases[] = {
        {PaletteFormat::PaintNet, 7, "a Paint.NET palette holds at most 96 colours, not the 112 of 7 palettes"},
        {PaletteFormat::Png, 17, "a PNG image holds at most 256 colours, not the 272 of 17 palettes"},
        {PaletteFormat::Riff, 17, "a RIFF palette holds at most 256 colours, not the 272 of 17 palettes"},
        {PaletteFormat::Act, 256, "a colour table holds at most 256 colours, not the 4096 of 256 palettes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.Format));
        const BankSave saved = SaveBank(c.Format, BankOf(SomePalettes(c.Palettes)));
        EXPECT_FALSE(saved.Bytes);
        EXPECT_EQ(saved.Refusal, c.Refusal);
    }
}

TEST(BankSave, WritesEachLayoutForABank)
{
    const PaletteBank bank = BankOf(SomePalettes(16));
    // Saves the first palettes of the bank. The result is dereferenced unchecked, so a call must
    // stay within the format's limit and the 16 palettes made above.
    const auto bytesOf = [&](PaletteFormat format, std::size_t palettes) {
        return *SaveBank(format, PaletteBank(bank.begin(), bank.begin() + static_cast<std::ptrdiff_t>(palettes))).Bytes;
    };
    EXPECT_TRUE(bytesOf(PaletteFormat::Jasc, 2).starts_with("JASC-PAL\r\n0100\r\n32\r\n"));
    const std::string riff = bytesOf(PaletteFormat::Riff, 2);
    // 24 bytes come before the colours, then 4 a colour: 24 + 128 = 152. The size at offset 4
    // leaves out the first 8 bytes, 152 - 8 = 144 = 0x90, low byte first. The explicit lengths
    // keep the zero bytes, at which a plain literal would end.
    EXPECT_EQ(riff.size(), 24u + 4 * 32);
    EXPECT_EQ(riff.substr(4, 4), std::string("\x90\0\0\0", 4));
    EXPECT_EQ(riff.substr(22, 2), std::string("\x20\0", 2));
    // The table has room for 256 colours of 3 bytes, so its count stands at 768 however few are
    // used. It is high byte first: 32 is 00 20, and a full 256 is 01 00.
    EXPECT_EQ(bytesOf(PaletteFormat::Act, 2).substr(768), std::string("\0\x20\xFF\xFF", 4));
    EXPECT_EQ(bytesOf(PaletteFormat::Act, 16).substr(768), std::string("\x01\0\xFF\xFF", 4));
    // Sixteen wide, a row a palette.
    const std::string png = bytesOf(PaletteFormat::Png, 16);
    // Width and height start at 16, after the 8-byte signature and the IHDR chunk's length and
    // type, 4 bytes each. Both are high byte first.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x10\0\0\0\x10", 8));
    EXPECT_EQ(bytesOf(PaletteFormat::Png, 3).substr(16, 8), std::string("\0\0\0\x10\0\0\0\x03", 8));
    EXPECT_EQ(bytesOf(PaletteFormat::Bin, 3).size(), 96u);
    EXPECT_EQ(bytesOf(PaletteFormat::Hex, 3).size(), 48u * 7);
    const std::string gpl = bytesOf(PaletteFormat::Gpl, 2);
    EXPECT_EQ(std::count(gpl.begin(), gpl.end(), '\n'), 4 + 32);
    EXPECT_NE(gpl.find("\t" + DollarWord(BankPalette(1)[15]) + "\n"), std::string::npos);
    EXPECT_TRUE(bytesOf(PaletteFormat::Source, 2).starts_with("; palette 0 ($00)\ndc.w "));
}

class BankSaveBack : public testing::Test {
protected:
    // A save then changes the copy and not the fixture. copy_file throws where the name is taken,
    // so a test can copy each fixture only once.
    std::string Copy(const char* fixture)
    {
        const std::string path = (Folder.Path / fixture).string();
        std::filesystem::copy_file(FixturePath(fixture), path);
        return path;
    }

    TempFolder Folder;
};

// The offsets where two files of the same size differ, as cmp lists them.
std::vector<std::size_t> Differences(const std::string& a, const std::string& b)
{
    // Looks no further than the shorter string, so the caller has to compare the sizes first, or a
    // longer tail would go unseen.
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            at.push_back(i);
    return at;
}

// An edit of one word of one palette, saved: only that word's digits
// change, every other byte of the file stays.
TEST_F(BankSaveBack, OnlyTheChangedPalettesDigitsChange)
{
    struct Edit {
        const char* Fixture;
        std::size_t Palette;
        std::size_t Entry;
    };
    const Edit edits[] = {
        {"bank_fade_16.s", 5, 9}, {"bank_menu_5.inc", 3, 0}, {"bank_menu_2.inc", 1, 15},
        {"bank_labelled.s", 1, 4}, {"bank_header_word.s", 0, 12}, {"bank_credits.asm", 0, 8},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.Fixture);
        const std::string path = Copy(edit.Fixture);
        const std::string before = Read(path);
        std::optional<OwnFile> file = OwnFileAt(path);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->Type, OwnFile::Kind::Source);
        BankWords palettes = file->Palettes;
        // No hex digit of the mask is zero, so all four digits of the word change: $0000 would
        // become $7BDE. The top bit is not in the mask and stays.
        palettes[edit.Palette][edit.Entry] ^= 0x7BDE;
        ASSERT_EQ(SaveIntoOwnFile(*file, BankOf(palettes)).Outcome, SaveOutcome::Result::Saved);
        // A save also updates the words that file remembers, and the next save compares the file
        // on disk with them.
        EXPECT_EQ(file->Palettes, palettes);

        const std::string after = Read(path);
        ASSERT_EQ(after.size(), before.size());
        const SourceBank bank = ReadSourceBank(before);
        // Ends as the first palette of the run that holds the edited one, which counts on the runs
        // being in palette order. Runs without palettes are passed over here and in the search
        // below.
        std::size_t first = 0;
        for (const SourceRun& run : bank.Runs)
            if (run.Palettes != 0 && run.FirstPalette <= edit.Palette)
                first = run.FirstPalette;
        const SourceRun& run = *std::find_if(bank.Runs.begin(), bank.Runs.end(),
                                             [&](const SourceRun& r) { return r.Palettes != 0 && r.FirstPalette == first; });
        // Words counts from the run's own first palette: palette 5, entry 9, in a run that starts
        // at palette 4 is word (5 - 4) * 16 + 9 = 25.
        const SourceWord& word = run.Words[(edit.Palette - first) * PalCount + edit.Entry];
        const std::vector<std::size_t> changed = Differences(before, after);
        // Without this, a save that wrote nothing would pass the loop below.
        ASSERT_FALSE(changed.empty());
        for (const std::size_t at : changed) {
            EXPECT_GT(at, word.Offset);  // the $ stays
            EXPECT_LT(at, word.Offset + word.Length);
        }
        ReadOptions bankRead;
        bankRead.WholeBank = true;
        EXPECT_EQ(WordsOfBank(ReadPaletteFile(path, bankRead).Bank), palettes);
    }
}

TEST_F(BankSaveBack, EachPaletteMustStillHoldTheWordsLastReadOrWritten)
{
    const std::string path = Copy("bank_menu_5.inc");
    const std::string original = Read(path);
    std::optional<OwnFile> file = OwnFileAt(path);
    ASSERT_TRUE(file);
    // The edit touches palette 0 alone, so the change to palette 3 below shows that a save also
    // checks palettes that it would leave as they are.
    BankWords edited = file->Palettes;
    edited[0][2] = 0x1234;
    const auto changedAt = [&](const std::string& old, const std::string& now) {
        // Each call starts from the original, so the changes do not add up. Only the first match
        // is replaced, and replace throws if there is none.
        std::string text = original;
        text.replace(text.find(old), old.size(), now);
        return text;
    };
    const struct {
        const char* What;
        std::string Text;
        const char* Refusal;
    } cases[] = {
        {"a word of palette 3", changedAt("$00A0", "$00A1"),
         "palette 3 ($03) is no longer the 16 words last read or written there."},
        {"a palette more", original + "\tdc.w\t0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\r\n",
         "it now holds 6 palettes, not the 5 last read or written there."},
        {"a blank line in palette 2", changedAt("$20A0\r\n", "$20A0\r\n\r\n"),
         "it now holds 0 palettes, not the 5 last read or written there."},
        {"a blank next to a comma", changedAt("$0FFF", "$0FFF, $0EEE"),
         "its palettes can no longer be read (line 26: a blank after a comma: the assembler ends the values at "
         "the blank, builds $0000 for the missing one and takes \"$0EEE\" for a comment)."},
    };
    // One file object serves all the cases: a refused save must leave its words as they were,
    // which the last check of the loop confirms.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Write(path, c.Text);
        const SaveOutcome outcome = SaveIntoOwnFile(*file, BankOf(edited));
        EXPECT_EQ(outcome.Outcome, SaveOutcome::Result::Refused);
        EXPECT_EQ(outcome.Reason, c.Refusal);
        EXPECT_EQ(Read(path), c.Text);
        EXPECT_EQ(file->Palettes, MenuPalettes);
    }
    // A blank line between two palettes leaves the same bank.
    const std::string apart = changedAt("\t; Palette Set $02", "\r\n\t; Palette Set $02");
    Write(path, apart);
    EXPECT_EQ(SaveIntoOwnFile(*file, BankOf(edited)).Outcome, SaveOutcome::Result::Saved);
    std::string expected = apart;
    // Palette 0 starts $8000,$7FFF,$0000, so the first $0000 after $7FFF is entry 2, the edited
    // one. The added blank line must still be there after the save.
    expected.replace(expected.find("$0000", expected.find("$7FFF")), 5, "$1234");
    EXPECT_EQ(Read(path), expected);
    EXPECT_EQ(file->Palettes, edited);

    // The number and places of a source's palettes are its own.
    Write(path, original);
    // Read again, because file now remembers the edited words while the disk holds the original
    // ones once more. The refusal that follows is then about the count alone.
    file = OwnFileAt(path);
    const SaveOutcome fewer = SaveIntoOwnFile(*file, BankOf({MenuPalettes.begin(), MenuPalettes.begin() + 4}));
    EXPECT_EQ(fewer.Outcome, SaveOutcome::Result::Refused);
    EXPECT_EQ(fewer.Reason,
              "it holds 5 palettes, and the document 4: a save into a source keeps the number and places of its "
              "palettes.");
    EXPECT_EQ(Read(path), original);
}

// A .bin is saved whole: a palette added or removed changes its size.
TEST_F(BankSaveBack, ABinGetsEveryPaletteOfTheBank)
{
    const std::string path = Copy("bank_fade_16.bin");
    std::optional<OwnFile> file = OwnFileAt(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Type, OwnFile::Kind::Binary);
    EXPECT_EQ(file->Palettes, FadePalettes);

    BankWords palettes = FadePalettes;
    palettes[5][9] = 0x8421;
    palettes.push_back(CreditsPalette[0]);
    ASSERT_EQ(SaveIntoOwnFile(*file, BankOf(palettes)).Outcome, SaveOutcome::Result::Saved);
    const std::string saved = Read(path);
    ASSERT_EQ(saved.size(), 17u * 32);
    // The 16 old palettes with the 32 bytes of the new one behind them. Palette 5, entry 9 then
    // goes in at 5 * 32 + 9 * 2 = 178, high byte first.
    std::string expected = Read(FixturePath("bank_fade_16.bin")) + Read(FixturePath("bank_credits_words.pal"));
    expected[5 * 32 + 18] = '\x84';
    expected[5 * 32 + 19] = '\x21';
    EXPECT_EQ(saved, expected);

    // Cuts the file back to 16 palettes, 512 bytes. The document has 16 as well, but the save goes
    // by the 17 that it wrote last, so it must refuse.
    Write(path, saved.substr(0, 16 * 32));
    const SaveOutcome outcome = SaveIntoOwnFile(*file, BankOf(FadePalettes));
    EXPECT_EQ(outcome.Outcome, SaveOutcome::Result::Refused);
    EXPECT_EQ(outcome.Reason, "its 544 bytes are no longer the 17 palettes last read or written there.");
    EXPECT_EQ(Read(path), saved.substr(0, 16 * 32));
}

TEST_F(BankSaveBack, ANewListingHoldsEveryPaletteAndIsSavedBackInto)
{
    const std::string path = (Folder.Path / "new.s").string();
    OwnFile file;
    ASSERT_EQ(SaveListing(path, BankOf(MenuPalettes), file).Outcome, SaveOutcome::Result::Saved);
    EXPECT_EQ(file.Palettes, MenuPalettes);
    const std::string listing = Read(path);
    EXPECT_TRUE(listing.starts_with("\t; palette 0 ($00)\n\tdc.w $8000,$7FFF,$0000,$0000\n")) << listing;
    EXPECT_NE(listing.find("\t; palette 4 ($04)\n\tdc.w $0000,$30CF,"), std::string::npos) << listing;
    const std::optional<OwnFile> again = OwnFileAt(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Palettes, MenuPalettes);

    BankWords palettes = MenuPalettes;
    palettes[4][1] = 0x0001;
    ASSERT_EQ(SaveIntoOwnFile(file, BankOf(palettes)).Outcome, SaveOutcome::Result::Saved);
    std::string expected = listing;
    // The first $30CF of the listing is palette 4, entry 1. Both words take five characters, so
    // the rest of the text keeps its place.
    expected.replace(expected.find("$30CF"), 5, "$0001");
    EXPECT_EQ(Read(path), expected);
}

TEST_F(BankSaveBack, OwnFilesAreSourcesOfOneTo256PalettesAndBinsOfWholeOnes)
{
    const auto write = [&](const char* name, const std::string& bytes) {
        const std::string path = (Folder.Path / name).string();
        Write(path, bytes);
        return path;
    };
    std::string palettes256, palettes257;
    // The first 256 lines go to one string and the last to the other, which then gets the 256 put
    // in front. The two texts differ by that single palette, on either side of the limit.
    for (std::size_t p = 0; p < 257; ++p)
        (p < 256 ? palettes256 : palettes257) += "\tdc.w 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n";
    palettes257 = palettes256 + palettes257;
    // 48 bytes are one and a half palettes of 32. Such a file, or one a palette too long, is no
    // own file at all, rather than one cut down to what fits.
    const struct {
        std::string Path;
        std::size_t Palettes;  // 0: no own file
    } cases[] = {
        {Copy("bank_header_word.s"), 1},
        {Copy("bank_fade_16.s"), 16},
        {Copy("bank_no_palette.s"), 0},
        {write("256.s", palettes256), 256},
        {write("257.s", palettes257), 0},
        {write("256.bin", std::string(256 * 32, '\1')), 256},
        {write("257.bin", std::string(257 * 32, '\1')), 0},
        {write("48.bin", std::string(48, '\1')), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        const std::optional<OwnFile> file = OwnFileAt(c.Path);
        EXPECT_EQ(file ? file->Palettes.size() : 0, c.Palettes);
    }
}

}  // namespace
