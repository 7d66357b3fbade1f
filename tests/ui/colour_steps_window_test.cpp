// The strip's range, Ramp, Fade... and the hardware's light, driven as a user does.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <bitset>

#include "core/art_colours.h"
#include "core/colour_steps.h"
#include "core/hardware_light.h"
#include "core/palette_edits.h"
#include "core/word_value.h"
#include "palette_files/palette_file.h"
#include "tests/ui/commands_fixture.h"
#include "tests/ui/selected_children.h"
#include "tests/ui/window_test.h"
#include "ui/bank_view.h"
#include "ui/colour_box.h"
#include "ui/fade_dialog.h"
#include "ui/palette_commands.h"
#include "ui/qt_colour.h"
#include "ui/strip_accessible.h"

namespace {

using Range = PaletteStrip::EntryRange;

// A palette whose entries all differ, with ends far apart in colour.
Palette DistinctPalette(int seed)
{
    Palette pals;
    // 0x1357 is odd, so the 16 products stay distinct after the mask to 16 bits. The seed shifts
    // the whole palette: entry 0 is $1357 for seed 0 and $2276 for seed 1.
    for (int i = 0; i < PalCount; ++i)
        pals[static_cast<std::size_t>(i)] = EntryOfWord(static_cast<std::uint16_t>((0x1357 * (i + 1) + 0x0F1F * seed) & 0xFFFF));
    return pals;
}

// Palette p is built with seed p, so a test can tell from the words alone which palette it stands
// on after others are inserted between them.
PaletteBank DistinctBank(int count)
{
    PaletteBank bank;
    for (int palette = 0; palette < count; ++palette)
        bank.push_back(DistinctPalette(palette));
    return bank;
}

// The words as the core spells them, in entry order, ready to compare with the list that Words()
// reads from the window.
QStringList ListedWordsOf(const Palette& pals)
{
    QStringList words;
    for (const PalEntry& entry : pals)
        words << QString::fromStdString(entry.WordText);
    return words;
}

// Goes through the accessibility interface and not the widget's own property, so it checks the
// text that a screen reader is given.
QString AccessibleDescriptionOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// The order of the list and repeated entries make no difference to the set. An entry outside the
// palette makes std::bitset::set throw.
std::bitset<PalCount> EntriesOf(const QList<int>& entries)
{
    std::bitset<PalCount> set;
    for (const int entry : entries)
        set.set(static_cast<std::size_t>(entry));
    return set;
}

// Renders the widget afresh on each call, so it shows the drawing and not a stored colour value.
// The point is in widget coordinates, which match the image's pixels at a device pixel ratio of 1.
QColor PixelOf(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

}  // namespace

// Drives the window by clicks, keys and its popup menu, and takes the expected colours and words
// from the core's own functions. Menu commands that open a dialog do not return until it is
// answered, so a test sets up its answers (AnswerFade, AnswerMessage, AnswerFileDialog) before the
// Trigger or key that needs them.
class ColourStepsWindowTest : public CommandsFixture {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again for each data row, so no range, undo
    // step or chosen light carries over from one to the next.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void shiftClickMakesARangeAndAPlainClickEndsIt();
    void shiftArrowsMakeARange_data();
    void shiftArrowsMakeARange();
    void rightClickInsideTheRangeKeepsIt();
    void rangeIsMarkedOverTheSwatches();
    void screenReaderHearsTheRange();
    void screenReaderHearsEveryEntryLeaveTheSelection_data();
    void screenReaderHearsEveryEntryLeaveTheSelection();
    void rampGivesTheCoresWordsAsOneUndo();
    void rampNeedsEndsTwoApart();
    void fadeAddsItsStepsAfterTheCurrentPalette_data();
    void fadeAddsItsStepsAfterTheCurrentPalette();
    void fadePastTheBanksLimitIsRefused();
    void fadeInASourceIsExported();
    void hardwareLightChangesOnlyWhatIsDrawn();
    void shadowCountsOnlyWithTheHardwareLight();

private:
    void ShiftClick(int entry)
    {
        // Swatches are 32 pixels wide, so the click lands near the middle: entry 5 is hit 175
        // pixels right of the contents' left edge.
        QTest::mouseClick(Strip(), Qt::LeftButton, Qt::ShiftModifier,
                          QPoint(Strip()->contentsRect().left() + 32 * entry + 15, 16));
    }
    // The menu's entry of that text, triggered as a click on it would.
    void Trigger(const QString& text)
    {
        // OpenMenu returns with the menu still up, which is what lets it be found as the active
        // popup on the next line.
        Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // Hidden, not closed: closing would delete the menu and its actions.
        menu->hide();
        QAction* found = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == text)
                found = action;
        // A failed check here returns from Trigger only: the test is marked as failed, but the
        // caller's next line still runs.
        QVERIFY2(found, qPrintable(text));
        QVERIFY2(found->isEnabled(), qPrintable(text));
        // Runs the command before returning, any modal dialog included. The menu must outlive this
        // call, so it is deleted only afterwards.
        found->trigger();
        delete menu;
    }
    // Gives the first action with exactly that text, or null when the menu has none. Unlike
    // Trigger it also finds disabled actions, which the tests need to check that state.
    QAction* MenuAction(QMenu* menu, const QString& text) const
    {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    void Open(const PaletteBank& bank)
    {
        // One label for each palette, pal0, pal1 and so on. The fade test expects to find them in
        // the dialog's target names, as in "Palette 2 ($02), pal2".
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < bank.size(); ++i)
            labels.push_back("pal" + std::to_string(i));
        QVERIFY(Form->OpenDocument(bank, labels));
    }
    // Answers the fade's dialog with the target at that row and steps.
    void AnswerFade(int targetRow, int steps, QString* okText = nullptr, QString* targetText = nullptr)
    {
        // Only sets up the answer; the body runs once the dialog is shown. The pointers are
        // captured by value, so the strings they point to must live until then. Rows count Black
        // as 0 and White as 1, then the bank's palettes without the current one.
        WhenShown<FadeDialog>(Form.get(), [=](FadeDialog* dialog) {
            auto* targets = dialog->findChild<QComboBox*>(QStringLiteral("FadeTarget"));
            targets->setCurrentIndex(targetRow);
            if (targetText)
                *targetText = targets->currentText();
            dialog->findChild<QSpinBox*>(QStringLiteral("FadeSteps"))->setValue(steps);
            // Found by its standard role and not by its text, because the text differs: for a
            // source it reads "Export…".
            QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            if (okText)
                *okText = ok->text();
            ok->click();
        });
    }
    void SaveAs(const QString& path)
    {
        // Comes before the key, as the key is what opens the file dialog.
        AnswerFileDialog(path);
        Key("ScRed", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(Activate());
    }
};

// A range runs between an anchor, set by a plain click, and a moving end, set by Shift+click.
// Range() gives it lower entry first, whichever side the moving end is on, while SelectedEntry()
// gives the moving end.
void ColourStepsWindowTest::shiftClickMakesARangeAndAPlainClickEndsIt()
{
    QVERIFY(Activate());
    ClickStrip(2);
    ShiftClick(5);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(Strip()->Range(), (Range{2, 5}));
    // The editor follows the moving end: the sliders edit entry 5.
    QCOMPARE(Strip()->SelectedEntry(), 5);
    RedStep();
    // One red step sets bit 14 alone, so $0000 becomes $4000. Entry 2, the anchor, must keep its
    // word.
    QCOMPARE(Word(5), QStringLiteral("$4000"));
    QCOMPARE(Word(2), Start);
    // The end moves again from the same anchor, past it too.
    ShiftClick(0);
    // The anchor is still 2 and not the last end, 5, so a Shift+click on 0 gives 0 to 2. The
    // description names the moving end first, then the range.
    QCOMPARE(Strip()->Range(), (Range{0, 2}));
    QCOMPARE(Strip()->accessibleDescription(), QStringLiteral("Entry 0, $0000; entries 0 to 2 selected"));
    ClickStrip(7);
    QCOMPARE(Strip()->Range(), std::nullopt);
    QCOMPARE(Strip()->SelectedEntry(), 7);
    // A plain click on the moving end ends it too.
    ShiftClick(9);
    QCOMPARE(Strip()->Range(), (Range{7, 9}));
    // Entry 9 is already the selected one, so the selected entry does not change here. The range
    // must still go, which a shortcut for "same entry, nothing to do" would miss.
    ClickStrip(9);
    QCOMPARE(Strip()->Range(), std::nullopt);
    QCOMPARE(Strip()->accessibleDescription(), QStringLiteral("Entry 9, $0000"));
}

void ColourStepsWindowTest::shiftArrowsMakeARange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");  // l r h e: Left, Right, Home, End; upper case with Shift
    QTest::addColumn<int>("first");     // -1: no range
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("selected");
    QTest::newRow("Shift+Right twice") << 3 << "RR" << 3 << 5 << 5;
    // The end goes 3, 4, 3, 2, 1 while the anchor stays at 3, so the range turns over to 1 to 3.
    QTest::newRow("Shift+Left across the anchor") << 3 << "RLLL" << 1 << 3 << 1;
    QTest::newRow("Shift+Home") << 6 << "H" << 0 << 6 << 0;
    QTest::newRow("Shift+End") << 6 << "E" << 6 << 15 << 15;
    QTest::newRow("Shift+End then Shift+Home") << 6 << "EH" << 0 << 6 << 0;
    // The end goes 6, 7, 6. A range needs two different entries, so meeting the anchor again
    // leaves none.
    QTest::newRow("back onto the anchor") << 6 << "RL" << -1 << -1 << 6;
    // The plain arrow starts from the moving end, 5, and not from the anchor, 3, so it lands on 4.
    QTest::newRow("a plain arrow ends it") << 3 << "RRl" << -1 << -1 << 4;
    QTest::newRow("a plain Home ends it") << 3 << "RRh" << -1 << -1 << 0;
    // At entry 15 a plain Right has nowhere to go, yet it still ends the range. With Shift, in the
    // next row, the end stays at 15 without wrapping and the range is kept.
    QTest::newRow("a plain arrow at the end ends it") << 13 << "Er" << -1 << -1 << 15;
    QTest::newRow("Shift+Right at the end keeps it") << 13 << "ER" << 13 << 15 << 15;
}

