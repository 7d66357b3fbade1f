// The art view: indexed art in the bank's colours, live with every edit,
// picked by mouse and keyboard, zoomed, refused when it is no indexed PNG,
// and exported in the colours it shows.
#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QCheckBox>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QMessageBox>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <memory>

#include "core/art_colours.h"
#include "core/palette_edits.h"
#include "core/word_value.h"
#include "palette_files/art_file.h"
#include "tests/ui/find_control.h"
#include "tests/ui/modal_answers.h"
#include "tests/ui/window_test.h"
#include "ui/art_canvas.h"
#include "ui/art_commands.h"
#include "ui/art_view.h"
#include "ui/bank_view.h"
#include "ui/beside_placement.h"
#include "ui/form1.h"
#include "ui/palette_commands.h"
#include "ui/palette_file_commands.h"
#include "ui/palette_strip.h"
#include "ui/status_line.h"

namespace {

constexpr int BankSize = 3;
constexpr QRgb CheckerLight = qRgb(0xCC, 0xCC, 0xCC);
constexpr QRgb CheckerDark = qRgb(0x99, 0x99, 0x99);

// A word of its own for every entry of every palette, as the bank's tests give them.
std::uint16_t ArtWordAt(int palette, int entry)
{
    return static_cast<std::uint16_t>(PlaceOf(palette, entry) * 0x0107);
}

QString WordText(std::uint16_t word)
{
    return QStringLiteral("$%1").arg(word, 4, 16, QLatin1Char('0')).toUpper();
}

PaletteBank ArtBankOf(int count)
{
    PaletteBank bank(static_cast<std::size_t>(count));
    for (int palette = 0; palette < count; ++palette)
        for (int entry = 0; entry < PalCount; ++entry)
            bank[static_cast<std::size_t>(palette)][static_cast<std::size_t>(entry)] =
                EntryOfWord(ArtWordAt(palette, entry));
    return bank;
}

// 32 x 8 pixels, every index once: index x + 32 y.
ArtImage EveryIndex()
{
    ArtImage art;
    art.Width = 32;
    art.Height = 8;
    art.TableSize = 256;
    for (int index = 0; index < ArtIndexCount; ++index)
        art.Indices.push_back(static_cast<std::uint8_t>(index));
    return art;
}

// A PNG of RGB colours, as a photo is: no art.
bool SavePhoto(const QString& path)
{
    QImage photo(4, 4, QImage::Format_RGB32);
    photo.fill(Qt::red);
    return photo.save(path, "PNG");
}

// Width x height pixels, all of one index, in a table of 16.
ArtImage OneIndex(int width, int height, std::uint8_t index)
{
    ArtImage art;
    art.Width = width;
    art.Height = height;
    art.TableSize = 16;
    art.Indices.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), index);
    return art;
}

}  // namespace

class ArtViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pixelsShowTheirEntrysColours_data();
    void pixelsShowTheirEntrysColours();
    void transparentIndicesShowTheCheckerboard();
    void sliderStepChangesOnlyTheSelectedEntrysPixels();
    void clickPicksTheEntry_data();
    void clickPicksTheEntry();
    void keyboardCursorMovesTellsAndPicks();
    void zoomKeys();
    void statusTellsThePixelUnderThePointerAfterZoomAndScroll();
    void pointerBetweenWholePixelsTakesThePixelItIsOver_data();
    void pointerBetweenWholePixelsTakesThePixelItIsOver();
    void pointerPicksThePixelDrawnUnderIt_data();
    void pointerPicksThePixelDrawnUnderIt();
    void secondOpenReplacesTheArtAndCloseClosesOnlyIt();
    void notIndexedPngIsRefusedWithAMessage();
    void exportWritesTheShownColours();
    void exportLeavesTheArtAndThePalettesFileWhole_data();
    void exportLeavesTheArtAndThePalettesFileWhole();
    void hardwareLightRecolours();
    void fileDroppedOnTheViewOpensAsArt();
    void artWindowStandsBesideTheMainWindow_data();
    void artWindowStandsBesideTheMainWindow();
    void artWindowStaysClearOfTheMainWindowAsItGrows();
    void artWindowFitsTheArt();
    void artWindowStaysWhereTheUserPutIt();
    void artWindowStaysOnTheScreenTheUserPutItOn();
    void newImageWhereNoSideHasRoomIsPlacedAsTheFirst();
    void messagesAfterADialogStandOverTheArtsWindow_data();
    void messagesAfterADialogStandOverTheArtsWindow();
    void statusLineHoldsTwoWholeLines_data();
    void statusLineHoldsTwoWholeLines();

