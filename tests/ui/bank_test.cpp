// The bank of a document of many palettes, beside the window's controls:
// shown, chosen from, its palettes moved, added and removed, read by
// assistive technology.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/palette_edits.h"
#include "core/word_value.h"
#include "tests/ui/find_control.h"
#include "tests/ui/modal_answers.h"
#include "tests/ui/window_test.h"
#include "ui/bank_view.h"
#include "ui/form1.h"
#include "ui/palette_commands.h"
#include "ui/palette_file_commands.h"
#include "ui/palette_strip.h"
#include "ui/qt_colour.h"

namespace {

// A word of its own for every entry of every palette: 0x0107 is odd, so
// its multiples differ over all 65,536 words, and so do their colours.
std::uint16_t WordAt(int palette, int entry)
{
    // The cast keeps the low 16 bits of the product, so a high place wraps round to a word of its
    // own instead of running out of range.
    return static_cast<std::uint16_t>(PlaceOf(palette, entry) * 0x0107);
}

QColor ColourAt(int palette, int entry)
{
    return ToQColor(EntryOfWord(WordAt(palette, entry)).Color);
}

// Each entry is built from its word by EntryOfWord, so the bank's colours and word texts agree
// with those that ColourAt and WordAt give the checks later.
PaletteBank BankOf(int count)
{
    PaletteBank bank(static_cast<std::size_t>(count));
    for (int palette = 0; palette < count; ++palette)
        for (int entry = 0; entry < PalCount; ++entry)
            bank[static_cast<std::size_t>(palette)][static_cast<std::size_t>(entry)] =
                EntryOfWord(WordAt(palette, entry));
    return bank;
}

// Palette 5 is named as a game's source names its palettes, the others
// with an even number by their number, the rest by nothing.
std::vector<std::string> LabelsOf(int count)
{
    // One label per palette, empty until set. Four palettes get "palette_0", "", "palette_2", "".
    std::vector<std::string> labels(static_cast<std::size_t>(count));
    for (int palette = 0; palette < count; palette += 2)
        labels[static_cast<std::size_t>(palette)] = "palette_" + std::to_string(palette);
    // Index 5 exists only from six palettes up. It is odd, so the loop above has left it empty.
    if (count > 5)
        labels[5] = "level1_sky";
    return labels;
}

QAccessibleInterface* AccessibleOf(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // This function returns a value, so QVERIFY, which leaves by a plain return, cannot be used in
    // it. qFatal ends the whole run instead of handing a null pointer to the caller.
    if (!accessible)
        qFatal("%s has no accessible interface", qPrintable(widget->objectName()));
    return accessible;
}

// The application's palette dark, as a dark desktop theme sets it.
QPalette DarkPalette()
{
    QPalette dark;
    // Without a colour group, setColor sets a role for the active, inactive and disabled states
    // alike, so the colours do not depend on whether the window has the focus.
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x6e, 0xa8));
    dark.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    return dark;
}

}  // namespace

// Drives a real Form1 through its public calls, mouse and keys, and checks the bank twice over: by
// what BankView answers and by the pixels it draws. Qt Test finds the slots by name: a slot ending
// in _data supplies the rows for the test of the same name, and the test then runs once for each
// row.
class BankTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test, and for every data row, so no test
    // sees another's window, history or selection.
    void init();
    void cleanup();

    void onePaletteShowsTheWindowAsItWas();
    void bankStandsBesideTheControls();
    void bankShowsTheStripsColours();
    void entryZeroShowsItIsTransparent();
    void currentPaletteIsMarkedUnderEveryStyle_data();
    void currentPaletteIsMarkedUnderEveryStyle();
    void aSliderStepRedrawsOneSwatch();
    void ctrlPageKeysChooseFromEveryControl_data();
    void ctrlPageKeysChooseFromEveryControl();
    void sliderKeepsPageKeysAsItsSteps();
    void choosingIsNoStepOfTheHistory();
    void bankKeysChoose_data();
    void bankKeysChoose();
    void clickOnTheBankChooses_data();
    void clickOnTheBankChooses();
    void bankFollowsTheStripInTheTabOrder();
    void rowsScrollToTheCurrentOne();
    void palettesMoveAsOneStep();
    void addedPaletteShowsTheBankUntilTheNextOpen();
    void removedPaletteGivesItsPlaceToTheNext();
    void addAndRemoveAreRefusedInASource();
    void pasteOf16WordsFillsTheCurrentPalette();
    void importFillsTheCurrentPaletteAlone();
    void rightClickChoosesThenOpensTheMenu();
    void bankIsAListOfPalettes();
    void labelsShowWhileTheRowsAreTheFiles();
    void bankFollowsTheFont();

