#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Numbers and tags at an offset in a file's bytes, in the byte order that the
// file's layout gives. Precondition of the number reads: bytes holds the
// whole number, offset + 2 or offset + 4 bytes at least.

constexpr std::uint16_t ReadU16LE(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

constexpr std::uint16_t ReadU16BE(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] << 8 | bytes[offset + 1]);
}

constexpr std::uint32_t ReadU32BE(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return std::uint32_t{ReadU16BE(bytes, offset)} << 16 | ReadU16BE(bytes, offset + 2);
}

// Whether bytes hold tag at offset; false where they end before its end.
constexpr bool HoldsAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view tag)
{
    if (bytes.size() < offset || bytes.size() - offset < tag.size())
        return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (bytes[offset + i] != static_cast<std::uint8_t>(tag[i]))
            return false;
    }
    return true;
}
