/*
 * Turns the head of a RIFF palette file into a replacement palette or a reason for refusing it.
 * Open and read failures return first, so the count is only taken from a head that was read
 * without error.
 */
#include "import/palette_file.h"

#include <cstdint>

#include "import/colour_conversion.h"
#include "import/pal_file_reader.h"
#include "import/pal_head.h"

namespace {

PaletteFileRead ReadRiffPalette(const PalHead& head)
{
    const std::uint16_t count = EntryCountOf(head);
    // Only a larger count is refused; a smaller one still converts the whole head.
    if (count > PalCount)
        return PaletteFileRead::TooManyColours(std::to_string(count));
    return PaletteFileRead::Replacing(ConvertPalette(ColoursOf(head)));
}

}  // namespace

PaletteFileRead ReadPaletteFile(const std::string& path)
{
    const PalFileReader file(path);
    if (file.OpenFailure() != ImportFailure::None)
        return PaletteFileRead::Failing(file.OpenFailure());

    PalHead head{};  // whatever a short file lacks reads as 0
    const PalFileReader::Read read = file.ReadAt(0, head);
    if (read.Failure != ImportFailure::None)
        return PaletteFileRead::Failing(read.Failure);
    return ReadRiffPalette(head);
}