void ColourStepsWindowTest::shiftArrowsMakeARange()
{
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, selected);
    QVERIFY(Activate());
    ClickStrip(start);
    for (const QChar key : keys) {
        // The letter picks the key and its case picks Shift. Any letter other than l, r and h
        // counts as End.
        const Qt::Key code = key.toLower() == u'l'   ? Qt::Key_Left
                             : key.toLower() == u'r' ? Qt::Key_Right
                             : key.toLower() == u'h' ? Qt::Key_Home
                                                     : Qt::Key_End;
        QTest::keyClick(Strip(), code, key.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(Strip()->SelectedEntry(), selected);
    if (first < 0)
        QCOMPARE(Strip()->Range(), std::nullopt);
    else
        QCOMPARE(Strip()->Range(), (Range{first, last}));
}

void ColourStepsWindowTest::rightClickInsideTheRangeKeepsIt()
{
    QVERIFY(Activate());
    ClickStrip(2);
    ShiftClick(6);
    // The click on 3 opens the menu for the range as it stands, so neither the range nor the
    // moving end, 6, may follow the mouse.
    ClickStrip(3, Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(Strip()->Range(), (Range{2, 6}));
    QCOMPARE(Strip()->SelectedEntry(), 6);
    QVERIFY(MenuAction(menu, QStringLiteral("Ramp"))->isEnabled());
    // The next menu is looked up as the active popup, so this one has to be gone first.
    menu->close();
    // Outside it, the click selects as a plain one and ends it.
    ClickStrip(9, Qt::RightButton);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(Strip()->Range(), std::nullopt);
    QCOMPARE(Strip()->SelectedEntry(), 9);
    QVERIFY(!MenuAction(menu, QStringLiteral("Ramp"))->isEnabled());
    menu->close();
}

// The mark is drawn over the drawing, in the highlight colour framed in
// black or white, on the range's swatches only, in a light and a dark palette.
void ColourStepsWindowTest::rangeIsMarkedOverTheSwatches()
{
    QVERIFY(Activate());
    for (const QColor highlight : {QColor(0x30, 0x8C, 0xC6), QColor(0xFF, 0xE0, 0x40)}) {
        QPalette colours = Strip()->palette();
        // Set on the strip itself, so the colour to look for is known whatever the style or
        // desktop uses.
        colours.setColor(QPalette::Highlight, highlight);
        Strip()->setPalette(colours);
        ClickStrip(4);
        ShiftClick(7);
        const QImage shown = Strip()->grab().toImage();
        const QPoint origin = Strip()->contentsRect().topLeft();
        // Row 24 of the strip, in the middle of the bar.
        const auto at = [&](int x) { return shown.pixelColor(origin + QPoint(x, 24)); };
        // The second point is the last column of swatch 5 and the third is near the left edge of
        // swatch 6, so the bar must run on across the border between swatches.
        for (const int x : {32 * 4 + 15, 32 * 5 + 31, 32 * 6 + 2, 32 * 7 + 10})
            QCOMPARE(at(x), highlight);
        // The frame is white on a dark highlight and black on a light one. By qGray the blue comes
        // to 117 and takes white; the yellow comes to 209 and takes black.
        const QColor contrast = qGray(highlight.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
        QCOMPARE(shown.pixelColor(origin + QPoint(32 * 5 + 15, 22)), contrast);
        // The swatches on either side of the range keep their own colour, black for the word
        // $0000.
        for (const int x : {32 * 3 + 15, 32 * 8 + 15})
            QCOMPARE(at(x), QColor(Qt::black));
        // The selection's own outline stays whole where the bar meets it.
        QCOMPARE(shown.pixelColor(origin + QPoint(32 * 7, 24)), highlight);
        QCOMPARE(shown.pixelColor(origin + QPoint(32 * 7 + 2, 24)), contrast);
        // Without a range the middle of swatch 5 shows the entry's own colour again, so no part of
        // the bar is left behind.
        ClickStrip(4);
        QCOMPARE(Strip()->grab().toImage().pixelColor(origin + QPoint(32 * 5 + 15, 24)), QColor(Qt::black));
    }
}

// The states a screen reader reads; the offscreen platform has no
// assistive technology to hear the events (make test-desktop's reader does).
void ColourStepsWindowTest::screenReaderHearsTheRange()
{
    QVERIFY(Activate());
    // Qt owns this interface, so the test must not delete it.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Strip());
    QVERIFY(list->state().multiSelectable);
    const auto selected = [list] { return SelectedChildren(list); };
    ClickStrip(3);
    ShiftClick(5);
    QCOMPARE(selected(), (QList<int>{3, 4, 5}));
    // Several entries are selected but only the moving end has the focus. The check of
    // focusChild() compares pointers, so the strip has to hand out the same object for entry 5
    // each time.
    QVERIFY(list->child(5)->state().focused);
    QVERIFY(!list->child(3)->state().focused);
    QCOMPARE(list->focusChild(), list->child(5));
    QCOMPARE(AccessibleDescriptionOf(Strip()), QStringLiteral("Entry 5, $0000; entries 3 to 5 selected"));
    QTest::keyClick(Strip(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(selected(), (QList<int>{3, 4}));
    ClickStrip(8);
    QCOMPARE(selected(), (QList<int>{8}));
    QCOMPARE(AccessibleDescriptionOf(Strip()), QStringLiteral("Entry 8, $0000"));
}

// AT-SPI hears each entry's selection from an event of its own, so the
// entries that leave it need theirs, also when one entry is left selected.
void ColourStepsWindowTest::screenReaderHearsEveryEntryLeaveTheSelection_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("movingBefore");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("moving");
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<QList<int>>("selected");
    using L = QList<int>;
    QTest::newRow("arrow from one entry") << L{2} << 2 << L{3} << 3 << L{2} << L{3};
    QTest::newRow("shift arrow starts a range") << L{2} << 2 << L{2, 3} << 3 << L{} << L{3};
    QTest::newRow("shift arrow shrinks it") << L{2, 3, 4} << 4 << L{2, 3} << 3 << L{4} << L{};
    // The anchor, 2, is selected before and after, so it is in neither list: 3 and 4 leave, 0 and
    // 1 join.
    QTest::newRow("shift click across the anchor") << L{2, 3, 4} << 4 << L{0, 1, 2} << 0 << L{3, 4} << L{0, 1};
    QTest::newRow("arrow ends a range") << L{2, 3, 4} << 4 << L{5} << 5 << L{2, 3, 4} << L{5};
    // Entry 3 was already selected, but it becomes the only one and the moving end comes to it
    // from 4, so it is announced. In the next row the end stays on 4, and only the entries that
    // leave are heard.
    QTest::newRow("click inside a range") << L{2, 3, 4} << 4 << L{3} << 3 << L{2, 4} << L{3};
    QTest::newRow("click on the moving end") << L{2, 3, 4} << 4 << L{4} << 4 << L{2, 3} << L{};
    // Entry 2 is announced although it never left the selection, as the end moves onto it and it
    // is left alone. The shrinking range above still has two entries, and there nothing is
    // announced as selected.
    QTest::newRow("back to the anchor") << L{2, 3} << 3 << L{2} << 2 << L{3} << L{2};
}

void ColourStepsWindowTest::screenReaderHearsEveryEntryLeaveTheSelection()
{
    QFETCH(QList<int>, before);
    QFETCH(int, movingBefore);
    QFETCH(QList<int>, after);
    QFETCH(int, moving);
    QFETCH(QList<int>, left);
    QFETCH(QList<int>, selected);
    QList<int> heardLeaving, heardSelected;
    // Calls the function that works out the events directly, so no widget or listener is needed.
    for (const EntryEvent& event : StripSelectionEvents(EntriesOf(before), movingBefore, EntriesOf(after), moving)) {
        QVERIFY(event.Type == QAccessible::SelectionRemove || event.Type == QAccessible::SelectionAdd
                || event.Type == QAccessible::Selection);
        (event.Type == QAccessible::SelectionRemove ? heardLeaving : heardSelected).append(event.Entry);
    }
    // The lists compare in order, so the events of each kind must come with the entries ascending.
    // The order between leaving and joining events is not checked.
    QCOMPARE(heardLeaving, left);
    QCOMPARE(heardSelected, selected);
}

void ColourStepsWindowTest::rampGivesTheCoresWordsAsOneUndo()
{
    QVERIFY(Activate());
    const Palette pals = DistinctPalette(0);
    // Opened once for both passes: the undo at the end of the first gives the second its starting
    // words.
    Open(PaletteBank{pals});
    // Either order of the ends gives the same ramp.
    for (const auto& [anchor, end] : {std::pair{1, 9}, std::pair{14, 2}}) {
        ClickStrip(anchor);
        ShiftClick(end);
        Trigger(QStringLiteral("Ramp"));
        // The core is given the ends as they were clicked, so in the second pass it gets 14 and
        // then 2.
        QCOMPARE(Words(), ListedWordsOf(RampedPalette(pals, anchor, end)));
        QCOMPARE(Strip()->Range(), (Range{std::min(anchor, end), std::max(anchor, end)}));
        QCOMPARE(Strip()->SelectedEntry(), end);
        // A single undo must bring back the whole palette, however many entries the ramp changed.
        Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Words(), ListedWordsOf(pals));
    }
}

void ColourStepsWindowTest::rampNeedsEndsTwoApart()
{
    QVERIFY(Activate());
    // A Shift+click on the anchor, 5, makes no range, and 5 to 6 has no entry in between to fill.
    // Ramp stays disabled for both.
    for (const int end : {5, 6}) {
        ClickStrip(5);
        ShiftClick(end);
        Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(!MenuAction(menu, QStringLiteral("Ramp"))->isEnabled());
        QVERIFY(MenuAction(menu, QStringLiteral("Ramp"))->shortcuts().isEmpty());
        menu->close();
    }
}

void ColourStepsWindowTest::fadeAddsItsStepsAfterTheCurrentPalette_data()
{
    QTest::addColumn<int>("row");  // of the dialog's targets
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("targetPalette");  // -1 black, -2 white
    QTest::newRow("to black") << 0 << 2 << -1;
    QTest::newRow("to white") << 1 << 5 << -2;
    // Palette 1, the current one, is not offered: palette 0, then 2.
    QTest::newRow("to palette 2") << 3 << 64 << 2;
}

void ColourStepsWindowTest::fadeAddsItsStepsAfterTheCurrentPalette()
{
    QFETCH(int, row);
    QFETCH(int, steps);
    QFETCH(int, targetPalette);
    QVERIFY(Activate());
    const PaletteBank bank = DistinctBank(3);
    Open(bank);
    // Moves from palette 0 to palette 1, so that the steps have a palette after them and the test
    // can see that they go between the two and not at the end.
    QVERIFY(Form->ChooseNeighbour(1));
    ClickStrip(4);
    const EntryColours target = targetPalette == -1   ? SolidColours(PackColour(0, 0, 0))
                                : targetPalette == -2 ? SolidColours(PackColour(255, 255, 255))
                                                      : PreviewColoursOf(bank[static_cast<std::size_t>(targetPalette)]);
    // The expected steps come from the core and start after the current palette, which is not
    // repeated among them.
    const std::vector<Palette> faded = FadedPalettes(bank[1], target, steps);
    QString targetText;
    AnswerFade(row, steps, nullptr, &targetText);
    Trigger(QStringLiteral("Fade\u2026"));
    // A palette is named as the bank numbers it too.
    const QString expectedTarget = targetPalette == -1   ? QStringLiteral("Black")
                                   : targetPalette == -2 ? QStringLiteral("White")
                                                         : QStringLiteral("Palette 2 ($02), pal2");
    QCOMPARE(targetText, expectedTarget);
    auto* view = Control<BankView>("Bank");
    QCOMPARE(view->Rows(), 3 + steps);
    // Adding the steps must move neither the current palette nor the selected entry.
    QCOMPARE(Words(), ListedWordsOf(bank[1]));
    QCOMPARE(Strip()->SelectedEntry(), 4);
    // Each step in its place, walked with the palette keys.
    for (int s = 0; s < steps; ++s) {
        QVERIFY(Form->ChooseNeighbour(1));
        QCOMPARE(Words(), ListedWordsOf(faded[static_cast<std::size_t>(s)]));
    }
    // With 2 steps the bank is now 0, 1, step, step, 2, so one move past the last step reaches the
    // old palette 2.
    QVERIFY(Form->ChooseNeighbour(1));
    QCOMPARE(Words(), ListedWordsOf(bank[2]));
    // One undo removes all the steps and also goes back to palette 1, although the walk had left
    // the window on another one.
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(view->Rows(), 3);
    QCOMPARE(Words(), ListedWordsOf(bank[1]));
}

void ColourStepsWindowTest::fadePastTheBanksLimitIsRefused()
{
    QVERIFY(Activate());
    Open(DistinctBank(250));
    QString text;
    // 250 and 7 make 257, one more than the 256 that the bank can hold. The whole fade is refused:
    // no row is added and the document stays unmodified.
    AnswerFade(0, 7);
    AnswerMessage(QMessageBox::Ok, &text);
    Trigger(QStringLiteral("Fade\u2026"));
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(text.contains(QLatin1String("256")), qPrintable(text));
    QCOMPARE(Control<BankView>("Bank")->Rows(), 250);
    QVERIFY(!Form->isWindowModified());
    // Six more still fit.
    AnswerFade(0, 6);
    Trigger(QStringLiteral("Fade\u2026"));
    // 250 and 6 make 256, exactly the limit, so it counts as allowed.
    QCOMPARE(Control<BankView>("Bank")->Rows(), 256);
}

void ColourStepsWindowTest::fadeInASourceIsExported()
{
    QVERIFY(Activate());
    const QString source = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(source, GameSource);
    OpenThroughDialog(source);
    // The source may reach the strip a little after the dialog closes, so this waits for a known
    // word before the words are read.
    QTRY_COMPARE(Strip()->Words().value(1), QStringLiteral("$0AAA"));
    const QStringList words = Words();
    Palette pals;
    // Turns the window's words back into entries: "$0AAA" loses its first character and the rest
    // is read as hexadecimal.
    for (int i = 0; i < PalCount; ++i)
        pals[static_cast<std::size_t>(i)] = EntryOfWord(static_cast<std::uint16_t>(words[i].mid(1).toUInt(nullptr, 16)));
    const QString out = Folder->filePath(QStringLiteral("fade.gpl"));
    QString okText;
    AnswerFade(1, 3, &okText);
    // The fade's dialog leads on to a file dialog here, so both answers must be ready before the
    // command runs.
    AnswerFileDialog(out, QStringLiteral("GIMP palette (*.gpl)"));
    Trigger(QStringLiteral("Fade\u2026"));
    QCOMPARE(okText, QStringLiteral("&Export\u2026"));
    // A fade from a source goes to a file of its own, so the source's bytes and the bank in the
    // window must stay as they were.
    QCOMPARE(ReadAll(source), GameSource);
    QCOMPARE(Control<BankView>("Bank")->Rows(), 1);
    ReadOptions whole;
    whole.WholeBank = true;
    const PaletteFileRead read = ReadPaletteFile(QFile::encodeName(out).toStdString(), whole);
    QCOMPARE(read.Outcome, PaletteFileOutcome::Palette);
    const std::vector<Palette> faded = FadedPalettes(pals, SolidColours(PackColour(255, 255, 255)), 3);
    // The exported bank holds the current palette first and then the 3 steps, which is why step s
    // is read at s + 1 below.
    QCOMPARE(read.Bank.size(), std::size_t{4});
    QCOMPARE(ListedWordsOf(read.Bank[0]), words);
    for (std::size_t s = 0; s < faded.size(); ++s)
        QCOMPARE(ListedWordsOf(read.Bank[s + 1]), ListedWordsOf(faded[s]));
}

void ColourStepsWindowTest::hardwareLightChangesOnlyWhatIsDrawn()
{
    QVERIFY(Activate());
    // Channel value 16 in every channel, and white: the DAC's 138 and 255
    // against the preview's 132 and 252.
    Palette pals = DistinctPalette(0);
    pals[3] = EntryOfWord(0x0888);
    pals[5] = EntryOfWord(0x7FFF);
    Open(PaletteBank{pals, DistinctPalette(1)});
    // Selects the $0888 entry, so Picture1 shows the colour that the pixel checks below expect.
    ClickStrip(3);
    const QString saved = Folder->filePath(QStringLiteral("before.s"));
    SaveAs(saved);
    const QByteArray file = ReadAll(saved);
    const QStringList words = Words();
    const QString listing = Control<QPlainTextEdit>("Text3")->toPlainText();
    auto* preview = Control<ColourBox>("Picture1");
    const QPoint middle = preview->rect().center();
    const QColor previewColour = preview->Colour();
    QCOMPARE(PixelOf(preview, middle), QColor(132, 132, 132));
    const QImage bankBefore = Control<BankView>("Bank")->Image();
    const auto swatch = [this](int entry) { return Strip()->Image().pixelColor(32 * entry + 4, 4); };
    QCOMPARE(swatch(5), QColor(252, 252, 252));

    // Created before the switch so that the signal is caught. The count of 1 also rules out a
    // second one for the same switch.
    QSignalSpy changed(Form.get(), &Form1::LightChanged);
    Trigger(QStringLiteral("Hardware light"));
    QCOMPARE(Form->ShownLight(), Light::Hardware);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(PixelOf(preview, middle), QColor(138, 138, 138));
    QCOMPARE(swatch(3), QColor(138, 138, 138));
    QCOMPARE(swatch(5), QColor(255, 255, 255));
    for (int i = 0; i < PalCount; ++i)
        QCOMPARE(swatch(i), ToQColor(ShownColourOf(EntryWordOf(pals[static_cast<std::size_t>(i)]), Light::Hardware)));
    QVERIFY(Control<BankView>("Bank")->Image() != bankBefore);
    // Only the drawing: the values, the words, the listing and a save stay.
    QCOMPARE(preview->Colour(), previewColour);
    QCOMPARE(Form->PreviewColour(), PreviewColourOf(0x0888));
    QCOMPARE(Field("Text2")->text(), QStringLiteral("$0888"));
    QCOMPARE(Words(), words);
    QCOMPARE(Control<QPlainTextEdit>("Text3")->toPlainText(), listing);
    QVERIFY(!Form->isWindowModified());
    // In the light the description gives both colours, the entry's preview value and the one
    // drawn. Back in the preview, at the end, it gives only the first.
    const QString description = preview->accessibleDescription();
    QVERIFY2(description.contains(QLatin1String("red 132, green 132, blue 132"))
                 && description.contains(QLatin1String("red 138, green 138, blue 138")),
             qPrintable(description));
    const QString savedInLight = Folder->filePath(QStringLiteral("in light.s"));
    SaveAs(savedInLight);
    QCOMPARE(ReadAll(savedInLight), file);
    // An edit keeps the preview colour as the entry's, drawn in the light.
    RedStep();
    QCOMPARE(Form->PreviewColour(), PreviewColourOf(0x4888));
    QCOMPARE(swatch(3), ToQColor(ShownColourOf(0x4888, Light::Hardware)));
    // Takes the red step back, as the image compared at the end must equal the one made before any
    // change.
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);

    Trigger(QStringLiteral("Hardware light"));
    QCOMPARE(Form->ShownLight(), Light::Preview);
    QCOMPARE(PixelOf(preview, middle), QColor(132, 132, 132));
    QCOMPARE(swatch(5), QColor(252, 252, 252));
    QCOMPARE(Control<BankView>("Bank")->Image(), bankBefore);
    QCOMPARE(preview->accessibleDescription(), QStringLiteral("red 132, green 132, blue 132 (#848484)"));
}

void ColourStepsWindowTest::shadowCountsOnlyWithTheHardwareLight()
{
    QVERIFY(Activate());
    Open(PaletteBank{DistinctPalette(0)});
    ClickStrip(1);
    Type("Text2", QStringLiteral("$0888"));
    // The typed word is sent with Return, which makes it the word of entry 1, the selected one.
    QTest::keyClick(Field("Text2"), Qt::Key_Return);
    auto* preview = Control<ColourBox>("Picture1");
    const QPoint middle = preview->rect().center();
    // Gives an action's state as text, such as "on, checked", or "none" when it is missing. It
    // reads the state before closing, because closing deletes the menu and its actions.
    const auto menuState = [this](const QString& text) {
        Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* action = menu ? MenuAction(menu, text) : nullptr;
        const QString state = !action ? QStringLiteral("none")
                                      : QStringLiteral("%1%2").arg(action->isEnabled() ? "on" : "off",
                                                                   action->isChecked() ? ", checked" : "");
        if (menu)
            menu->close();
        return state;
    };
    QCOMPARE(menuState(QStringLiteral("Hardware light")), QStringLiteral("on"));
    QCOMPARE(menuState(QStringLiteral("Shadow")), QStringLiteral("off"));
    Trigger(QStringLiteral("Hardware light"));
    QCOMPARE(menuState(QStringLiteral("Hardware light")), QStringLiteral("on, checked"));
    QCOMPARE(menuState(QStringLiteral("Shadow")), QStringLiteral("on"));
    Trigger(QStringLiteral("Shadow"));
    QCOMPARE(Form->ShownLight(), Light::Shadow);
    QCOMPARE(PixelOf(preview, middle), QColor(77, 77, 77));
    // x = 36 is 4 pixels into swatch 1, so the strip must draw the same shadowed colour as the
    // preview box.
    QCOMPARE(Strip()->Image().pixelColor(32 + 4, 4), QColor(77, 77, 77));
    QVERIFY2(preview->accessibleDescription().contains(QLatin1String("shadow")),
             qPrintable(preview->accessibleDescription()));
    // Off with the light, and back with it.
    Trigger(QStringLiteral("Hardware light"));
    QCOMPARE(Form->ShownLight(), Light::Preview);
    // Shadow is disabled but keeps its tick. That is how the next switch of the hardware light
    // goes straight to Light::Shadow without choosing Shadow again.
    QCOMPARE(menuState(QStringLiteral("Shadow")), QStringLiteral("off, checked"));
    QCOMPARE(PixelOf(preview, middle), QColor(132, 132, 132));
    Trigger(QStringLiteral("Hardware light"));
    QCOMPARE(Form->ShownLight(), Light::Shadow);
    QCOMPARE(Field("Text2")->text(), QStringLiteral("$0888"));
}

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header.
VARNEL_WINDOW_TEST(ColourStepsWindowTest, "colour_steps_window_test");

#include "colour_steps_window_test.moc"
