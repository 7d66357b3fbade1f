#include "palette_files/own_file.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/listing.h"
#include "palette_files/file_output.h"

namespace {

constexpr std::size_t BinarySize = 2 * PalCount;
// A source larger than this is no one's palette file.
constexpr std::uint64_t ReadLimit = std::uint64_t{1} << 20;

bool EndsWithBin(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ending == ".bin";
}

// The whole file, or the reason it cannot be read.
bool ReadWhole(const std::string& path, std::string& bytes, std::string& reason)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > ReadLimit) {
        reason = "not a palette file";
        return false;
    }
    in.seekg(0);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

std::string BinaryOf(const std::array<std::uint16_t, PalCount>& words)
{
    std::string bytes;
    for (std::uint16_t word : words) {
        bytes += static_cast<char>(word >> 8);
        bytes += static_cast<char>(word & 0xFF);
    }
    return bytes;
}

SaveOutcome Written(const std::string& reason)
{
    if (reason.empty())
        return {};
    return {SaveOutcome::Result::Failed, reason};
}

}  // namespace

std::array<std::uint16_t, PalCount> WordsOf(const Palette& pals)
{
    std::array<std::uint16_t, PalCount> words{};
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
    if (EndsWithBin(path)) {
        if (bytes.size() != BinarySize)
            return std::nullopt;
        OwnFile file{path, OwnFile::Kind::Binary, {}};
        for (std::size_t i = 0; i < PalCount; ++i)
            file.Words[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) << 8
                                                       | static_cast<unsigned char>(bytes[2 * i + 1]));
        return file;
    }
    return std::nullopt;
}

SaveOutcome SaveIntoOwnFile(OwnFile& file, const Palette& pals)
{
    const std::array<std::uint16_t, PalCount> words = WordsOf(pals);
    std::string bytes;
    if (file.Type == OwnFile::Kind::Binary) {
        bytes = BinaryOf(words);
    } else {
        return {SaveOutcome::Result::Refused, "not built"};
    }
    SaveOutcome outcome = Written(ReplaceFile(file.Path, bytes));
    if (outcome.Outcome == SaveOutcome::Result::Saved)
        file.Words = words;
    return outcome;
}

SaveOutcome SaveListing(const std::string& path, const Palette& pals, OwnFile& file)
{
    std::string listing;
    for (char c : "\t" + BuildListing(pals) + "\r\n")
        if (c != '\r')
            listing += c == '\n' ? std::string("\n\t") : std::string(1, c);
    listing.pop_back();
    SaveOutcome outcome = Written(ReplaceFile(path, listing));
    if (outcome.Outcome == SaveOutcome::Result::Saved)
        file = {path, OwnFile::Kind::Source, WordsOf(pals)};
    return outcome;
}