private:
    template <class T>
    T* Control(const char* name) const { return FindControl<T>(*Form, name); }
    BankView* Bank() const { return Control<BankView>("Bank"); }
    PaletteStrip* Strip() const { return Control<PaletteStrip>("Picture2"); }
    QScrollBar* Slider(const char* name) const { return Control<QScrollBar>(name); }
    // Activation is up to the window system and takes time, so this waits for it. Tests that press
    // keys or look at the focus call it first, as focus and shortcuts depend on the active window.
    [[nodiscard]] bool Activate() const
    {
        Form->activateWindow();
        return QTest::qWaitForWindowActive(Form.get());
    }
    // A QVERIFY that fails here marks the test as failed but returns from Open alone; the calling
    // test runs on.
    void Open(int count) const { QVERIFY(Form->OpenDocument(BankOf(count), LabelsOf(count))); }
    // A point of the bank's drawing, in bank units from the top left of row.
    QPoint InBank(int row, qreal x, qreal y) const
    {
        // Bank units become viewport pixels by the scale; the scroll bar counts in pixels, so its
        // value comes off after the scaling. With rows of 16 units, scale 1 and no scroll, row 9
        // at y 8 lies at 9 * 16 + 8 = 152. A row scrolled off the top gets a negative y.
        const QPointF units(x, row * BankLayout::RowHeight + y);
        return (units * Bank()->Scale() - QPointF(0, Bank()->verticalScrollBar()->value())).toPoint();
    }
    // The row must be in view: a point outside the image has no valid colour to compare.
    QColor BankPixel(int row, qreal x, qreal y) const { return Bank()->Image().pixelColor(InBank(row, x, y)); }
    // The colour that the bank shows in a swatch, away from entry 0's mark.
    QColor ShownColour(int row, int entry) const
    {
        return BankPixel(row, BankLayout::SwatchOf(entry).left() + 2, BankLayout::SwatchTop + 2);
    }
    // How many pixels of a row's number differ from the row's background.
    int NumberInk(int row) const;
    void ClickBank(int row, qreal x, Qt::MouseButton button = Qt::LeftButton) const
    {
        // The bank is a scroll area, whose mouse events arrive at its viewport, and InBank gives
        // its points in the viewport's coordinates.
        QTest::mouseClick(Bank()->viewport(), button, {}, InBank(row, x, BankLayout::RowHeight / 2.0));
    }
    // Every entry of the palette shows its colour, in the bank and, once
    // chosen, on the strip.
    bool BankShowsPalette(int row, int palette) const
    {
        // Row is where to look and palette is whose words to expect there; the two differ after a
        // move, a removal or a paste. This compares what SwatchColour answers and reads no pixels,
        // so the tests add ShownColour where the drawing matters too.
        for (int entry = 0; entry < PalCount; ++entry)
            if (Bank()->SwatchColour(row, entry) != ColourAt(palette, entry))
                return false;
        return true;
    }
    void PressShortcut(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) const
    {
        // The key goes to the widget as its focused control, so a control that used the key up
        // itself would keep the shortcut from working, and the test would show it.
        widget->setFocus();
        QTest::keyClick(widget, key, modifiers);
    }

    // Bank, Strip and the other helpers look their control up in this window at each call and keep
    // no pointer, so a test may put a new window here, as bankFollowsTheFont does.
    std::unique_ptr<Form1> Form;
    // Made in init and deleted in cleanup, so the dialogs it lists belong to a single run of a
    // test.
    ModalWatchdog* Watchdog = nullptr;
};

