#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t Red, Green, Blue;
};

// A RIFF palette file holding colours, with count as its entry count.
inline std::vector<std::uint8_t> RiffPalette(const std::vector<Rgb>& colours, std::uint16_t count)
{
    std::vector<std::uint8_t> bytes;
    auto text = [&](const char* fourCc) { bytes.insert(bytes.end(), fourCc, fourCc + 4); };
    auto u16 = [&](std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const auto dataSize = static_cast<std::uint32_t>(4 + 4 * colours.size());
    text("RIFF");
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
        std::string pattern = (std::filesystem::temp_directory_path() / "varnel-XXXXXX").string();
        Path = ::mkdtemp(pattern.data());
#endif
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { std::filesystem::remove_all(Path); }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const std::filesystem::path file = Path / name;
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
