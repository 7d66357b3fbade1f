/*
 * Checks that a palette file whose bytes do not begin with the JASC-PAL line is read as a RIFF
 * palette, even when it is plain text. RiffAnswer works out the expected read from fixed byte
 * positions, without looking at any RIFF header. Each case is written to a file, read by
 * ReadPaletteFile and compared with that answer.
 */
#include "palette_files/riff_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "palette_files/palette_file.h"
#include "tests/palette_files/fixture_bytes.h"
#include "tests/palette_files/pal_files.h"
#include "tests/palette_files/pal_reads.h"

namespace {

// What the RIFF reading gives for these bytes: the count at 22, the colours
// from 24 on, zeros past the end.
PaletteFileRead RiffAnswer(const std::vector<std::uint8_t>& bytes)
{
    const auto at = [&](std::size_t i) -> std::uint8_t { return i < bytes.size() ? bytes[i] : 0; };
    // The count is little-endian: bytes 0x10 and 0x00 give 16. The lower-case text below has a
    // blank and a '0' there, so its count is 0x3020 = 12320, which is too many.
    const unsigned count = at(22) | at(23) << 8;
    if (count > 16)
        return PaletteFileRead::TooManyColours(std::to_string(count));
    std::vector<Rgb> colours;
    // Sixteen colours are taken whatever the count, four bytes apart with the fourth passed over;
    // the last one ends at byte 86.
    for (std::size_t k = 0; k < 16; ++k)
        colours.push_back({at(24 + 4 * k), at(25 + 4 * k), at(26 + 4 * k)});
    return PaletteFileRead::Replacing(EntriesOf(colours));
}

// RIFF palettes as the import reads them.
class RiffFile : public testing::Test {
protected:
    TempFolder Folder;
};

TEST_F(RiffFile, FilesNotBeginningWithTheSignatureLineAreReadAsRiff)
{
    std::vector<std::uint8_t> riff = RiffPalette(Greys(16), 16);
    const std::string signature = "JASC-PAL\r\n";
    std::vector<std::uint8_t> inColours = riff;
    // The signature's ten bytes cover the first two colours and half of the third; away from byte
    // 0 they are only colour data.
    std::copy(signature.begin(), signature.end(), inColours.begin() + 24);
    std::vector<std::uint8_t> atOne = riff;
    std::copy(signature.begin(), signature.end(), atOne.begin() + 1);
    const std::string jasc = JascText(JascLines(FourColours, "4"));

    const struct {
        const char* What;
        std::vector<std::uint8_t> Bytes;
    } cases[] = {
        {"signature in the colours", inColours},
        {"signature at byte 1", atOne},
        {"short file", BytesOf("JASC-PA")},
        {"blank before the signature", BytesOf(" " + jasc)},
        {"lower case", BytesOf("jasc-pal\r\n0100\r\n4\r\n0 0 0")},
        {"more after the signature", BytesOf("JASC-PAL2" + jasc.substr(8))},
        {"a blank and more after the signature", BytesOf("JASC-PAL 1" + jasc.substr(8))},
        {"two byte-order marks", BytesOf("\xEF\xBB\xBF\xEF\xBB\xBF" + jasc)},
        {"half a byte-order mark", BytesOf("\xEF\xBB" + jasc)},
        {"more after the signature's blanks, past the first 88 bytes",
         BytesOf("JASC-PAL" + std::string(100, ' ') + "x" + jasc.substr(8))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectSameRead(ReadPaletteFile(Folder.Write("palette.pal", c.Bytes)), RiffAnswer(c.Bytes));
    }
}

}  // namespace
