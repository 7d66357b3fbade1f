/*
 * Writes a palette as text, by filtering BuildListing's line ends one character at a time, or as
 * bytes, by parsing each entry's word text back into a number.
 */
#include "cli/palette_output.h"

#include <charconv>
#include <cstdint>

#include "core/listing.h"

std::string ListingOutput(const Palette& pals, bool crLf, bool indent)
{
    const std::string listing = BuildListing(pals) + "\r\n";
    std::string output;
    bool lineStart = true;
    for (char c : listing) {
        if (lineStart && indent)
            output += '\t';
        lineStart = c == '\n';
        if (c != '\r' || crLf)
            output += c;
    }
    return output;
}

std::string BinaryOutput(const Palette& pals)
{
    std::string bytes;
    for (const PalEntry& entry : pals) {
        // An imported word text is "$" and four hexadecimal digits.
        std::uint16_t word = 0;
        // Starts past the "$": "$0E2A" parses to 0x0E2A and goes out as 0E, then 2A.
        std::from_chars(entry.WordText.data() + 1, entry.WordText.data() + entry.WordText.size(), word, 16);
        bytes += static_cast<char>(word >> 8);
        bytes += static_cast<char>(word & 0xFF);
    }
    return bytes;
}
