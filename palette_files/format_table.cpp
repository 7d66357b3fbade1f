/*
 * Holds the constant table with one row for each palette format, and the loads and saves that the
 * rows point to. A row's Load takes a LoadInput, parses its bytes and converts colours or words to
 * entries, or returns a failure or a refusal for too many colours. Formats that parse to a plain
 * list go through FromColours or FromWords into FromList; RIFF, JASC and source files have loads
 * of their own. All of them take their limit from EntriesWanted. RowOf and RowsInOrder hand out
 * references and pointers into the table, which stay valid as long as the program runs.
 */
#include "palette_files/format_table.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "palette_files/act_file.h"
#include "palette_files/ase_file.h"
#include "palette_files/bin_file.h"
#include "palette_files/colour_conversion.h"
#include "palette_files/gpl_file.h"
#include "palette_files/hex_file.h"
#include "palette_files/jasc_file.h"
#include "palette_files/paint_net_file.h"
#include "palette_files/pal_head.h"
#include "palette_files/png_file.h"
#include "palette_files/riff_file.h"
#include "palette_files/source_bank.h"
#include "palette_files/source_file.h"

namespace {

// A view of the same bytes, not a copy: the text is valid only while they are, and has no
// terminating zero.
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
    // Options.Nearest is consulted here alone; lists that come through FromColours take the
    // nearest word whatever it says.
    return options.Nearest ? NearestEntry(colour) : ConvertEntry({colour.Red, colour.Green, colour.Blue, 0});
}

// Turns a parsed list into a read. A problem fails the whole read, even if some items were parsed.
// Entries may stop short of the list, while ColourCountText gives its full size: 256 colours read
// for a single palette make 17 entries and the text "256", so the 17th entry shows that there are
// too many. An empty list is still a palette found, with NoColours set.
template <typename Item, typename Convert>
PaletteFileRead FromList(const LoadInput& input, const std::vector<Item>& items, const std::string& problem,
                         Convert convert)
{
    if (!problem.empty())
        return PaletteFileRead::Failing(input.Malformed, problem);
    PaletteFileRead read = Found();
    const std::size_t count = std::min(items.size(), input.EntriesWanted());
    for (std::size_t k = 0; k < count; ++k)
        read.Entries.push_back(convert(items[k]));
    read.ColourCountText = std::to_string(items.size());
    read.NoColours = items.empty();
    return read;
}

// Reads by fixed positions, so a file without a RIFF header is read too. The count in the head
// decides about refusal first; then the entries come from RiffColours, from a walk over a bank's
// bytes, or from the head alone.
PaletteFileRead ReadRiff(const LoadInput& input)
{
    PalHead head{};  // whatever a short file lacks reads as 0
    // The smaller of the two sizes keeps the copy inside both a short file and the head.
    std::copy_n(input.Bytes.begin(), std::min(input.Bytes.size(), PalHeadSize), head.begin());
    const std::uint16_t count = EntryCountOf(head);
    // An incomplete file is marked and not refused; the mark goes on the refusal as well as on the
    // palette.
    const bool loose = !IsCompleteRiffPalette(input.Bytes, input.FileSize);
    // Refused by the count alone, no colour read. A file without the RIFF
    // header is no bank either: its count is whatever bytes stand there.
    const bool foreign = !HasRiffPalHeader(input.Bytes) && count > PalCount && !input.Options.EveryColour;
    // For a single palette EntriesWanted is 17, so a count of 16 passes and 17 is refused. A whole
    // bank raises that limit, and there foreign still refuses 17 when the header is missing. With
    // every colour asked for neither test can hold, as a 16-bit count never reaches the largest
    // size_t.
    if (count >= input.EntriesWanted() || foreign) {
        PaletteFileRead tooMany = PaletteFileRead::TooManyColours(std::to_string(count));
        tooMany.Loose = loose;
        return tooMany;
    }

    PaletteFileRead read = Found();
    // Asked before the count is looked at, since a count above 16 can get here with every colour
    // asked for as well.
    if (input.Options.EveryColour) {
        for (const Rgb& colour : RiffColours(input.Bytes))
            read.Entries.push_back(PalColourEntry(colour, input.Options));
    } else if (count > PalCount) {
        // A bank: every colour of the count at its place, zeros past the end
        // of a short file, as the 16 of the head are read.
        const auto byteAt = [&](std::size_t at) -> std::uint8_t { return at < input.Bytes.size() ? input.Bytes[at] : 0; };
        for (std::size_t k = 0; k < count; ++k) {
            // Three bytes are taken from each entry; the step of EntrySize passes over whatever
            // else it holds.
            const std::size_t at = FirstEntryOffset + EntrySize * k;
            read.Entries.push_back(PalColourEntry({byteAt(at), byteAt(at + 1), byteAt(at + 2)}, input.Options));
        }
    } else {
        // Always 16 entries, whatever the count says: a count of 4 still gives 16, the other
        // twelve from the bytes that stand there, or 0 where the file has ended.
        for (int k = 0; k < PalCount; ++k) {
            const EntryBytes entry = EntryBytesOf(head, k);
            read.Entries.push_back(PalColourEntry({entry.Red, entry.Green, entry.Blue}, input.Options));
        }
    }
    // Taken from the count, because Entries holds 16 even when the count is 0.
    read.NoColours = count == 0;
    read.Loose = loose;
    return read;
}

