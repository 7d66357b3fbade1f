/*
 * Builds the inputs that the palette tests read, and the values they should get back. Palettes
 * become RIFF bytes or JASC text in memory, a temporary folder turns those into files with a path,
 * and the fixture helpers reach files kept on disk. The entry count is given apart from the
 * colours, so a test can write a file whose count does not match its contents.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "palette_files/colour_list.h"

// A RIFF palette file holding colours, with count as its entry count.
inline std::vector<std::uint8_t> RiffPalette(const std::vector<Rgb>& colours, std::uint16_t count)
{
    std::vector<std::uint8_t> bytes;
    auto text = [&](const char* fourCc) { bytes.insert(bytes.end(), fourCc, fourCc + 4); };
    // Low byte first, as RIFF stores numbers: 0x0300 goes out as 00 03. The casts drop whatever
    // lies above 16 bits.
    auto u16 = [&](std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // Two bytes of version, two of count, then four per colour: 68 for 16 colours. It follows the
    // colours really written, not count.
    const auto dataSize = static_cast<std::uint32_t>(4 + 4 * colours.size());
    text("RIFF");
    // The size leaves out the first eight bytes of the file. The 12 are "PAL ", "data" and the
    // data size, so 16 colours give 80 in a file of 88 bytes.
    u32(12 + dataSize);
    text("PAL ");
    text("data");
    u32(dataSize);
    u16(0x0300);
    u16(count);
    for (const Rgb& colour : colours) {
        bytes.push_back(colour.Red);
        bytes.push_back(colour.Green);
        bytes.push_back(colour.Blue);
        bytes.push_back(0);
    }
    return bytes;
}

// A JASC-PAL text: each line followed by lineEnd.
inline std::string JascText(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n")
{
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    return text;
}

// The lines of a JASC-PAL file of colours, with count on its count line.
inline std::vector<std::string> JascLines(const std::vector<Rgb>& colours, const std::string& count)
{
    std::vector<std::string> lines{"JASC-PAL", "0100", count};
    for (const Rgb& colour : colours)
        lines.push_back(std::to_string(colour.Red) + " " + std::to_string(colour.Green) + " "
                        + std::to_string(colour.Blue));
    return lines;
}

inline std::vector<Rgb> Greys(int count)
{
    std::vector<Rgb> colours;
    for (int i = 0; i < count; ++i) {
        // Runs from 8 to 248 for the first 16; from the 17th on the cast wraps, so Greys(256)
        // repeats the same 16 greys.
        const auto v = static_cast<std::uint8_t>(16 * i + 8);
        colours.push_back({v, v, v});
    }
    return colours;
}

// A folder of its own under the system's temporary folder, removed with it.
class TempFolder {
public:
    TempFolder()
    {
#ifdef _WIN32
        // No mkdtemp: a random name, made anew until it is nobody else's.
        std::random_device randomness;
        do
            Path = std::filesystem::temp_directory_path() / ("varnel-" + std::to_string(randomness()));
        while (!std::filesystem::create_directory(Path));
#else
        // mkdtemp writes the chosen name over the X's, so it needs a string of its own that it may
        // change.
        std::string pattern = (std::filesystem::temp_directory_path() / "varnel-XXXXXX").string();
        Path = ::mkdtemp(pattern.data());
#endif
    }
    // A copy would remove the folder on its destruction while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { std::filesystem::remove_all(Path); }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const std::filesystem::path file = Path / name;
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before the path is returned. Binary mode keeps Windows from turning LF into CR LF.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

    std::string WriteText(const std::string& name, const std::string& text) const
    {
        return Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    std::filesystem::path Path;
};

inline std::string FixturePath(const char* name)
{
    return std::string(VARNEL_FIXTURES_DIR) + "/" + name;
}

// Arne's 16 colours, as the arne16 fixtures hold them.
inline const std::vector<Rgb> Arne16 = {
    {0x00, 0x00, 0x00}, {0x9d, 0x9d, 0x9d}, {0xff, 0xff, 0xff}, {0xbe, 0x26, 0x33},
    {0xe0, 0x6f, 0x8b}, {0x49, 0x3c, 0x2b}, {0xa4, 0x64, 0x22}, {0xeb, 0x89, 0x31},
    {0xf7, 0xe2, 0x6b}, {0x2f, 0x48, 0x4e}, {0x44, 0x89, 0x1a}, {0xa3, 0xce, 0x27},
    {0x1b, 0x26, 0x32}, {0x00, 0x57, 0x84}, {0x31, 0xa2, 0xf2}, {0xb2, 0xdc, 0xef},
};

// The words nearest to them, which the word fixtures hold.
inline const std::vector<std::uint16_t> Arne16Words = {
    0x8000, 0x7999, 0x7FFF, 0x4B23, 0x9E78, 0x7432, 0x0A62, 0xEE83,
    0x1FE6, 0xA345, 0x3481, 0x2AC2, 0x4123, 0xA058, 0x83AF, 0x3BDE,
};

inline std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    // Stream buffer iterators take every byte, blanks and line ends too. A file that does not open
    // gives an empty vector.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
