/*
 * Drives a real, shown Form1 through synthetic mouse, key, wheel and dialog input, and checks what
 * the user, the accessibility interface and the drawing then show. Every test row gets a fresh
 * window and a fresh ModalWatchdog from init, and cleanup destroys both and fails the row if a
 * dialog was left unanswered. Controls are found by object name, so the tests depend on those
 * names and not on members of the window. Modal dialogs are answered by callbacks that must be
 * registered before the click that opens the dialog. Many tests first give entries distinguishable
 * levels, then read a slider to learn which entry is selected.
 */
#include "ui/form1.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <algorithm>
#include <memory>

#include "tests/ui/find_control.h"
#include "tests/ui/modal_answers.h"
#include "tests/ui/scroll_bar_part.h"
#include "tests/ui/selected_children.h"
#include "tests/ui/window_test.h"
#include "ui/palette_strip.h"
#include "ui/qt_colour.h"

namespace {

// The listing as the text field gives it, with LF between lines. Form1::ListingText gives the same
// lines with CR LF, so startUp spells that form out separately.
const QString StartListing = QStringLiteral("dc.w $0000,$0000,$0000,$0000\n"
                                            "dc.w $0000,$0000,$0000,$0000\n"
                                            "dc.w $0000,$0000,$0000,$0000\n"
                                            "dc.w $0000,$0000,$0000,$0000");

// The macro is pasted to "/" as adjacent string literals, so the build has to define
// VARNEL_FIXTURES_DIR as a quoted string without a slash at its end.
QString Fixture(const char* name)
{
    return QStringLiteral(VARNEL_FIXTURES_DIR "/") + QLatin1String(name);
}

// Sends one wheel event straight to the widget and returns once it is handled, so callers can
// check the result at once. The angle is in eighths of a degree: 120 is one notch of an ordinary
// wheel, positive y is away from the user.
void TurnWheel(QWidget* widget, QPoint angle)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// Gives an empty string where the widget has no accessible interface, so a comparison with the
// expected text fails in the ordinary way. Accessible below stops the whole run instead, for
// callers that go on to use the pointer.
QString AccessibleText(QWidget* widget, QAccessible::Text part)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(part) : QString();
}

QAccessibleInterface* Accessible(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        qFatal("%s has no accessible interface", qPrintable(widget->objectName()));
    return accessible;
}

// The application font at a size, for as long as it lives. Qt tells the
// windows of a change through the event loop.
class ApplicationFontAt {
public:
    // The old font is kept before the new one is set. Pending events are then run, so that windows
    // that already exist have seen the change when the constructor returns.
    explicit ApplicationFontAt(qreal points) : Original(QApplication::font())
    {
        QFont font = Original;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        QCoreApplication::processEvents();
    }
    // Runs on every way out of a test, including the early return of a failed QVERIFY or QCOMPARE,
    // so one failure at a large font does not shift the geometry expected by the tests after it.
    ~ApplicationFontAt()
    {
        QApplication::setFont(Original);
        QCoreApplication::processEvents();
    }

private:
    QFont Original;
};

// How many of the field's lines show whole, from the first on.
int LinesShownWhole(QPlainTextEdit* field)
{
    int lines = 0;
    // Stops at the first empty line. Text4's text ends in a line break and so has an empty third
    // block; without this condition that block could be counted and the result would be 3 where 2
    // is expected.
    for (QTextBlock block = field->document()->firstBlock(); block.isValid() && !block.text().isEmpty();
         block = block.next()) {
        QTextCursor cursor(block);
        const QRect start = field->cursorRect(cursor);
        cursor.movePosition(QTextCursor::EndOfBlock);
        // A line counts as whole if the cursor's rectangles at its start and at its end, taken
        // together, lie inside the viewport. This catches a line cut off at the right as well as
        // one cut off at the bottom.
        if (!field->viewport()->rect().contains(start.united(field->cursorRect(cursor))))
            break;
        ++lines;
    }
    return lines;
}

// The room that the style leaves for a button's or a check box's text.
int TextRoom(QAbstractButton* button, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    // Fills in the button's rectangle, state and font metrics, from which the style works out the
    // part left for the contents after its borders, margins or check mark.
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(contents, &option, button).width();
}

// A control that the window deletes before all the others, and that moves
// a slider as it goes.
class MovesSliderWhenDeleted : public QWidget {
public:
    // The window is the parent, so it owns this widget and deletes it with its other children.
    // Being lowest in the stacking order also puts it first in the list of children, which is the
    // order of deletion; the slider is therefore still alive when the destructor uses it.
    MovesSliderWhenDeleted(QWidget* window, QScrollBar* slider)
        : QWidget(window), Slider(slider)
    {
        lower();  // first among the window's children
    }
    // The value has to differ from the slider's current one, as setValue emits no valueChanged
    // otherwise. A new window's slider stands at 0, so 9 does.
    ~MovesSliderWhenDeleted() override { Slider->setValue(9); }

private:
    QScrollBar* Slider;
};

}  // namespace

// QTest runs the private slots in the order declared. A slot whose name ends in _data supplies the
// rows for the slot of the same name without it, and init and cleanup run around each row.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsFixedWithTitleAndIcon();
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void controlsHaveTheirSettings();
    void windowFollowsTheFont_data();
    void windowFollowsTheFont();
    void fontChangeLaysTheWindowOutAgain();
    void tabOrderFollowsTheLayout();
    void tabLeavesTheListing();
    void controlsHaveAccessibleNames_data();
    void controlsHaveAccessibleNames();
    void everyControlThatTakesFocusIsNamed();
    void focusedControlShowsIt_data();
    void focusedControlShowsIt();
    void selectionAndFocusShowOverTheDrawing_data();
    void selectionAndFocusShowOverTheDrawing();
    void startUp();
    void redArrowStepUpdatesEveryOutput();
    void sliderKeysAndWheel_data();
    void sliderKeysAndWheel();
    void darkBitAnswersAClickOnEitherLine();
    void stripClicksSelect_data();
    void stripClicksSelect();
    void everyColumnOfASwatchSelectsIt_data();
    void everyColumnOfASwatchSelectsIt();
    void releaseAfterLeavingTheStripSelectsNothing();
    void stripKeysSelect_data();
    void stripKeysSelect();
    void clickOnTheStripGivesItTheKeys();
    void stripDescribesTheSelection();
    void slidersAreSlidersWithValues_data();
    void slidersAreSlidersWithValues();
    void previewTellsItsColour();
    void stripIsAListOfItsEntries();
    void focusFollowsTheSelectionKeys();
    void aboutIsNamedText();
    void coloursShowUnderADarkStyleSheet();
    void onlyTheBlueLevelCommits();
    void importsThroughTheDialog();
    void jascFilesImportLikeTheRiffFile_data();
    void jascFilesImportLikeTheRiffFile();
    void everyPaletteFormatImports_data();
    void everyPaletteFormatImports();
    void brokenFileShowsWhatIsWrongAndWhere();
    void fileContentInAMessageStaysPlainText();
    void tabInAQuotedLineShowsAsASpace_data();
    void tabInAQuotedLineShowsAsASpace();
    void refusesTooManyColoursWithAWarning();
    void fileWhoseNameHidesItsFormatIsToldOfOpenAs();
    void cancelledDialogChangesNothing();
    void missingFileIsToldByTheDialogItself();
    void failedImportShowsTheErrorWithoutIcon();
    void listingCopiesWithPlatformLineBreaks();
    void editorOutlivesEveryConnectionToIt();

private:
    // Never gives null: a missing control ends the run in FindControl, so the tests use the result
    // without a check.
    template <class T>
    T* Control(const char* name) const { return FindControl<T>(*Form, name); }
    QScrollBar* Slider(const char* name) const { return Control<QScrollBar>(name); }
    PaletteStrip* Strip() const { return Control<PaletteStrip>("Picture2"); }
    QColor Preview() const { return Control<QWidget>("Picture1")->palette().color(QPalette::Window); }
    QString Text(const char* name) const;
    // A point of swatch i in the strip's drawing, at the window's scale.
    QPoint InDrawing(int index, int x, int y) const
    {
        // The strip's layout is in units, 32 to an entry, and Scale() turns units into pixels. At
        // scale 1 the point (4, 4) of entry 5 is pixel (164, 4); at scale 1.5 it is (246, 6).
        return (QPointF(32 * index + x, y) * Strip()->Scale()).toPoint();
    }
    // The point (4, 4) lies left of and above the box that DigitInk scans, so it shows the plain
    // swatch colour whichever entry is selected.
    QColor SwatchColour(int index) const { return Strip()->Image().pixelColor(InDrawing(index, 4, 4)); }
    int DigitInk(int index) const;

    void ClickArrow(const char* slider);
    void ClickStrip(int x);
    void GiveEveryEntryItsOwnRed();
    [[nodiscard]] bool Activate() const;
    // Every Calc and every selection ends in DrawPals, which sets the listing once.
    std::unique_ptr<QSignalSpy> WatchDrawPals() const
    {
        // Counting starts when the spy is made, so set up the window first and call this just
        // before the action to be measured. The spy cannot be copied, hence the pointer.
        return std::make_unique<QSignalSpy>(Control<QPlainTextEdit>("Text3"), &QPlainTextEdit::textChanged);
    }
    void ImportThroughDialog(const QString& path);
    void AnswerMessageBox(const QString& text, QMessageBox::Icon icon, bool& shown, const QString& detail = {});

    std::unique_ptr<Form1> Form;
    ModalWatchdog* Watchdog = nullptr;
};

