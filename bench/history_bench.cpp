#include <cstddef>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bench/null_controls.h"
#include "core/palette_edits.h"

namespace {

// The bytes that the heap holds in use, where the C library tells; 0 elsewhere.
std::size_t HeapBytesInUse()
{
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

constexpr int Steps = 100'000;

// The memory of 100,000 steps as a user makes them: each Calc a slider step
// of the selected entry, another entry selected now and then. Reports the
// history's own count of its bytes and what the heap grew by.
void ReportMemory(benchmark::State& state, void (*makeStep)(PaletteEditor&, NullControls&, int))
{
    std::size_t historyBytes = 0, heapBytes = 0, steps = 0;
    for (auto _ : state) {
        NullControls controls;
        PaletteEditor editor(controls);
        editor.Load();
        const std::size_t heapBefore = HeapBytesInUse();
        for (int i = 0; i < Steps; ++i)
            makeStep(editor, controls, i);
        heapBytes = HeapBytesInUse() - heapBefore;
        historyBytes = editor.GetHistory().ByteCount();
        steps = editor.GetHistory().StepCount();
        benchmark::DoNotOptimize(editor.GetPals());
    }
    state.counters["steps_kept"] = static_cast<double>(steps);
    state.counters["history_MiB"] = static_cast<double>(historyBytes) / (1 << 20);
    state.counters["heap_MiB"] = static_cast<double>(heapBytes) / (1 << 20);
    state.counters["bytes_per_step"] = static_cast<double>(historyBytes) / static_cast<double>(steps);
}

void BM_HistoryOfSliderSteps(benchmark::State& state)
{
    ReportMemory(state, [](PaletteEditor& editor, NullControls& controls, int i) {
        if (i % 50 == 0)
            editor.SelectAt(static_cast<float>(32 * (i / 50 % PalCount)));
        controls.Sliders[i % 3] = (controls.Sliders[i % 3] + 1) % 32;
        editor.Calc();
    });
}
BENCHMARK(BM_HistoryOfSliderSteps)->Unit(benchmark::kMillisecond);

// Pastes of 16 words: each step changes every entry.
void BM_HistoryOfSixteenWordPastes(benchmark::State& state)
{
    ReportMemory(state, [](PaletteEditor& editor, NullControls&, int i) {
        FillEntries(editor, std::vector<std::uint16_t>(PalCount, static_cast<std::uint16_t>(i % 2 == 0 ? 0x7FFF : 0)));
    });
}
BENCHMARK(BM_HistoryOfSixteenWordPastes)->Unit(benchmark::kMillisecond);

}  // namespace
