/*
 * Checks how a format is chosen from the first bytes of a file and its name, and how formats are
 * named on the command line. A signature wins over any ending, an ending decides where no
 * signature is found, and RIFF is the answer when neither does. The names are turned into formats
 * and back, so the two directions must agree.
 */
#include "palette_files/palette_format.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/palette_files/fixture_bytes.h"

namespace {

TEST(PaletteFormat, SignaturesComeFirstThenNameEndingsThenRiff)
{
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end.
    const std::string riffHead = std::string("RIFF\x58\0\0\0PAL data", 16);
    const std::string png = "\x89PNG\r\n\x1A\n";
    // A signature must be whole: "GIMP Palette v2" is decided by .txt, and "\x89PNG" without the
    // other four bytes ends up as RIFF. Endings match in any case, while signatures do not.
    const struct {
        const char* What;
        std::string Start;
        const char* Name;
        PaletteFormat Format;
    } cases[] = {
        {"JASC named .hex", "JASC-PAL\r\n0100\r\n", "x.hex", PaletteFormat::Jasc},
        {"JASC with a BOM named .gpl", "\xEF\xBB\xBFJASC-PAL\n", "x.gpl", PaletteFormat::Jasc},
        {"GIMP named .txt", "GIMP Palette\nName: x\n", "x.txt", PaletteFormat::Gpl},
        {"GIMP with a BOM and CR LF", "\xEF\xBB\xBFGIMP Palette\r\n", "x", PaletteFormat::Gpl},
        {"PNG named .pal", png + "rest", "x.pal", PaletteFormat::Png},
        {"ASE named .bin", "ASEF\0\1\0\0", "x.bin", PaletteFormat::Ase},
        {"RIFF named .bin", riffHead, "x.bin", PaletteFormat::Riff},
        {"RIFF named .s", riffHead, "x.s", PaletteFormat::Riff},
        {".hex", "5e315b\n", "pear36.hex", PaletteFormat::Hex},
        {".HEX", "5e315b\n", "PEAR36.HEX", PaletteFormat::Hex},
        {".txt", ";paint.net\n", "a.txt", PaletteFormat::PaintNet},
        {".act", std::string(772, '\0'), "a.act", PaletteFormat::Act},
        {".Act", "", "a.Act", PaletteFormat::Act},
        {".s", " dc.w $1\n", "pal1.s", PaletteFormat::Source},
        {".asm", "", "a.asm", PaletteFormat::Source},
        {".inc", "", "a.INC", PaletteFormat::Source},
        {".i", "", "hardware.i", PaletteFormat::Source},
        {".bin", "\x80\0", "words.bin", PaletteFormat::Bin},
        {"a folder's ending is not the file's", "", "dir.hex/palette", PaletteFormat::Riff},
        {".gpl without the signature", "Name: x\n", "x.gpl", PaletteFormat::Riff},
        {".png without the signature", "\x89PNG", "x.png", PaletteFormat::Riff},
        {".pal", "", "x.pal", PaletteFormat::Riff},
        {"no ending", "", "palette", PaletteFormat::Riff},
        {"an ending without its dot", "", "x.psi", PaletteFormat::Riff},
        {"RIFF of another form", "RIFFxxxxWAVE", "x.pal", PaletteFormat::Riff},
        {"lower-case signature", "gimp palette\n", "x.hex", PaletteFormat::Hex},
        {"signature with more on its line", "GIMP Palette v2\n", "x.txt", PaletteFormat::PaintNet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(DetectPaletteFormat(BytesOf(c.Start), c.Name), c.Format);
    }
}

TEST(PaletteFormat, NamesOnTheCommandLine)
{
    for (const char* name : {"listing", "binary", "jasc", "riff", "gpl", "hex", "txt", "act", "png", "ase"}) {
        const std::optional<PaletteFormat> format = FormatNamed(name);
        // Must stop the test, since the next line reads the format out of the optional.
        ASSERT_TRUE(format) << name;
        EXPECT_EQ(NameOf(*format), name);
    }
    // Names match only as written in lower case, and an unknown or empty one gives no format
    // instead of a default.
    EXPECT_FALSE(FormatNamed("GPL"));
    EXPECT_FALSE(FormatNamed("source"));
    EXPECT_FALSE(FormatNamed(""));
}

}  // namespace