// Runs once, before init makes the first window. windowFollowsTheFont relies on a default font 14
// pixels high, and the fixed pixel geometry in the other tests belongs to that same font.
void Form1Test::initTestCase()
{
#ifdef _WIN32
    // Qt's offscreen platform on Windows has no fontconfig to resolve the
    // "Sans Serif" 9 pt of its theme: the font it resolves to on Linux.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
#endif
}

// The watchdog comes before the window, so it is in place for anything the window might show.
// Waiting for exposure matters because the tests click on the window and grab what it has drawn.
void Form1Test::init()
{
    Watchdog = new ModalWatchdog(this);
    Form = std::make_unique<Form1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

// The window goes first, while the watchdog is still there. The list is copied and the watchdog
// deleted before the check, because a failing QVERIFY2 returns at once and would skip a delete
// placed after it.
void Form1Test::cleanup()
{
    Form.reset();
    const QStringList unanswered = Watchdog->Unanswered;
    delete Watchdog;
    QVERIFY2(unanswered.isEmpty(), qPrintable(QStringLiteral("left unanswered: ") + unanswered.join(", ")));
}

// Tries a label, then a line edit, and takes anything else for a plain text edit. A name that fits
// none of them ends the run in Control, so a misspelt name cannot pass for an empty text.
QString Form1Test::Text(const char* name) const
{
    if (auto* label = Form->findChild<QLabel*>(QLatin1String(name)))
        return label->text();
    if (auto* line = Form->findChild<QLineEdit*>(QLatin1String(name)))
        return line->text();
    return Control<QPlainTextEdit>(name)->toPlainText();
}

// How much of the index digit's grey shows over swatch i: more when bold.
int Form1Test::DigitInk(int index) const
{
    const QImage& image = Strip()->Image();
    const QColor swatch = SwatchColour(index);
    // Counts the pixels that differ from the swatch's own colour in a box 16 wide and 22 high, so
    // any colour but the swatch's counts as ink. The box is in pixels without Scale(), which suits
    // the default font, where the scale is 1. Compare counts of the same digit only, since
    // different digits carry different ink.
    int ink = 0;
    for (int y = 5; y < 27; ++y)
        for (int x = 32 * index + 10; x < 32 * index + 26; ++x)
            ink += image.pixelColor(x, y) != swatch;
    return ink;
}

// Clicks the arrow at the increasing end, which moves the slider by its single step of 1. At 31 it
// would change nothing.
void Form1Test::ClickArrow(const char* slider)
{
    QScrollBar* bar = Slider(slider);
    QTest::mouseClick(bar, Qt::LeftButton, {}, SubControlRect(bar, QStyle::SC_ScrollBarAddLine).center());
}

// Takes x in strip units measured from the inside of the frame, so 32 * i + 15 is the middle of
// entry i at any font size. The scaled point is then moved by the frame's width to become a widget
// position.
void Form1Test::ClickStrip(int x)
{
    PaletteStrip* strip = Strip();
    const QPointF unit = QPointF(x, 16) * strip->Scale();
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->contentsRect().topLeft() + unit.toPoint());
}

// Entry i gets red i + 1, so that the red slider shows which one is selected.
void Form1Test::GiveEveryEntryItsOwnRed()
{
    // Reds run from 1 to 16, so none equals the 0 of an untouched entry. Each entry must be
    // selected before its slider is moved, as the slider edits the selected entry. Entry 15 is
    // left selected at the end.
    for (int i = 0; i < 16; ++i) {
        ClickStrip(32 * i + 15);
        Slider("ScRed")->setValue(i + 1);
    }
}

// Keyboard focus goes only to a control of the active window.
bool Form1Test::Activate() const
{
    Form->activateWindow();
    return QTest::qWaitForWindowActive(Form.get());
}

