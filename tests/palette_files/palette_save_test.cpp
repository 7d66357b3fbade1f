#include "palette_files/palette_save.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "palette_files/colour_conversion.h"
#include "palette_files/palette_file.h"
#include "tests/palette_files/fixture_bytes.h"

namespace {

// Palette p holds words 16p to 16p + 15, so that the 4096 palettes hold every word once.
Palette PaletteOfWords(unsigned p)
{
    Palette pals;
    for (unsigned k = 0; k < pals.size(); ++k)
        pals[k] = WordEntry(static_cast<std::uint16_t>(16 * p + k));
    return pals;
}

struct RoundTrip {
    PaletteFormat Format;
    const char* Name;  // what the file is called, for its detection
    bool Nearest;
};

// Names the case in ctest's list, rather than its bytes.
void PrintTo(const RoundTrip& trip, std::ostream* out)
{
    *out << NameOf(trip.Format);
}

class LongPaletteSaveRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Every word, written and read back, gives the same word, dark bit and all.
TEST_P(LongPaletteSaveRoundTrip, GivesBackEveryWord)
{
    const RoundTrip trip = GetParam();
    ReadOptions options;
    options.Nearest = trip.Nearest;
    for (unsigned p = 0; p < 4096; ++p) {
        const Palette pals = PaletteOfWords(p);
        const std::string bytes = SavePalette(trip.Format, pals);
        if (p == 0) {
            ASSERT_EQ(DetectPaletteFormat(ByteView(bytes), trip.Name), trip.Format);
        }
        const PaletteFileRead read = ReadPaletteBytes(trip.Format, ByteView(bytes), bytes.size(), options);
        ASSERT_EQ(read.Outcome, PaletteFileOutcome::Palette) << p << " " << read.Problem;
        // Compared whole only where they differ: 65,536 assertions would take longer than the trip.
        if (read.Pals != pals) {
            for (std::size_t k = 0; k < pals.size(); ++k)
                ASSERT_EQ(read.Pals[k], pals[k]) << pals[k].WordText;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, LongPaletteSaveRoundTrip,
                         testing::Values(RoundTrip{PaletteFormat::Gpl, "p.gpl", false},
                                         RoundTrip{PaletteFormat::Hex, "p.hex", false},
                                         RoundTrip{PaletteFormat::PaintNet, "p.txt", false},
                                         RoundTrip{PaletteFormat::Act, "p.act", false},
                                         RoundTrip{PaletteFormat::Png, "p.png", false},
                                         RoundTrip{PaletteFormat::Source, "p.s", false},
                                         RoundTrip{PaletteFormat::Bin, "p.bin", false},
                                         RoundTrip{PaletteFormat::Jasc, "p.pal", true},
                                         RoundTrip{PaletteFormat::Riff, "p.pal", true}),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                             return std::string(NameOf(info.param.Format));
                         });

// The window's own conversion of .pal files does not give the words back:
// the dark bit is lost, and so is a colour's low bit.
TEST(PaletteSave, JascAndRiffNeedTheNearestRuleToGiveTheWordsBack)
{
    Palette pals = PaletteOfWords(0);
    pals[0] = WordEntry(0x8667);
    for (const PaletteFormat format : {PaletteFormat::Jasc, PaletteFormat::Riff}) {
        const std::string bytes = SavePalette(format, pals);
        const PaletteFileRead read = ReadPaletteBytes(format, ByteView(bytes), bytes.size());
        EXPECT_EQ(read.Pals[0].WordText, "$0667");
    }
}

TEST(PaletteSave, WritesEachLayout)
{
    Palette pals = PaletteOfWords(0);
    pals[1] = WordEntry(0x7FFF);  // preview colour 252, 252, 252
    SaveOptions named;
    named.Name = "level 1";
    const struct {
        PaletteFormat Format;
        std::size_t Size;
        std::string Start;
    } cases[] = {
        {PaletteFormat::Jasc, 0, "JASC-PAL\r\n0100\r\n16\r\n4 4 4\r\n252 252 252\r\n"},
        {PaletteFormat::Riff, 88, std::string("RIFF\x50\0\0\0PAL data\x44\0\0\0\0\x03\x10\0\x04\x04\x04\0\xFC\xFC\xFC\0", 32)},
        {PaletteFormat::Gpl, 0, "GIMP Palette\nName: level 1\nColumns: 16\n#\n  4   4   4\t$0000\n252 252 252\t$7FFF\n"},
        {PaletteFormat::Hex, 16 * 7, "040404\nfcfcfc\n"},
        {PaletteFormat::PaintNet, 0, ";paint.net Palette File\r\nFF040404\r\nFFFCFCFC\r\n"},
        {PaletteFormat::Act, 772, "\x04\x04\x04\xFC\xFC\xFC"},
        {PaletteFormat::Bin, 32, std::string("\0\0\x7F\xFF\0\x02", 6)},
        {PaletteFormat::Source, 0, "dc.w $0000,$7FFF,$0002,$0003\n"},
        {PaletteFormat::Png, 0, "\x89PNG\r\n\x1A\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.Format));
        const std::string bytes = SavePalette(c.Format, pals, named);
        EXPECT_TRUE(bytes.starts_with(c.Start)) << bytes;
        if (c.Size != 0) {
            EXPECT_EQ(bytes.size(), c.Size);
        }
    }
}

}  // namespace
