#include <benchmark/benchmark.h>

#include "bench/null_controls.h"
#include "core/palette_editor.h"

namespace {

// One recomputation with its redraw of the strip and the listing.
void BM_Calc(benchmark::State& state)
{
    NullControls controls;
    PaletteEditor editor(controls);
    editor.Load();
    int red = 0;
    for (auto _ : state) {
        controls.Sliders[0] = red;
        red = (red + 1) % 32;
        editor.Calc();
    }
}
BENCHMARK(BM_Calc);

}  // namespace