private:
    ArtView& View() const
    {
        ArtView* view = Form->Commands().Art().View();
        if (!view)
            qFatal("no art is shown");
        return *view;
    }
    ArtCanvas& Canvas() const { return View().Canvas(); }
    void Show(const ArtImage& art, int zoom = 3) const
    {
        Form->Commands().Art().ShowArt(art, QStringLiteral("sprites.png"));
        Canvas().SetZoom(zoom);
    }
    void SetPerRow(bool perRow) const { FindControl<QCheckBox>(View(), "PerRow")->setChecked(perRow); }
    // The canvas as painted, without the keyboard's cursor.
    QImage Grab() const
    {
        Canvas().clearFocus();
        return Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // What the index shows: its entry's preview colour, or nothing.
    static std::optional<QRgb> ExpectedColour(int index, int current, bool perRow)
    {
        const int palette = perRow ? PaletteOfPlace(index) : current;
        if (EntryOfPlace(index) == 0 || palette >= BankSize)
            return std::nullopt;
        const ColourValue colour = PreviewColourOf(ArtWordAt(palette, EntryOfPlace(index)));
        return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
    }
    void ClickPixel(QPoint pixel) const
    {
        QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, Canvas().AreaOf(pixel).center());
    }
    // The view as the window that has the keys.
    [[nodiscard]] bool Activate() const
    {
        if (!QTest::qWaitForWindowExposed(&View()))
            return false;
        View().activateWindow();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &View(); });
    }
    BankView* Bank() const { return FindControl<BankView>(*Form, "Bank"); }
    PaletteStrip* Strip() const { return FindControl<PaletteStrip>(*Form, "Picture2"); }
    QString ShownWord() const { return FindControl<QLineEdit>(*Form, "Text2")->text(); }

    std::unique_ptr<Form1> Form;
    ModalWatchdog* Watchdog = nullptr;
};

void ArtViewTest::init()
{
    Watchdog = new ModalWatchdog(this);
    Form = std::make_unique<Form1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QVERIFY(Form->OpenDocument(ArtBankOf(BankSize), {"", "", ""}));
}

void ArtViewTest::cleanup()
{
    Form.reset();
    const QStringList unanswered = Watchdog->Unanswered;
    delete Watchdog;
    QVERIFY2(unanswered.isEmpty(), qPrintable(QStringLiteral("left unanswered: ") + unanswered.join(", ")));
}

void ArtViewTest::pixelsShowTheirEntrysColours_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("perRow");
    for (const int zoom : {1, 3, 8})
        for (const bool perRow : {false, true})
            QTest::addRow("%dx%s", zoom, perRow ? ", palette per row" : "") << zoom << perRow;
}

// Every widget pixel of every art pixel, nearest and never smoothed.
void ArtViewTest::pixelsShowTheirEntrysColours()
{
    QFETCH(int, zoom);
    QFETCH(bool, perRow);
    QVERIFY(Form->ChooseNeighbour(1));
    Show(EveryIndex(), zoom);
    SetPerRow(perRow);
    const QImage shown = Grab();
    QCOMPARE(shown.size(), QSize(32 * zoom, 8 * zoom));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const int index = x / zoom + 32 * (y / zoom);
            const std::optional<QRgb> expected = ExpectedColour(index, 1, perRow);
            const QRgb pixel = shown.pixel(x, y);
            QVERIFY2(expected ? pixel == *expected : pixel == CheckerLight || pixel == CheckerDark,
                     qPrintable(QStringLiteral("index %1 at %2, %3: #%4").arg(index).arg(x).arg(y).arg(pixel, 8, 16)));
        }
    // A part painted alone, as a scrolled view paints it, starting inside
    // an art pixel, is the same part of the whole.
    const QRect part(zoom + 1, zoom / 2 + 1, shown.width() - 2 * zoom - 3, shown.height() - zoom - 2);
    QCOMPARE(Canvas().grab(part).toImage().convertToFormat(QImage::Format_RGB32), shown.copy(part));
}

// Entry 0 of a palette, and with a palette per row any index past the
// bank's palettes, let the checkerboard show, in squares of 8 widget pixels.
void ArtViewTest::transparentIndicesShowTheCheckerboard()
{
    ArtImage art;
    art.Width = 16;
    art.Height = 2;
    art.TableSize = 256;
    art.Indices.assign(16, 0);
    art.Indices.insert(art.Indices.end(), 16, std::uint8_t{200});  // palette 12 of a bank of 3
    Show(art, 8);
    SetPerRow(true);
    const QImage shown = Grab();
    QCOMPARE(shown.pixel(4, 4), CheckerLight);
    QCOMPARE(shown.pixel(12, 4), CheckerDark);
    QCOMPARE(shown.pixel(4, 12), CheckerDark);
    QCOMPARE(shown.pixel(12, 12), CheckerLight);
    QCOMPARE(shown.pixel(127, 15), CheckerLight);
}

void ArtViewTest::sliderStepChangesOnlyTheSelectedEntrysPixels()
{
    constexpr int zoom = 3;
    Show(EveryIndex(), zoom);
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, Strip()->contentsRect().topLeft() + QPoint(32 * 5 + 15, 16));
    QCOMPARE(Strip()->SelectedEntry(), 5);
    const QImage before = Grab();

    auto* red = FindControl<QScrollBar>(*Form, "ScRed");
    red->triggerAction(red->value() == red->maximum() ? QAbstractSlider::SliderSingleStepSub
                                                      : QAbstractSlider::SliderSingleStepAdd);

    const QImage after = Grab();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const int index = x / zoom + 32 * (y / zoom);
            if (after.pixel(x, y) != before.pixel(x, y)) {
                QVERIFY2(EntryOfPlace(index) == 5, qPrintable(QStringLiteral("index %1").arg(index)));
                ++changed;
            }
        }
    // Entry 5 of each of the 16 rows of 16 indices.
    QCOMPARE(changed, 16 * zoom * zoom);

    // Undone from the art's window, where the user looks after the step.
    QVERIFY(Activate());
    Canvas().setFocus();
    QTest::keyClick(&Canvas(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Grab(), before);
}