PaletteFileRead ReadJasc(const LoadInput& input)
{
    const std::string_view text = input.Text();
    if (!StartsWithJascSignature(text))
        return PaletteFileRead::Failing(input.Malformed, "line 1: expected \"JASC-PAL\"");
    const bool every = input.Options.EveryColour;
    // EntriesWanted is one more than may be accepted, so 17 gives a limit of 16. With every colour
    // asked for it is the largest size_t, which does not fit an int; the read limit, 1048576,
    // stands in.
    const int maxCount = every ? static_cast<int>(EveryColourReadLimit)
                               : static_cast<int>(input.EntriesWanted() - 1);
    // WholeFile tells the parser whether the text ends because the file does, or only because the
    // reading stopped there.
    const JascRead jasc = ReadJascPalette(text, input.WholeFile(), maxCount);
    if (!jasc.List.Problem.empty())
        return PaletteFileRead::Failing(input.Malformed, jasc.List.Problem);
    // One finding with two meanings: for a palette or a bank the file has too many colours, but
    // with every colour asked for a count above 1048576 makes it malformed.
    if (!jasc.CountOverLimit.empty()) {
        if (!every)
            return PaletteFileRead::TooManyColours(jasc.CountOverLimit);
        return PaletteFileRead::Failing(input.Malformed, "line 3: a count of " + jasc.CountOverLimit
                                                             + " colours, more than the file can hold");
    }
    PaletteFileRead read = Found();
    for (const Rgb& colour : jasc.List.Colours)
        read.Entries.push_back(PalColourEntry(colour, input.Options));
    read.NoColours = read.Entries.empty();
    return read;
}

// A source's palettes, its other runs skipped: one of them would be the
// header's word or a table, never the palette that a build wants.
PaletteFileRead ReadSource(const LoadInput& input)
{
    // The bank is read in palettes, so the wanted colours are rounded up: 17 becomes 1 + 1 = 2
    // palettes, enough to see that there is more than one. Dividing before adding matters, since
    // adding 15 to the largest size_t first would wrap round to a small number.
    const std::size_t wanted = input.EntriesWanted();
    SourceBank bank = ReadSourceBank(input.Text(), wanted / PalCount + (wanted % PalCount != 0 ? 1 : 0));
    if (!bank.Problem.empty())
        return PaletteFileRead::Failing(input.Malformed, bank.Problem);
    PaletteFileRead read;
    // A source that parses but has no palette fails with NoPalette set, which tells it from a
    // syntax problem. Its runs are still handed back below.
    if (!bank.HoldsPalettes()) {
        read = PaletteFileRead::Failing(input.Malformed, "no palette: " + NoPaletteSummary(bank));
        read.NoPalette = true;
    } else {
        read = Found();
        for (const PaletteWords& palette : BankPalettes(bank))
            for (const std::uint16_t word : palette)
                read.Entries.push_back(WordEntry(word));
        // One label for each 16 entries. A run's label goes to its first palette only: a run of
        // three from palette 2 sets Labels[2] and leaves 3 and 4 as they were made. The size test
        // skips runs that begin past the palettes converted, which would write outside the vector.
        read.Labels.resize(read.Entries.size() / PalCount);
        for (const SourceRun& run : bank.Runs)
            if (run.Palettes != 0 && run.FirstPalette < read.Labels.size())
                read.Labels[run.FirstPalette] = run.Label;
        // Counted from the bank in colours, not palettes: 3 palettes give "48".
        read.ColourCountText = std::to_string(bank.PaletteCount() * PalCount);
    }
    // The words are dropped from the runs that the read carries. This has to come after the
    // palettes have been converted from the bank, and the move after the labels have been copied.
    for (SourceRun& run : bank.Runs)
        run.Words = {};
    read.Runs = std::move(bank.Runs);
    return read;
}

// Gives the text test the signature of FormatRow::Signature, which passes bytes.
bool IsJascStart(std::span<const std::uint8_t> start)
{
    return StartsWithJascSignature(TextOf(start));
}

