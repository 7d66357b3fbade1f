// Reading a 16-colour palette file of each format, and the same file grown
// to 64 MiB, which is refused by its size or read only as far as its format
// needs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>

#include "palette_files/colour_conversion.h"
#include "palette_files/format_table.h"
#include "palette_files/palette_file.h"
#include "palette_files/palette_save.h"

namespace {

Palette SomePalette()
{
    Palette pals;
    for (std::size_t k = 0; k < pals.size(); ++k)
        pals[k] = WordEntry(static_cast<std::uint16_t>(0x1111 * k + 0x8000 * (k % 2)));
    return pals;
}

std::string BytesOf(PaletteFormat format)
{
    if (RowOf(format).Save)
        return SavePalette(format, SomePalette());
    std::ifstream file(VARNEL_FIXTURES_DIR "/sweetie16_grouped.ase", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The 16-colour file grown to size: with blank lines for text, which its
// reader goes through, or zeros.
void ReadFile(benchmark::State& state, PaletteFormat format, std::uintmax_t size)
{
    const FormatRow& row = RowOf(format);
    const std::filesystem::path path = std::filesystem::temp_directory_path()
                                       / ("varnel-bench-" + std::string(row.Name) + std::string(row.Endings.front()));
    std::string bytes = BytesOf(format);
    if (IsTextFormat(format) && size > bytes.size() && size <= TextSizeLimit)
        bytes.resize(static_cast<std::size_t>(size), '\n');
    std::ofstream(path, std::ios::binary) << bytes;
    if (size != 0)
        std::filesystem::resize_file(path, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPaletteFile(path.string()));
    const PaletteFileRead read = ReadPaletteFile(path.string());
    state.SetLabel(read.Outcome == PaletteFileOutcome::Palette ? "read" : "refused");
    std::filesystem::remove(path);
}

constexpr std::uintmax_t SixtyFourMebibytes = std::uintmax_t{64} << 20;

void RegisterAll()
{
    for (const FormatRow& row : FormatTable()) {
        const PaletteFormat format = row.Format;
        const std::string name(row.Name);
        benchmark::RegisterBenchmark(("BM_ReadSixteenColourFile/" + name).c_str(),
                                     [format](benchmark::State& state) { ReadFile(state, format, 0); });
        benchmark::RegisterBenchmark(("BM_ReadSixtyFourMebibyteFile/" + name).c_str(), [format](benchmark::State& state) {
            ReadFile(state, format, SixtyFourMebibytes);
        });
        // What the largest text file that is read costs, beside the refusal above.
        if (row.Text && row.FrontLimit == 0)
            benchmark::RegisterBenchmark(("BM_ReadLargestTextFile/" + name).c_str(),
                                         [format](benchmark::State& state) { ReadFile(state, format, TextSizeLimit); });
    }
}

const int Registered = (RegisterAll(), 0);

}  // namespace