void Form1Test::ImportThroughDialog(const QString& path)
{
    // Registered before the click, since callers read the imported result as soon as this method
    // returns and so the dialog has to be answered while the click is being handled. The path is
    // captured by value because the callback runs later.
    WhenShown<QFileDialog>(Form.get(), [path](QFileDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Open palette file"));
        QCOMPARE(dialog->nameFilters(),
                 (QStringList{QStringLiteral("PAL files (*.pal)"),
                              QStringLiteral("All palette files (*.pal *.gpl *.hex *.txt *.act *.png *.ase *.s "
                                             "*.asm *.inc *.i *.bin)"),
                              QStringLiteral("All files (*)")}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("PAL files"));  // shown without its pattern
        QVERIFY(dialog->testOption(QFileDialog::HideNameFilterDetails));
        dialog->selectFile(path);
        // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so QFileDialog's own checks of the chosen file still run.
        static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
    QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
}

// Checks the next message box, then answers it with its one OK button.
void Form1Test::AnswerMessageBox(const QString& text, QMessageBox::Icon icon, bool& shown, const QString& detail)
{
    // The text and detail are copied into the callback, but shown is held by reference, so the
    // caller's variable has to live until the box has been answered. Leaving out the detail means
    // that the box must have no informative text.
    WhenShown<QMessageBox>(Form.get(), [text, icon, &shown, detail](QMessageBox* box) {
        QCOMPARE(box->windowTitle(), QStringLiteral("Varnel"));
        QCOMPARE(box->text(), text);
        QCOMPARE(box->informativeText(), detail);
        QCOMPARE(box->icon(), icon);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        // Room for the title beside the title bar's icon and buttons.
        const QFontMetrics metrics = box->fontMetrics();
        // With a font 14 pixels high this asks for 168 pixels beyond the width of the title
        // itself.
        QVERIFY2(box->width() >= metrics.horizontalAdvance(box->windowTitle()) + 12 * metrics.height(),
                 qPrintable(QString::number(box->width())));
        // A failed check above returns from the callback before this line, so shown stays false
        // and the caller's own check fails too. It therefore tells that the right box was shown,
        // not merely that some box was.
        shown = true;
        box->button(QMessageBox::Ok)->click();
    });
}

void Form1Test::windowIsFixedWithTitleAndIcon()
{
    // Shown as "Varnel 0.1", with Qt's place for the mark of unsaved changes.
    QCOMPARE(Form->windowTitle(), QStringLiteral("[*]Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());
    QCOMPARE(Form->size(), QSize(531, 218));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(Form->minimumSize(), Form->maximumSize());
    const Qt::WindowFlags flags = Form->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    const QList<QSize> sizes = Form->windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
}

void Form1Test::controlsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    // Rectangles are in pixels relative to the window, at the default font. A change of the layout
    // has to be made here as well, and the window's own size is checked in two other tests.
    QTest::newRow("ScRed") << "ScRed" << "QScrollBar" << QRect(64, 16, 217, 17);
    QTest::newRow("ScGreen") << "ScGreen" << "QScrollBar" << QRect(64, 40, 217, 17);
    QTest::newRow("ScBlue") << "ScBlue" << "QScrollBar" << QRect(64, 64, 217, 17);
    QTest::newRow("Label1") << "Label1" << "QLabel" << QRect(8, 16, 49, 17);
    QTest::newRow("Label2") << "Label2" << "QLabel" << QRect(8, 40, 49, 17);
    QTest::newRow("Label3") << "Label3" << "QLabel" << QRect(8, 64, 49, 17);
    QTest::newRow("LbRouge") << "LbRouge" << "QLabel" << QRect(288, 16, 25, 17);
    QTest::newRow("LbVert") << "LbVert" << "QLabel" << QRect(288, 40, 25, 17);
    QTest::newRow("LbBleu") << "LbBleu" << "QLabel" << QRect(288, 64, 25, 17);
    QTest::newRow("Picture1") << "Picture1" << "QFrame" << QRect(328, 16, 193, 65);
    QTest::newRow("Check1") << "Check1" << "QCheckBox" << QRect(16, 93, 49, 25);
    QTest::newRow("Text1") << "Text1" << "QLineEdit" << QRect(64, 96, 137, 19);
    QTest::newRow("Text2") << "Text2" << "QLineEdit" << QRect(208, 96, 49, 19);
    QTest::newRow("Text3") << "Text3" << "QPlainTextEdit" << QRect(264, 88, 257, 73);
    QTest::newRow("Text4") << "Text4" << "QPlainTextEdit" << QRect(24, 128, 153, 33);
    QTest::newRow("Command1") << "Command1" << "QPushButton" << QRect(184, 128, 73, 25);
    // The strip is 16 entries of 32 units less 2 at the right end, 510, and 32 high; a frame of 2
    // on every side makes 514 by 36.
    QTest::newRow("Picture2") << "Picture2" << "QFrame" << QRect(8, 168, 514, 36);
}

void Form1Test::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    auto* control = Form->findChild<QWidget*>(name);
    QVERIFY(control);
    // inherits accepts subclasses, so the row for Picture2 asks for a QFrame although the control
    // is a PaletteStrip.
    QVERIFY2(control->inherits(kind.toLatin1()), control->metaObject()->className());
    QCOMPARE(control->geometry(), geometry);
}

void Form1Test::controlsHaveTheirSettings()
{
    for (const char* name : {"ScRed", "ScGreen", "ScBlue"}) {
        QScrollBar* bar = Slider(name);
        QCOMPARE(bar->orientation(), Qt::Horizontal);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 31);
        QCOMPARE(bar->singleStep(), 1);
        // A page is one step as well, so Page Up and Page Down move by 1; the rows of
        // sliderKeysAndWheel depend on it.
        QCOMPARE(bar->pageStep(), 1);
        // Without tracking, a slider reports its value when the drag ends and not at every
        // position passed on the way.
        QVERIFY(!bar->hasTracking());
    }
    QCOMPARE(Text("Label1"), QStringLiteral("Red:"));
    QCOMPARE(Text("Label2"), QStringLiteral("Green:"));
    QCOMPARE(Text("Label3"), QStringLiteral("Blue:"));
    QVERIFY(Control<QLabel>("Label2")->alignment() & Qt::AlignRight);
    QCOMPARE(Control<QCheckBox>("Check1")->text(), QStringLiteral("Dark bit"));
    QCOMPARE(Control<QPushButton>("Command1")->text(), QStringLiteral("Open .PAL"));

    for (const char* name : {"Text1", "Text2", "Text3"}) {
        const QFont font = Control<QWidget>(name)->font();
        // What the field draws is of fixed pitch: some monospace fonts, such
        // as Noto Sans Mono, are not flagged as such by QFontInfo.
        const QFontMetrics metrics(font);
        // Both strings have six characters, narrow ones in the first and mostly wide ones in the
        // second, so equal widths mean a fixed pitch and columns that line up.
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii$0")), metrics.horizontalAdvance(QStringLiteral("WWWW,F")));
        QCOMPARE(font.pointSize(), 9);
    }
    auto* listing = Control<QPlainTextEdit>("Text3");
    QCOMPARE(listing->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(listing->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    auto* about = Control<QPlainTextEdit>("Text4");
    QVERIFY(!about->isEnabled());
    QCOMPARE(about->frameShape(), QFrame::NoFrame);
    // The field is disabled, so it is the disabled group's base colour that shows. Matching the
    // button colour makes the text look like part of the window instead of an entry field.
    QCOMPARE(about->palette().color(QPalette::Disabled, QPalette::Base),
             about->palette().color(QPalette::Button));
    QCOMPARE(about->toPlainText(), QStringLiteral("Varnel\nhttps://varnel.example\n"));

    QCOMPARE(Strip()->frameWidth(), 2);
    QCOMPARE(Strip()->contentsRect().size(), QSize(510, 32));
}

void Form1Test::windowFollowsTheFont_data()
{
    QTest::addColumn<qreal>("points");
    // The range includes 8 points, below the design size of 9, to cover a font that must not
    // shrink the window.
    for (qreal points : {8.0, 9.0, 10.0, 12.0, 14.0, 20.0})
        QTest::addRow("%g pt", points) << points;
}

// A user's larger font makes the whole window larger, by the font's height
// over that of the font it was designed at, and every text still fits.
void Form1Test::windowFollowsTheFont()
{
    QFETCH(qreal, points);
    // The tests' default font, DejaVu Sans 9 pt, is 14 pixels high.
    QCOMPARE(QFontMetrics(QApplication::font()).height(), 14);
    // Set before the new window is made, so this test covers a window that starts at the font;
    // fontChangeLaysTheWindowOutAgain covers one that is already open.
    const ApplicationFontAt font(points);
    // A font no higher than 14 pixels gives 1. One 21 pixels high gives 1.5: the window should
    // then be 796.5 by 327, each to within a pixel for rounding, and the fields' 9 points become
    // 13.5.
    const qreal scale = std::max(1.0, QFontMetrics(QApplication::font()).height() / 14.0);
    Form = std::make_unique<Form1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));

    QVERIFY2(qAbs(Form->width() - 531 * scale) <= 1, qPrintable(QString::number(Form->width())));
    QVERIFY2(qAbs(Form->height() - 218 * scale) <= 1, qPrintable(QString::number(Form->height())));
    QCOMPARE(Form->minimumSize(), Form->maximumSize());
    QCOMPARE(Control<QWidget>("Text3")->font().pointSizeF(), 9 * scale);

    for (const char* slider : {"ScRed", "ScGreen", "ScBlue"})
        Slider(slider)->setValue(31);  // the widest levels, "63"
    for (const char* name : {"Label1", "Label2", "Label3", "LbRouge", "LbVert", "LbBleu"}) {
        auto* label = Control<QLabel>(name);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(), name);
    }
    auto* button = Control<QPushButton>("Command1");
    QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) <= TextRoom(button, QStyle::SE_PushButtonContents));
    // The check box puts its words on lines of their own where they do not fit side by side.
    auto* check = Control<QCheckBox>("Check1");
    // Each word has to fit by itself, since the text may be broken between words but not within
    // one.
    for (const QString& word : check->text().split(QLatin1Char(' ')))
        QVERIFY(check->fontMetrics().horizontalAdvance(word) <= TextRoom(check, QStyle::SE_CheckBoxContents));
    QCOMPARE(LinesShownWhole(Control<QPlainTextEdit>("Text4")), 2);
    QCOMPARE(LinesShownWhole(Control<QPlainTextEdit>("Text3")), 4);

    // A click over the middle of each swatch, as drawn, selects it.
    GiveEveryEntryItsOwnRed();
    PaletteStrip* strip = Strip();
    // A grab shows the widget as painted, with frame and selection marks, while SwatchColour reads
    // the bare drawing. Comparing the two at the same place proves that the click positions used
    // below match what the user sees.
    const QImage shown = strip->grab().toImage();
    for (int i = 0; i < 16; ++i) {
        const auto at = [strip, scale, i](qreal y) {
            return strip->contentsRect().topLeft() + (QPointF(32 * i + 15.5, y) * scale).toPoint();
        };
        const QPoint middle = at(16);
        QCOMPARE(shown.pixelColor(at(25)), SwatchColour(i));  // below the digit, inside the outline
        QTest::mouseClick(strip, Qt::LeftButton, {}, middle);
        // Entry i has red i + 1, so the slider names the entry that the click selected.
        QCOMPARE(Slider("ScRed")->value(), i + 1);
    }
}

void Form1Test::fontChangeLaysTheWindowOutAgain()
{
    // Keyed by object name, so two windows compare equal whatever the order of their children.
    // Only direct children count; the inner parts of scroll areas are left out.
    const auto layout = [](const QWidget& window) {
        QMap<QString, QRect> geometry;
        for (const QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            geometry.insert(control->objectName(), control->geometry());
        return geometry;
    };
    // Taken before the font changes, for the comparison after the block: going to 14 points and
    // back has to restore the window exactly.
    const QMap<QString, QRect> atDefault = layout(*Form);
    const QImage drawing = Strip()->grab().toImage();
    {
        const ApplicationFontAt font(14);
        // Declared after the font, so it is made at 14 points and destroyed before the font goes
        // back. It is never shown, and need not be: a hidden widget can be grabbed too.
        const Form1 madeAt14;

        QCOMPARE(Form->size(), madeAt14.size());
        QCOMPARE(layout(*Form), layout(madeAt14));
        QCOMPARE(Control<QWidget>("Text1")->font(), madeAt14.findChild<QWidget*>("Text1")->font());
        QCOMPARE(Strip()->grab().toImage(), madeAt14.findChild<PaletteStrip*>("Picture2")->grab().toImage());
    }
    QCOMPARE(Form->size(), QSize(531, 218));
    QCOMPARE(layout(*Form), atDefault);
    QCOMPARE(Strip()->grab().toImage(), drawing);
}

void Form1Test::tabOrderFollowsTheLayout()
{
    const QStringList expected{"ScRed",  "Text1",    "ScGreen", "ScBlue",  "Check1",
                               "Text2",  "Picture2", "Text3",   "Command1"};
    QStringList order;
    QWidget* widget = Control<QWidget>("ScRed");
    // The focus chain is a ring, so the walk ends when it comes round to ScRed again; testing at
    // the end of the loop lets ScRed itself be listed first.
    do {
        // Keeps what Tab would stop at: enabled, not hidden, taking focus by Tab, and a direct
        // child of the window. Text4 drops out because it is disabled, and the parent test drops
        // widgets inside other controls.
        if (widget->isEnabled() && !widget->isHidden() && (widget->focusPolicy() & Qt::TabFocus)
            && widget->parent() == Form.get())
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != Control<QWidget>("ScRed"));
    QCOMPARE(order, expected);
}

// A plain text edit takes Tab as a character by default, which would trap keyboard users and put a
// tab in the listing. The last check proves that neither key changed the text.
void Form1Test::tabLeavesTheListing()
{
    QVERIFY(Activate());
    auto* listing = Control<QPlainTextEdit>("Text3");
    listing->setFocus();
    QTest::keyClick(listing, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>("Command1"));

    listing->setFocus();
    // Qt turns Shift+Tab into the key Backtab with the Shift modifier, so that is what a keyboard
    // would send.
    QTest::keyClick(listing, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>("Picture2"));
    QCOMPARE(Text("Text3"), StartListing);
}

// The names that a screen reader speaks. The three levels and the three sliders need names that
// differ, or the user could not tell the value from its control.
void Form1Test::controlsHaveAccessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("ScRed") << "ScRed" << "Red";
    QTest::newRow("ScGreen") << "ScGreen" << "Green";
    QTest::newRow("ScBlue") << "ScBlue" << "Blue";
    QTest::newRow("LbRouge") << "LbRouge" << "Red level";
    QTest::newRow("LbVert") << "LbVert" << "Green level";
    QTest::newRow("LbBleu") << "LbBleu" << "Blue level";
    QTest::newRow("Check1") << "Check1" << "Dark bit";
    QTest::newRow("Picture1") << "Picture1" << "Preview colour";
    QTest::newRow("Text1") << "Text1" << "Bit string";
    QTest::newRow("Text2") << "Text2" << "Colour word";
    QTest::newRow("Text3") << "Text3" << "Listing";
    QTest::newRow("Picture2") << "Picture2" << "Palette";
    QTest::newRow("Command1") << "Command1" << "Open .PAL";
    QTest::newRow("Text4") << "Text4" << "About";
}