void BankTest::init()
{
    // The watchdog is there before the window and outlives it in cleanup, so a dialog opened while
    // the window is built or closed falls within its time as well.
    Watchdog = new ModalWatchdog(this);
    Form = std::make_unique<Form1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

void BankTest::cleanup()
{
    Form.reset();
    // The list is copied and the watchdog deleted before the check, because a failing QVERIFY2
    // returns at once and would skip whatever followed it.
    const QStringList unanswered = Watchdog->Unanswered;
    delete Watchdog;
    QVERIFY2(unanswered.isEmpty(), qPrintable(QStringLiteral("left unanswered: ") + unanswered.join(", ")));
}

int BankTest::NumberInk(int row) const
{
    // The background is taken from the row itself, one unit left of the number, so the count holds
    // on the highlight of the current row as well as on the plain base. It steps in bank units,
    // which are pixels at scale 1.
    const QColor background = BankPixel(row, BankLayout::NumberLeft - 1, 1);
    int ink = 0;
    for (int y = 0; y < BankLayout::RowHeight; ++y)
        for (int x = BankLayout::NumberLeft; x < BankLayout::SwatchLeft - 1; ++x)
            ink += BankPixel(row, x, y) != background;
    return ink;
}

// A document of one palette needs no bank, so opening one must leave the size alone, and opening
// one after a bank must take the extra width away again. Equal minimum and maximum sizes mean that
// the user cannot resize the window.
void BankTest::onePaletteShowsTheWindowAsItWas()
{
    QVERIFY(Bank()->isHidden());
    QCOMPARE(Form->size(), QSize(531, 218));
    Open(1);
    QVERIFY(Bank()->isHidden());
    QCOMPARE(Form->size(), QSize(531, 218));

    Open(3);
    QVERIFY(Bank()->isVisible());
    // The next open of one palette puts the window back as it was.
    Open(1);
    QVERIFY(Bank()->isHidden());
    QCOMPARE(Form->size(), QSize(531, 218));
    QCOMPARE(Form->minimumSize(), Form->maximumSize());
}

void BankTest::bankStandsBesideTheControls()
{
    // Geometry is kept by object name before the bank is shown. The bank is itself a direct child
    // of the window, so the loop below also requires that it had its place while still hidden.
    QMap<QString, QRect> before;
    for (const QWidget* control : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before.insert(control->objectName(), control->geometry());

    Open(16);

    // The window grows to the right only: the bank starts at 531, where the narrow window ended,
    // is 324 wide and leaves a margin of 8, so 531 + 324 + 8 = 863.
    QCOMPARE(Form->size(), QSize(863, 218));
    QCOMPARE(Form->minimumSize(), Form->maximumSize());
    const QRect screen = Form->screen()->availableGeometry();
    // The wider window must end on the screen or, where the screen is too narrow for it, start at
    // the screen's left edge.
    QVERIFY(Form->frameGeometry().right() <= screen.right() || Form->frameGeometry().left() == screen.left());
    for (const QWidget* control : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QCOMPARE(control->geometry(), before.value(control->objectName()));
    // To the right of the strip and the preview, from the window's top
    // margin down to the strip's bottom edge: twelve rows in view.
    QCOMPARE(Bank()->geometry(), QRect(531, 8, 324, 196));
    // The bank's height of 196 is twelve rows of 16 and 4 pixels of frame.
    QCOMPARE(Bank()->viewport()->height(), 12 * BankLayout::RowHeight);
    QCOMPARE(Bank()->Rows(), 16);
    QCOMPARE(Bank()->Current(), 0);
    QCOMPARE(Strip()->SelectedEntry(), 0);
    QCOMPARE(Slider("ScRed")->value(), ChannelsOf(WordAt(0, 0)).Red);
}

void BankTest::bankShowsTheStripsColours()
{
    Open(16);
    // Only the twelve rows in view have pixels to read; the other four of the sixteen lie below.
    for (int row = 0; row < 12; ++row)
        for (int entry = 0; entry < PalCount; ++entry)
            QCOMPARE(ShownColour(row, entry), ColourAt(row, entry));
    QVERIFY(Form->ChooseNeighbour(1));
    // Swatches on the strip are 32 pixels apart, so entry 3 is read at x = 32 * 3 + 4 = 100.
    for (int entry = 0; entry < PalCount; ++entry)
        QCOMPARE(Strip()->Image().pixelColor(32 * entry + 4, 4), ShownColour(1, entry));
}

void BankTest::entryZeroShowsItIsTransparent()
{
    Open(4);
    using namespace BankLayout;
    const QRect zero = SwatchOf(0);
    const QRect one = SwatchOf(1);
    for (int row = 0; row < 4; ++row) {
        // The upper left half holds the colour; the lower right half a
        // checkerboard of light greys, in every row.
        QCOMPARE(BankPixel(row, zero.left(), zero.top()), ColourAt(row, 0));
        QSet<QRgb> lowerRight;
        // QRect's right and bottom are the last pixels inside it, so these loops cover the 4 by 4
        // corner of the swatch. The set must hold both greys and nothing else: a trace of the
        // entry's colour would add a third value.
        for (int y = zero.bottom() - 3; y <= zero.bottom(); ++y)
            for (int x = zero.right() - 3; x <= zero.right(); ++x)
                lowerRight.insert(BankPixel(row, x, y).rgb());
        QCOMPARE(lowerRight, (QSet<QRgb>{qRgb(0xff, 0xff, 0xff), qRgb(0x99, 0x99, 0x99)}));
        // Entry 1 is plain right into its last corner, so the mark belongs to entry 0 alone.
        QCOMPARE(BankPixel(row, one.right(), one.bottom()), ColourAt(row, 1));
    }
}

void BankTest::currentPaletteIsMarkedUnderEveryStyle_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    QTest::newRow("Fusion") << "Fusion" << false;
    QTest::newRow("Windows") << "Windows" << false;
    QTest::newRow("Fusion, dark") << "Fusion" << true;
}

// Not by colour alone: an arrow before the current row, and its number in
// bold, as well as the highlight behind it.
void BankTest::currentPaletteIsMarkedUnderEveryStyle()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);
    const QString originalStyle = QApplication::style()->name();
    const QPalette originalPalette = QApplication::palette();
    // Style and palette belong to the whole application and would carry over into the tests after
    // this one. The guard puts them back on every way out, including the early return of a failed
    // check, and holds copies of the original values.
    const auto restore = qScopeGuard([originalStyle, originalPalette] {
        QApplication::setStyle(originalStyle);
        QApplication::setPalette(originalPalette);
    });
    // An unknown style name would leave the old style in place, and the test would pass without
    // having tried the new one.
    QVERIFY(QStyleFactory::keys().contains(style));
    // The style goes first, because changing it can change the application's palette too; the dark
    // palette is then laid over the result.
    QApplication::setStyle(style);
    if (dark)
        QApplication::setPalette(DarkPalette());
    Open(4);
    // The ink of number 2 while palette 0 is current, in the regular weight. Once row 2 is chosen
    // its number must cover more pixels, which is how the bold shows.
    const int regular = NumberInk(2);
    QVERIFY(Form->ChooseNeighbour(1));
    QVERIFY(Form->ChooseNeighbour(1));

    // Counts the pixels that differ from the row's own background in a field 5 wide and 8 high
    // before the number. Of these 40 the current row must fill at least 10, and the others none.
    const auto arrowInk = [this](int row) {
        const QColor background = BankPixel(row, 0, 1);
        int ink = 0;
        for (int y = 4; y < 12; ++y)
            for (int x = BankLayout::MarkLeft; x < BankLayout::MarkLeft + 5; ++x)
                ink += BankPixel(row, x, y) != background;
        return ink;
    };
    QVERIFY(arrowInk(2) >= 10);
    for (int row : {0, 1, 3})
        QCOMPARE(arrowInk(row), 0);
    QVERIFY2(NumberInk(2) > regular, qPrintable(QStringLiteral("%1, %2").arg(NumberInk(2)).arg(regular)));
    QCOMPARE(BankPixel(2, 0, 1), Bank()->palette().color(QPalette::Highlight));
    QCOMPARE(BankPixel(1, 0, 1), Bank()->palette().color(QPalette::Base));
    // The swatches keep their colours on the highlight.
    QCOMPARE(ShownColour(2, 7), ColourAt(2, 7));
}

