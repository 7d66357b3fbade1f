/*
 * Checks the GIMP palette reader and writer on texts held in memory. A read gives either colours
 * with an empty Problem, or a Problem that names the line and no colours. The last test feeds what
 * SaveGpl writes back to LoadGplColours, so the two must agree on the layout.
 */
#include "palette_files/gpl_file.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/palette_files/pal_files.h"

namespace {

TEST(GplFile, ReadsEveryLayoutThatToolsWrite)
{
    // A fourth number has two meanings. After "Channels: RGBA" it is an alpha, which must be there
    // and is dropped; without that line it begins the colour's name, as in "1 2 3 4 five".
    const struct {
        const char* What;
        std::string Text;
        std::vector<Rgb> Colours;
    } cases[] = {
        {"GIMP's own", "GIMP Palette\nName: Default\nColumns: 4\n#\n255   0   0\tRed\n  0 127 127\tDark Cyan\n",
         {{255, 0, 0}, {0, 127, 127}}},
        {"Aseprite's RGBA", "GIMP Palette\nChannels: RGBA\n#\n 10  20  30 255\tUntitled\n1 2 3 0\n",
         {{10, 20, 30}, {1, 2, 3}}},
        {"a name that begins with a digit", "GIMP Palette\n1 2 3 4 five\n", {{1, 2, 3}}},
        {"tabs between, no name", "GIMP Palette\n1\t2\t3\n", {{1, 2, 3}}},
        {"comments and blank lines anywhere", "GIMP Palette\n\n# a\n1 2 3\n  \n#b\n4 5 6\n", {{1, 2, 3}, {4, 5, 6}}},
        {"BOM and CR LF", "\xEF\xBB\xBFGIMP Palette\r\n1 2 3\r\n4 5 6\r\n", {{1, 2, 3}, {4, 5, 6}}},
        {"CR alone", "GIMP Palette\r1 2 3\r4 5 6", {{1, 2, 3}, {4, 5, 6}}},
        {"blanks after the signature", "GIMP Palette \t\n1 2 3\n", {{1, 2, 3}}},
        {"no colours", "GIMP Palette\nName: empty\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ColourListRead read = LoadGplColours(c.Text);
        // A palette without colours is no failure: Problem stays empty for it too.
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(read.Colours, c.Colours);
    }
}

TEST(GplFile, NamesTheLineThatBreaksTheFormat)
{
    const struct {
        const char* What;
        std::string Text;
        const char* Problem;
    } cases[] = {
        {"no signature", "GIMP palette\n1 2 3\n", "line 1: expected \"GIMP Palette\""},
        {"over 255", "GIMP Palette\n#\n1 2 3\n1 256 3\n", "line 4: expected three numbers from 0 to 255, found \"1 256 3\""},
        {"two numbers", "GIMP Palette\r\n1 2\r\n", "line 2: expected three numbers from 0 to 255, found \"1 2\""},
        {"negative", "GIMP Palette\n-1 2 3\n", "line 2: expected three numbers from 0 to 255, found \"-1 2 3\""},
        {"a name glued on", "GIMP Palette\n1 2 3x\n", "line 2: expected three numbers from 0 to 255, found \"1 2 3x\""},
        {"RGBA without its alpha", "GIMP Palette\nChannels: RGBA\n1 2 3\n",
         "line 3: expected four numbers from 0 to 255, found \"1 2 3\""},
        {"unknown channels", "GIMP Palette\nChannels: CMYK\n", "line 2: expected \"Channels: RGB\" or \"Channels: RGBA\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ColourListRead read = LoadGplColours(c.Text);
        EXPECT_EQ(read.Problem, c.Problem);
        // Colours read before the bad line are dropped as well, such as the 1 2 3 ahead of "1 256
        // 3".
        EXPECT_TRUE(read.Colours.empty());
    }
}

TEST(GplFile, SavesGimpsLayoutWithTheWordsAsNames)
{
    std::array<Rgb, 16> colours{};
    std::array<std::string, 16> names;
    names.fill("$0000");
    colours[0] = {252, 4, 128};
    names[0] = "$7C0F";
    // The line break in the name must become a blank, or "palette" would stand on a line of its
    // own, which is no colour.
    const std::string text = SaveGpl(colours, names, "my\npalette");
    EXPECT_TRUE(text.starts_with("GIMP Palette\nName: my palette\nColumns: 16\n#\n252   4 128\t$7C0F\n  0   0   0\t$0000\n"))
        << text;
    EXPECT_EQ(LoadGplColours(text).Colours, std::vector<Rgb>(colours.begin(), colours.end()));
}

}  // namespace
