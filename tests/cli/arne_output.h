#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// What varnel-pal writes for the fixture arne16.pal: the listing, and the
// words with --binary.
inline const std::string ArneListing = "dc.w $0000,$0AAA,$7FFF,$2C23\n"
                                       "dc.w $1E78,$5442,$0A62,$6E83\n"
                                       "dc.w $5FE6,$2345,$3481,$1AD2\n"
                                       "dc.w $6123,$2058,$03AF,$0BEF\n";
// Holds 0x0A bytes, which a text-mode stream would turn into CR LF.
inline const std::string ArneWords("\x00\x00\x0A\xAA\x7F\xFF\x2C\x23\x1E\x78\x54\x42\x0A\x62\x6E\x83"
                                   "\x5F\xE6\x23\x45\x34\x81\x1A\xD2\x61\x23\x20\x58\x03\xAF\x0B\xEF",
                                   32);

// The bytes of the file at path; empty when it cannot be read.
inline std::string Contents(const std::filesystem::path& path)
{
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}
