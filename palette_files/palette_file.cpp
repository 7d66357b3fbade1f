#include "palette_files/palette_file.h"

#include <algorithm>
#include <vector>

#include "palette_files/colour_conversion.h"
#include "palette_files/format_table.h"
#include "palette_files/input_file.h"
#include "palette_files/pal_head.h"
#include "palette_files/size_limit.h"

namespace {

// Up to limit bytes from the file's start; fewer at its end.
struct FrontRead {
    ImportFailure Failure = ImportFailure::None;
    std::vector<std::uint8_t> Bytes;
};

FrontRead ReadFront(const InputFile& file, std::size_t limit)
{
    FrontRead front;
    front.Bytes.resize(limit);
    const InputFile::Read read = file.ReadAt(0, front.Bytes);
    front.Failure = read.Failure;
    front.Bytes.resize(read.Count);
    return front;
}

}  // namespace

PaletteFileRead ReadPaletteBytes(PaletteFormat format, std::span<const std::uint8_t> bytes,
                                 std::uint64_t fileSize, const ReadOptions& options)
{
    const FormatRow& row = RowOf(format);
    PaletteFileRead read = row.Load({bytes, fileSize, options, row.Malformed});
    read.Format = format;
    if (read.Outcome != PaletteFileOutcome::Palette)
        return read;
    if (!options.EveryColour && read.Entries.size() > PalCount) {
        PaletteFileRead tooMany = PaletteFileRead::TooManyColours(read.ColourCountText);
        tooMany.Format = format;
        return tooMany;
    }
    const PalEntry black = ConvertEntry({0, 0, 0, 0});
    for (std::size_t k = 0; k < read.Pals.size(); ++k)
        read.Pals[k] = k < read.Entries.size() ? read.Entries[k] : black;
    read.Bank = {read.Pals};
    read.Labels = {std::string()};
    read.ColourCountText.clear();
    return read;
}

PaletteFileRead ReadPaletteFile(const std::string& path, const ReadOptions& options)
{
    const InputFile file(path);
    if (file.OpenFailure() != ImportFailure::None)
        return PaletteFileRead::Failing(file.OpenFailure());
    std::uint64_t size = file.Size();
    FrontRead front;
    // Reads the file's first limit bytes; a file that changed its size since
    // it was opened ends where the reading does.
    const auto readFront = [&](std::size_t limit) {
        front = ReadFront(file, limit);
        size = front.Bytes.size() < limit ? front.Bytes.size() : std::max<std::uint64_t>(size, limit);
        return front.Failure == ImportFailure::None;
    };

    // Every file's first read is the RIFF head, which holds each signature
    // but a long JASC-PAL line.
    if (!readFront(PalHeadSize))
        return PaletteFileRead::Failing(front.Failure);
    PaletteFormat format = options.Format ? *options.Format : DetectPaletteFormat(front.Bytes, path);
    if (const std::size_t frontLimit = RowOf(format).FrontLimit; frontLimit != 0) {
        const std::size_t limit = options.EveryColour ? EveryColourReadLimit : frontLimit;
        if (size > front.Bytes.size() && limit > front.Bytes.size()) {
            if (!readFront(limit))
                return PaletteFileRead::Failing(front.Failure);
            // The signature line may go on past the head, and be none.
            if (!options.Format)
                format = DetectPaletteFormat(front.Bytes, path);
        }
    }
    if (RowOf(format).FrontLimit == 0) {
        if (const std::optional<std::size_t> limit = SizeLimitOf(format); limit && size > *limit)
            return PaletteFileRead::Failing(ImportFailure::FileTooLarge, TooLargeProblem(format, size));
        if (size > front.Bytes.size() && !readFront(static_cast<std::size_t>(size)))
            return PaletteFileRead::Failing(front.Failure);
    }
    return ReadPaletteBytes(format, front.Bytes, size, options);
}
