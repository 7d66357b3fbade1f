#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/null_controls.h"
#include "palette_files/import_palette.h"

namespace {

// The 16 colours both files hold.
int RedAt(int i) { return 16 * i; }
int GreenAt(int i) { return 255 - 16 * i; }
int BlueAt(int i) { return 8 * i; }

std::filesystem::path BenchPath(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("varnel-bench-" + name + ".pal");
}

// A 16-colour RIFF palette file: 24 header bytes, then 16 entries of four
// bytes, grown to size.
std::filesystem::path WriteRiffPalette(std::uintmax_t size)
{
    const std::filesystem::path path = BenchPath(std::to_string(size));
    std::string bytes = std::string("RIFF") + std::string(4, '\0') + "PAL data" + std::string(4, '\0');
    bytes += std::string("\x00\x03\x10\x00", 4);
    for (int i = 0; i < 16; ++i)
        bytes += std::string{char(RedAt(i)), char(GreenAt(i)), char(BlueAt(i)), 0};
    std::ofstream(path, std::ios::binary) << bytes;
    std::filesystem::resize_file(path, size);
    return path;
}

// The same colours as a JASC-PAL text with CR LF line ends.
std::filesystem::path WriteJascPalette()
{
    const std::filesystem::path path = BenchPath("jasc");
    std::string text = "JASC-PAL\r\n0100\r\n16\r\n";
    for (int i = 0; i < 16; ++i)
        text += std::to_string(RedAt(i)) + " " + std::to_string(GreenAt(i)) + " "
                + std::to_string(BlueAt(i)) + "\r\n";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Whole imports through a window that answers the dialog with path.
void ImportFile(benchmark::State& state, const std::filesystem::path& path)
{
    NullControls controls;
    controls.ChosenFile = path.string();
    PaletteEditor editor(controls);
    editor.Load();
    for (auto _ : state)
        ImportPalette(editor);
    benchmark::DoNotOptimize(editor.GetPals());
    std::filesystem::remove(path);
}

void BM_ImportSixteenColourFile(benchmark::State& state) { ImportFile(state, WriteRiffPalette(88)); }
void BM_ImportSixteenColourJascFile(benchmark::State& state) { ImportFile(state, WriteJascPalette()); }
void BM_ImportSixtyFourMebibyteFile(benchmark::State& state) { ImportFile(state, WriteRiffPalette(64u << 20)); }

BENCHMARK(BM_ImportSixteenColourFile);
BENCHMARK(BM_ImportSixteenColourJascFile);
BENCHMARK(BM_ImportSixtyFourMebibyteFile);

}  // namespace
