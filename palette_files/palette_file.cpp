#include "palette_files/palette_file.h"

#include <algorithm>
#include <vector>

#include "core/palette_edits.h"
#include "palette_files/byte_reads.h"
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

// How far a format that is read from its front is read: a bank's RIFF
// file to its count's last colour, a count past a document's refused
// unread.
std::size_t FrontReadLimit(PaletteFormat format, std::span<const std::uint8_t> head, const ReadOptions& options)
{
    if (options.EveryColour || (options.WholeBank && format != PaletteFormat::Riff))
        return EveryColourReadLimit;
    const std::size_t limit = RowOf(format).FrontLimit;
    if (!options.WholeBank)
        return limit;
    const std::size_t count = head.size() >= FirstEntryOffset ? ReadU16LE(head, EntryCountOffset) : 0;
    return std::max(limit, FirstEntryOffset + EntrySize * std::min(count, MaxBankColours));
}

// Whether a count in decimal, of any number of digits, is over limit.
bool CountOver(const std::string& count, std::size_t limit)
{
    const std::string digits = std::to_string(limit);
    return count.size() != digits.size() ? count.size() > digits.size() : count > digits;
}

// A file of more colours than a document holds, refused as a bank.
PaletteFileRead BankTooLarge(const PaletteFileRead& read)
{
    const std::string problem =
        read.Format == PaletteFormat::Source
            ? std::to_string(std::stoull(read.ColourCountText) / PalCount) + " palettes, more than the "
                  + std::to_string(MaxPaletteCount) + " that a document holds"
            : read.ColourCountText + " colours, more than the " + std::to_string(MaxBankColours)
                  + " of the " + std::to_string(MaxPaletteCount) + " palettes that a document holds";
    PaletteFileRead tooLarge = PaletteFileRead::Failing(ImportFailure::FileTooLarge, problem);
    tooLarge.Format = read.Format;
    tooLarge.ColourCountText = read.ColourCountText;
    tooLarge.Loose = read.Loose;
    return tooLarge;
}

// The entries as palettes of 16, the last one padded with one black
// whatever the format: the word $0000's own entry, its preview colour as
// Color, as the editor makes it and as a $0000 read from a file of words
// is. A padded entry stands for no colour of the file, so it gets no
// colour of one: a document saved and opened again compares equal.
void FillBank(PaletteFileRead& read)
{
    const PalEntry black = EntryOfWord(0);
    const std::size_t count = std::max<std::size_t>(1, (read.Entries.size() + PalCount - 1) / PalCount);
    read.Bank.assign(count, Palette{});
    for (std::size_t k = 0; k < count * PalCount; ++k)
        read.Bank[k / PalCount][k % PalCount] = k < read.Entries.size() ? read.Entries[k] : black;
    read.Labels.resize(count);
    read.Pals = read.Bank.front();
}

}  // namespace

PaletteFileRead ReadPaletteBytes(PaletteFormat format, std::span<const std::uint8_t> bytes,
                                 std::uint64_t fileSize, const ReadOptions& options)
{
    const FormatRow& row = RowOf(format);
    PaletteFileRead read = row.Load({bytes, fileSize, options, row.Malformed});
    read.Format = format;
    if (read.Outcome == PaletteFileOutcome::Failed)
        return read;
    const std::string count = read.ColourCountText.empty() ? std::to_string(read.Entries.size()) : read.ColourCountText;
    if (options.WholeBank && !options.EveryColour && CountOver(count, MaxBankColours)) {
        read.ColourCountText = count;
        return BankTooLarge(read);
    }
    if (read.Outcome != PaletteFileOutcome::Palette)
        return read;
    // A .bin of more than a palette that is no whole palettes reads as it
    // always has.
    const bool notPalettes = !options.WholeBank
                             || (format == PaletteFormat::Bin && read.Entries.size() % PalCount != 0);
    if (!options.EveryColour && notPalettes && read.Entries.size() > PalCount) {
        PaletteFileRead tooMany = PaletteFileRead::TooManyColours(count);
        tooMany.Format = format;
        tooMany.Loose = read.Loose;
        return tooMany;
    }
    if (options.WholeBank) {
        FillBank(read);
    } else {
        // The import's black, as it has always been: the window's conversion
        // of a black colour, Color 0.
        const PalEntry black = ConvertEntry({0, 0, 0, 0});
        for (std::size_t k = 0; k < read.Pals.size(); ++k)
            read.Pals[k] = k < read.Entries.size() ? read.Entries[k] : black;
        read.Bank = {read.Pals};
        read.Labels.resize(1);
    }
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
    if (RowOf(format).FrontLimit != 0) {
        const std::size_t limit = FrontReadLimit(format, front.Bytes, options);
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