void ArtViewTest::clickPicksTheEntry_data()
{
    QTest::addColumn<bool>("perRow");
    QTest::addColumn<int>("palette");
    QTest::newRow("current palette") << false << 1;
    QTest::newRow("palette per row") << true << 2;
}

// As a click on the strip: the strip, the sliders' word and the bank follow.
void ArtViewTest::clickPicksTheEntry()
{
    QFETCH(bool, perRow);
    QFETCH(int, palette);
    QVERIFY(Form->ChooseNeighbour(1));
    Show(EveryIndex());
    SetPerRow(perRow);
    ClickPixel({5, 1});  // index 37
    QCOMPARE(Strip()->SelectedEntry(), 5);
    QCOMPARE(Bank()->Current(), palette);
    QCOMPARE(ShownWord(), WordText(ArtWordAt(palette, 5)));
    if (perRow) {
        // Index 100 takes palette 6, which the bank lacks: nothing changes.
        ClickPixel({4, 3});
        QCOMPARE(Strip()->SelectedEntry(), 5);
        QCOMPARE(Bank()->Current(), palette);
    }
}

void ArtViewTest::keyboardCursorMovesTellsAndPicks()
{
    Show(EveryIndex());
    QVERIFY(Activate());
    Canvas().setFocus();
    auto* status = FindControl<QLabel>(View(), "ArtStatus");
    QCOMPARE(status->text(), QStringLiteral("x 0, y 0: index 0, palette 0 entry 0, transparent"));
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
        QTest::keyClick(&Canvas(), key);
    QCOMPARE(Canvas().CursorPixel(), QPoint(2, 1));
    const QString told = QStringLiteral("x 2, y 1: index 34, palette 0 entry 2, ") + WordText(ArtWordAt(0, 2));
    QCOMPARE(status->text(), told);
    // A screen reader reads the status line, a status bar, by its name, and
    // hears the cursor's pixel from the canvas, which has the focus.
    QAccessibleInterface* statusBar = QAccessible::queryAccessibleInterface(status);
    QCOMPARE(statusBar->role(), QAccessible::StatusBar);
    QCOMPARE(statusBar->text(QAccessible::Name), told);
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(&Canvas());
    QCOMPARE(canvas->role(), QAccessible::Canvas);
    QCOMPARE(canvas->text(QAccessible::Name), QStringLiteral("Art"));
    QCOMPARE(canvas->text(QAccessible::Description), told);
    // The pointer's pixel goes to the status line only: the canvas keeps
    // telling of the cursor, where the keys go on from.
    const QPointF hovered = Canvas().AreaOf({5, 0}).center();
    QMouseEvent move(QEvent::MouseMove, hovered, Canvas().mapToGlobal(hovered), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&Canvas(), &move);
    QVERIFY(status->text().startsWith(QLatin1String("x 5, y 0:")));
    QCOMPARE(canvas->text(QAccessible::Description), told);
    // The cursor stops at the art's edge.
    QTest::keyClick(&Canvas(), Qt::Key_Up);
    QTest::keyClick(&Canvas(), Qt::Key_Up);
    QCOMPARE(Canvas().CursorPixel(), QPoint(2, 0));
    QTest::keyClick(&Canvas(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(Canvas().CursorPixel(), QPoint(10, 0));
    QTest::keyClick(&Canvas(), Qt::Key_Space);
    QCOMPARE(Strip()->SelectedEntry(), 10);
    QTest::keyClick(&Canvas(), Qt::Key_Left);
    QTest::keyClick(&Canvas(), Qt::Key_Return);
    QCOMPARE(Strip()->SelectedEntry(), 9);
    // An edit of the entry under the cursor changes the word told.
    auto* red = FindControl<QScrollBar>(*Form, "ScRed");
    red->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Grab();
    QVERIFY(status->text().endsWith(ShownWord()));
    QCOMPARE(canvas->text(QAccessible::Description), status->text());
    QVERIFY(ShownWord() != WordText(ArtWordAt(0, 9)));
}

void ArtViewTest::zoomKeys()
{
    // An image wider than the view scrolls; the cursor stays in view.
    const ArtImage wide = OneIndex(320, 224, 1);
    Show(wide, 3);
    View().resize(400, 300);
    QVERIFY(Activate());
    Canvas().setFocus();
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Zoom;
    } steps[] = {{Qt::Key_Equal, Qt::ControlModifier, 4},
                 {Qt::Key_Plus, Qt::ControlModifier, 5},
                 {Qt::Key_Minus, Qt::ControlModifier, 4}};
    for (const auto& step : steps) {
        QTest::keyClick(&Canvas(), step.Key, step.Modifiers);
        QCOMPARE(Canvas().Zoom(), step.Zoom);
        QCOMPARE(Canvas().size(), QSize(320, 224) * step.Zoom);
    }
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&Canvas(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(Canvas().Zoom(), ArtCanvas::MaxZoom);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&Canvas(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(Canvas().Zoom(), ArtCanvas::MinZoom);

    // Ctrl and the wheel over the art zoom too, a touchpad's small parts of
    // a step added up; the wheel alone scrolls.
    const auto turn = [this](int eighths, Qt::KeyboardModifiers modifiers) {
        const QPointF at(10, 10);
        QWheelEvent wheel(at, Canvas().mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Canvas(), &wheel);
    };
    turn(120, Qt::ControlModifier);
    QCOMPARE(Canvas().Zoom(), 2);
    turn(60, Qt::ControlModifier);
    QCOMPARE(Canvas().Zoom(), 2);
    turn(60, Qt::ControlModifier);
    QCOMPARE(Canvas().Zoom(), 3);
    turn(-240, Qt::ControlModifier);
    QCOMPARE(Canvas().Zoom(), 1);
    turn(-120, {});
    QCOMPARE(Canvas().Zoom(), 1);

    QTest::keyClick(&Canvas(), Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(&Canvas(), Qt::Key_Equal, Qt::ControlModifier);
    for (int i = 0; i < 25; ++i)
        QTest::keyClick(&Canvas(), Qt::Key_Right, Qt::ControlModifier);
    auto* scroll = FindControl<QScrollArea>(View(), "ArtScroll");
    QVERIFY(scroll->horizontalScrollBar()->value() > 0);
    const QRect cursor = Canvas().AreaOf(Canvas().CursorPixel());
    const QRect seen(-Canvas().pos(), scroll->viewport()->size());
    QVERIFY2(seen.contains(cursor), qPrintable(QStringLiteral("cursor at %1").arg(cursor.x())));
}

// The pointer stays where it is while the art grows or moves under it: the
// status line then tells the pixel now under it, not the one it left.
void ArtViewTest::statusTellsThePixelUnderThePointerAfterZoomAndScroll()
{
    ArtImage wide;
    wide.Width = 320;
    wide.Height = 224;
    wide.TableSize = 256;
    for (int y = 0; y < wide.Height; ++y)
        for (int x = 0; x < wide.Width; ++x)
            wide.Indices.push_back(static_cast<std::uint8_t>(x + y));
    Show(wide, 3);
    QVERIFY(Activate());
    View().resize(400, 300);
    // Clear of the main window, which would otherwise take the pointer: the
    // art's window is placed beside it.
    QVERIFY(!View().frameGeometry().intersects(Form->frameGeometry()));
    Canvas().setFocus();
    auto* status = FindControl<QLabel>(View(), "ArtStatus");
    const auto toldPixel = [status] {
        const QString text = status->text();
        return text.left(text.indexOf(QLatin1Char(':')));
    };
    const auto underPointer = [this] {
        const std::optional<QPoint> pixel = Canvas().PixelAt(Canvas().mapFromGlobal(QCursor::pos()));
        return pixel ? QStringLiteral("x %1, y %2").arg(pixel->x()).arg(pixel->y()) : QString();
    };
    auto* scroll = FindControl<QScrollArea>(View(), "ArtScroll");
    const QPoint inView = scroll->viewport()->rect().center();
    QTest::mouseMove(&Canvas(), Canvas().mapFrom(scroll->viewport(), inView));
    QCOMPARE(toldPixel(), underPointer());
    const QString first = toldPixel();

    QTest::keyClick(&Canvas(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(Canvas().Zoom(), 4);
    QVERIFY(underPointer() != first);
    QCOMPARE(toldPixel(), underPointer());

    QTest::keyClick(&Canvas(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&Canvas(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(Canvas().Zoom(), 2);
    QCOMPARE(toldPixel(), underPointer());

    const QString beforeScroll = toldPixel();
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->value() + 40);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + 20);
    QVERIFY(underPointer() != beforeScroll);
    QCOMPARE(toldPixel(), underPointer());
}

void ArtViewTest::pointerBetweenWholePixelsTakesThePixelItIsOver_data()
{
    // On a scaled screen the pointer stands between the window's pixels: at
    // halves of them at a scale of 2, at thirds at 1.5.
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("entry");
    QTest::newRow("half a pixel left of pixel 5, 1") << QPointF(14.5, 4.5) << 4;
    QTest::newRow("a third above pixel 6, 1") << QPointF(19.5, 2.67) << 6;
    QTest::newRow("at the start of pixel 7, 1") << QPointF(21.0, 3.0) << 7;
}

// A click and the status line take the pixel that the pointer is over, as
// it is drawn, whatever fraction of a window pixel the pointer is at.
void ArtViewTest::pointerBetweenWholePixelsTakesThePixelItIsOver()
{
    QFETCH(QPointF, at);
    QFETCH(int, entry);
    Show(EveryIndex(), 3);
    const QPointF global = Canvas().mapToGlobal(at);
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Canvas(), &move);
    const int x = static_cast<int>(at.x()) / 3, y = static_cast<int>(at.y()) / 3;
    const std::optional<QPoint> hovered = Canvas().HoveredPixel();
    QVERIFY(hovered);
    QCOMPARE(*hovered, QPoint(x, y));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Canvas(), &press);
    QCOMPARE(Strip()->SelectedEntry(), entry);
    // Just outside the art's top left is no pixel.
    QMouseEvent outside(QEvent::MouseMove, QPointF(-0.33, 1), Canvas().mapToGlobal(QPointF(-0.33, 1)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Canvas(), &outside);
    QVERIFY(!Canvas().HoveredPixel());
}

void ArtViewTest::pointerPicksThePixelDrawnUnderIt_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("scrolled");
    for (int zoom = 1; zoom <= 8; ++zoom)
        QTest::addRow("%dx", zoom) << zoom << QPoint();
    QTest::newRow("3x, scrolled by odd amounts") << 3 << QPoint(7, 5);
    QTest::newRow("5x, scrolled by odd amounts") << 5 << QPoint(13, 3);
}

// On the window's own device pixels, as the screen shows them: the pointer
// over any device pixel picks the art's pixel drawn there, and the cursor's
// outline goes with the focus. The window's tests also run on screens
// scaled by 1.25 and 1.5, where the canvas starts inside a device pixel.
void ArtViewTest::pointerPicksThePixelDrawnUnderIt()
{
    QFETCH(int, zoom);
    QFETCH(QPoint, scrolled);
    // Next to each other, indices that differ, in all eight directions.
    constexpr int side = 40;
    ArtImage art;
    art.Width = side;
    art.Height = side;
    art.TableSize = 16;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            art.Indices.push_back(static_cast<std::uint8_t>(1 + (x + 4 * y) % 15));
    Show(art, zoom);
    View().resize(300, 250);
    QVERIFY(Activate());
    auto* scroll = FindControl<QScrollArea>(View(), "ArtScroll");
    scroll->horizontalScrollBar()->setValue(scrolled.x());
    scroll->verticalScrollBar()->setValue(scrolled.y());
    // The cursor's outline drawn and moved, then gone with the focus.
    Canvas().setFocus();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right}) {
        QTest::keyClick(&Canvas(), key);
        QTest::qWait(5);
    }
    Canvas().clearFocus();
    QTest::qWait(20);

    const qreal ratio = View().devicePixelRatioF();
    const QImage shown = View().screen()->grabWindow(View().winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRectF seen(scroll->viewport()->mapTo(&View(), QPointF(0, 0)), scroll->viewport()->size());
    const QPointF canvasAt = Canvas().mapTo(&View(), QPointF(0, 0));
    int picked = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            // Where the window system puts a pointer on that device pixel.
            const QPointF pointer(x / ratio, y / ratio);
            if (!seen.contains(pointer + QPointF(0.5, 0.5) / ratio))
                continue;
            const std::optional<QPoint> pixel = Canvas().PixelAt(pointer - canvasAt);
            if (!pixel)
                continue;
            ++picked;
            const int index = art.Indices[static_cast<std::size_t>(pixel->y() * side + pixel->x())];
            const QRgb expected = *ExpectedColour(index, 0, false);
            QVERIFY2(shown.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("device pixel %1, %2 picks pixel %3, %4, drawn #%5 for #%6")
                                    .arg(x).arg(y).arg(pixel->x()).arg(pixel->y())
                                    .arg(shown.pixel(x, y), 6, 16).arg(expected, 6, 16)));
        }
    QVERIFY(picked > 1000);
}

void ArtViewTest::secondOpenReplacesTheArtAndCloseClosesOnlyIt()
{
    Show(EveryIndex());
    QVERIFY(QTest::qWaitForWindowExposed(&View()));
    QCOMPARE(View().windowTitle(), QStringLiteral("sprites.png \u2013 Varnel"));
    ArtView* first = &View();
    const ArtImage other = OneIndex(4, 2, 3);
    Form->Commands().Art().ShowArt(other, QStringLiteral("/art/tiles.png"));
    QCOMPARE(&View(), first);
    QCOMPARE(View().windowTitle(), QStringLiteral("tiles.png \u2013 Varnel"));
    QCOMPARE(Canvas().Art(), other);
    View().close();
    QTRY_VERIFY(!Form->Commands().Art().View());
    QVERIFY(Form->isVisible());
}

void ArtViewTest::notIndexedPngIsRefusedWithAMessage()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    QVERIFY(SavePhoto(path));
    QString text;
    WhenShown<QMessageBox>(Form.get(), [&text](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
    QVERIFY(!Form->Commands().Art().OpenFile(path));
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)) && text.contains(QLatin1String("not an indexed image")),
             qPrintable(text));
    QVERIFY(!Form->Commands().Art().View());
}

