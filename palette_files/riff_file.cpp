/*
 * Recognises, reads and writes RIFF palettes at fixed offsets, without walking the chunks. Reading
 * takes the entry count from the header and then steps through the entries; SaveRiff appends the
 * header and entries in file order.
 */
#include "palette_files/riff_file.h"

#include "palette_files/byte_reads.h"

namespace {

constexpr std::size_t FormTypeOffset = 8;
constexpr std::uint16_t Version = 0x0300;

std::size_t CountIn(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < FirstEntryOffset)
        return 0;
    return ReadU16LE(bytes, EntryCountOffset);
}

void AppendU16LE(std::string& bytes, std::uint32_t value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}

void AppendU32LE(std::string& bytes, std::uint32_t value)
{
    AppendU16LE(bytes, value & 0xFFFF);
    AppendU16LE(bytes, value >> 16);
}

}  // namespace

bool HasRiffPalHeader(std::span<const std::uint8_t> start)
{
    return HoldsAt(start, 0, "RIFF") && HoldsAt(start, FormTypeOffset, "PAL ");
}

// start may be just the file's first bytes, while size is the length of the whole file. Without
// the test of start's length, the 0 that CountIn gives for a short start would pass as a palette
// with no entries.
bool IsCompleteRiffPalette(std::span<const std::uint8_t> start, std::uint64_t size)
{
    return HasRiffPalHeader(start) && start.size() >= FirstEntryOffset
           && size >= FirstEntryOffset + EntrySize * CountIn(start);
}

std::vector<Rgb> RiffColours(std::span<const std::uint8_t> bytes)
{
    std::vector<Rgb> colours;
    const std::size_t count = CountIn(bytes);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = FirstEntryOffset + EntrySize * k;
        // A file cut short still gives the entries it holds whole, whatever count its header
        // states.
        if (at + EntrySize > bytes.size())
            break;
        colours.push_back({bytes[at], bytes[at + 1], bytes[at + 2]});
    }
    return colours;
}

std::string SaveRiff(std::span<const Rgb> colours)
{
    // For 16 colours dataSize is 4 + 4 * 16 = 68, the 4 being version and count. The RIFF size is
    // then 80, adding the form type and the data chunk's 8-byte header but not the first 8 bytes,
    // so the file has 88.
    const auto dataSize = static_cast<std::uint32_t>(4 + EntrySize * colours.size());
    std::string bytes = "RIFF";
    AppendU32LE(bytes, 4 + 8 + dataSize);
    bytes += "PAL data";
    AppendU32LE(bytes, dataSize);
    AppendU16LE(bytes, Version);
    AppendU16LE(bytes, static_cast<std::uint32_t>(colours.size()));
    for (const Rgb& colour : colours) {
        bytes += static_cast<char>(colour.Red);
        bytes += static_cast<char>(colour.Green);
        bytes += static_cast<char>(colour.Blue);
        bytes += '\0';
    }
    return bytes;
}