void Form1Test::controlsHaveAccessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QCOMPARE(AccessibleText(Control<QWidget>(control.toLatin1()), QAccessible::Name), name);
}

void Form1Test::everyControlThatTakesFocusIsNamed()
{
    for (QWidget* control : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        const QString name = AccessibleText(control, QAccessible::Name);
        // An object name such as "ScRed" would pass a test for emptiness but tell the user
        // nothing. The failure message names the control at fault, as this loop has no data rows
        // to do so.
        QVERIFY2(!name.isEmpty() && name != control->objectName(), qPrintable(control->objectName()));
    }
}

void Form1Test::focusedControlShowsIt_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("ScRed") << "ScRed";
    QTest::newRow("ScGreen") << "ScGreen";
    QTest::newRow("ScBlue") << "ScBlue";
    QTest::newRow("Picture2") << "Picture2";
}

void Form1Test::focusedControlShowsIt()
{
    QFETCH(QString, control);
    QVERIFY(Activate());
    auto* shown = Control<QWidget>(control.toLatin1());
    // The focus is first put on another control, since the one tested might hold it already and
    // the two pictures would then be alike.
    Control<QWidget>("Command1")->setFocus();
    const QImage unfocused = shown->grab().toImage();
    const QImage drawing = Strip()->Image();

    // Focus given by a click or by the program shows as well as by Tab.
    shown->setFocus(Qt::OtherFocusReason);

    QVERIFY(shown->hasFocus());
    QVERIFY(shown->grab().toImage() != unfocused);
    // The mark of focus is painted over the widget and not into the strip's image, so the colours
    // that the other tests read there do not depend on the focus.
    QCOMPARE(Strip()->Image(), drawing);
}

void Form1Test::selectionAndFocusShowOverTheDrawing_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("styleSheet");
    QTest::newRow("Fusion") << "Fusion" << QString();
    QTest::newRow("Windows") << "Windows" << QString();
    // Without a border the contents begin at the widget's corner. The positions below go through
    // contentsRect, so the same numbers serve all three rows.
    QTest::newRow("style sheet without the frame") << "Fusion" << "PaletteStrip { border: none }";
}

// The selected swatch is framed in the highlight colour with a line inside
// that stands out from it, and with the focus a dashed line of both follows
// further in; all of it over the drawing, which stays the editor's.
void Form1Test::selectionAndFocusShowOverTheDrawing()
{
    QFETCH(QString, style);
    QFETCH(QString, styleSheet);
    const QString originalStyle = QApplication::style()->name();
    // Style and style sheet belong to the whole application, so they are put back even when a
    // check below returns early; later tests compare sizes and pixels that depend on them.
    const auto restore = qScopeGuard([originalStyle] {
        qApp->setStyleSheet(QString());
        QApplication::setStyle(originalStyle);
    });
    QVERIFY(QStyleFactory::keys().contains(style));
    QApplication::setStyle(style);
    qApp->setStyleSheet(styleSheet);
    QCOMPARE(Strip()->frameWidth(), styleSheet.isEmpty() ? 2 : 0);
    QVERIFY(Activate());
    ClickStrip(32 * 5 + 15);
    // All levels at their highest give 252, 252, 252. The neighbour, entry 6, stays black, so a
    // mark that spilled over onto it would show.
    for (const char* slider : {"ScRed", "ScGreen", "ScBlue"})
        Slider(slider)->setValue(31);  // a near-white swatch
    Control<QWidget>("Command1")->setFocus();

    PaletteStrip* strip = Strip();
    const QImage drawing = strip->Image();
    const QImage shown = strip->grab().toImage();
    const QColor highlight = strip->palette().color(QPalette::Highlight);
    // Gives a pixel by its position within entry 5, whose left edge is at 160 inside the frame.
    const auto at = [strip](const QImage& image, int x, int y) {
        return image.pixelColor(strip->contentsRect().topLeft() + QPoint(32 * 5 + x, y));
    };
    const QColor line = at(shown, 2, 15);
    // The outline is two pixels wide: the points are its top left corner, its second column, its
    // last column and row, and its second row. The contrasting line lies at 2, just inside it.
    for (QPoint frame : {QPoint(0, 0), QPoint(1, 15), QPoint(30, 31), QPoint(15, 1)})
        QCOMPARE(at(shown, frame.x(), frame.y()), highlight);
    // At least 100 of 255 levels of grey apart, so that the line can be told from the highlight
    // without seeing colour.
    QVERIFY(qAbs(qGray(line.rgb()) - qGray(highlight.rgb())) >= 100);
    QCOMPARE(at(shown, 15, 2), line);
    QCOMPARE(at(shown, 4, 4), SwatchColour(5));
    QCOMPARE(at(shown, 32, 0), SwatchColour(6));  // the next swatch, unmarked
    QCOMPARE(drawing.pixelColor(32 * 5, 0), SwatchColour(5));

    strip->setFocus(Qt::OtherFocusReason);
    const QImage focused = strip->grab().toImage();

    QCOMPARE(strip->Image(), drawing);
    QCOMPARE(at(focused, 0, 0), highlight);
    QCOMPARE(at(focused, 2, 15), line);
    // Collects the different colours along row 3, from column 3 to 27. The row has to be plain
    // swatch without the focus, and with it exactly the two colours of the dashes; a single colour
    // would mean a solid line.
    QSet<QRgb> dashed;
    for (int x = 3; x < 28; ++x) {
        QCOMPARE(at(shown, x, 3), SwatchColour(5));
        dashed.insert(at(focused, x, 3).rgb());
    }
    QCOMPARE(dashed, (QSet<QRgb>{highlight.rgb(), line.rgb()}));
}

// Checks the state before anything is edited, which differs from that after an edit with the same
// sliders: the colour is plain black, whereas a recalculated entry at 0, 0, 0 has 4 in each
// channel. The bit string and the word are still empty.
void Form1Test::startUp()
{
    for (int i = 0; i < 16; ++i)
        QCOMPARE(SwatchColour(i), QColor(Qt::black));
    QCOMPARE(Text("Text3"), StartListing);
    QCOMPARE(Form->ListingText(), std::string("dc.w $0000,$0000,$0000,$0000\r\n"
                                              "dc.w $0000,$0000,$0000,$0000\r\n"
                                              "dc.w $0000,$0000,$0000,$0000\r\n"
                                              "dc.w $0000,$0000,$0000,$0000"));
    QCOMPARE(Text("LbRouge"), QStringLiteral("1"));
    QCOMPARE(Text("LbVert"), QStringLiteral("1"));
    QCOMPARE(Text("LbBleu"), QStringLiteral("1"));
    QCOMPARE(Preview(), QColor(Qt::black));
    QCOMPARE(Text("Text1"), QString());
    QCOMPARE(Text("Text2"), QString());

    // "0" is bold: it carries more ink than once another entry is selected.
    const int boldZero = DigitInk(0);
    const int regularOne = DigitInk(1);
    ClickStrip(32 + 15);
    QVERIFY(DigitInk(0) < boldZero);
    QVERIFY(DigitInk(1) > regularOne);
}

