#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "palette_files/byte_reads.h"
#include "palette_files/file_colours.h"

// The import reads a RIFF palette file ("RIFF", form type "PAL ", a "data"
// chunk holding a logical palette) at fixed offsets from the file's start.
// So is every file that no other format claims, by its signature or by its
// name's ending (palette_format.h): a .pal file without the JASC-PAL line,
// a file without an ending, one of an ending that no format has.
//
//   offset   size  content
//   0        22    not read: RIFF header, form type, chunk header, version
//   22       2     entry count, unsigned 16-bit little-endian
//   24 + 4k  1     red of entry k, k = 0 to 15
//   25 + 4k  1     green of entry k
//   26 + 4k  1     blue of entry k
//   27 + 4k  1     flags of entry k, ignored
//
// No identifier, size or version is needed to read them; varnel-pal refuses
// a file without a RIFF header that holds every entry of its count, unless
// told to read it anyway. The window reads nothing past these first 88
// bytes; every colour (varnel-pal --all) goes on to the count's last entry.
constexpr std::size_t EntryCountOffset = 22;
constexpr std::size_t FirstEntryOffset = 24;
constexpr std::size_t EntrySize = 4;
constexpr std::size_t PalHeadSize = FirstEntryOffset + EntrySize * PalCount;
static_assert(PalHeadSize == 88);
using PalHead = std::array<std::uint8_t, PalHeadSize>;

constexpr std::uint16_t EntryCountOf(const PalHead& head)
{
    return ReadU16LE(head, EntryCountOffset);
}

// Precondition: 0 <= k < 16.
constexpr EntryBytes EntryBytesOf(const PalHead& head, int k)
{
    const std::size_t at = FirstEntryOffset + EntrySize * static_cast<std::size_t>(k);
    return {head[at], head[at + 1], head[at + 2], head[at + 3]};
}

constexpr FileColours ColoursOf(const PalHead& head)
{
    FileColours colours{};
    for (int k = 0; k < PalCount; ++k)
        colours[static_cast<std::size_t>(k)] = EntryBytesOf(head, k);
    return colours;
}
