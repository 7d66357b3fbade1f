/*
 * Checks the loading and saving of texts that hold one AARRGGBB colour per line. Texts that load
 * must give exact colours and an empty Problem; texts that break the format must give a message
 * naming the line, and no colours. The last test feeds saved text back to the loader, so that the
 * two must agree.
 */
#include "palette_files/paint_net_file.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/palette_files/pal_files.h"

namespace {

TEST(PaintNetFile, ReadsAarrggbbLinesAndSkipsComments)
{
    const struct {
        const char* What;
        std::string Text;
        std::vector<Rgb> Colours;
    } cases[] = {
        {"a palette site's header", ";paint.net Palette File\r\n;Colors: 2\r\nFFf6edc1\r\nFF381A3E\r\n",
         {{0xf6, 0xed, 0xc1}, {0x38, 0x1a, 0x3e}}},
        {"the alpha ignored", "00010203\n80040506\n", {{1, 2, 3}, {4, 5, 6}}},
        {"blank lines, blanks around, a BOM", "\xEF\xBB\xBF  ; comment\n\n FF010203\t\n", {{1, 2, 3}}},
        {"comments only", "; nothing here\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ColourListRead read = LoadPaintNetColours(c.Text);
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(read.Colours, c.Colours);
    }
}

TEST(PaintNetFile, NamesTheLineThatBreaksTheFormat)
{
    const struct {
        const char* What;
        std::string Text;
        const char* Problem;
    } cases[] = {
        {"RRGGBB without the alpha", ";x\r\n010203\r\n", "line 2: expected AARRGGBB in hexadecimal, found \"010203\""},
        {"'#' before", "#FF010203\n", "line 1: expected AARRGGBB in hexadecimal, found \"#FF010203\""},
        {"not hexadecimal", "FF01020Z\n", "line 1: expected AARRGGBB in hexadecimal, found \"FF01020Z\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ColourListRead read = LoadPaintNetColours(c.Text);
        EXPECT_EQ(read.Problem, c.Problem);
        EXPECT_TRUE(read.Colours.empty());
    }
}

TEST(PaintNetFile, SavesAHeaderThenOpaqueColours)
{
    // The braces make all 16 colours black, so the first line saved is FF000000 and only colour 1
    // tells the channels' order.
    std::array<Rgb, 16> colours{};
    colours[1] = {0xAB, 0x0C, 0xFF};
    const std::string text = SavePaintNet(colours);
    EXPECT_TRUE(text.starts_with(";paint.net Palette File\r\nFF000000\r\nFFAB0CFF\r\n")) << text;
    EXPECT_EQ(LoadPaintNetColours(text).Colours, std::vector<Rgb>(colours.begin(), colours.end()));
}

}  // namespace