// Compares two whole images of the bank, one before and one after a slider step. Every changed
// pixel must lie in the swatch of the edited entry, and every pixel of that swatch must have
// changed.
void BankTest::aSliderStepRedrawsOneSwatch()
{
    Open(8);
    QVERIFY(Form->ChooseNeighbour(1));
    QVERIFY(Form->ChooseNeighbour(1));
    // The strip's entry 5 spans 32 pixels from 32 * 5 = 160, so x = 175 is near its middle. The
    // selected entry is the one that the slider edits.
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, Strip()->contentsRect().topLeft() + QPoint(32 * 5 + 15, 16));
    const QImage before = Bank()->Image();

    QScrollBar* red = Slider("ScRed");
    // At its maximum the slider cannot go up, so it steps down there; either way the value
    // changes.
    red->triggerAction(red->value() == red->maximum() ? QAbstractSlider::SliderSingleStepSub
                                                      : QAbstractSlider::SliderSingleStepAdd);

    const QImage after = Bank()->Image();
    const QColor shown = Strip()->Image().pixelColor(32 * 5 + 4, 4);
    // Without a visible change of colour the count of changed pixels below would say nothing about
    // what was redrawn.
    QVERIFY(shown != ColourAt(2, 5));
    QCOMPARE(ShownColour(2, 5), shown);
    const QRect swatch = QRect(InBank(2, BankLayout::SwatchOf(5).left(), BankLayout::SwatchTop),
                               QSize(BankLayout::SwatchWidth, BankLayout::SwatchHeight));
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) {
                QVERIFY2(swatch.contains(x, y), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                ++changed;
            }
    // The full area can be asked for because entry 5 has no checkerboard; on entry 0 part of the
    // swatch would keep its greys.
    QCOMPARE(changed, swatch.width() * swatch.height());
}

void BankTest::ctrlPageKeysChooseFromEveryControl_data()
{
    QTest::addColumn<QString>("control");
    // The name serves both as the row's title in the results and as the value that the test looks
    // the control up by.
    for (const char* name : {"ScRed", "ScBlue", "Check1", "Text1", "Text2", "Text3", "Picture2", "Bank", "Command1"})
        QTest::newRow(name) << name;
}

void BankTest::ctrlPageKeysChooseFromEveryControl()
{
    QFETCH(QString, control);
    Open(3);
    QVERIFY(Activate());
    auto* widget = Control<QWidget>(control.toLatin1());
    // From palette 0 the keys go to 1, to 2, stay at 2 and come back to 1. The bank, the strip and
    // the text are checked along the way, so a choice must reach all three.
    PressShortcut(widget, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(Bank()->Current(), 1);
    PressShortcut(widget, Qt::Key_PageDown, Qt::ControlModifier);
    PressShortcut(widget, Qt::Key_PageDown, Qt::ControlModifier);  // past the last: nothing
    QCOMPARE(Bank()->Current(), 2);
    QVERIFY(BankShowsPalette(2, 2));
    QCOMPARE(Strip()->Words().value(3), QString::fromStdString(EntryOfWord(WordAt(2, 3)).WordText));
    PressShortcut(widget, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(Bank()->Current(), 1);
    // The first ten characters are the five of "dc.w " and the five of the first word, so the
    // listing must begin with palette 1's entry 0.
    QCOMPARE(Control<QPlainTextEdit>("Text3")->toPlainText().left(10),
             QStringLiteral("dc.w ") + QString::fromStdString(EntryOfWord(WordAt(1, 0)).WordText));
}

void BankTest::sliderKeepsPageKeysAsItsSteps()
{
    Open(3);
    QVERIFY(Activate());
    QScrollBar* green = Slider("ScGreen");
    const int value = green->value();
    green->setFocus();
    // Without Ctrl the page keys belong to the focused slider. The key is picked by where the
    // slider stands, so that it has room to move.
    QTest::keyClick(green, value == green->maximum() ? Qt::Key_PageDown : Qt::Key_PageUp);
    QVERIFY(green->value() != value);
    QCOMPARE(Bank()->Current(), 0);
}

// Undo must find the slider step across a later choice: the step is made in palette 1, palette 2
// is chosen, and one undo makes 1 current again with its old colours.
void BankTest::choosingIsNoStepOfTheHistory()
{
    Open(3);
    QVERIFY(Form->ChooseNeighbour(1));
    QVERIFY(!Form->isWindowModified());
    QScrollBar* blue = Slider("ScBlue");
    // At 0 the slider cannot go down, so it steps up there; a step without effect would leave
    // nothing to undo.
    blue->triggerAction(blue->value() == 0 ? QAbstractSlider::SliderSingleStepAdd
                                           : QAbstractSlider::SliderSingleStepSub);
    QVERIFY(Form->ChooseNeighbour(1));
    // The undo of the step goes back to the palette it was made in.
    Form->Commands().Undo();
    QCOMPARE(Bank()->Current(), 1);
    QVERIFY(BankShowsPalette(1, 1));
    QVERIFY(!Form->isWindowModified());
    Form->Commands().Undo();  // nothing more: no choice was a step
    QCOMPARE(Bank()->Current(), 1);
}

void BankTest::bankKeysChoose_data()
{
    // The column is of type int, and Qt Test wants values of just that type, hence the casts of
    // the keys below.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("Down") << int(Qt::Key_Down) << 4 << 5;
    QTest::newRow("Up") << int(Qt::Key_Up) << 4 << 3;
    QTest::newRow("Up at the first") << int(Qt::Key_Up) << 0 << 0;
    QTest::newRow("Down at the last") << int(Qt::Key_Down) << 19 << 19;
    QTest::newRow("Home") << int(Qt::Key_Home) << 7 << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 7 << 19;
    // A page is the twelve rows in view: 4 + 12 = 16. Page Up from 4 would pass the first palette
    // and stops at 0.
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 4 << 16;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 4 << 0;
}

// A key keeps the selected entry.
void BankTest::bankKeysChoose()
{
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);
    Open(20);
    QVERIFY(Activate());
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, Strip()->contentsRect().topLeft() + QPoint(32 * 9 + 15, 16));
    // Palette 0 is current after opening, so this many single steps lead to the starting row.
    for (int i = 0; i < from; ++i)
        QVERIFY(Form->ChooseNeighbour(1));
    Bank()->setFocus();
    QTest::keyClick(Bank(), static_cast<Qt::Key>(key));
    QCOMPARE(Bank()->Current(), to);
    QCOMPARE(Strip()->SelectedEntry(), 9);
    QCOMPARE(Slider("ScGreen")->value(), ChannelsOf(WordAt(to, 9)).Green);
    QCOMPARE(Control<QLineEdit>("Text2")->text(), QString::fromStdString(EntryOfWord(WordAt(to, 9)).WordText));
    // The chosen row must also be scrolled into view, which matters for rows such as 16 and 19,
    // below the twelve shown at first.
    QVERIFY(!Bank()->RowArea(to).isEmpty());
}

