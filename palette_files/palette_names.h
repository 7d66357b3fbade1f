#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// How messages and lists name a bank's palettes: by their number from 0,
// in decimal and in hexadecimal, as the hardware numbers them.

// "1 palette", "5 palettes".
inline std::string PalettesText(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " palette" : " palettes");
}

// "palette 10 ($0A)".
inline std::string PaletteName(std::size_t palette)
{
    char name[64];
    std::snprintf(name, sizeof name, "palette %zu ($%02zX)", palette, palette);
    return name;
}
