#include <string>

#include <gtest/gtest.h>

#include "palette_files/palette_file.h"
#include "palette_files/size_limit.h"
#include "tests/palette_files/pal_files.h"

namespace {

// What a save is refused for is what a read refuses: the bytes, written
// under the name, read back as a file too large for its format, with the
// same problem.
TEST(SizeLimit, WrittenBytesAreRefusedExactlyWhenTheirReadWouldBe)
{
    const TempFolder folder;
    constexpr std::size_t Limit = std::size_t{16} << 20;
    const struct {
        const char* Name;
        const char* Start;  // then zeros up to Size
        std::size_t Size;
        const char* Problem;  // nullptr: written
    } cases[] = {
        {"p.s", "\tdc.w $0000\n", Limit, nullptr},
        {"p.s", "\tdc.w $0000\n", Limit + 1, "16777217 bytes, more than the 16 MiB that a source file may take"},
        {"p.bin", "", Limit + 1, "16777217 bytes, more than the 16 MiB that a file of words may take"},
        // Told by the bytes before the name, as a read tells it.
        {"p.s", "GIMP Palette\n", Limit + 1, "16777217 bytes, more than the 16 MiB that a GIMP palette may take"},
        // Read no further than their palette, at any size.
        {"p.pal", "\tdc.w $0000\n", Limit + 1, nullptr},
        {"p.s", "JASC-PAL\r\n0100\r\n16\r\n", Limit + 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + c.Start + std::to_string(c.Size));
        std::string bytes = c.Start;
        bytes.resize(c.Size, '\0');
        const std::string path = (folder.Path / c.Name).string();
        EXPECT_EQ(WrittenTooLargeProblem(bytes, path), c.Problem ? c.Problem : "");

        folder.WriteText(c.Name, bytes);
        const PaletteFileRead read = ReadPaletteFile(path);
        if (c.Problem) {
            EXPECT_EQ(read.Failure, ImportFailure::FileTooLarge);
            EXPECT_EQ(read.Problem, c.Problem);
        } else {
            EXPECT_NE(read.Failure, ImportFailure::FileTooLarge);
        }
    }
}

}  // namespace