// The exported file's pixels are the art's indices, its colours what the
// view shows, transparent where the view shows the checkerboard.
void ArtViewTest::exportWritesTheShownColours()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Show(EveryIndex());
    SetPerRow(true);
    const QString path = folder.filePath(QStringLiteral("out.png"));
    WhenShown<QFileDialog>(Form.get(), [path](QFileDialog* dialog) {
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    Form->Commands().Art().Export();
    const ArtRead read = ReadArtFile(path.toStdString());
    QVERIFY2(read.Problem.empty(), read.Problem.c_str());
    QCOMPARE(read.Art.Indices, EveryIndex().Indices);
    QImage written(path);
    QCOMPARE(written.format(), QImage::Format_Indexed8);
    const QList<QRgb> table = written.colorTable();
    QCOMPARE(table.size(), ArtIndexCount);
    for (int index = 0; index < ArtIndexCount; ++index) {
        const std::optional<QRgb> expected = ExpectedColour(index, 0, true);
        const QRgb entry = table[index];
        QVERIFY2(expected ? entry == (*expected | 0xFF000000u) : qAlpha(entry) == 0,
                 qPrintable(QStringLiteral("index %1: #%2").arg(index).arg(entry, 8, 16)));
    }

    // Once there, the file is replaced only when the user says so.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray exported = file.readAll();
    file.close();
    SetPerRow(false);
    QString question;
    WhenShown<QFileDialog>(Form.get(), [path, &question](QFileDialog* dialog) {
        WhenShown<QMessageBox>(dialog->parentWidget(), [&question](QMessageBox* box) {
            question = box->objectName();
            box->button(QMessageBox::No)->click();
        });
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    Form->Commands().Art().Export();
    QCOMPARE(question, QStringLiteral("ReplaceQuestion"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), exported);
}

void ArtViewTest::exportLeavesTheArtAndThePalettesFileWhole_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("paletteExport");
    QTest::newRow("the art") << "sprites.png" << false;
#ifndef _WIN32
    // QFile::link makes a shortcut file on Windows, not a link that the system follows.
    QTest::newRow("the art, through a link") << "link.png" << false;
#endif
    QTest::newRow("the palette's file") << "palette.png" << false;
    QTest::newRow("the art, by the palette's Export") << "sprites.png" << true;
}

// The art's own file keeps the colours it was drawn in, and the file that
// the palette was opened from keeps the palette: Export Art refuses either
// with a message, before asking to replace it, and neither file changes.
// Nor does the palette's Export replace the art.
void ArtViewTest::exportLeavesTheArtAndThePalettesFileWhole()
{
    QFETCH(QString, target);
    QFETCH(bool, paletteExport);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto write = [&folder](const QString& name, const std::vector<std::uint8_t>& bytes) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly)
               && file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
                      == static_cast<qint64>(bytes.size());
    };
    const auto read = [&folder](const QString& name) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ArtImage tiles;
    tiles.Width = 3;
    tiles.Height = 2;
    tiles.TableSize = 16;
    tiles.Indices = {1, 2, 3, 4, 5, 6};
    QVERIFY(write(QStringLiteral("sprites.png"), SaveArt(tiles, ArtColoursOf(ArtBankOf(1), 0, ArtPalettes::Current))));
#ifndef _WIN32
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("sprites.png")), folder.filePath(QStringLiteral("link.png"))));
#endif
    // A palette of a PNG's colours, as a palette site gives it.
    QImage swatches(2, 1, QImage::Format_RGB32);
    swatches.setPixel(0, 0, qRgb(0x20, 0x40, 0x60));
    swatches.setPixel(1, 0, qRgb(0xE0, 0xC0, 0xA0));
    QVERIFY(swatches.save(folder.filePath(QStringLiteral("palette.png")), "PNG"));
    Form->Commands().Files().OpenFile(folder.filePath(QStringLiteral("palette.png")));
    QCOMPARE(ShownWord(), WordText(NearestWord(PackColour(0x20, 0x40, 0x60))));
    QVERIFY(Form->Commands().Art().OpenFile(folder.filePath(QStringLiteral("sprites.png"))));
    const QByteArray art = read(QStringLiteral("sprites.png")), palette = read(QStringLiteral("palette.png"));

    const QString path = folder.filePath(target);
    WhenShown<QFileDialog>(Form.get(), [path, paletteExport](QFileDialog* dialog) {
        if (paletteExport)
            dialog->selectNameFilter(QStringLiteral("PNG image (*.png)"));
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    // Every box told, from the file dialog's or after it; a question to
    // replace the file is answered yes.
    QStringList told;
    QTimer answer;
    answer.callOnTimeout([&told] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        told << box->text();
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->accept();
    });
    answer.start(5);
    if (paletteExport)
        Form->Commands().Files().Export();
    else
        Form->Commands().Art().Export();
    answer.stop();
    // The refusal alone: no question to replace a file that is then kept.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.constFirst().startsWith(QStringLiteral("Nothing was exported to ") + QDir::toNativeSeparators(path)),
             qPrintable(told.constFirst()));
    QCOMPARE(read(QStringLiteral("sprites.png")), art);
    QCOMPARE(read(QStringLiteral("palette.png")), palette);
}

