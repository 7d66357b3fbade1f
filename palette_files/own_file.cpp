#include "palette_files/own_file.h"

#include <charconv>
#include <vector>

#include "palette_files/bin_file.h"
#include "palette_files/byte_reads.h"
#include "palette_files/file_names.h"
#include "palette_files/file_output.h"
#include "palette_files/import_messages.h"
#include "palette_files/pal_file_reader.h"
#include "palette_files/palette_format.h"
#include "palette_files/source_file.h"
#include "palette_files/source_write_back.h"

namespace {

constexpr std::size_t BinarySize = 2 * PalCount;
// A source larger than this is no one's palette file.
constexpr std::uint64_t ReadLimit = TextSizeLimit;

// The whole file, or the reason it cannot be read. Through the palette
// reader, so that a pipe or a device put at the name is refused, never
// waited on.
bool ReadWhole(const std::string& path, std::string& bytes, std::string& reason)
{
    const PalFileReader file(path);
    if (file.OpenFailure() != ImportFailure::None) {
        reason = FailureReason(file.OpenFailure());
        return false;
    }
    if (file.Size() > ReadLimit) {
        reason = "not a palette file";
        return false;
    }
    // One byte more than the size, to see a file that grew meanwhile.
    std::vector<std::uint8_t> read(static_cast<std::size_t>(file.Size()) + 1);
    const PalFileReader::Read done = file.ReadAt(0, read);
    if (done.Failure != ImportFailure::None) {
        reason = FailureReason(done.Failure);
        return false;
    }
    if (done.Count > ReadLimit) {
        reason = "not a palette file";
        return false;
    }
    bytes.assign(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(done.Count));
    return true;
}

SaveOutcome Written(const std::string& reason)
{
    if (reason.empty())
        return {};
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
    std::string bytes;
    if (file.Type == OwnFile::Kind::Binary) {
        bytes = SaveBin(words);
    } else {
        // Read again: the user may have edited the file meanwhile.
        std::string reason;
        if (!ReadWhole(file.Path, bytes, reason))
            return {SaveOutcome::Result::Failed, reason};
        WriteBackResult written = WriteBackWords(bytes, file.Words, words);
        if (!written.Bytes)
            return {SaveOutcome::Result::Refused, written.Refusal};
        bytes = std::move(*written.Bytes);
    }
    SaveOutcome outcome = Written(ReplaceWholeFile(file.Path, bytes, ReadOnlyFile::Refused));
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
