#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a reader of a word format finds in a file's bytes: its colour words
// in the file's order, or what makes the file break its format (as in
// ColourListRead, without the file's name).
struct WordListRead {
    std::vector<std::uint16_t> Words;
    std::string Problem;
};