bool IsGplStart(std::span<const std::uint8_t> start)
{
    return StartsWithGplSignature(TextOf(start));
}

// The rows keep spans of these arrays, so they must outlive the table, and their static storage
// lets it be constexpr. None may be empty, as ExportFilterOf takes the first ending unasked.
constexpr std::string_view PalEndings[] = {".pal"};
constexpr std::string_view GplEndings[] = {".gpl"};
constexpr std::string_view PngEndings[] = {".png"};
constexpr std::string_view AseEndings[] = {".ase"};
constexpr std::string_view HexEndings[] = {".hex"};
constexpr std::string_view PaintNetEndings[] = {".txt"};
constexpr std::string_view ActEndings[] = {".act"};
// The order shows: ".s" stands first and is therefore the one pattern of the export dialog.
constexpr std::string_view SourceEndings[] = {".s", ".asm", ".inc", ".i"};
constexpr std::string_view BinEndings[] = {".bin"};

// Signatures first, in this order; then the formats told by their endings.
constexpr FormatRow Rows[] = {
    {
        .Format = PaletteFormat::Jasc,
        .Name = "jasc",
        .Description = "JASC-PAL palette",
        .FilterName = "JASC-PAL palette",
        .Endings = PalEndings,
        .Text = true,
        .Malformed = ImportFailure::MalformedJascFile,
        .Signature = IsJascStart,
        .FrontLimit = JascReadLimit,
        .MostColours = AnyNumberOfColours,
        .Load = ReadJasc,
        .Save = [](const SaveInput& input) { return SaveJasc(input.Colours); },
        .OpenPlace = 1,
        .ExportPlace = 2,
        .NamePlace = 3,
    },
    {
        .Format = PaletteFormat::Gpl,
        .Name = "gpl",
        .Description = "GIMP palette",
        .FilterName = "GIMP palette",
        .Endings = GplEndings,
        .Text = true,
        .Malformed = ImportFailure::MalformedGplFile,
        .Signature = IsGplStart,
        .FrontLimit = 0,
        .MostColours = AnyNumberOfColours,
        .Load = [](const LoadInput& input) { return input.FromColours(LoadGplColours(input.Text())); },
        .Save = [](const SaveInput& input) { return SaveGpl(input.Colours, input.Names, input.Options.Name); },
        .OpenPlace = 3,
        // It holds the words' colours, which read back as the same words.
        .ExportPlace = 1,
        .NamePlace = 5,
    },
    {
        .Format = PaletteFormat::Png,
        .Name = "png",
        .Description = "PNG image",
        .FilterName = "PNG image",
        .Endings = PngEndings,
        .Text = false,
        .Malformed = ImportFailure::MalformedPngFile,
        .Signature = HasPngSignature,
        .FrontLimit = 0,
        .MostColours = 256,
        .Load = [](const LoadInput& input) { return input.FromColours(LoadPngColours(input.Bytes)); },
        .Save =
            [](const SaveInput& input) {
                // Copied by its iterators, so the zero bytes in a PNG stay in the string and do
                // not end it.
                const std::vector<std::uint8_t> png = SavePng(input.Colours);
                return std::string(png.begin(), png.end());
            },
        .OpenPlace = 7,
        .ExportPlace = 4,
        .NamePlace = 9,
    },
    {
        .Format = PaletteFormat::Ase,
        .Name = "ase",
        .Description = "swatch exchange file",
        .FilterName = "Adobe Swatch Exchange",
        .Endings = AseEndings,
        .Text = false,
        .Malformed = ImportFailure::MalformedAseFile,
        .Signature = HasAseSignature,
        .FrontLimit = 0,
        .MostColours = 0,
        .Load = [](const LoadInput& input) { return input.FromColours(LoadAseColours(input.Bytes)); },
        .Save = nullptr,
        .OpenPlace = 8,
        .ExportPlace = 0,
        .NamePlace = 10,
    },
    {
        .Format = PaletteFormat::Riff,
        .Name = "riff",
        .Description = "RIFF palette",
        .FilterName = "RIFF palette",
        .Endings = PalEndings,
        .Text = false,
        .Malformed = ImportFailure::None,  // any bytes can be read at its positions
        .Signature = HasRiffPalHeader,
        .FrontLimit = PalHeadSize,
        .MostColours = 256,
        .Load = ReadRiff,
        .Save = [](const SaveInput& input) { return SaveRiff(input.Colours); },
        .OpenPlace = 2,
        .ExportPlace = 3,
        .NamePlace = 4,
    },
    {
        .Format = PaletteFormat::Hex,
        .Name = "hex",
        .Description = "hex palette",
        .FilterName = "Hex colours",
        .Endings = HexEndings,
        .Text = true,
        .Malformed = ImportFailure::MalformedHexFile,
        .Signature = nullptr,
        .FrontLimit = 0,
        .MostColours = AnyNumberOfColours,
        .Load = [](const LoadInput& input) { return input.FromColours(LoadHexColours(input.Text())); },
        .Save = [](const SaveInput& input) { return SaveHex(input.Colours); },
        .OpenPlace = 4,
        .ExportPlace = 5,
        .NamePlace = 6,
    },
    {
        .Format = PaletteFormat::PaintNet,
        .Name = "txt",
        .Description = "Paint.NET palette",
        .FilterName = "Paint.NET palette",
        .Endings = PaintNetEndings,
        .Text = true,
        .Malformed = ImportFailure::MalformedPaintNetFile,
        .Signature = nullptr,
        .FrontLimit = 0,
        .MostColours = 96,
        .Load = [](const LoadInput& input) { return input.FromColours(LoadPaintNetColours(input.Text())); },
        .Save = [](const SaveInput& input) { return SavePaintNet(input.Colours); },
        .OpenPlace = 5,
        .ExportPlace = 6,
        .NamePlace = 7,
    },
    {
        .Format = PaletteFormat::Act,
        .Name = "act",
        .Description = "colour table",
        .FilterName = "Adobe Color Table",
        .Endings = ActEndings,
        .Text = false,
        .Malformed = ImportFailure::MalformedActFile,
        .Signature = nullptr,
        .FrontLimit = 0,
        .MostColours = ActColourCount,
        .Load = [](const LoadInput& input) { return input.FromColours(LoadActColours(input.Bytes)); },
        .Save = [](const SaveInput& input) { return SaveAct(input.Colours); },
        .OpenPlace = 6,
        .ExportPlace = 7,
        .NamePlace = 8,
    },
    {
        .Format = PaletteFormat::Source,
        .Name = "listing",
        .Description = "source file",
        .FilterName = "Assembler source",
        .Endings = SourceEndings,
        .Text = true,
        .Malformed = ImportFailure::MalformedSourceFile,
        .Signature = nullptr,
        .FrontLimit = 0,
        .MostColours = AnyNumberOfColours,
        .Load = ReadSource,
        .Save =
            [](const SaveInput& input) { return SaveSource(input.Bank, input.Options.CrLf, input.Options.Indent); },
        .OpenPlace = 9,
        .ExportPlace = 8,
        .NamePlace = 1,
    },
    {
        .Format = PaletteFormat::Bin,
        .Name = "binary",
        .Description = "file of words",
        .FilterName = "Binary words",
        .Endings = BinEndings,
        .Text = false,
        .Malformed = ImportFailure::MalformedBinFile,
        .Signature = nullptr,
        .FrontLimit = 0,
        .MostColours = AnyNumberOfColours,
        .Load = [](const LoadInput& input) { return input.FromWords(LoadBinWords(input.Bytes)); },
        .Save = [](const SaveInput& input) { return SaveBin(input.Words); },
        .OpenPlace = 10,
        .ExportPlace = 9,
        .NamePlace = 2,
    },
};

}  // namespace