void Form1Test::redArrowStepUpdatesEveryOutput()
{
    ClickArrow("ScRed");

    QCOMPARE(Slider("ScRed")->value(), 1);
    QCOMPARE(Text("LbRouge"), QStringLiteral("3"));
    QCOMPARE(Text("LbVert"), QStringLiteral("1"));
    // Each channel is four times its level, and a level is twice the slider plus 1: red 1 gives
    // level 3 and 12, while green and blue at 0 give level 1 and 4.
    QCOMPARE(Preview(), QColor(12, 4, 4));
    // Red's lowest bit is bit 14 of the word, second from the left, so red 1 alone makes $4000.
    // Red's other bits stand in bits 8 to 11: red 9 is $4400.
    QCOMPARE(Text("Text1"), QStringLiteral("0100000000000000"));
    QCOMPARE(Text("Text2"), QStringLiteral("$4000"));
    QVERIFY(Text("Text3").startsWith(QStringLiteral("dc.w $4000,$0000,")));
    QCOMPARE(SwatchColour(0), QColor(12, 4, 4));
    QCOMPARE(SwatchColour(1), QColor(Qt::black));
}

// In each row either the key or the wheel is set; a key of 0 means that the wheel is turned. The
// last column counts the recalculations: one for a move, none where the slider already stands at
// the end.
void Form1Test::sliderKeysAndWheel_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("wheel");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("calcRuns");
    const QPoint none;
    QTest::newRow("Right") << "ScRed" << 0 << int(Qt::Key_Right) << none << 1 << 1;
    QTest::newRow("Up") << "ScGreen" << 5 << int(Qt::Key_Up) << none << 6 << 1;
    QTest::newRow("Left") << "ScBlue" << 5 << int(Qt::Key_Left) << none << 4 << 1;
    QTest::newRow("Down") << "ScRed" << 5 << int(Qt::Key_Down) << none << 4 << 1;
    QTest::newRow("Page Up") << "ScGreen" << 5 << int(Qt::Key_PageUp) << none << 6 << 1;
    QTest::newRow("Page Down") << "ScBlue" << 5 << int(Qt::Key_PageDown) << none << 4 << 1;
    QTest::newRow("Home") << "ScRed" << 5 << int(Qt::Key_Home) << none << 0 << 1;
    QTest::newRow("End") << "ScGreen" << 5 << int(Qt::Key_End) << none << 31 << 1;
    QTest::newRow("wheel up") << "ScBlue" << 5 << 0 << QPoint(0, 120) << 6 << 1;
    QTest::newRow("wheel down") << "ScRed" << 5 << 0 << QPoint(0, -120) << 4 << 1;
    // Tilted left, as QSlider takes it.
    QTest::newRow("wheel tilted left") << "ScGreen" << 5 << 0 << QPoint(120, 0) << 4 << 1;
    QTest::newRow("Right at 31") << "ScBlue" << 31 << int(Qt::Key_Right) << none << 31 << 0;
    QTest::newRow("Up at 31") << "ScRed" << 31 << int(Qt::Key_Up) << none << 31 << 0;
    QTest::newRow("Page Up at 31") << "ScGreen" << 31 << int(Qt::Key_PageUp) << none << 31 << 0;
    QTest::newRow("End at 31") << "ScBlue" << 31 << int(Qt::Key_End) << none << 31 << 0;
    QTest::newRow("wheel up at 31") << "ScRed" << 31 << 0 << QPoint(0, 120) << 31 << 0;
    QTest::newRow("Left at 0") << "ScGreen" << 0 << int(Qt::Key_Left) << none << 0 << 0;
    QTest::newRow("Down at 0") << "ScBlue" << 0 << int(Qt::Key_Down) << none << 0 << 0;
    QTest::newRow("Page Down at 0") << "ScRed" << 0 << int(Qt::Key_PageDown) << none << 0 << 0;
    QTest::newRow("Home at 0") << "ScGreen" << 0 << int(Qt::Key_Home) << none << 0 << 0;
    QTest::newRow("wheel down at 0") << "ScBlue" << 0 << 0 << QPoint(0, -120) << 0 << 0;
}

void Form1Test::sliderKeysAndWheel()
{
    QFETCH(QString, slider);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(QPoint, wheel);
    QFETCH(int, value);
    QFETCH(int, calcRuns);
    QScrollBar* bar = Slider(slider.toLatin1());
    // Done before the spy is made, so the recalculation that it may cause is not counted.
    bar->setValue(start);
    const auto drawPals = WatchDrawPals();

    if (key)
        QTest::keyClick(bar, Qt::Key(key));
    else
        TurnWheel(bar, wheel);

    QCOMPARE(bar->value(), value);
    QCOMPARE(drawPals->count(), calcRuns);
    const char* level = slider == "ScRed" ? "LbRouge" : slider == "ScGreen" ? "LbVert" : "LbBleu";
    // The level shown is twice the slider's value plus 1 while the dark bit is off, so 0 to 31
    // become the odd numbers 1 to 63.
    QCOMPARE(Text(level), QString::number(2 * value + 1));
}

void Form1Test::darkBitAnswersAClickOnEitherLine()
{
    auto* check = Control<QCheckBox>("Check1");
    // In the box of 49 by 25 this is the point (41, 21), on the lower line of the text; the second
    // click goes to (41, 4), on the upper line.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(check->width() - 8, check->height() - 4));
    QVERIFY(check->isChecked());
    QCOMPARE(Text("Text1"), QStringLiteral("1000000000000000"));
    // The dark bit takes 1 off the level, so red at 0 shows 0 where it shows 1 without it. In the
    // word it is the top bit, bit 15.
    QCOMPARE(Text("LbRouge"), QStringLiteral("0"));

    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(check->width() - 8, 4));
    QVERIFY(!check->isChecked());
    QCOMPARE(Text("Text2"), QStringLiteral("$0000"));
}

void Form1Test::stripClicksSelect_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("entry");
    QTest::newRow("left edge") << 0 << 0;
    // The gap belongs to the swatch on its left: units 0 to 31 select entry 0, and 32 is the first
    // to select entry 1.
    QTest::newRow("gap after swatch 0") << 31 << 0;
    QTest::newRow("swatch 1") << 32 << 1;
    QTest::newRow("swatch 10") << 335 << 10;
    // Unit 509 is the last inside the frame, as the contents are 510 wide.
    QTest::newRow("right edge") << 509 << 15;
}

void Form1Test::stripClicksSelect()
{
    QFETCH(int, x);
    QFETCH(int, entry);
    GiveEveryEntryItsOwnRed();
    // Entry 7 is selected first because no row has it, so every click has to move the selection.
    // The ink is then measured while the digit under test is still regular.
    ClickStrip(32 * 7 + 15);
    QCOMPARE(Slider("ScRed")->value(), 8);
    const int inkBefore = DigitInk(entry);
    const int sevenBefore = DigitInk(7);

    ClickStrip(x);

    QCOMPARE(Slider("ScRed")->value(), entry + 1);
    // For the row with entry 10 the red is 11: its low bit gives $4000 and the remaining 5 gives
    // $0500, so the word is $4500.
    QCOMPARE(Text("Text2"), QString::fromStdString(AssembleWord(entry + 1, 0, 0, false).WordText));
    // The bold digit moves from 7 to the selected entry.
    QVERIFY(DigitInk(entry) > inkBefore);
    QVERIFY(DigitInk(7) < sevenBefore);
}

void Form1Test::everyColumnOfASwatchSelectsIt_data()
{
    QTest::addColumn<qreal>("points");
    for (qreal points : {9.0, 10.0, 11.0, 14.0, 15.0, 20.0})
        QTest::addRow("%g pt", points) << points;
}

// Wherever the drawing shows swatch i, at any scale, a click selects i: the
// first columns of a swatch too, which begin inside a strip unit.
void Form1Test::everyColumnOfASwatchSelectsIt()
{
    QFETCH(qreal, points);
    const ApplicationFontAt font(points);
    Form = std::make_unique<Form1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    GiveEveryEntryItsOwnRed();
    PaletteStrip* strip = Strip();
    const QImage drawing = strip->Image();
    // One image pixel is one widget pixel, so a column found in the drawing can be used as a click
    // position without conversion.
    QCOMPARE(drawing.devicePixelRatio(), 1.0);
    QList<QColor> swatches;
    for (int i = 0; i < 16; ++i)
        swatches.append(SwatchColour(i));
    // Below the digits, where only the swatches and the gaps show.
    const int y = qRound(30 * strip->Scale());

    // The columns that show each swatch, from the drawing itself.
    QList<QList<int>> columns(16);
    for (int column = 0; column < drawing.width(); ++column) {
        // The swatches have 16 different reds, so a colour names its entry. The gap matches none
        // of them and gives -1, which is skipped.
        const int entry = swatches.indexOf(drawing.pixelColor(column, y));
        if (entry >= 0)
            columns[entry].append(column);
    }
    for (int entry = 0; entry < 16; ++entry) {
        const QList<int>& shown = columns[entry];
        // In one run; the last may be cut by the drawing area's edge.
        QVERIFY(!shown.isEmpty());
        // Last minus first plus 1 equals the count only if no column in between is missing, so the
        // swatch is one unbroken run.
        QCOMPARE(shown.last() - shown.first() + 1, shown.size());
        // Where a column meets a unit's edge: the first and last few. Those
        // between are read the same way; clicking each would only take time.
        for (int k = 0; k < shown.size(); ++k) {
            // For a swatch 31 columns wide this clicks columns 0, 1, 2, 15, 28, 29 and 30.
            if (k >= 3 && k < shown.size() - 3 && k != shown.size() / 2)
                continue;
            const int column = shown[k];
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->contentsRect().topLeft() + QPoint(column, y));
            QVERIFY2(Slider("ScRed")->value() == entry + 1,
                     qPrintable(QStringLiteral("column %1 of swatch %2 selects %3")
                                    .arg(column)
                                    .arg(entry)
                                    .arg(Slider("ScRed")->value() - 1)));
        }
    }
}

