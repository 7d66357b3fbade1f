#pragma once

#include <cstdint>
#include <fstream>
#include <ostream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "palette_files/colour_list.h"

// The bytes of the fixture file name; empty when it cannot be read.
inline std::vector<std::uint8_t> FixtureBytes(const std::string& name)
{
    std::ifstream file(std::string(VARNEL_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The bytes of a text, as a file holds them.
inline std::vector<std::uint8_t> BytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

// A file's bytes held in a string, as a read takes them.
inline std::span<const std::uint8_t> ByteView(const std::string& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// The colours that the fixtures of the palette site's Sweetie 16 hold.
inline const std::vector<Rgb> Sweetie16 = {
    {0x1a, 0x1c, 0x2c}, {0x5d, 0x27, 0x5d}, {0xb1, 0x3e, 0x53}, {0xef, 0x7d, 0x57},
    {0xff, 0xcd, 0x75}, {0xa7, 0xf0, 0x70}, {0x38, 0xb7, 0x64}, {0x25, 0x71, 0x79},
    {0x29, 0x36, 0x6f}, {0x3b, 0x5d, 0xc9}, {0x41, 0xa6, 0xf6}, {0x73, 0xef, 0xf7},
    {0xf4, 0xf4, 0xf4}, {0x94, 0xb0, 0xc2}, {0x56, 0x6c, 0x86}, {0x33, 0x3c, 0x57},
};

// For readable failures.
inline std::ostream& operator<<(std::ostream& out, const Rgb& colour)
{
    return out << "{" << int{colour.Red} << ", " << int{colour.Green} << ", " << int{colour.Blue} << "}";
}
