#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "palette_files/art_file.h"

namespace {

// An 8-bit image of the size whose indices change every pixel, as tiles'
// do, over all 256: a worst case for the compression too.
ArtImage BusyArt(int width, int height)
{
    ArtImage art;
    art.Width = width;
    art.Height = height;
    art.BitDepth = 8;
    art.TableSize = 256;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            art.Indices.push_back(static_cast<std::uint8_t>((x * 7 + y * 13 + x * y) % 256));
    return art;
}

ArtColourTable SomeColours()
{
    ArtColourTable colours{};
    for (int k = 0; k < ArtIndexCount; ++k)
        colours[static_cast<std::size_t>(k)] = {PackColour(k, 255 - k, k / 2), k % 16 == 0};
    return colours;
}

// The machine's screen, 320 x 224, and the largest image read.
void BM_LoadArt(benchmark::State& state)
{
    const std::vector<std::uint8_t> png =
        SaveArt(BusyArt(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), SomeColours());
    if (!LoadArt(png).Problem.empty())
        state.SkipWithError("the art does not read back");
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadArt(png));
}

void BM_SaveArt(benchmark::State& state)
{
    const ArtImage art = BusyArt(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const ArtColourTable colours = SomeColours();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveArt(art, colours));
}

BENCHMARK(BM_LoadArt)->Args({320, 224})->Args({4096, 4096})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveArt)->Args({320, 224})->Args({4096, 4096})->Unit(benchmark::kMillisecond);

}  // namespace