std::string_view LoadInput::Text() const
{
    return TextOf(Bytes);
}

std::size_t LoadInput::EntriesWanted() const
{
    // Returned before the 1 is added, which would wrap the largest size_t to 0 and convert
    // nothing.
    if (Options.EveryColour)
        return AnyNumberOfColours;
    return (Options.WholeBank ? MaxBankColours : PalCount) + 1;
}

PaletteFileRead LoadInput::FromColours(const ColourListRead& list) const
{
    return FromList(*this, list.Colours, list.Problem, NearestEntry);
}

PaletteFileRead LoadInput::FromWords(const WordListRead& list) const
{
    return FromList(*this, list.Words, list.Problem, WordEntry);
}

std::span<const FormatRow> FormatTable()
{
    return Rows;
}

// Every value of PaletteFormat that is passed needs a row of its own: the search is by the Format
// field, and the assert is the only check that it found one.
const FormatRow& RowOf(PaletteFormat format)
{
    const auto row = std::ranges::find(Rows, format, &FormatRow::Format);
    assert(row != std::end(Rows));
    return *row;
}

// Sorts pointers, since the rows themselves are constant. Callers may keep the pointers after the
// vector is gone. Place 0 is not left out but sorted to the front, so a caller that wants only
// some rows has to filter them, as ExportFormats does.
std::vector<const FormatRow*> RowsInOrder(int FormatRow::*place)
{
    std::vector<const FormatRow*> rows;
    for (const FormatRow& row : Rows)
        rows.push_back(&row);
    std::ranges::stable_sort(rows, {}, [place](const FormatRow* row) { return row->*place; });
    return rows;
}
