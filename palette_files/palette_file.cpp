#include "palette_files/palette_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "palette_files/colour_conversion.h"
#include "palette_files/jasc_palette.h"
#include "palette_files/pal_file_reader.h"
#include "palette_files/pal_head.h"

namespace {

PaletteFileRead ReadRiffPalette(const PalHead& head)
{
    const std::uint16_t count = EntryCountOf(head);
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

    std::array<std::uint8_t, JascReadLimit> bytes{};
    const auto textOf = [&](std::size_t size) {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()), size);
    };

    // Every file's first read is the RIFF head; only a start that can be the
    // JASC signature line is read on.
    PalFileReader::Read read = file.ReadAt(0, std::span(bytes).first(PalHeadSize));
    if (read.Failure != ImportFailure::None)
        return PaletteFileRead::Failing(read.Failure);
    std::size_t size = read.Count;
    bool wholeFile = size < PalHeadSize;

    if (StartsWithJascSignature(textOf(size)) && !wholeFile) {
        read = file.ReadAt(size, std::span(bytes).subspan(size));
        if (read.Failure != ImportFailure::None)
            return PaletteFileRead::Failing(read.Failure);
        size += read.Count;
        wholeFile = size < bytes.size();
        if (!wholeFile) {
            // Whether the file ends exactly at the limit.
            std::uint8_t next = 0;
            read = file.ReadAt(size, std::span(&next, 1));
            if (read.Failure != ImportFailure::None)
                return PaletteFileRead::Failing(read.Failure);
            wholeFile = read.Count == 0;
        }
    }
    if (StartsWithJascSignature(textOf(size)))
        return ReadJascPalette(textOf(size), wholeFile);

    PalHead head{};  // whatever a short file lacks reads as 0
    std::copy_n(bytes.begin(), std::min(size, PalHeadSize), head.begin());
    return ReadRiffPalette(head);
}
