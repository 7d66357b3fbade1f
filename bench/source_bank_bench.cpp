// Reading a game's source of 256 palettes: 4,096 words, one a line with
// its comment, each palette under its label, CR LF; and a save back of one
// changed word into a source of 1 MiB, synced, on tmpfs where there is one.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "palette_files/colour_conversion.h"
#include "palette_files/own_file.h"
#include "palette_files/palette_file.h"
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

// A folder of the benchmark's own, in memory where the system has one, so
// that a sync measures the program and not a disk.
class BenchFolder {
public:
    BenchFolder()
    {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        Path = base / ("varnel-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Path);
    }
    ~BenchFolder() { std::filesystem::remove_all(Path); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path file = Path / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

    std::filesystem::path Path;
};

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

// As a document opens it: the file read, its 256 palettes and their labels.
void BM_OpenSourceOf256PalettesAsABank(benchmark::State& state)
{
    const BenchFolder folder;
    const std::string text = BankSource();
    const std::string path = folder.Write("levels.s", text);
    ReadOptions options;
    options.WholeBank = true;
    if (ReadPaletteFile(path, options).Bank.size() != 256)
        state.SkipWithError("the source does not read as 256 palettes");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPaletteFile(path, options));
    state.counters["bytes"] = static_cast<double>(text.size());
}

// The bank source, then code up to 1 MiB; each save changes one word of
// palette 200 and back, read again, checked, written whole and synced.
void BM_SaveOneWordBackInto1MiBSource(benchmark::State& state)
{
    const BenchFolder folder;
    std::string text = BankSource();
    const std::string code = "loop:\tmove.w\t(a0)+,d0\t\t; the next word\r\n";
    while (text.size() + code.size() <= (std::size_t{1} << 20))
        text += code;
    const std::string path = folder.Write("levels.s", text);
    std::optional<OwnFile> file = OwnFileAt(path);
    if (!file || file->Palettes.size() != 256) {
        state.SkipWithError("the source is no bank of 256 palettes");
        return;
    }
    PaletteBank bank;
    for (const PaletteWords& words : file->Palettes) {
        Palette& pals = bank.emplace_back();
        for (std::size_t k = 0; k < PalCount; ++k)
            pals[k] = WordEntry(words[k]);
    }
    const PalEntry before = bank[200][9];
    const PalEntry after = WordEntry(static_cast<std::uint16_t>(WordOfEntry(before) ^ 0x0FFF));
    bool changed = false;
    for (auto _ : state) {
        changed = !changed;
        bank[200][9] = changed ? after : before;
        if (SaveIntoOwnFile(*file, bank).Outcome != SaveOutcome::Result::Saved) {
            state.SkipWithError("the save was not made");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetLabel(folder.Path.parent_path().string());
}

}  // namespace

BENCHMARK(BM_ReadSourceOf256Palettes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSourceOf256PalettesAsABank)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveOneWordBackInto1MiBSource)->Unit(benchmark::kMillisecond)->UseRealTime();
