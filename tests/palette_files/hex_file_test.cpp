/*
 * Checks the reader and writer of hexadecimal colour lists, again on texts in memory. The reader
 * takes several notations and line ends, while the writer has one fixed layout. A line that does
 * not fit fails the whole read, with its number and text in Problem.
 */
#include "palette_files/hex_file.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/palette_files/pal_files.h"

namespace {

TEST(HexFile, ReadsOneColourALine)
{
    // An alpha is dropped, even the 00 of "#FFFFFF00". The literal after the BOM is split because
    // a \x escape would take the digits that follow as its own.
    const struct {
        const char* What;
        std::string Text;
        std::vector<Rgb> Colours;
    } cases[] = {
        {"a palette site's, CR LF", "5e315b\r\n8C3F5d\r\n", {{0x5e, 0x31, 0x5b}, {0x8c, 0x3f, 0x5d}}},
        {"'#' and an alpha", "#0a0B0c\n#FFFFFF00\n", {{10, 11, 12}, {255, 255, 255}}},
        {"blank lines and blanks around", "\n  010203 \n\t\n040506", {{1, 2, 3}, {4, 5, 6}}},
        {"BOM and CR alone", "\xEF\xBB\xBF" "010203\r040506\r", {{1, 2, 3}, {4, 5, 6}}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ColourListRead read = LoadHexColours(c.Text);
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(read.Colours, c.Colours);
    }
}

TEST(HexFile, NamesTheLineThatBreaksTheFormat)
{
    const struct {
        const char* What;
        std::string Text;
        const char* Problem;
    } cases[] = {
        {"five digits", "010203\n01020\n", "line 2: expected RRGGBB or RRGGBBAA in hexadecimal, found \"01020\""},
        {"seven digits", "0102030\n", "line 1: expected RRGGBB or RRGGBBAA in hexadecimal, found \"0102030\""},
        {"not hexadecimal", "\n0g0203\n", "line 2: expected RRGGBB or RRGGBBAA in hexadecimal, found \"0g0203\""},
        {"two '#'", "##010203\n", "line 1: expected RRGGBB or RRGGBBAA in hexadecimal, found \"##010203\""},
        {"a comment", "; colours\n", "line 1: expected RRGGBB or RRGGBBAA in hexadecimal, found \"; colours\""},
        {"a control character", "01\x01" "203\n", "line 1: expected RRGGBB or RRGGBBAA in hexadecimal, found \"01?203\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ColourListRead read = LoadHexColours(c.Text);
        EXPECT_EQ(read.Problem, c.Problem);
        EXPECT_TRUE(read.Colours.empty());
    }
}

TEST(HexFile, SavesSixteenLowercaseLines)
{
    std::array<Rgb, 16> colours{};
    colours[0] = {0xAB, 0x0C, 0xFF};
    const std::string text = SaveHex(colours);
    EXPECT_TRUE(text.starts_with("ab0cff\n000000\n")) << text;
    // Six digits and one LF make 7 bytes a line, so a '#' or a CR would show here.
    EXPECT_EQ(text.size(), 16u * 7);
}

}  // namespace
