// The window on the offscreen platform: one slider step with every output
// it updates, and start-up to the window shown.
#include <QAbstractSlider>
#include <QApplication>
#include <QScrollBar>
#include <QWindow>

#include <memory>

#include <benchmark/benchmark.h>

#include "ui/form1.h"

namespace {

void ShowAndWait(Form1& form)
{
    form.show();
    while (!form.windowHandle() || !form.windowHandle()->isExposed())
        QCoreApplication::processEvents();
}

// From the slider's change to the levels, preview, word fields, listing and
// the strip's image all updated; the strip's image is drawn inside the step.
void BM_SliderStep(benchmark::State& state)
{
    Form1 form;
    ShowAndWait(form);
    auto* red = form.findChild<QScrollBar*>(QStringLiteral("ScRed"));
    auto step = QAbstractSlider::SliderSingleStepAdd;
    for (auto _ : state) {
        if (red->value() == red->maximum())
            step = QAbstractSlider::SliderSingleStepSub;
        else if (red->value() == red->minimum())
            step = QAbstractSlider::SliderSingleStepAdd;
        red->triggerAction(step);
    }
}
BENCHMARK(BM_SliderStep);

void BM_StartUpToWindowShown(benchmark::State& state)
{
    for (auto _ : state) {
        auto form = std::make_unique<Form1>();
        ShowAndWait(*form);
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