void ArtViewTest::hardwareLightRecolours()
{
    // The window's light reaches the view shown, and a view opened after it.
    Show(EveryIndex(), 1);
    Form->Commands().SetHardwareLight(true);
    QCOMPARE(View().ShownColours(), ArtColoursOf(ArtBankOf(BankSize), 0, ArtPalettes::Current, Light::Hardware));
    View().close();
    Form->Commands().SetShadow(true);
    Show(EveryIndex(), 1);
    const QImage shown = Grab();
    for (int index = 1; index < PalCount; ++index) {
        const ColourValue colour = ShownColourOf(ArtWordAt(0, index), Light::Shadow);
        QCOMPARE(shown.pixel(index, 0), qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    }
    QCOMPARE(View().ShownColours(), ArtColoursOf(ArtBankOf(BankSize), 0, ArtPalettes::Current, Light::Shadow));
    Form->Commands().SetHardwareLight(false);
    QCOMPARE(View().ShownColours(), ArtColoursOf(ArtBankOf(BankSize), 0, ArtPalettes::Current, Light::Preview));
}

void ArtViewTest::fileDroppedOnTheViewOpensAsArt()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ArtImage tiles;
    tiles.Width = 3;
    tiles.Height = 2;
    tiles.BitDepth = 4;
    tiles.TableSize = 16;
    tiles.Indices = {1, 2, 3, 4, 5, 6};
    const std::vector<std::uint8_t> bytes = SaveArt(tiles, ArtColoursOf(ArtBankOf(1), 0, ArtPalettes::Current));
    const QString path = folder.filePath(QStringLiteral("tiles.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    Show(EveryIndex());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(Canvas().Art().Indices, tiles.Indices);
    QCOMPARE(View().windowTitle(), QStringLiteral("tiles.png \u2013 Varnel"));
}

void ArtViewTest::artWindowStandsBesideTheMainWindow_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("placed");
    // On a screen of 1600 x 1000, an art window that wants 800 x 600 and
    // needs at least 300 x 200.
    QTest::newRow("room on the right") << QRect(0, 0, 600, 300) << QRect(600, 0, 800, 600);
    QTest::newRow("room on the left only") << QRect(1000, 100, 600, 300) << QRect(200, 100, 800, 600);
    QTest::newRow("more of it below than on the right") << QRect(0, 0, 900, 300) << QRect(0, 300, 800, 600);
    QTest::newRow("centred low, more of it above") << QRect(400, 500, 800, 300) << QRect(400, 0, 800, 500);
    QTest::newRow("held within the screen") << QRect(1000, 800, 600, 100) << QRect(200, 400, 800, 600);
    // At its least size, over as little of the main window as it can.
    QTest::newRow("no side has room") << QRect(0, 0, 1600, 900) << QRect(0, 800, 300, 200);
    QTest::newRow("no side has room, the main window in the middle") << QRect(150, 150, 1300, 700)
                                                                      << QRect(150, 800, 300, 200);
}

// Never over the main window while a side of it has room; made smaller to
// fit there, and on the screen.
void ArtViewTest::artWindowStandsBesideTheMainWindow()
{
    QFETCH(QRect, main);
    QFETCH(QRect, placed);
    QCOMPARE(PlaceBeside(main, QSize(800, 600), QSize(300, 200), QRect(0, 0, 1600, 1000)), placed);
}

// A bank opened after the art widens the main window: the art's window,
// beside it, is placed again rather than left under it; a new image gets
// the size that shows it.
void ArtViewTest::artWindowStaysClearOfTheMainWindowAsItGrows()
{
    QVERIFY(Form->OpenDocument(ArtBankOf(1), {""}));
    Show(EveryIndex());
    QVERIFY(Activate());
    QCoreApplication::processEvents();  // its placement once shown
    const auto clear = [this] { return !View().frameGeometry().intersects(Form->frameGeometry()); };
    // Right beside it, where the main window grows to.
    View().move(Form->frameGeometry().topRight() + QPoint(1, 0));
    QVERIFY(clear());
    // A window the user put partly off the screen is left there.
    if (!View().screen()->availableGeometry().contains(View().frameGeometry()))
        QSKIP("the screen has no room for the art's window beside the main window");
    const int narrow = Form->width();
    QVERIFY(Form->OpenDocument(ArtBankOf(BankSize), {"", "", ""}));
    QVERIFY(Form->width() > narrow);
    QTRY_VERIFY(clear());

    const ArtImage tall = OneIndex(40, 120, 1);
    const int before = View().height();
    Show(tall);
    QVERIFY(View().height() > before);
    QVERIFY(clear());
}

// Opened, the window shows the whole art with no room to spare, where the
// screen holds it.
void ArtViewTest::artWindowFitsTheArt()
{
    const ArtImage art = OneIndex(160, 100, 1);
    Form->Commands().Art().ShowArt(art, QStringLiteral("tiles.png"));
    QVERIFY(Activate());
    QCOMPARE(Canvas().size(), QSize(480, 300));
    const QSize viewport = FindControl<QScrollArea>(View(), "ArtScroll")->viewport()->size();
    QCOMPARE(viewport, Canvas().size());
}

// Placed again only where a change of the program's brought it over the main
// window: an art window that the user put over it stays there when the bank
// resizes the main window and when a new image opens.
void ArtViewTest::artWindowStaysWhereTheUserPutIt()
{
    QVERIFY(Form->OpenDocument(ArtBankOf(1), {""}));
    Show(EveryIndex());
    QVERIFY(Activate());
    QCoreApplication::processEvents();  // its placement once shown
    const QPoint put = Form->frameGeometry().topLeft() + QPoint(40, 40);
    View().move(put);
    QTRY_COMPARE(View().frameGeometry().topLeft(), put);
    const QSize narrow = Form->size();
    QVERIFY(Form->OpenDocument(ArtBankOf(BankSize), {"", "", ""}));
    QVERIFY(Form->size() != narrow);
    QTest::qWait(50);
    QCOMPARE(View().frameGeometry().topLeft(), put);
    QVERIFY(Form->OpenDocument(ArtBankOf(1), {""}));
    QTest::qWait(50);
    QCOMPARE(View().frameGeometry().topLeft(), put);
    Show(EveryIndex());
    QTest::qWait(50);
    QCOMPARE(View().frameGeometry().topLeft(), put);
}

// Nor is an art window that the user put on another screen brought back to
// the main window's.
void ArtViewTest::artWindowStaysOnTheScreenTheUserPutItOn()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("one screen; art_view_screens_test gives more");
    QVERIFY(Form->OpenDocument(ArtBankOf(1), {""}));
    Show(EveryIndex());
    QVERIFY(Activate());
    QCoreApplication::processEvents();  // its placement once shown
    QScreen* other = screens.constLast();
    QVERIFY(other != Form->screen());
    const QPoint put = other->availableGeometry().topLeft() + QPoint(100, 100);
    View().move(put);
    QTRY_VERIFY(View().screen() == other);
    QTest::qWait(50);  // its frame on that screen
    const QPoint standing = View().pos();
    QVERIFY((standing - put).manhattanLength() <= 4);
    QVERIFY(Form->OpenDocument(ArtBankOf(BankSize), {"", "", ""}));
    QTest::qWait(50);
    QCOMPARE(View().pos(), standing);
    Show(EveryIndex());
    QTest::qWait(50);
    QCOMPARE(View().pos(), standing);
}

