#include "cli/palette_output.h"

#include <charconv>
#include <cstdint>

#include "core/listing.h"

std::string ListingOutput(const Palette& pals, bool crLf)
{
    const std::string listing = BuildListing(pals) + "\r\n";
    if (crLf)
        return listing;
    std::string output;
    for (char c : listing) {
        if (c != '\r')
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
        std::from_chars(entry.WordText.data() + 1, entry.WordText.data() + entry.WordText.size(), word, 16);
        bytes += static_cast<char>(word >> 8);
        bytes += static_cast<char>(word & 0xFF);
    }
    return bytes;
}