// Entry 3 gets green 1 and entry 9 keeps green 0, so the green slider tells which of the two is
// selected without looking at the strip.
void Form1Test::releaseAfterLeavingTheStripSelectsNothing()
{
    ClickStrip(32 * 3 + 15);
    ClickArrow("ScGreen");
    ClickStrip(32 * 9 + 15);
    QCOMPARE(Slider("ScGreen")->value(), 0);

    PaletteStrip* strip = Strip();
    // Two positions are left of the widget and one is right of it. The press is over entry 3 each
    // time, so green would become 1 if the press, or the nearest entry, decided.
    for (int releaseX : {-20, -3, strip->width() + 40}) {
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(32 * 3 + 15, 16));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(releaseX, 16));
        QCOMPARE(Slider("ScGreen")->value(), 0);
    }
    // Where the button comes up counts, not where it went down.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(32 * 9 + 15, 16));
    // x is the frame's 2 plus the middle of entry 3. y is 40, below a strip 36 high: the row where
    // the button is released does not matter, only the column.
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(2 + 32 * 3 + 15, 40));
    QCOMPARE(Slider("ScGreen")->value(), 1);
}

// The last column tells whether the key counts as a selection at all, which is not the same as
// whether the entry changes: Home on entry 0 selects it again, whereas Left there does nothing.
void Form1Test::stripKeysSelect_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("selects");
    QTest::newRow("Right") << 7 << int(Qt::Key_Right) << 8 << true;
    QTest::newRow("Left") << 7 << int(Qt::Key_Left) << 6 << true;
    QTest::newRow("Home") << 7 << int(Qt::Key_Home) << 0 << true;
    QTest::newRow("End") << 7 << int(Qt::Key_End) << 15 << true;
    QTest::newRow("Right at 15") << 15 << int(Qt::Key_Right) << 15 << false;
    QTest::newRow("Left at 0") << 0 << int(Qt::Key_Left) << 0 << false;
    // As a click on the selected swatch.
    QTest::newRow("Home at 0") << 0 << int(Qt::Key_Home) << 0 << true;
    QTest::newRow("End at 15") << 15 << int(Qt::Key_End) << 15 << true;
    QTest::newRow("Up") << 7 << int(Qt::Key_Up) << 7 << false;
    QTest::newRow("Page Down") << 7 << int(Qt::Key_PageDown) << 7 << false;
    QTest::newRow("Space") << 7 << int(Qt::Key_Space) << 7 << false;
}

void Form1Test::stripKeysSelect()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, entry);
    QFETCH(bool, selects);
    GiveEveryEntryItsOwnRed();
    ClickStrip(32 * from + 15);
    // Both spies are made after the setup, whose clicks would otherwise be counted.
    QSignalSpy released(Strip(), &PaletteStrip::Released);
    const auto drawPals = WatchDrawPals();
    const int boldInk = DigitInk(entry);

    QTest::keyClick(Strip(), Qt::Key(key));

    // Exactly what a release over the middle of the swatch does, or nothing.
    QCOMPARE(released.count(), selects ? 1 : 0);
    // The key reports the middle of the new entry in strip units, so Right from entry 7 sends 32 *
    // 8 + 15 = 271, and whatever listens need not tell keys from clicks.
    if (selects)
        QCOMPARE(released.first().first().toFloat(), 32.0f * entry + 15);
    QCOMPARE(drawPals->isEmpty(), !selects);
    QCOMPARE(Slider("ScRed")->value(), entry + 1);
    if (entry != from)
        QVERIFY(DigitInk(entry) > boldInk);
}

// After picking an entry with the mouse, the arrows go on along the strip
// and never edit the entry that the slider last had the keys for.
void Form1Test::clickOnTheStripGivesItTheKeys()
{
    QVERIFY(Activate());
    GiveEveryEntryItsOwnRed();
    Slider("ScRed")->setFocus();
    ClickStrip(32 * 9 + 15);
    QCOMPARE(QApplication::focusWidget(), Strip());

    // Sent to whatever holds the focus, as a real key would be. If the click had left the focus on
    // the red slider, Left would lower entry 9's red and the last check would find 9 instead of
    // 10.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(AccessibleText(Strip(), QAccessible::Description), QStringLiteral("Entry 8, $4400"));
    ClickStrip(32 * 9 + 15);
    QCOMPARE(Slider("ScRed")->value(), 10);
}

// The description has to follow every way in which the selection or its word can change: a click,
// an edit, an import and a key.
void Form1Test::stripDescribesTheSelection()
{
    const auto description = [this] { return AccessibleText(Strip(), QAccessible::Description); };
    QCOMPARE(description(), QStringLiteral("Entry 0, $0000"));

    ClickStrip(32 * 5 + 15);
    QCOMPARE(description(), QStringLiteral("Entry 5, $0000"));
    ClickArrow("ScRed");
    QCOMPARE(description(), QStringLiteral("Entry 5, $4000"));
    ImportThroughDialog(Fixture("arne16.pal"));
    QCOMPARE(description(), QStringLiteral("Entry 5, $5442"));
    QTest::keyClick(Strip(), Qt::Key_Right);
    QCOMPARE(description(), QStringLiteral("Entry 6, $0A62"));

    // The levels, named, give their value the same way.
    QCOMPARE(AccessibleText(Control<QWidget>("LbRouge"), QAccessible::Description), Text("LbRouge"));
}

void Form1Test::slidersAreSlidersWithValues_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("label");
    QTest::newRow("ScRed") << "ScRed" << "Label1";
    QTest::newRow("ScGreen") << "ScGreen" << "Label2";
    QTest::newRow("ScBlue") << "ScBlue" << "Label3";
}

void Form1Test::slidersAreSlidersWithValues()
{
    QFETCH(QString, slider);
    QFETCH(QString, label);
    QScrollBar* bar = Slider(slider.toLatin1());
    bar->setValue(7);
    QAccessibleInterface* accessible = Accessible(bar);

    QCOMPARE(accessible->role(), QAccessible::Slider);
    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 31);
    QCOMPARE(value->currentValue().toInt(), 7);
    // The accessible value is the slider's own 0 to 31 and not the level beside it, which would be
    // 15 here.
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("7"));
    const auto labels = accessible->relations(QAccessible::Label);
    // Exactly one label, so that the slider is neither left without its caption nor announced with
    // that of a neighbour.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), Control<QLabel>(label.toLatin1()));
}

void Form1Test::previewTellsItsColour()
{
    QWidget* preview = Control<QWidget>("Picture1");
    // A picture, not a window's frame.
    QCOMPARE(Accessible(preview)->role(), QAccessible::Graphic);
    QCOMPARE(AccessibleText(preview, QAccessible::Name), QStringLiteral("Preview colour"));
    QCOMPARE(AccessibleText(preview, QAccessible::Description), QStringLiteral("red 0, green 0, blue 0 (#000000)"));
    ClickArrow("ScRed");
    QCOMPARE(AccessibleText(preview, QAccessible::Description), QStringLiteral("red 12, green 4, blue 4 (#0C0404)"));
    Control<QCheckBox>("Check1")->setChecked(true);
    // With the dark bit, red 1 has level 2 and so the value 8, and the other two have level 0.
    QCOMPARE(AccessibleText(preview, QAccessible::Description), QStringLiteral("red 8, green 0, blue 0 (#080000)"));
}

