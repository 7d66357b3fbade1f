#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "palette_files/file_colours.h"

// The import reads a RIFF palette file ("RIFF", form type "PAL ", a "data"
// chunk holding a logical palette) at fixed offsets from the file's start.
// Every file that does not begin with the JASC-PAL signature line is read so:
//
//   offset   size  content
//   0        22    not read: RIFF header, form type, chunk header, version
//   22       2     entry count, unsigned 16-bit little-endian
//   24 + 4k  1     red of entry k, k = 0 to 15
//   25 + 4k  1     green of entry k
//   26 + 4k  1     blue of entry k
//   27 + 4k  1     flags of entry k, ignored
//
// No identifier, size or version is checked, and nothing past these first
// 88 bytes is ever read.
constexpr std::size_t EntryCountOffset = 22;
constexpr std::size_t FirstEntryOffset = 24;
constexpr std::size_t EntrySize = 4;
constexpr std::size_t PalHeadSize = FirstEntryOffset + EntrySize * PalCount;
static_assert(PalHeadSize == 88);
using PalHead = std::array<std::uint8_t, PalHeadSize>;

constexpr std::uint16_t ReadU16LE(const PalHead& head, std::size_t offset)
{
    return static_cast<std::uint16_t>(head[offset] | head[offset + 1] << 8);
}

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
