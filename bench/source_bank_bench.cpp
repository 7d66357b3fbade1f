// Reading a game's source of 256 palettes: 4,096 words, one a line with
// its comment, each palette under its label, CR LF.
#include <cstdint>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "palette_files/source_bank.h"

namespace {

std::string BankSource()
{
    std::string text = "; palettes of every level\r\n\r\nNUM_PALETTES\tequ\t256\r\n";
    char line[80];
    for (int p = 0; p < 256; ++p) {
        std::snprintf(line, sizeof line, "\r\npalette_%02X:\r\n", p);
        text += line;
        for (int k = 0; k < 16; ++k) {
            const unsigned word = (static_cast<unsigned>(p) * 0x0531 + static_cast<unsigned>(k) * 0x1111) & 0xFFFF;
            std::snprintf(line, sizeof line, "\tdc.w\t$%04X\t\t; colour %2d of %02X\r\n", word, k, p);
            text += line;
        }
    }
    return text;
}

void BM_ReadSourceOf256Palettes(benchmark::State& state)
{
    const std::string text = BankSource();
    if (ReadSourceBank(text).PaletteCount() != 256)
        state.SkipWithError("the source does not hold 256 palettes");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSourceBank(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace

BENCHMARK(BM_ReadSourceOf256Palettes)->Unit(benchmark::kMicrosecond);