void Form1Test::stripIsAListOfItsEntries()
{
    PaletteStrip* strip = Strip();
    QAccessibleInterface* list = Accessible(strip);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 16);
    const auto selected = [list] { return SelectedChildren(list); };
    for (int i = 0; i < 16; ++i) {
        QAccessibleInterface* item = list->child(i);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Entry %1, $0000").arg(i));
        QCOMPARE(item->parent(), list);
        // Parent and index have to agree with child, as assistive software walks the tree both
        // ways.
        QCOMPARE(list->indexOfChild(item), i);
        QVERIFY(item->state().selectable);
    }
    QCOMPARE(selected(), QList<int>{0});

    ClickStrip(32 * 5 + 15);
    ClickArrow("ScRed");
    QCOMPARE(selected(), QList<int>{5});
    QCOMPARE(list->child(5)->text(QAccessible::Name), QStringLiteral("Entry 5, $4000"));
    QCOMPARE(list->text(QAccessible::Description), QStringLiteral("Entry 5, $4000"));
    ImportThroughDialog(Fixture("arne16.pal"));
    QCOMPARE(list->child(6)->text(QAccessible::Name), QStringLiteral("Entry 6, $0A62"));

    // Accessible rectangles and childAt both use screen coordinates, so the centre can be passed
    // on as it is.
    const QRect seven = list->child(7)->rect();
    QVERIFY(list->rect().contains(seven));
    QCOMPARE(list->childAt(seven.center().x(), seven.center().y()), list->child(7));
}

// An entry has the focus only if it is selected and the strip has the keyboard focus. The first
// half checks selection without focus, the second that both move together.
void Form1Test::focusFollowsTheSelectionKeys()
{
    QVERIFY(Activate());
    ClickStrip(32 * 3 + 15);
    Control<QWidget>("Command1")->setFocus();
    QAccessibleInterface* list = Accessible(Strip());
    QVERIFY(!list->child(3)->state().focused);
    QVERIFY(!list->focusChild());

    Strip()->setFocus(Qt::TabFocusReason);
    QVERIFY(list->child(3)->state().focused);
    QCOMPARE(list->focusChild(), list->child(3));

    QTest::keyClick(Strip(), Qt::Key_Right);
    QCOMPARE(list->focusChild(), list->child(4));
    QVERIFY(list->child(4)->state().focused && list->child(4)->state().selected);
    QVERIFY(!list->child(3)->state().focused && !list->child(3)->state().selected);
}

// The field is built on a text editor, and its own interface would present it as one. It has to
// read as plain text with no children, and the description joins the two lines with a comma and
// drops the line break at the end.
void Form1Test::aboutIsNamedText()
{
    QAccessibleInterface* about = Accessible(Control<QWidget>("Text4"));
    QCOMPARE(about->role(), QAccessible::StaticText);
    QCOMPARE(about->text(QAccessible::Name), QStringLiteral("About"));
    QCOMPARE(about->text(QAccessible::Description), QStringLiteral("Varnel, https://varnel.example"));
    QVERIFY(!about->state().editable);
    QVERIFY(!about->state().focusable);
    QVERIFY(!about->editableTextInterface());
    QCOMPARE(about->childCount(), 0);
}

void Form1Test::coloursShowUnderADarkStyleSheet()
{
    // A background set for every QWidget takes precedence over colours set through a palette, so a
    // preview coloured by its palette alone would turn dark here.
    qApp->setStyleSheet(QStringLiteral("QWidget { background-color: #232323 }"));
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    const QColor colour = ToQColor(PreviewColour(31, 10, 0, false));
    Slider("ScRed")->setValue(31);
    Slider("ScGreen")->setValue(10);

    const QImage preview = Control<QWidget>("Picture1")->grab().toImage();
    QCOMPARE(preview.pixelColor(preview.rect().center()), colour);
    const QImage strip = Strip()->grab().toImage();
    const QPoint swatch = Strip()->contentsRect().topLeft() + QPoint(4, 4);
    QCOMPARE(strip.pixelColor(swatch), colour);
    QCOMPARE(strip.pixelColor(swatch + QPoint(32, 0)), QColor(Qt::black));
}

// An imported entry keeps a colour that its word does not give exactly, and this makes a commit
// visible: 9C is 156, while channel 20 recalculates to 4 * (2 * 20 + 1) = 164. The word is $0AAA
// either way.
void Form1Test::onlyTheBlueLevelCommits()
{
    ImportThroughDialog(Fixture("arne16.pal"));
    ClickStrip(32 + 15);  // 9d9d9d: channels 20, Color 9c9c9c
    QCOMPARE(Slider("ScRed")->value(), 20);
    QCOMPARE(SwatchColour(1), QColor(0x9C, 0x9C, 0x9C));

    QTest::mouseClick(Control<QLabel>("LbRouge"), Qt::LeftButton);
    QTest::mouseClick(Control<QLabel>("LbVert"), Qt::LeftButton);
    QCOMPARE(SwatchColour(1), QColor(0x9C, 0x9C, 0x9C));

    QTest::mouseClick(Control<QLabel>("LbBleu"), Qt::LeftButton);
    QCOMPARE(SwatchColour(1), QColor(164, 164, 164));
    QVERIFY(Text("Text3").startsWith(QStringLiteral("dc.w $0000,$0AAA,")));
}

void Form1Test::importsThroughTheDialog()
{
    // Entry 4 is selected and edited first, so the import has an edit to replace and a selection
    // other than the initial one to keep.
    ClickStrip(32 * 4 + 15);
    ClickArrow("ScBlue");

    ImportThroughDialog(Fixture("arne16.pal"));

    QCOMPARE(Text("Text3"), QStringLiteral("dc.w $0000,$0AAA,$7FFF,$2C23\n"
                                           "dc.w $1E78,$5442,$0A62,$6E83\n"
                                           "dc.w $5FE6,$2345,$3481,$1AD2\n"
                                           "dc.w $6123,$2058,$03AF,$0BEF"));
    QCOMPARE(SwatchColour(3), QColor(0xBC, 0x24, 0x30));
    QCOMPARE(SwatchColour(15), QColor(0xB0, 0xDC, 0xEC));
    // The selection stays, and the controls show its new word: red 28,
    // green 14, blue 17.
    QCOMPARE(Slider("ScRed")->value(), 28);
    QCOMPARE(Slider("ScGreen")->value(), 14);
    QCOMPARE(Slider("ScBlue")->value(), 17);
    // In $1E78 the digits E, 7 and 8 give 28, 14 and 16, and bit 12, blue's lowest, makes the last
    // 17.
    QCOMPARE(Text("Text2"), QStringLiteral("$1E78"));
    QVERIFY(DigitInk(4) > DigitInk(5));
}

void Form1Test::jascFilesImportLikeTheRiffFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("CR LF") << QByteArray("arne16_jasc.pal");
    QTest::newRow("LF and alpha") << QByteArray("arne16_jasc_alpha.pal");
}

void Form1Test::jascFilesImportLikeTheRiffFile()
{
    QFETCH(QByteArray, file);
    ImportThroughDialog(Fixture(file.constData()));
    const QString listing = Text("Text3");
    // A copy, so that the second import's redrawing does not change what it is compared with.
    const QImage strip = Strip()->Image();

    ImportThroughDialog(Fixture("arne16.pal"));

    // If both imports failed, the two listings would still be equal; this makes sure that the
    // first one changed something.
    QVERIFY(listing != StartListing);
    QCOMPARE(listing, Text("Text3"));
    QCOMPARE(strip, Strip()->Image());
}

// Two palettes cover all the formats, so each file has to give the same first line as the others
// with the same colours. These words differ from those that arne16.pal gives in
// importsThroughTheDialog.
void Form1Test::everyPaletteFormatImports_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("firstLine");
    const QString arne = QStringLiteral("dc.w $8000,$7999,$7FFF,$4B23");
    QTest::newRow("GPL") << QByteArray("arne16_gimp.gpl") << arne;
    QTest::newRow("HEX") << QByteArray("arne16.hex") << arne;
    QTest::newRow("TXT") << QByteArray("arne16_paintnet.txt") << arne;
    QTest::newRow("ACT") << QByteArray("arne16_772.act") << arne;
    QTest::newRow("dc.w source") << QByteArray("arne16_game.s") << arne;
    QTest::newRow("words") << QByteArray("arne16.bin") << arne;
    const QString sweetie = QStringLiteral("dc.w $7112,$5525,$2B35,$9F85");
    QTest::newRow("PNG") << QByteArray("sweetie16_indexed_32x.png") << sweetie;
    QTest::newRow("ASE") << QByteArray("sweetie16_grouped.ase") << sweetie;
}

// The colours become the words nearest to them, and the strip shows what
// the hardware will show.
void Form1Test::everyPaletteFormatImports()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, firstLine);

    ImportThroughDialog(Fixture(file.constData()));

    QCOMPARE(Text("Text3").section(QLatin1Char('\n'), 0, 0), firstLine);
    // Entry 2 of the second palette is $2B35: red 22, green 7 and blue 10 have the levels 45, 15
    // and 21, and four times those is B4, 3C, 54. For the first it is $7FFF, 252 in each channel.
    QCOMPARE(SwatchColour(2), file.startsWith("arne") ? QColor(252, 252, 252) : QColor(0xB4, 0x3C, 0x54));
}

