/*
 * Joins the 16 word texts into assembler data lines.
 */
#include "core/listing.h"

std::string BuildListing(const Palette& pals)
{
    std::string listing = "dc.w ";
    for (int i = 0; i < PalCount; ++i) {
        listing += pals[static_cast<std::size_t>(i)].WordText;
        if (i == PalCount - 1)
            break;
        // After entry 3, 4 % 4 is 0 and a new line starts.
        listing += (i + 1) % 4 == 0 ? "\r\ndc.w " : ",";
    }
    return listing;
}
