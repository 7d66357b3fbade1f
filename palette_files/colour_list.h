#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One colour as a colour file holds it, eight bits a channel.
struct Rgb {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// What a reader of a colour format finds in a file's bytes: its colours in
// the file's order, or what makes the file break its format.
struct ColourListRead {
    std::vector<Rgb> Colours;
    // Empty for a well-formed file; otherwise what is wrong and where, without
    // the file's name, for example "line 7: expected three numbers from 0 to 255".
    std::string Problem;
};
