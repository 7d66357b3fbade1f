#include "palette_files/format_table.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "palette_files/colour_conversion.h"
#include "tests/palette_files/fixture_bytes.h"

namespace {

Palette SomePalette()
{
    Palette pals;
    for (std::size_t k = 0; k < pals.size(); ++k)
        pals[k] = WordEntry(static_cast<std::uint16_t>(0x0841 * k + 0x8000 * (k % 2)));
    return pals;
}

// A file of the row's format: as it writes one, or a fixture of a format only read.
std::string SampleFileOf(const FormatRow& row)
{
    if (row.Save)
        return SavePalette(row.Format, SomePalette());
    const std::vector<std::uint8_t> bytes = FixtureBytes("sweetie16_grouped.ase");
    return {bytes.begin(), bytes.end()};
}

TEST(FormatTable, EachFormatHasOneRowOfItsOwnNameAndEndings)
{
    std::set<PaletteFormat> formats;
    std::set<std::string_view> names;
    for (const FormatRow& row : FormatTable()) {
        SCOPED_TRACE(row.Name);
        EXPECT_TRUE(formats.insert(row.Format).second);
        EXPECT_TRUE(names.insert(row.Name).second);
        EXPECT_EQ(&RowOf(row.Format), &row);
        EXPECT_FALSE(row.Description.empty());
        EXPECT_FALSE(row.FilterName.empty());
        ASSERT_FALSE(row.Endings.empty());
        // The detection compares a name's ending, lowered, with these.
        for (const std::string_view ending : row.Endings) {
            EXPECT_TRUE(ending.size() > 1 && ending.front() == '.') << ending;
            EXPECT_EQ(ending.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string_view::npos) << ending;
        }
        EXPECT_TRUE(row.Load);
        // Only RIFF, at whose positions any bytes are read, has no failure.
        EXPECT_EQ(row.Malformed == ImportFailure::None, row.Format == UnclaimedFileFormat);
        // A format only read holds no colours that an export could write.
        EXPECT_EQ(row.Save == nullptr, row.MostColours == 0);
    }
}

TEST(FormatTable, DetectionAsksTheSignaturesFirstInTheTablesOrderThenTheEndings)
{
    std::vector<PaletteFormat> bySignature, byEnding;
    for (const FormatRow& row : FormatTable())
        (row.Signature ? bySignature : byEnding).push_back(row.Format);
    EXPECT_EQ(bySignature, (std::vector{PaletteFormat::Jasc, PaletteFormat::Gpl, PaletteFormat::Png,
                                        PaletteFormat::Ase, PaletteFormat::Riff}));
    EXPECT_EQ(byEnding, (std::vector{PaletteFormat::Hex, PaletteFormat::PaintNet, PaletteFormat::Act,
                                     PaletteFormat::Source, PaletteFormat::Bin}));
    EXPECT_EQ(UnclaimedFileFormat, PaletteFormat::Riff);
}

// A file with a signature is its format under any row's name; a file without
// one is the format of its name's ending, in any case, and under a name that
// no row claims it is RIFF.
TEST(FormatTable, EachRowsFileIsDetectedAsItsOwn)
{
    for (const FormatRow& row : FormatTable()) {
        SCOPED_TRACE(row.Name);
        const std::string file = SampleFileOf(row);
        ASSERT_TRUE(row.Signature == nullptr || row.Signature(BytesOf(file)));
        for (const FormatRow& other : FormatTable()) {
            for (const std::string_view ending : other.Endings) {
                const std::string name = "palette" + std::string(ending);
                const PaletteFormat named = row.Signature ? row.Format
                                            : other.Signature ? UnclaimedFileFormat
                                                              : other.Format;
                EXPECT_EQ(DetectPaletteFormat(BytesOf(file), name), named) << name;
            }
        }
        for (const std::string_view ending : row.Endings) {
            std::string upper = "PALETTE" + std::string(ending);
            for (char& c : upper)
                c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            EXPECT_EQ(DetectPaletteFormat(BytesOf(file), upper), row.Format) << upper;
        }
        EXPECT_EQ(DetectPaletteFormat(BytesOf(file), "palette"), row.Signature ? row.Format : UnclaimedFileFormat);
    }
}

// No other row's signature claims a row's file, so the order of the
// signatures never hides a format.
TEST(FormatTable, NoSignatureClaimsAnotherRowsFile)
{
    for (const FormatRow& row : FormatTable()) {
        const std::string file = SampleFileOf(row);
        for (const FormatRow& other : FormatTable()) {
            if (&other != &row && other.Signature) {
                EXPECT_FALSE(other.Signature(BytesOf(file))) << other.Name << " claims " << row.Name;
            }
        }
    }
}

// What a row saves, its load reads back as the same words.
TEST(FormatTable, EachRowLoadsWhatItSaves)
{
    const Palette pals = SomePalette();
    ReadOptions nearest;
    nearest.Nearest = true;
    for (const FormatRow& row : FormatTable()) {
        if (!row.Save)
            continue;
        SCOPED_TRACE(row.Name);
        const std::string file = SavePalette(row.Format, pals);
        const PaletteFileRead read = row.Load({BytesOf(file), file.size(), nearest, row.Malformed});
        ASSERT_EQ(read.Outcome, PaletteFileOutcome::Palette) << read.Problem;
        ASSERT_EQ(read.Entries.size(), PalCount);
        for (std::size_t k = 0; k < PalCount; ++k)
            EXPECT_EQ(WordOfEntry(read.Entries[k]), WordOfEntry(pals[k])) << k;
    }
}

// A file that breaks a format fails with the row's own failure.
TEST(FormatTable, ABrokenFileFailsWithItsRowsFailure)
{
    // No signature, no colour line, a dc.w of no word, an odd size.
    const std::string broken = "dc.w \x01\x02";
    const ReadOptions options;
    for (const FormatRow& row : FormatTable()) {
        if (row.Malformed == ImportFailure::None)
            continue;
        SCOPED_TRACE(row.Name);
        const PaletteFileRead read = row.Load({BytesOf(broken), broken.size(), options, row.Malformed});
        EXPECT_EQ(read.Outcome, PaletteFileOutcome::Failed);
        EXPECT_EQ(read.Failure, row.Malformed);
        EXPECT_FALSE(read.Problem.empty());
    }
}

}  // namespace