void BankTest::clickOnTheBankChooses_data()
{
    QTest::addColumn<qreal>("x");
    QTest::addColumn<int>("entry");
    using namespace BankLayout;
    // The casts match the column's type, qreal, as the layout's values need not be of it.
    QTest::newRow("swatch 0") << qreal(SwatchLeft) << 0;
    QTest::newRow("swatch 7") << qreal(SwatchOf(7).left() + 5) << 7;
    // The gap counts as part of the swatch to its left, so a click between two swatches still
    // selects an entry.
    QTest::newRow("the gap after swatch 7") << qreal(SwatchOf(7).left() + SwatchWidth) << 7;
    QTest::newRow("swatch 15") << qreal(SwatchesEnd - 1) << 15;
    QTest::newRow("the number, keeping the entry") << qreal(NumberLeft + 4) << 3;
    QTest::newRow("the label, keeping the entry") << qreal(LabelLeft + 10) << 3;
}

void BankTest::clickOnTheBankChooses()
{
    QFETCH(qreal, x);
    QFETCH(int, entry);
    Open(16);
    // Entry 3 is selected beforehand, so that the rows for the number and the label can tell a
    // kept entry from one reset to 0.
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, Strip()->contentsRect().topLeft() + QPoint(32 * 3 + 15, 16));
    ClickBank(9, x);
    QCOMPARE(Bank()->Current(), 9);
    QCOMPARE(Strip()->SelectedEntry(), entry);
    QCOMPARE(Control<QLineEdit>("Text2")->text(), QString::fromStdString(EntryOfWord(WordAt(9, entry)).WordText));
    QCOMPARE(Slider("ScRed")->value(), ChannelsOf(WordAt(9, entry)).Red);
    QVERIFY(!Form->isWindowModified());
}

