// Reading the largest source file that is read, 16 MiB, in the three shapes
// that cost most: the palette at the top of a game's code, at its end after
// every line of code, and a whole file of data words, which the reader goes
// through to count them.
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "palette_files/palette_file.h"

namespace {

const std::string PaletteLines = "palette:\n"
                            "\tdc.w $0000,$0AAA,$7FFF,$2C23\n"
                            "\tdc.w $1E78,$5442,$0A62,$6E83\n"
                            "\tdc.w $5FE6,$2345,$3481,$1AD2\n"
                            "\tdc.w $6123,$2058,$03AF,$0BEF\n";
const std::string CodeLine = "loop:\tmove.w\t(a0)+,d0\t; the next word\n";
const std::string DataLine = "\tdc.w $0000,$1111,$2222,$3333,$4444,$5555,$6666,$7777\n";
// The most words that 16 MiB holds: one digit each.
const std::string DenseLine = "dc.w 0,1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9\n";

// Lines of filler up to TextSizeLimit, ended by blanks to the exact size.
std::string Filled(const std::string& line, std::size_t room)
{
    std::string text;
    text.reserve(room);
    while (text.size() + line.size() <= room)
        text += line;
    return text + std::string(room - text.size(), '\n');
}

// A file of words is no palette: too many colours, or runs of no palette.
void ReadSource(benchmark::State& state, const std::string& text, bool palette)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "varnel-bench-large.s";
    std::ofstream(path, std::ios::binary) << text;
    if (std::filesystem::file_size(path) != TextSizeLimit || (ReadPaletteFile(path.string()).Outcome == PaletteFileOutcome::Palette) != palette)
        state.SkipWithError("the source is not the one meant");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPaletteFile(path.string()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TextSizeLimit));
    std::filesystem::remove(path);
}

void BM_ReadLargestSource_PaletteFirst(benchmark::State& state)
{
    ReadSource(state, PaletteLines + Filled(CodeLine, TextSizeLimit - PaletteLines.size()), true);
}

void BM_ReadLargestSource_PaletteLast(benchmark::State& state)
{
    ReadSource(state, Filled(CodeLine, TextSizeLimit - PaletteLines.size()) + PaletteLines, true);
}

void BM_ReadLargestSource_AllWords(benchmark::State& state)
{
    ReadSource(state, Filled(DataLine, TextSizeLimit), false);
}

void BM_ReadLargestSource_DenseWords(benchmark::State& state)
{
    ReadSource(state, Filled(DenseLine, TextSizeLimit), false);
}

BENCHMARK(BM_ReadLargestSource_PaletteFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargestSource_PaletteLast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargestSource_AllWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargestSource_DenseWords)->Unit(benchmark::kMillisecond);

}  // namespace