// Where no side of the main window has room, the program puts the art's
// window over it: a new image there is placed as it would be on a first
// open, not grown where it stands, over the main window and off the screen.
void ArtViewTest::newImageWhereNoSideHasRoomIsPlacedAsTheFirst()
{
    const QRect room = Form->screen()->availableGeometry();
    // The main window in the middle of the screen, with less room on each
    // side than the art's window needs.
    Form->move(room.center() - Form->frameGeometry().center() + Form->frameGeometry().topLeft());
    QTRY_VERIFY((Form->frameGeometry().center() - room.center()).manhattanLength() <= 1);
    const ArtImage big = OneIndex(160, 100, 1);
    const auto standing = [this] {
        QVERIFY(Activate());
        QCoreApplication::processEvents();  // its placement once shown
        QTest::qWait(50);
    };
    Show(big);
    standing();
    const QRect first = View().frameGeometry();
    QVERIFY(room.contains(first));
    View().close();
    QTRY_VERIFY(!Form->Commands().Art().View());

    Show(EveryIndex());
    standing();
    if (!View().frameGeometry().intersects(Form->frameGeometry()))
        QSKIP("a side of the main window has room; art_view_low_screen_test has none");
    Show(big);
    standing();
    QVERIFY2(room.contains(View().frameGeometry()),
             qPrintable(QStringLiteral("at %1, %2, %3 x %4")
                            .arg(View().frameGeometry().x())
                            .arg(View().frameGeometry().y())
                            .arg(View().frameGeometry().width())
                            .arg(View().frameGeometry().height())));
    QCOMPARE(View().frameGeometry(), first);
}

