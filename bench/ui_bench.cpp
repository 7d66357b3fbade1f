// The window on the offscreen platform: one slider step with every output
// it updates, at each screen scale, and start-up to the window shown.
#include <QAbstractSlider>
#include <QApplication>
#include <QScreen>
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

QScreen* ScreenAtScale(qreal scale)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == scale)
            return screen;
    return nullptr;
}

// From the slider's change to the levels, preview, word fields, listing and
// the strip's image all updated; the strip's image is drawn inside the step.
// The argument is the screen's scale in percent.
void BM_SliderStep(benchmark::State& state)
{
    QScreen* screen = ScreenAtScale(static_cast<qreal>(state.range(0)) / 100);
    if (!screen) {
        state.SkipWithError("no screen at this scale");
        return;
    }
    Form1 form;
    form.setScreen(screen);
    form.move(screen->geometry().topLeft());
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
BENCHMARK(BM_SliderStep)->ArgName("scale")->Arg(100)->Arg(125)->Arg(150);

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
    // Offscreen screens at the scales of 1, 1.25 and 1.5 that desktops set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VARNEL_SCALED_SCREENS);
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
