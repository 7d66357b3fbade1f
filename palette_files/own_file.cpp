#include "palette_files/own_file.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "palette_files/bin_file.h"
#include "palette_files/byte_reads.h"
#include "palette_files/file_names.h"
#include "palette_files/file_output.h"
#include "palette_files/format_table.h"
#include "palette_files/import_messages.h"
#include "palette_files/input_file.h"
#include "palette_files/pal_head.h"
#include "palette_files/palette_format.h"
#include "palette_files/palette_names.h"
#include "palette_files/size_limit.h"
#include "palette_files/source_bank.h"
#include "palette_files/source_file.h"
#include "palette_files/source_write_back.h"

namespace {

constexpr std::size_t PaletteSize = 2 * PalCount;  // a palette's bytes in a .bin
// A source larger than this is no one's palette file.
constexpr std::uint64_t ReadLimit = TextSizeLimit;

// At most count bytes from the file's start, or the reason it cannot be
// read. Through InputFile, as every file is read, so that a pipe or a
// device put at the name is refused, never waited on.
bool ReadStart(const std::string& path, std::size_t count, std::string& bytes, std::string& reason)
{
    const InputFile file(path);
    if (file.OpenFailure() != ImportFailure::None) {
        reason = FailureReason(file.OpenFailure());
        return false;
    }
    // One byte more than the size, where count allows, to see a file that
    // grew meanwhile.
    std::vector<std::uint8_t> read(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size() + 1, count)));
    const InputFile::Read done = file.ReadAt(0, read);
    if (done.Failure != ImportFailure::None) {
        reason = FailureReason(done.Failure);
        return false;
    }
    bytes.assign(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(done.Count));
    return true;
}

// The whole file, or the reason it cannot be read.
bool ReadWhole(const std::string& path, std::string& bytes, std::string& reason)
{
    if (!ReadStart(path, ReadLimit + 1, bytes, reason))
        return false;
    if (bytes.size() > ReadLimit) {
        reason = "not a palette file";
        return false;
    }
    return true;
}

SaveOutcome Written(const std::string& reason)
{
    if (reason.empty())
        return {};
    // No later save can write a file of two names whole: the user needs
    // another name, as for a file whose palette changed.
    if (reason == HardLinkedReason)
        return {SaveOutcome::Result::Refused, reason + "."};
    return {SaveOutcome::Result::Failed, reason};
}

// The palettes' words one after another, as a .bin holds them.
std::string BinOf(const std::vector<PaletteWords>& palettes)
{
    std::vector<std::uint16_t> words;
    words.reserve(palettes.size() * PalCount);
    for (const PaletteWords& palette : palettes)
        words.insert(words.end(), palette.begin(), palette.end());
    return SaveBin(words);
}

}  // namespace

PaletteWords WordsOf(const Palette& pals)
{
    PaletteWords words{};
    for (std::size_t i = 0; i < PalCount; ++i) {
        const std::string& text = pals[i].WordText;
        if (text.size() > 1)
            std::from_chars(text.data() + 1, text.data() + text.size(), words[i], 16);
    }
    return words;
}

std::vector<PaletteWords> WordsOf(const PaletteBank& bank)
{
    std::vector<PaletteWords> words;
    words.reserve(bank.size());
    for (const Palette& pals : bank)
        words.push_back(WordsOf(pals));
    return words;
}

std::optional<OwnFile> OwnFileAt(const std::string& path)
{
    std::string bytes, reason;
    // Told from the file's front first, as a read tells it, so that a .pal
    // is read no further than its read goes. A front that tells a source or
    // a .bin, or a GIMP line that may yet go on past it, is read whole.
    for (std::size_t front = PalHeadSize;;) {
        if (!ReadStart(path, front, bytes, reason))
            return std::nullopt;
        const PaletteFormat told = DetectPaletteFormat(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, path);
        if (bytes.size() < front || told == PaletteFormat::Source || told == PaletteFormat::Bin
            || told == PaletteFormat::Gpl)
            break;
        // Only a JASC line may turn out to be none, once read further.
        const std::size_t further = RowOf(told).FrontLimit;
        if (told != PaletteFormat::Jasc || further <= front)
            return std::nullopt;
        front = further;
    }
    if (!ReadWhole(path, bytes, reason))
        return std::nullopt;
    const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.data());
    switch (DetectPaletteFormat({start, bytes.size()}, path)) {
    case PaletteFormat::Bin: {
        const std::size_t count = bytes.size() / PaletteSize;
        if (bytes.size() % PaletteSize != 0 || count == 0 || count > MaxPaletteCount)
            return std::nullopt;
        OwnFile file{path, OwnFile::Kind::Binary, std::vector<PaletteWords>(count)};
        for (std::size_t i = 0; i < count * PalCount; ++i)
            file.Palettes[i / PalCount][i % PalCount] = ReadU16BE({start, bytes.size()}, 2 * i);
        return file;
    }
    case PaletteFormat::Source: {
        const SourceBank bank = ReadSourceBank(bytes, MaxPaletteCount);
        if (!bank.Problem.empty() || !bank.HoldsPalettes() || bank.PaletteCount() > MaxPaletteCount)
            return std::nullopt;
        return OwnFile{path, OwnFile::Kind::Source, BankPalettes(bank)};
    }
    default:
        return std::nullopt;
    }
}