void ArtViewTest::messagesAfterADialogStandOverTheArtsWindow_data()
{
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<bool>("inArt");
    QTest::newRow("Export Art onto the art") << true << true;
    QTest::newRow("Open Art of a photo") << false << true;
    QTest::newRow("Open Art of a photo, in the main window") << false << false;
}

// A refusal that follows the file dialog of a command given in the art's
// window stands over that window, which the user was in, although for a
// moment after the dialog closes neither window is active; given in the
// main window, over the main window.
void ArtViewTest::messagesAfterADialogStandOverTheArtsWindow()
{
    QFETCH(bool, exporting);
    QFETCH(bool, inArt);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString photo = folder.filePath(QStringLiteral("photo.png"));
    QVERIFY(SavePhoto(photo));
    const QString art = folder.filePath(QStringLiteral("sprites.png"));
    Form->Commands().Art().ShowArt(EveryIndex(), art);
    QVERIFY(Activate());
    if (!inArt) {
        Form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form.get()));
    }
    WhenShown<QFileDialog>(Form.get(), [chosen = exporting ? art : photo](QFileDialog* dialog) {
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept();
    });
    QPointer<QWidget> parent;
    QString text;
    WhenShown<QMessageBox>(Form.get(), [&parent, &text](QMessageBox* box) {
        parent = box->parentWidget();
        text = box->text();
        box->accept();
    });
    if (exporting)
        Form->Commands().Art().Export();
    else
        Form->Commands().Art().Open();
    QVERIFY2(!text.isEmpty(), "no refusal");
    QCOMPARE(parent.data(), inArt ? static_cast<QWidget*>(&View()) : static_cast<QWidget*>(Form.get()));
}

void ArtViewTest::statusLineHoldsTwoWholeLines_data()
{
    QTest::addColumn<qreal>("points");
    for (const qreal points : {7.0, 9.0, 10.0, 12.0, 14.0, 20.0})
        QTest::addRow("%g points", points) << points;
}

// Two lines of the status line's text are shown whole, the second one's
// descenders too, at every size of font.
void ArtViewTest::statusLineHoldsTwoWholeLines()
{
    QFETCH(qreal, points);
    StatusLine line;
    QFont font = line.font();
    font.setPointSizeF(points);
    line.setFont(font);
    line.resize(2000, line.height());
    line.setText(QStringLiteral("x 319, y 223: index 255, palette 15,\npast the bank's end: transparent"));
    QVERIFY2(line.heightForWidth(line.width()) <= line.height(),
             qPrintable(QStringLiteral("%1 high for %2").arg(line.height()).arg(line.heightForWidth(line.width()))));
}

#include "art_view_test.moc"
VARNEL_WINDOW_TEST(ArtViewTest, "art_view_test");