void BankTest::bankFollowsTheStripInTheTabOrder()
{
    Open(3);
    const QStringList expected{"ScRed", "Text1",    "ScGreen", "ScBlue", "Check1",
                               "Text2", "Picture2", "Bank",    "Text3",  "Command1"};
    QStringList order;
    QWidget* widget = Slider("ScRed");
    do {
        // The focus chain is a ring that also runs through hidden, disabled and inner widgets,
        // such as a scroll area's viewport. Only direct children of the window that Tab can stop
        // at are listed, from ScRed round to ScRed again.
        if (widget->isEnabled() && !widget->isHidden() && (widget->focusPolicy() & Qt::TabFocus)
            && widget->parent() == Form.get())
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != Slider("ScRed"));
    QCOMPARE(order, expected);

    QVERIFY(Activate());
    Strip()->setFocus();
    // The chain alone does not prove that a control lets Tab go, so the key itself is pressed into
    // the bank and out of it.
    QTest::keyClick(Strip(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Bank());
    QTest::keyClick(Bank(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>("Text3"));
}

void BankTest::rowsScrollToTheCurrentOne()
{
    Open(256);
    QScrollBar* bar = Bank()->verticalScrollBar();
    QVERIFY(bar->isVisible());
    // The bar counts pixels: 256 rows of 16 less the 192 in view give a maximum of 3904.
    QCOMPARE(bar->maximum(), 256 * BankLayout::RowHeight - Bank()->viewport()->height());
    QVERIFY(Activate());
    Bank()->setFocus();
    QTest::keyClick(Bank(), Qt::Key_End);
    QCOMPARE(Bank()->Current(), 255);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(ShownColour(255, 4), ColourAt(255, 4));
    // RowArea must have a row's full height, so the last row is shown whole and not cut by the
    // edge.
    QCOMPARE(Bank()->RowArea(255).height(), qreal(BankLayout::RowHeight));
    // The wheel scrolls without choosing; the next choice brings its row back.
    bar->setValue(0);
    QCOMPARE(ShownColour(0, 4), ColourAt(0, 4));
    QCOMPARE(Bank()->Current(), 255);
    // Up counts from the current palette, 255, and not from the rows that happen to be in view.
    QTest::keyClick(Bank(), Qt::Key_Up);
    QCOMPARE(Bank()->Current(), 254);
    QCOMPARE(Bank()->RowArea(254).height(), qreal(BankLayout::RowHeight));
    QCOMPARE(ShownColour(254, 4), ColourAt(254, 4));
}

// A move exchanges the words of two neighbouring rows, and the current palette goes along with its
// words: 3 moves to 4, then twice up to 2. Each move is one step, so two undos lead back to 4 and
// a third to 3.
void BankTest::palettesMoveAsOneStep()
{
    Open(6);
    QVERIFY(Activate());
    for (int i = 0; i < 3; ++i)
        QVERIFY(Form->ChooseNeighbour(1));
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, Strip()->contentsRect().topLeft() + QPoint(32 * 6 + 15, 16));

    PressShortcut(Slider("ScRed"), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);

    QCOMPARE(Bank()->Current(), 4);
    QVERIFY(BankShowsPalette(4, 3));
    QVERIFY(BankShowsPalette(3, 4));
    QCOMPARE(ShownColour(3, 2), ColourAt(4, 2));
    // The selected entry stays 6 and its word is still palette 3's, so the controls show the same
    // colour as before the move.
    QCOMPARE(Strip()->SelectedEntry(), 6);
    QCOMPARE(Control<QLineEdit>("Text2")->text(), QString::fromStdString(EntryOfWord(WordAt(3, 6)).WordText));
    // Only the words move: a row keeps its label.
    QCOMPARE(Bank()->Label(4), QStringLiteral("palette_4"));
    QVERIFY(Form->isWindowModified());

    PressShortcut(Bank(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    PressShortcut(Bank(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Bank()->Current(), 2);
    QVERIFY(BankShowsPalette(2, 3));

    Form->Commands().Undo();
    Form->Commands().Undo();
    QCOMPARE(Bank()->Current(), 4);
    QVERIFY(BankShowsPalette(4, 3));
    Form->Commands().Undo();
    QCOMPARE(Bank()->Current(), 3);
    for (int palette = 0; palette < 6; ++palette)
        QVERIFY(BankShowsPalette(palette, palette));
    QVERIFY(!Form->isWindowModified());

    PressShortcut(Bank(), Qt::Key_Home, {});
    // Moving the first palette up has nowhere to go and must not leave a step behind, or the
    // window would count as modified.
    PressShortcut(Bank(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);  // the first: nothing
    QCOMPARE(Bank()->Current(), 0);
    QVERIFY(!Form->isWindowModified());
}

// The window changes its width when the first palette is added, and after that only on the next
// open. Undo and removal bring the bank down to one row but leave it in view.
void BankTest::addedPaletteShowsTheBankUntilTheNextOpen()
{
    QVERIFY(Bank()->isHidden());
    Form->Commands().AddPalette();
    QVERIFY(Bank()->isVisible());
    const QSize wide = Form->size();
    QCOMPARE(wide, QSize(863, 218));
    QCOMPARE(Bank()->Rows(), 2);
    QCOMPARE(Bank()->Current(), 1);
    for (int entry = 0; entry < PalCount; ++entry)
        QCOMPARE(Bank()->SwatchColour(1, entry), QColor(Qt::black));

    // Never a resize under an undo or an edit.
    Form->Commands().Undo();
    QCOMPARE(Bank()->Rows(), 1);
    QVERIFY(Bank()->isVisible());
    QCOMPARE(Form->size(), wide);
    Form->Commands().Redo();
    QCOMPARE(Bank()->Rows(), 2);
    Form->Commands().RemovePalette();
    QCOMPARE(Bank()->Rows(), 1);
    QCOMPARE(Form->size(), wide);

    Open(1);
    QVERIFY(Bank()->isHidden());
    QCOMPARE(Form->size(), QSize(531, 218));
}

// Follows the current row through two removals and an addition: of 0, 1, 2, 3 palette 1 goes and 2
// takes its row; then the last goes and the row before it becomes current.
void BankTest::removedPaletteGivesItsPlaceToTheNext()
{
    Open(4);
    QVERIFY(Form->ChooseNeighbour(1));
    Form->Commands().RemovePalette();
    QCOMPARE(Bank()->Rows(), 3);
    QCOMPARE(Bank()->Current(), 1);
    QVERIFY(BankShowsPalette(0, 0));
    QVERIFY(BankShowsPalette(1, 2));
    QVERIFY(BankShowsPalette(2, 3));
    QCOMPARE(ShownColour(1, 8), ColourAt(2, 8));
    // The last gives its place to the one before.
    QVERIFY(Form->ChooseNeighbour(1));
    Form->Commands().RemovePalette();
    QCOMPARE(Bank()->Current(), 1);
    QCOMPARE(Bank()->Rows(), 2);
    Form->Commands().AddPalette();
    QCOMPARE(Bank()->Rows(), 3);
    QCOMPARE(Bank()->Current(), 2);
    // Three undos take back the addition and both removals. The choice made in between is no step,
    // so no fourth is needed, and row 1, where the first removal was made, is current again.
    Form->Commands().Undo();
    Form->Commands().Undo();
    Form->Commands().Undo();
    QCOMPARE(Bank()->Rows(), 4);
    QCOMPARE(Bank()->Current(), 1);
    for (int palette = 0; palette < 4; ++palette)
        QVERIFY(BankShowsPalette(palette, palette));
}

void BankTest::addAndRemoveAreRefusedInASource()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString source = folder.filePath(QStringLiteral("level.s"));
    {
        // The inner block ends the file's life before it is opened below; closing it writes out
        // whatever is still buffered.
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("palette:\n");
        // Four lines of four words make 16, one whole palette.
        for (int line = 0; line < 4; ++line)
            file.write("\tdc.w $0000,$0111,$0222,$0333\n");
    }
    Form->Commands().Files().OpenFile(source);
    QVERIFY(Form->Commands().Files().File());
    QString text, detail;
    // The answer must be arranged before the command is run: the message box is modal, so the
    // command does not return until the box has been closed. One call answers one box, so it is
    // called again for the second command.
    const auto answer = [this, &text, &detail] {
        WhenShown<QMessageBox>(Form.get(), [&text, &detail](QMessageBox* box) {
            text = box->text();
            detail = box->informativeText();
            QCOMPARE(box->icon(), QMessageBox::Warning);
            box->button(QMessageBox::Ok)->click();
        });
    };
    answer();
    Form->Commands().AddPalette();
    QCOMPARE(text, QStringLiteral("No palette is added to level.s."));
    QVERIFY(detail.contains(QStringLiteral("the number of palettes and their places are the file's")));
    QVERIFY(Bank()->isHidden());
    QVERIFY(!Form->isWindowModified());

    // A bank saved as a listing is a source too.
    Open(3);
    const QString saved = folder.filePath(QStringLiteral("bank.s"));
    WhenShown<QFileDialog>(Form.get(), [saved](QFileDialog* dialog) {
        dialog->selectFile(saved);
        // accept is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base class still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    QVERIFY(Form->Commands().Files().SaveAs());
    // Cleared, so that the message of the first refusal cannot stand in for a missing second one.
    text.clear();
    answer();
    Form->Commands().RemovePalette();
    QCOMPARE(text, QStringLiteral("No palette is removed from bank.s."));
    QCOMPARE(Bank()->Rows(), 3);
    // Moves keep the file's places: only words move.
    Form->Commands().MovePalette(1);
    // Palette 0 is current after opening, and its move down is allowed in a source: row 1 now
    // holds its words.
    QCOMPARE(Bank()->Current(), 1);
    QVERIFY(BankShowsPalette(1, 0));
}

void BankTest::pasteOf16WordsFillsTheCurrentPalette()
{
    Open(4);
    QVERIFY(Activate());
    QVERIFY(Form->ChooseNeighbour(1));
    QVERIFY(Form->ChooseNeighbour(1));
    // Palette 0's words are pasted over palette 2, so the expected colours differ from those
    // already there and the other three rows must stay as they were.
    QStringList words;
    for (int entry = 0; entry < PalCount; ++entry)
        words << QString::fromStdString(EntryOfWord(WordAt(0, entry)).WordText);
    QApplication::clipboard()->setText(words.join(QLatin1Char(',')));
    PressShortcut(Strip(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(Bank()->Current(), 2);
    QVERIFY(BankShowsPalette(2, 0));
    QCOMPARE(ShownColour(2, 11), ColourAt(0, 11));
    for (int palette : {0, 1, 3})
        QVERIFY(BankShowsPalette(palette, palette));
    QCOMPARE(Strip()->Words(), words);

    // A copy of the current palette for a source.
    QVERIFY(Form->ChooseNeighbour(1));
    PressShortcut(Slider("ScRed"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QString expected;
    for (int line = 0; line < 4; ++line) {
        QStringList four;
        for (int entry = 4 * line; entry < 4 * line + 4; ++entry)
            four << QString::fromStdString(EntryOfWord(WordAt(3, entry)).WordText);
        expected += QStringLiteral("\tdc.w ") + four.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void BankTest::importFillsTheCurrentPaletteAlone()
{
    Open(3);
    QVERIFY(Form->ChooseNeighbour(1));
    // Arranged before the click, because the file dialog is modal and the click returns only when
    // it has closed.
    WhenShown<QFileDialog>(Form.get(), [](QFileDialog* dialog) {
        dialog->selectFile(QStringLiteral(VARNEL_FIXTURES_DIR "/arne16.pal"));
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(Control<QWidget>("Command1"), Qt::LeftButton);
    QCOMPARE(Bank()->Current(), 1);
    QCOMPARE(Bank()->SwatchColour(1, 3), QColor(0xBC, 0x24, 0x30));
    QCOMPARE(ShownColour(1, 15), QColor(0xB0, 0xDC, 0xEC));
    QVERIFY(BankShowsPalette(0, 0));
    QVERIFY(BankShowsPalette(2, 2));
    // One undo must bring all 16 entries back, so the import is a single step.
    Form->Commands().Undo();
    QVERIFY(BankShowsPalette(1, 1));
}

void BankTest::rightClickChoosesThenOpensTheMenu()
{
    Open(5);
    QVERIFY(Activate());
    const QPoint at = InBank(3, BankLayout::SwatchOf(2).left() + 3, 8);
    // Press and release are sent apart, since the palette and the entry must be chosen by the
    // press already, before any menu opens: its commands act on the current palette.
    QTest::mousePress(Bank()->viewport(), Qt::RightButton, {}, at);
    QCOMPARE(Bank()->Current(), 3);
    QCOMPARE(Strip()->SelectedEntry(), 2);
    // As the platform follows a right press: the bank leaves the menu to the window.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, Bank()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(Bank()->viewport(), &request);
    QTest::mouseRelease(Bank()->viewport(), Qt::RightButton, {}, at);
    QMenu* menu = nullptr;
    // The menu need not be up when the event returns, so this tries again until it is found and
    // visible.
    QTRY_VERIFY((menu = Form->findChild<QMenu*>(QStringLiteral("CommandMenu"))) && menu->isVisible());
    QStringList entries;
    for (QAction* action : menu->actions())
        if (action->text().contains(QLatin1String("palette")))
            entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
    QCOMPARE(entries, (QStringList{"Move palette up", "Move palette down", "Add palette", "Remove palette"}));
    menu->close();
}

void BankTest::bankIsAListOfPalettes()
{
    Open(16);
    QAccessibleInterface* bank = AccessibleOf(Bank());
    QCOMPARE(bank->role(), QAccessible::List);
    QCOMPARE(bank->text(QAccessible::Name), QStringLiteral("Palettes"));
    QCOMPARE(bank->childCount(), 16);
    // The name gives the number in decimal, then as two hexadecimal digits, then the label if
    // there is one: 10 reads "Palette 10 ($0A), palette_10", while the unlabelled 11 ends after
    // its number.
    QCOMPARE(bank->child(5)->text(QAccessible::Name), QStringLiteral("Palette 5 ($05), level1_sky"));
    QCOMPARE(bank->child(10)->text(QAccessible::Name), QStringLiteral("Palette 10 ($0A), palette_10"));
    QCOMPARE(bank->child(11)->text(QAccessible::Name), QStringLiteral("Palette 11 ($0B)"));
    QCOMPARE(bank->child(3)->role(), QAccessible::ListItem);
    QCOMPARE(bank->indexOfChild(bank->child(7)), 7);
    QVERIFY(bank->child(0)->state().selected);
    QVERIFY(!bank->child(1)->state().selected);
    // Row 15 is below the twelve in view and is still a child of the list, only marked as off
    // screen.
    QVERIFY(bank->child(15)->state().offscreen);
    QCOMPARE(Bank()->accessibleDescription(), QStringLiteral("Palette 0 ($00), palette_0"));

    QVERIFY(Activate());
    Bank()->setFocus();
    QTest::keyClick(Bank(), Qt::Key_Down);
    QVERIFY(bank->child(1)->state().selected);
    QVERIFY(bank->child(1)->state().focused);
    QVERIFY(!bank->child(0)->state().selected);
    QCOMPARE(bank->focusChild(), bank->child(1));
    QCOMPARE(Bank()->accessibleDescription(), QStringLiteral("Palette 1 ($01)"));
    const QRect row = bank->child(1)->rect();
    // rect and childAt both use screen coordinates, so the middle of a row must lead back to that
    // same row.
    QCOMPARE(bank->childAt(row.center().x(), row.center().y()), bank->child(1));

    Form->Commands().RemovePalette();
    // The interface fetched before the removal must count the rows anew, not remember the sixteen.
    QCOMPARE(bank->childCount(), 15);
    Strip()->setFocus();
    // Focus and selection part here: without the keyboard focus on the bank the current row stays
    // selected but is no longer focused.
    QVERIFY(!bank->child(1)->state().focused);
    QVERIFY(bank->child(1)->state().selected);
}

// Labels belong to the rows as the file has them. Adding a palette changes the rows, so the labels
// go, both from Label and from the drawing; undoing it brings them back.
void BankTest::labelsShowWhileTheRowsAreTheFiles()
{
    Open(4);
    QCOMPARE(Bank()->Label(2), QStringLiteral("palette_2"));
    // Sampled once, just left of the label in row 2. That row must not become current during the
    // test, or its highlight would count as ink.
    const QColor background = BankPixel(2, BankLayout::LabelLeft - 2, 1);
    const auto labelInk = [this, background] {
        int ink = 0;
        for (int y = 0; y < BankLayout::RowHeight; ++y)
            for (int x = BankLayout::LabelLeft; x < BankLayout::LabelLeft + 40; ++x)
                ink += BankPixel(2, x, y) != background;
        return ink;
    };
    QVERIFY(labelInk() > 20);
    Form->Commands().AddPalette();
    QCOMPARE(Bank()->Label(2), QString());
    QCOMPARE(labelInk(), 0);
    Form->Commands().Undo();
    QCOMPARE(Bank()->Label(2), QStringLiteral("palette_2"));
    QVERIFY(labelInk() > 20);
}

void BankTest::bankFollowsTheFont()
{
#ifdef _WIN32
    QSKIP("the window's scale at a 20-point font is measured against Linux's default font");
#endif
    QFont font = QApplication::font();
    const QFont original = font;
    font.setPointSizeF(20);
    QApplication::setFont(font);
    // The font is application-wide, so it is restored on every way out. The events are processed
    // so that the change reaches the widgets before the next test.
    const auto restore = qScopeGuard([original] {
        QApplication::setFont(original);
        QCoreApplication::processEvents();
    });
    QCoreApplication::processEvents();
    // A new window replaces the one from init, so that it is built under the large font from the
    // start.
    Form = std::make_unique<Form1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    Open(16);
    const qreal scale = Bank()->Scale();
    QVERIFY(scale > 2);
    // The window's width is a whole number of pixels, so it may miss the scaled 863 by one.
    QVERIFY2(qAbs(Form->width() - 863 * scale) <= 1, qPrintable(QString::number(Form->width())));
    // The frame keeps its 4 pixels at any scale. At a scale of 2.5, for example, 196 becomes 490
    // and the viewport 486 high.
    QCOMPARE(Bank()->viewport()->height(), qRound(196 * scale) - 4);
    QCOMPARE(ShownColour(3, 9), ColourAt(3, 9));
    // Clicks and pixels go through InBank, so this also checks that drawing and hit testing use
    // the same scale.
    ClickBank(4, BankLayout::SwatchOf(9).left() + 1);
    QCOMPARE(Bank()->Current(), 4);
    QCOMPARE(Strip()->SelectedEntry(), 9);
}

// The class is declared in this source and not in a header, so the code that moc generates for its
// Q_OBJECT is included below, after the class is complete.
VARNEL_WINDOW_TEST(BankTest, "bank_test");
#include "bank_test.moc"
