#include "palette_files/palette_file.h"

#include <algorithm>
#include <vector>

#include "palette_files/act_file.h"
#include "palette_files/ase_file.h"
#include "palette_files/bin_file.h"
#include "palette_files/colour_conversion.h"
#include "palette_files/gpl_file.h"
#include "palette_files/hex_file.h"
#include "palette_files/jasc_file.h"
#include "palette_files/pal_file_reader.h"
#include "palette_files/pal_head.h"
#include "palette_files/png_file.h"
#include "palette_files/riff_file.h"
#include "palette_files/size_limit.h"
#include "palette_files/source_file.h"
#include "palette_files/txt_file.h"

namespace {

// How far RIFF and JASC files are read when every colour is wanted.
constexpr std::size_t EveryColourReadLimit = std::size_t{1} << 20;

std::string_view TextOf(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A read that found the file's colours; Pals is filled from them last.
PaletteFileRead Found()
{
    PaletteFileRead read;
    read.Outcome = PaletteFileOutcome::Palette;
    return read;
}

// RIFF and JASC colours: the window's conversion, or the nearest word.
PalEntry PalColourEntry(const Rgb& colour, const ReadOptions& options)
{
    return options.Nearest ? NearestEntry(colour) : ConvertEntry({colour.Red, colour.Green, colour.Blue, 0});
}

PaletteFileRead ReadRiff(std::span<const std::uint8_t> bytes, std::uint64_t fileSize, const ReadOptions& options)
{
    PalHead head{};  // whatever a short file lacks reads as 0
    std::copy_n(bytes.begin(), std::min(bytes.size(), PalHeadSize), head.begin());
    const std::uint16_t count = EntryCountOf(head);
    const bool loose = !IsCompleteRiffPalette(bytes, fileSize);
    if (count > PalCount && !options.EveryColour) {
        PaletteFileRead tooMany = PaletteFileRead::TooManyColours(std::to_string(count));
        tooMany.Loose = loose;
        return tooMany;
    }

    PaletteFileRead read = Found();
    if (options.EveryColour) {
        for (const Rgb& colour : RiffColours(bytes))
            read.Entries.push_back(PalColourEntry(colour, options));
    } else {
        for (int k = 0; k < PalCount; ++k) {
            const EntryBytes entry = EntryBytesOf(head, k);
            read.Entries.push_back(PalColourEntry({entry.Red, entry.Green, entry.Blue}, options));
        }
    }
    read.NoColours = count == 0;
    read.Loose = loose;
    return read;
}

PaletteFileRead ReadJasc(std::string_view text, bool wholeFile, const ReadOptions& options)
{
    if (!StartsWithJascSignature(text))
        return PaletteFileRead::Failing(ImportFailure::MalformedJascFile, "line 1: expected \"JASC-PAL\"");
    const int maxCount = options.EveryColour ? static_cast<int>(EveryColourReadLimit) : PalCount;
    const JascRead jasc = ReadJascPalette(text, wholeFile, maxCount);
    if (!jasc.List.Problem.empty())
        return PaletteFileRead::Failing(ImportFailure::MalformedJascFile, jasc.List.Problem);
    if (!jasc.CountOverLimit.empty()) {
        if (!options.EveryColour)
            return PaletteFileRead::TooManyColours(jasc.CountOverLimit);
        return PaletteFileRead::Failing(ImportFailure::MalformedJascFile,
                                        "line 3: a count of " + jasc.CountOverLimit
                                            + " colours, more than the file can hold");
    }
    PaletteFileRead read = Found();
    for (const Rgb& colour : jasc.List.Colours)
        read.Entries.push_back(PalColourEntry(colour, options));
    read.NoColours = read.Entries.empty();
    return read;
}

// The entries of a list of colours or words. Unless every colour is asked
// for, only one past the palette's 16 is converted: enough to refuse the
// file, without an entry for each word of a 16 MiB file.
template <typename Item, typename Convert>
PaletteFileRead FromList(PaletteFormat format, const std::vector<Item>& items, const std::string& problem,
                         const ReadOptions& options, Convert convert)
{
    if (!problem.empty())
        return PaletteFileRead::Failing(MalformedFailureOf(format), problem);
    PaletteFileRead read = Found();
    const std::size_t count = options.EveryColour ? items.size() : std::min<std::size_t>(items.size(), PalCount + 1);
    for (std::size_t k = 0; k < count; ++k)
        read.Entries.push_back(convert(items[k]));
    read.ColourCount = std::to_string(items.size());
    read.NoColours = items.empty();
    return read;
}

PaletteFileRead FromColours(PaletteFormat format, const ColourListRead& list, const ReadOptions& options)
{
    return FromList(format, list.Colours, list.Problem, options, NearestEntry);
}

PaletteFileRead FromWords(PaletteFormat format, const WordListRead& list, const ReadOptions& options)
{
    return FromList(format, list.Words, list.Problem, options, WordEntry);
}

PaletteFileRead ReadFormat(PaletteFormat format, std::span<const std::uint8_t> bytes, std::uint64_t fileSize,
                           const ReadOptions& options)
{
    switch (format) {
    case PaletteFormat::Riff:
        return ReadRiff(bytes, fileSize, options);
    case PaletteFormat::Jasc:
        return ReadJasc(TextOf(bytes), bytes.size() >= fileSize, options);
    case PaletteFormat::Gpl:
        return FromColours(format, LoadGplColours(TextOf(bytes)), options);
    case PaletteFormat::Png:
        return FromColours(format, LoadPngColours(bytes), options);
    case PaletteFormat::Ase:
        return FromColours(format, LoadAseColours(bytes), options);
    case PaletteFormat::Hex:
        return FromColours(format, LoadHexColours(TextOf(bytes)), options);
    case PaletteFormat::Txt:
        return FromColours(format, LoadTxtColours(TextOf(bytes)), options);
    case PaletteFormat::Act:
        return FromColours(format, LoadActColours(bytes), options);
    case PaletteFormat::Source:
        return FromWords(format, LoadSourceWordList(TextOf(bytes)), options);
    case PaletteFormat::Bin:
        return FromWords(format, LoadBinWords(bytes), options);
    }
    return {};
}

// Up to limit bytes from the file's start; fewer at its end.
struct FrontRead {
    ImportFailure Failure = ImportFailure::None;
    std::vector<std::uint8_t> Bytes;
};

FrontRead ReadFront(const PalFileReader& file, std::size_t limit)
{
    FrontRead front;
    front.Bytes.resize(limit);
    const PalFileReader::Read read = file.ReadAt(0, front.Bytes);
    front.Failure = read.Failure;
    front.Bytes.resize(read.Count);
    return front;
}

bool MayBeJasc(std::span<const std::uint8_t> head, const ReadOptions& options)
{
    return options.Format ? *options.Format == PaletteFormat::Jasc : StartsWithJascSignature(TextOf(head));
}

}  // namespace

PaletteFileRead ReadPaletteBytes(PaletteFormat format, std::span<const std::uint8_t> bytes,
                                 std::uint64_t fileSize, const ReadOptions& options)
{
    PaletteFileRead read = ReadFormat(format, bytes, fileSize, options);
    read.Format = format;
    if (read.Outcome != PaletteFileOutcome::Palette)
        return read;
    if (!options.EveryColour && read.Entries.size() > PalCount) {
        PaletteFileRead tooMany = PaletteFileRead::TooManyColours(read.ColourCount);
        tooMany.Format = format;
        return tooMany;
    }
    const PalEntry black = ConvertEntry({0, 0, 0, 0});
    for (std::size_t k = 0; k < read.Pals.size(); ++k)
        read.Pals[k] = k < read.Entries.size() ? read.Entries[k] : black;
    read.ColourCount.clear();
    return read;
}

PaletteFileRead ReadPaletteFile(const std::string& path, const ReadOptions& options)
{
    const PalFileReader file(path);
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

    // Every file's first read is the RIFF head; only a start that can be the
    // JASC signature line is read on.
    if (!readFront(PalHeadSize))
        return PaletteFileRead::Failing(front.Failure);
    const bool jascReadOn = size > PalHeadSize && MayBeJasc(front.Bytes, options);
    if (jascReadOn && !readFront(options.EveryColour ? EveryColourReadLimit : JascReadLimit))
        return PaletteFileRead::Failing(front.Failure);

    const PaletteFormat format = options.Format ? *options.Format : DetectPaletteFormat(front.Bytes, path);
    if (format == PaletteFormat::Riff) {
        if (options.EveryColour && size > front.Bytes.size()
            && !readFront(static_cast<std::size_t>(std::min<std::uint64_t>(size, EveryColourReadLimit))))
            return PaletteFileRead::Failing(front.Failure);
    } else if (format != PaletteFormat::Jasc) {
        if (const std::optional<std::size_t> limit = SizeLimitOf(format); limit && size > *limit)
            return PaletteFileRead::Failing(ImportFailure::FileTooLarge, TooLargeProblem(format, size));
        if (size > front.Bytes.size() && !readFront(static_cast<std::size_t>(size)))
            return PaletteFileRead::Failing(front.Failure);
    }
    return ReadPaletteBytes(format, front.Bytes, size, options);
}
