#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The colour words that a user types or pastes, read as text.

// A word in the word field: "$hhhh", "hhhh" or "0xhhhh" with one to four
// hexadecimal digits in either case, "%" and one to 16 binary digits as a
// source writes them, or "#rrggbb", which becomes the nearest word the
// hardware shows. Bare digits are hexadecimal: decimal, which sources also
// use, would read "1234" another way. Blanks around it are allowed.
std::optional<std::uint16_t> ReadTypedWord(std::string_view text);

// A word in the bit-string field: 16 binary digits, bit 15 first, blanks
// around them allowed.
std::optional<std::uint16_t> ReadTypedBits(std::string_view text);

// Words and colours separated by commas, blanks or line ends.
struct TypedWordList {
    std::vector<std::uint16_t> Words;
    std::string Unreadable;  // the first item that is neither; empty when all are
};

// Each item is "$hhhh", "0xhhhh", "%bbbb" or "#rrggbb" as above.
TypedWordList ReadWordList(std::string_view text);