void Form1Test::brokenFileShowsWhatIsWrongAndWhere()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("broken.gpl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("GIMP Palette\n1 2 3\n4 5\n");
    // Closed before the import, so that the bytes are written out and the file is free to be
    // opened again.
    file.close();
    const QString listing = Text("Text3");
    bool told = false;
    AnswerMessageBox(QStringLiteral("Error 322"), QMessageBox::NoIcon, told,
                     QStringLiteral("broken.gpl, line 3: expected three numbers from 0 to 255, found \"4 5\""));

    ImportThroughDialog(path);

    QVERIFY(told);
    // The second line holds a valid colour, read before the broken third. An import that fails
    // halfway must leave nothing of itself behind.
    QCOMPARE(Text("Text3"), listing);
}

// A line of the file quoted in the message is shown as its characters: no
// markup rendered, no link to follow.
void Form1Test::fileContentInAMessageStaysPlainText()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("markup.gpl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("GIMP Palette\n<b>big</b> <a href=\"file:///etc/passwd\">click</a>\n");
    file.close();
    bool checked = false;
    // Answers the box itself instead of through AnswerMessageBox, because it has to look at the
    // label inside the box and not only at the properties of the box.
    WhenShown<QMessageBox>(Form.get(), [&checked](QMessageBox* box) {
        QCOMPARE(box->text(), QStringLiteral("Error 322"));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        // The object name that Qt gives to the label of the informative text. Qt keeps a text
        // format for that label, so the format of the box alone would not prove how the quoted
        // line is shown.
        auto* detail = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        QVERIFY(detail);
        QCOMPARE(detail->textFormat(), Qt::PlainText);
        QVERIFY(!detail->openExternalLinks());
        QCOMPARE(detail->text(), box->informativeText());
        QVERIFY2(detail->text().startsWith(QStringLiteral("markup.gpl, line 2: ")), qPrintable(detail->text()));
        const QString quoted = QStringLiteral("found \"<b>big</b> <a href=\"file:///etc/passwd\">");
        QVERIFY2(detail->text().contains(quoted), qPrintable(detail->text()));
        checked = true;
        box->button(QMessageBox::Ok)->click();
    });

    ImportThroughDialog(path);

    QVERIFY(checked);
}

// In the second row both tabs have to turn into spaces, so replacing just the first would not
// pass.
void Form1Test::tabInAQuotedLineShowsAsASpace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");
    QTest::newRow("hex") << "tab.hex" << QByteArray("ff00\tff\n") << "Error 323"
                         << "tab.hex, line 1: expected RRGGBB or RRGGBBAA in hexadecimal, found \"ff00 ff\"";
    QTest::newRow("GIMP") << "tab.gpl" << QByteArray("GIMP Palette\n1\t2\tred\n") << "Error 322"
                          << "tab.gpl, line 2: expected three numbers from 0 to 255, found \"1 2 red\"";
}

// The line as the user sees it in an editor; a '?' would look like a
// character in the file.
void Form1Test::tabInAQuotedLineShowsAsASpace()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    bool told = false;
    AnswerMessageBox(message, QMessageBox::NoIcon, told, detail);

    ImportThroughDialog(path);

    QVERIFY(told);
}

void Form1Test::refusesTooManyColoursWithAWarning()
{
    // The edit makes the listing differ from a new window's, so an import that cleared the palette
    // before refusing would be noticed.
    ClickArrow("ScRed");
    const QImage strip = Strip()->Image();
    bool warned = false;
    AnswerMessageBox(QStringLiteral("More than 16 colors in palette: 256"), QMessageBox::Warning, warned);

    ImportThroughDialog(Fixture("system256.pal"));

    QVERIFY(warned);
    QVERIFY(Text("Text3").startsWith(QStringLiteral("dc.w $4000,$0000,")));
    QCOMPARE(Strip()->Image(), strip);
}

// A game's 16 words in a file of its own ending are read at the RIFF
// positions, where word 11, $5F0F, stands for the count.
void Form1Test::fileWhoseNameHidesItsFormatIsToldOfOpenAs()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("level1.pal"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Sixteen words of zero except word 11, at bytes 22 and 23, with its high byte first. A RIFF
    // count is read low byte first, so 5F 0F becomes $0F5F, which is 3935.
    QByteArray words(32, '\0');
    words[22] = '\x5F';
    words[23] = '\x0F';
    file.write(words);
    file.close();
    bool warned = false;
    AnswerMessageBox(QStringLiteral("More than 16 colors in palette: 3935"), QMessageBox::Warning, warned,
                     QStringLiteral("level1.pal is no RIFF palette, and neither its name nor its content tells "
                                    "another format.\nOpen As\u2026 in the window's menu reads a file as the "
                                    "format you choose, whatever its name."));

    ImportThroughDialog(path);

    QVERIFY(warned);
    QCOMPARE(Text("Text3"), StartListing);
}

// The edit before the dialog gives the listing something to lose. The flag proves that a dialog
// did open, as otherwise an unchanged listing would say nothing.
void Form1Test::cancelledDialogChangesNothing()
{
    ClickArrow("ScRed");
    const QString listing = Text("Text3");
    bool asked = false;
    WhenShown<QFileDialog>(Form.get(), [&asked](QFileDialog* dialog) {
        asked = true;
        dialog->reject();
    });

    QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);

    QVERIFY(asked);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Text("Text3"), listing);
}

void Form1Test::missingFileIsToldByTheDialogItself()
{
    ClickArrow("ScRed");
    const QString listing = Text("Text3");
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing.pal"));
    bool told = false;
    bool stayedOpen = false;
    WhenShown<QFileDialog>(Form.get(), [&](QFileDialog* dialog) {
        // Registered inside the first callback and before accept, since accept is what brings up
        // the box about the missing name. Its parent is the file dialog and not the window.
        WhenShown<QMessageBox>(dialog, [&told, &missing](QMessageBox* box) {
            told = box->text().contains(QFileInfo(missing).fileName());
            box->button(QMessageBox::Ok)->click();
        });
        dialog->selectFile(missing);
        static_cast<QDialog*>(dialog)->accept();  // Open, for a name that is not there
        // Read after the box has been answered: the dialog has to stay for another choice. Only
        // reject, on the next line, closes it and lets the click at the end of the test return.
        stayedOpen = dialog->isVisible();
        dialog->reject();  // then Cancel
    });

    QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);

    QVERIFY(told);
    QVERIFY(stayedOpen);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Text("Text3"), listing);
}

void Form1Test::failedImportShowsTheErrorWithoutIcon()
{
    QTemporaryDir folder;
#ifdef _WIN32
    // A file that another handle holds open with no sharing at all.
    const QString file = folder.filePath(QStringLiteral("locked.pal"));
    QFile created(file);
    QVERIFY(created.open(QIODevice::WriteOnly));
    created.close();
    const HANDLE locked = ::CreateFileW(reinterpret_cast<const wchar_t*>(file.utf16()), GENERIC_READ, 0,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY(locked != INVALID_HANDLE_VALUE);
    // Declared after the folder and so run before the folder is removed; Windows would not delete
    // the file while this handle holds it.
    const auto unlock = qScopeGuard([&] { ::CloseHandle(locked); });
    const QString message = QStringLiteral("Error 52");
    const QString detail = QStringLiteral("locked.pal: cannot be opened");
#else
    const QString file = folder.filePath(QStringLiteral("pipe.pal"));
    // Opening a pipe for reading waits until somebody opens it for writing, which nobody does
    // here. The import therefore has to find out what kind of file it is without waiting on it.
    QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    const QString message = QStringLiteral("Error 75");
    const QString detail = QStringLiteral("pipe.pal: not a regular file");
#endif
    const QString listing = Text("Text3");
    bool told = false;
    AnswerMessageBox(message, QMessageBox::NoIcon, told, detail);

    ImportThroughDialog(file);

    QVERIFY(told);
    QCOMPARE(Text("Text3"), listing);
}

void Form1Test::listingCopiesWithPlatformLineBreaks()
{
    auto* listing = Control<QPlainTextEdit>("Text3");
    // Goes through the field's own copy command, as the user would, so it also covers the
    // conversion from text blocks to lines of text.
    listing->selectAll();
    listing->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), StartListing);

    // What the editor reads back is the text it set, CR LF and all.
    Form->SetListingText("dc.w $0001\r\ndc.w $0002");
    QCOMPARE(Form->ListingText(), std::string("dc.w $0001\r\ndc.w $0002"));
}

// The window deletes its child widgets in the destructor of its base class, after Form1's own
// members are gone. A slider that changes then must no longer reach them. There is nothing to
// compare: the test passes if the destruction completes.
void Form1Test::editorOutlivesEveryConnectionToIt()
{
    QScrollBar* red = Slider("ScRed");
    // Owned by the window through its parent, so nothing here deletes it. The reset below empties
    // the pointer, and the one in cleanup then has nothing to do.
    new MovesSliderWhenDeleted(Form.get(), red);
    // Would run Calc on an editor that has gone.
    Form.reset();
}

// The test class is declared in a source file, not in a header, so the code that moc generates for
// its Q_OBJECT has to be included here, after the class.
VARNEL_WINDOW_TEST(Form1Test, "form1_test");
#include "form1_test.moc"
