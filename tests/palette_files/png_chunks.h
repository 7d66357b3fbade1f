#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "palette_files/byte_reads.h"

// The data of the first chunk of the type in a PNG file's bytes; none when
// it has none. Each chunk is its length, big-endian, its type, its data and
// a CRC, after the eight bytes of the signature.
inline std::optional<std::vector<std::uint8_t>> PngChunk(const std::vector<std::uint8_t>& png, std::string_view type)
{
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t length = ReadU32BE(png, at);
        if (png.size() - at - 8 < length)
            break;
        if (HoldsAt(png, at + 4, type))
            return std::vector<std::uint8_t>(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                             png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        at += 12 + length;
    }
    return std::nullopt;
}

// The bit depth in a PNG file's IHDR, after the signature, the chunk's
// head and the image's size.
constexpr std::size_t PngBitDepthAt = 24;
