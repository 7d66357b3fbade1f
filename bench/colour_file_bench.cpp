/*
 * Times the reading of 16-colour PNG and ASE files, and the making of a PNG from 16 colours, all
 * on bytes already in memory, so that no disk access falls inside a timed loop.
 */
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "palette_files/ase_file.h"
#include "palette_files/png_file.h"

namespace {

std::vector<std::uint8_t> Fixture(const std::string& name)
{
    std::ifstream file(std::string(VARNEL_FIXTURES_DIR) + "/" + name, std::ios::binary);
    // A file that cannot be opened gives no bytes here and no error; the check in ReadColours
    // comes after.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::array<Rgb, 16> SixteenColours()
{
    std::array<Rgb, 16> colours{};
    // The three channels stay within a byte and no two colours are alike: k = 15 gives 240, 15,
    // 120.
    for (int k = 0; k < 16; ++k)
        colours[static_cast<std::size_t>(k)] = {std::uint8_t(16 * k), std::uint8_t(255 - 16 * k), std::uint8_t(8 * k)};
    return colours;
}

template <ColourListRead (*Load)(std::span<const std::uint8_t>)>
void ReadColours(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    // One load before the timing checks the input; after SkipWithError the loop below makes no
    // pass.
    if (Load(bytes).Colours.size() != 16)
        state.SkipWithError("the file does not hold 16 colours");
    for (auto _ : state)
        benchmark::DoNotOptimize(Load(bytes));
}

void BM_ReadSavedPng(benchmark::State& state) { ReadColours<LoadPngColours>(state, SavePng(SixteenColours())); }
void BM_ReadIndexed32xPng(benchmark::State& state)
{
    ReadColours<LoadPngColours>(state, Fixture("sweetie16_indexed_32x.png"));
}
void BM_ReadRgb32xPng(benchmark::State& state) { ReadColours<LoadPngColours>(state, Fixture("sweetie16_rgb_32x.png")); }
void BM_ReadGroupedAse(benchmark::State& state) { ReadColours<LoadAseColours>(state, Fixture("sweetie16_grouped.ase")); }

void BM_SavePng(benchmark::State& state)
{
    const std::array<Rgb, 16> colours = SixteenColours();
    for (auto _ : state)
        benchmark::DoNotOptimize(SavePng(colours));
}

BENCHMARK(BM_ReadSavedPng);
BENCHMARK(BM_ReadIndexed32xPng);
BENCHMARK(BM_ReadRgb32xPng);
BENCHMARK(BM_ReadGroupedAse);
BENCHMARK(BM_SavePng);

}  // namespace
