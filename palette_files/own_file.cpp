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
#include "palette_files/size_limit.h"
#include "palette_files/source_file.h"
#include "palette_files/source_write_back.h"

namespace {

constexpr std::size_t BinarySize = 2 * PalCount;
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
        if (bytes.size() != BinarySize)
            return std::nullopt;
        OwnFile file{path, OwnFile::Kind::Binary, {}};
        for (std::size_t i = 0; i < PalCount; ++i)
            file.Words[i] = ReadU16BE({start, bytes.size()}, 2 * i);
        return file;
    }
    case PaletteFormat::Source: {
        const SourceRead run = LoadSourceWords(bytes);
        if (!run.Problem.empty() || run.Words.size() != PalCount)
            return std::nullopt;
        OwnFile file{path, OwnFile::Kind::Source, {}};
        for (std::size_t i = 0; i < PalCount; ++i)
            file.Words[i] = run.Words[i].Value;
        return file;
    }
    default:
        return std::nullopt;
    }
}

SaveOutcome SaveIntoOwnFile(OwnFile& file, const Palette& pals)
{
    const PaletteWords words = WordsOf(pals);
    // Read again: another program may have written the file meanwhile. The
    // version is taken first, so that the replace refuses a file that changes
    // from the read on.
    const std::optional<FileVersion> version = VersionAt(file.Path);
    std::string bytes, reason;
    if (file.Type == OwnFile::Kind::Binary) {
        // One byte more than its 32, to see one that grew.
        if (!ReadStart(file.Path, BinarySize + 1, bytes, reason))
            return {SaveOutcome::Result::Failed, reason};
        if (bytes != SaveBin(file.Words))
            return {SaveOutcome::Result::Refused,
                    "its 32 bytes are no longer the 16 words last read or written there."};
        bytes = SaveBin(words);
    } else {
        if (!ReadWhole(file.Path, bytes, reason))
            return {SaveOutcome::Result::Failed, reason};
        WriteBackResult written = WriteBackWords(bytes, file.Words, words);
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
        file.Words = words;
    return outcome;
}

SaveOutcome SaveListing(const std::string& path, const Palette& pals, OwnFile& file)
{
    SaveOutcome outcome = Written(ReplaceWholeFile(path, SaveSource(pals, false, true), ReadOnlyFile::Refused));
    if (outcome.Outcome == SaveOutcome::Result::Saved)
        file = {path, OwnFile::Kind::Source, WordsOf(pals)};
    return outcome;
}