SaveOutcome SaveIntoOwnFile(OwnFile& file, const PaletteBank& bank)
{
    std::vector<PaletteWords> words = WordsOf(bank);
    // Read again: another program may have written the file meanwhile. The
    // version is taken first, so that the replace refuses a file that changes
    // from the read on.
    const std::optional<FileVersion> version = VersionAt(file.Path);
    std::string bytes, reason;
    if (file.Type == OwnFile::Kind::Binary) {
        const std::string last = BinOf(file.Palettes);
        // One byte more than it held, to see one that grew.
        if (!ReadStart(file.Path, last.size() + 1, bytes, reason))
            return {SaveOutcome::Result::Failed, reason};
        if (bytes != last)
            return {SaveOutcome::Result::Refused,
                    file.Palettes.size() == 1
                        ? "its 32 bytes are no longer the 16 words last read or written there."
                        : "its " + std::to_string(last.size()) + " bytes are no longer the "
                              + PalettesText(file.Palettes.size()) + " last read or written there."};
        bytes = BinOf(words);
    } else {
        // The palettes are the source's own, in number and place.
        if (words.size() != file.Palettes.size())
            return {SaveOutcome::Result::Refused,
                    "it holds " + PalettesText(file.Palettes.size()) + ", and the document "
                        + std::to_string(words.size())
                        + ": a save into a source keeps the number and places of its palettes."};
        if (!ReadWhole(file.Path, bytes, reason))
            return {SaveOutcome::Result::Failed, reason};
        WriteBackResult written = WriteBackWords(bytes, file.Palettes, words);
        if (!written.Bytes)
            return {SaveOutcome::Result::Refused, written.Refusal};
        bytes = std::move(*written.Bytes);
        // Words written longer can take a source past what a read accepts;
        // such a file would no longer open.
        if (bytes.size() > TextSizeLimit)
            return {SaveOutcome::Result::Refused,
                    "it would grow to " + TooLargeProblem(PaletteFormat::Source, bytes.size())
                        + ", and Varnel would refuse to read it."};
    }
    // Read, yet no version: a file put at the name between the two.
    if (!version)
        return {SaveOutcome::Result::Failed, ChangedReason};
    SaveOutcome outcome = Written(ReplaceWholeFile(file.Path, bytes, ReadOnlyFile::Refused, version));
    if (outcome.Outcome == SaveOutcome::Result::Saved)
        file.Palettes = std::move(words);
    return outcome;
}

SaveOutcome SaveListing(const std::string& path, const PaletteBank& bank, OwnFile& file)
{
    SaveOutcome outcome = Written(ReplaceWholeFile(path, SaveSource(bank, false, true), ReadOnlyFile::Refused));
    if (outcome.Outcome == SaveOutcome::Result::Saved)
        file = {path, OwnFile::Kind::Source, WordsOf(bank)};
    return outcome;
}

SaveOutcome SaveNewFile(const std::string& path, PaletteFormat format, const PaletteBank& bank, OwnFile& file)
{
    if (format == PaletteFormat::Source)
        return SaveListing(path, bank, file);
    std::vector<PaletteWords> palettes = WordsOf(bank);
    std::vector<std::uint16_t> words;
    for (const PaletteWords& palette : palettes)
        words.insert(words.end(), palette.begin(), palette.end());
    SaveOutcome outcome = Written(ReplaceWholeFile(path, SaveBin(words), ReadOnlyFile::Refused));
    if (outcome.Outcome == SaveOutcome::Result::Saved)
        file = {path, OwnFile::Kind::Binary, std::move(palettes)};
    return outcome;
}
