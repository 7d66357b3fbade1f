/*
 * Converts between the bytes of a colour table and a list of colours, three bytes to each. Loading
 * tells the two layouts apart by size alone, and a wrong size or count gives a Problem and no
 * colours; saving writes the counted layout.
 */
#include "palette_files/act_file.h"

#include "palette_files/byte_reads.h"

ColourListRead LoadActColours(std::span<const std::uint8_t> bytes)
{
    ColourListRead read;
    std::size_t count = ActColourCount;
    if (bytes.size() == ActCountedSize) {
        count = ReadU16BE(bytes, ActTableSize);
        if (count > ActColourCount) {
            read.Problem = "byte " + std::to_string(ActTableSize) + ": a count of " + std::to_string(count)
                           + ", more than the 256 colours of the table";
            return read;
        }
    } else if (bytes.size() != ActTableSize) {
        read.Problem = std::to_string(bytes.size()) + " bytes: a colour table has 768 or 772";
        return read;
    }
    // Table entries past the count are left out: a count of 2 takes bytes 0 to 5 only.
    for (std::size_t k = 0; k < count; ++k)
        read.Colours.push_back({bytes[3 * k], bytes[3 * k + 1], bytes[3 * k + 2]});
    return read;
}

std::string SaveAct(std::span<const Rgb> colours)
{
    std::string bytes(ActCountedSize, '\0');
    for (std::size_t k = 0; k < colours.size(); ++k) {
        bytes[3 * k] = static_cast<char>(colours[k].Red);
        bytes[3 * k + 1] = static_cast<char>(colours[k].Green);
        bytes[3 * k + 2] = static_cast<char>(colours[k].Blue);
    }
    // High byte first, as the loader reads it: 256 colours give 01 00, 16 give 00 10.
    bytes[ActTableSize] = static_cast<char>(colours.size() >> 8);
    bytes[ActTableSize + 1] = static_cast<char>(colours.size() & 0xFF);
    bytes[ActTableSize + 2] = static_cast<char>(0xFF);
    bytes[ActTableSize + 3] = static_cast<char>(0xFF);
    return bytes;
}
