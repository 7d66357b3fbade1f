// The window on the offscreen platform: one slider step with every output
// it updates, at each screen scale, and start-up to the window shown; with a
// bank of 256 palettes, its open until drawn, a slider step and the choice
// of another palette.
#include <QAbstractSlider>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/palette_edits.h"
#include "ui/art_canvas.h"
#include "ui/art_commands.h"
#include "ui/art_view.h"
#include "ui/form1.h"
#include "ui/palette_commands.h"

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

// Palettes of words unlike each other, and a label on each, as a game's
// source of a bank gives them.
PaletteBank BankOf(int count)
{
    PaletteBank bank(static_cast<std::size_t>(count));
    for (int palette = 0; palette < count; ++palette)
        for (int entry = 0; entry < PalCount; ++entry)
            bank[static_cast<std::size_t>(palette)][static_cast<std::size_t>(entry)] =
                EntryOfWord(static_cast<std::uint16_t>(PlaceOf(palette, entry) * 0x0107));
    return bank;
}

std::vector<std::string> LabelsOf(int count)
{
    std::vector<std::string> labels;
    for (int palette = 0; palette < count; ++palette)
        labels.push_back("level" + std::to_string(palette) + "_palette");
    return labels;
}

// From a document of one black palette, an open of a document of as many
// palettes as the argument, until the window has grown, the bank's rows are
// drawn and the window is painted. The file's read is not counted.
void BM_OpenDocumentUntilDrawn(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const PaletteBank black{BlackPalette()};
    const PaletteBank bank = BankOf(count);
    const std::vector<std::string> labels = LabelsOf(count);
    Form1 form;
    ShowAndWait(form);
    for (auto _ : state) {
        state.PauseTiming();
        form.OpenDocument(black, {""});
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form.OpenDocument(bank, labels);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenDocumentUntilDrawn)->ArgName("palettes")->Arg(1)->Arg(256)->Unit(benchmark::kMillisecond);

// As BM_SliderStep, with a bank of 256 palettes shown: the one swatch of
// the bank that changes is drawn again inside the step.
void BM_SliderStepWithABankOf256(benchmark::State& state)
{
    Form1 form;
    ShowAndWait(form);
    form.OpenDocument(BankOf(MaxPaletteCount), LabelsOf(MaxPaletteCount));
    QCoreApplication::processEvents();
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
BENCHMARK(BM_SliderStepWithABankOf256);

// Ctrl+Page Down and Up in turn in a bank of 256 palettes, from palette
// 128: the controls, the strip, the listing and the bank's two rows.
void BM_ChooseAnotherPaletteInTheWindow(benchmark::State& state)
{
    Form1 form;
    ShowAndWait(form);
    form.OpenDocument(BankOf(MaxPaletteCount), LabelsOf(MaxPaletteCount));
    for (int i = 0; i < 128; ++i)
        form.ChooseNeighbour(1);
    QCoreApplication::processEvents();
    int offset = 1;
    for (auto _ : state) {
        form.ChooseNeighbour(offset);
        offset = -offset;
    }
}
BENCHMARK(BM_ChooseAnotherPaletteInTheWindow);

// The machine's screen, 320 x 224, in every index of a palette per row,
// shown at 3x beside a window of 16 palettes.
ArtView& ShowScreenOfArt(Form1& form)
{
    form.OpenDocument(BankOf(16), LabelsOf(16));
    ArtImage art;
    art.Width = 320;
    art.Height = 224;
    art.TableSize = ArtIndexCount;
    for (int y = 0; y < art.Height; ++y)
        for (int x = 0; x < art.Width; ++x)
            art.Indices.push_back(static_cast<std::uint8_t>(x + y));
    form.Commands().Art().ShowArt(art, QStringLiteral("screen.png"));
    ArtView& view = *form.Commands().Art().View();
    view.Canvas().SetZoom(3);
    view.resize(1000, 760);
    while (!view.windowHandle() || !view.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return view;
}

void StepRed(QScrollBar* red, QAbstractSlider::SliderAction& step)
{
    if (red->value() == red->maximum())
        step = QAbstractSlider::SliderSingleStepSub;
    else if (red->value() == red->minimum())
        step = QAbstractSlider::SliderSingleStepAdd;
    red->triggerAction(step);
}

// A slider step with the art shown, until the step returns: the art only
// hears that its colours are stale.
void BM_SliderStepWithArtShown(benchmark::State& state)
{
    Form1 form;
    ShowAndWait(form);
    ShowScreenOfArt(form);
    auto* red = form.findChild<QScrollBar*>(QStringLiteral("ScRed"));
    auto step = QAbstractSlider::SliderSingleStepAdd;
    for (auto _ : state) {
        StepRed(red, step);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SliderStepWithArtShown);

// The art's repaint that follows a slider step: its colour table taken from
// the bank, and the 960 x 672 pixels of the canvas painted.
void BM_ArtRepaintAfterASliderStep(benchmark::State& state)
{
    Form1 form;
    ShowAndWait(form);
    ArtView& view = ShowScreenOfArt(form);
    auto* red = form.findChild<QScrollBar*>(QStringLiteral("ScRed"));
    auto step = QAbstractSlider::SliderSingleStepAdd;
    for (auto _ : state) {
        state.PauseTiming();
        StepRed(red, step);
        state.ResumeTiming();
        view.Canvas().repaint();
    }
}
BENCHMARK(BM_ArtRepaintAfterASliderStep)->Unit(benchmark::kMillisecond);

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
