// The editor with a bank of 256 palettes: the steps that must not cost more
// than with one palette, and the changes of the bank as a whole.
#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/null_controls.h"
#include "core/palette_edits.h"

namespace {

// As the window does, a slider or the check box set to another value runs
// Calc inside the set, so that a selection's loading of the controls counts.
class NotifyingControls : public NullControls {
public:
    PaletteEditor* Editor = nullptr;

    void SetSliderValue(Channel channel, int value) override
    {
        if (Sliders[static_cast<int>(channel)] == value)
            return;
        Sliders[static_cast<int>(channel)] = value;
        Editor->Calc();
    }
    bool DarkChecked() const override { return Dark; }
    void SetDarkChecked(bool checked) override
    {
        if (Dark == checked)
            return;
        Dark = checked;
        Editor->Calc();
    }

private:
    bool Dark = false;
};

// 256 palettes of words unlike each other, so that each choice sets the
// controls anew.
PaletteBank BankOf256()
{
    PaletteBank bank(MaxPaletteCount);
    for (int palette = 0; palette < MaxPaletteCount; ++palette)
        for (int entry = 0; entry < PalCount; ++entry)
            bank[static_cast<std::size_t>(palette)][static_cast<std::size_t>(entry)] =
                EntryOfWord(static_cast<std::uint16_t>(PlaceOf(palette, entry) * 0x0107));
    return bank;
}

// An editor whose document is the bank, just opened, on palette 128.
struct OpenBank {
    NotifyingControls Controls;
    PaletteEditor Editor{Controls};

    OpenBank()
    {
        Controls.Editor = &Editor;
        Editor.Load();
        Editor.LoadBank(BankOf256(), 128, 5);
        Editor.StartHistory();
    }
};

// One slider step with its redraw, as BM_Calc, in a bank of 256 palettes.
void BM_CalcInABankOf256(benchmark::State& state)
{
    OpenBank open;
    int red = 0;
    for (auto _ : state) {
        open.Controls.Sliders[0] = red;
        red = (red + 1) % 32;
        open.Editor.Calc();
    }
}
BENCHMARK(BM_CalcInABankOf256);

// The next palette, keeping the selected entry: the controls, the strip and
// the listing show it.
void BM_ChooseAnotherPalette(benchmark::State& state)
{
    OpenBank open;
    for (auto _ : state) {
        const int next = (open.Editor.GetCurrentPalette() + 1) % MaxPaletteCount;
        open.Editor.ChoosePalette(next);
    }
}
BENCHMARK(BM_ChooseAnotherPalette);

// A swap of the current palette with the next, as one step.
void BM_SwapOfPalettes(benchmark::State& state)
{
    OpenBank open;
    int offset = 1;
    for (auto _ : state) {
        if (!MoveCurrentPalette(open.Editor, offset)) {
            offset = -offset;
            MoveCurrentPalette(open.Editor, offset);
        }
    }
}
BENCHMARK(BM_SwapOfPalettes);

// The undo of a swap alone is timed; its redo puts the swap back between
// two undos.
void BM_UndoOfASwapOfPalettes(benchmark::State& state)
{
    OpenBank open;
    MoveCurrentPalette(open.Editor, 1);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool undone = open.Editor.Undo();
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(undone);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        open.Editor.Redo();
    }
}
BENCHMARK(BM_UndoOfASwapOfPalettes)->UseManualTime();

// The core's share of an open over another bank of 256: the bank loaded,
// ending on palette 0 entry 0, and the history started.
void BM_OpenOfABankOf256(benchmark::State& state)
{
    OpenBank open;
    PaletteBank banks[2] = {BankOf256(), BankOf256()};
    for (Palette& pals : banks[1])
        pals = BlackPalette();
    int i = 0;
    for (auto _ : state) {
        open.Editor.LoadBank(banks[i++ % 2], 0, 0);
        open.Editor.StartHistory();
    }
}
BENCHMARK(BM_OpenOfABankOf256)->Unit(benchmark::kMicrosecond);

// The window asks after each change whether the document is unsaved; the
// history keeps the answer as the changes come, rather than comparing 256
// palettes with the saved ones at each slider step.
void BM_UnsavedOfABankOf256(benchmark::State& state)
{
    OpenBank open;
    for (auto _ : state)
        benchmark::DoNotOptimize(open.Editor.IsUnsaved());
}
BENCHMARK(BM_UnsavedOfABankOf256);

}  // namespace
