#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/null_controls.h"
#include "import/import_palette.h"

namespace {

// A 16-colour palette file: 24 header bytes, then 16 entries of four bytes.
std::string WritePalette(const std::filesystem::path& path, std::uintmax_t size)
{
    std::string bytes = std::string("RIFF") + std::string(4, '\0') + "PAL data" + std::string(4, '\0');
    bytes += std::string("\x00\x03\x10\x00", 4);
    for (int i = 0; i < 16; ++i)
        bytes += std::string{char(16 * i), char(255 - 16 * i), char(8 * i), 0};
    std::ofstream(path, std::ios::binary) << bytes;
    std::filesystem::resize_file(path, size);
    return path.string();
}

// One whole import through a window that answers the dialog with path.
void ImportFile(benchmark::State& state, std::uintmax_t size)
{
    const auto path = std::filesystem::temp_directory_path()
                      / ("varnel-bench-" + std::to_string(size) + ".pal");
    NullControls controls;
    controls.ChosenFile = WritePalette(path, size);
    PaletteEditor editor(controls);
    editor.Load();
    for (auto _ : state)
        ImportPalette(editor);
    benchmark::DoNotOptimize(editor.GetPals());
    std::filesystem::remove(path);
}

void BM_ImportSixteenColourFile(benchmark::State& state) { ImportFile(state, 88); }
void BM_ImportSixtyFourMebibyteFile(benchmark::State& state) { ImportFile(state, 64u << 20); }

BENCHMARK(BM_ImportSixteenColourFile);
BENCHMARK(BM_ImportSixtyFourMebibyteFile);

}  // namespace
