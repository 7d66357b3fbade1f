/*
 * Drives a real window with keys, clicks, drops and menu actions, then checks the sixteen palette
 * words, the word fields, the clipboard, the caption and the saved files. Each test starts from a
 * fresh window whose entries all hold Start, and usually makes one red step, which turns $0000
 * into $4000, to have an edit to undo or save. A modal dialog holds up the call that opens it, so
 * its answer is armed with a timer beforehand and runs inside the dialog's own event loop. Menu
 * commands are triggered by their position in the menu, so the tests share one fixed menu order.
 */
#include "ui/palette_commands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "tests/ui/commands_fixture.h"
#include "tests/ui/modal_answers.h"
#include "tests/ui/window_test.h"
#include "ui/form1.h"
#include "ui/format_choice_dialog.h"
#include "ui/palette_file_commands.h"
#include "ui/palette_strip.h"

// Qt Test runs the private slots as tests, with init and cleanup around each data row. A slot
// ending in _data fills the table for the slot of the same name without the ending, so the two
// must be renamed together.
class PaletteCommandsTest : public CommandsFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void returnAppliesATypedWord_data();
    void returnAppliesATypedWord();
    void escapePutsBackTheFieldsWord();
    void ctrlZReachesThePaletteFromEveryControl_data();
    void ctrlZReachesThePaletteFromEveryControl();
    void ctrlZInAWordFieldUndoesTypingFirst_data();
    void ctrlZInAWordFieldUndoesTypingFirst();
    void undoAfterAnImportBringsBackThePalette();
    void listingIsReadOnlyButCopies();
    void rightClickOnTheStripSelectsThenOpensTheMenu();
    void menuOpensOutsideTheFieldsAndByKeyboard();
    void menuCommandsApplyWhereTheyCan();
    void stripCopiesPastesAndMoves();
    void pasteOfNothingUsefulSaysWhy();
    void missingFileOnTheCommandLineIsReported();
    void droppedFileIsOpened();
    void undoNeverReachesPastAnOpen();
    void undoNeverReachesPastTheFileOfTheCommandLine();
    void ctrlOAsksFirstThenOpensTheDocument();
    void importKeepsThePalettesFile();
    void captionMarksUnsavedChangesOfAnUntitledPalette();
    void listingCopiedForSourcePastesBack_data();
    void listingCopiedForSourcePastesBack();
    void openAsReadsTheChosenFormatWhateverTheName();

private:
    // Gives null when no popup is up or when the popup is not a menu. Look the menu up again after
    // each opening, because a closed menu is deleted and an old pointer must not be used.
    QMenu* OpenedMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    // "Text keys" per entry, " (off)" after a disabled one; "-" a separator.
    QStringList MenuEntries(QMenu* menu) const;
};

void PaletteCommandsTest::init()
{
    OpenWindow();
}

// Qt Test calls this after a failed row as well, so a test that returns early from a QVERIFY still
// has its window closed before the next one starts.
void PaletteCommandsTest::cleanup()
{
    CloseWindow();
}

// Flattens a menu into strings that can be compared in one go. An action without a shortcut still
// gets the space after its text, so a disabled one reads "Ramp  (off)" with two spaces. The
// shortcut is in Qt's portable form, which spells Ctrl+Z the same on each platform.
QStringList PaletteCommandsTest::MenuEntries(QMenu* menu) const
{
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << (action->isSeparator()
                        ? QStringLiteral("-")
                        : QStringLiteral("%1 %2%3").arg(action->text(), action->shortcut().toString(),
                                                        action->isEnabled() ? QString() : QStringLiteral(" (off)")));
    return entries;
}

// An empty word marks a row that must be refused. Text2 takes hex words with or without a prefix
// and also #rrggbb, while Text1 takes exactly sixteen binary digits: 1000 0110 0110 0111 is $8667,
// and one digit fewer is refused.
void PaletteCommandsTest::returnAppliesATypedWord_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("word");  // empty: not a word
    QTest::newRow("$hhhh") << "Text2" << "$7FFF" << "$7FFF";
    QTest::newRow("lowercase hhhh") << "Text2" << "8667" << "$8667";
    QTest::newRow("0xhhhh") << "Text2" << "0x0666" << "$0666";
    // Eight bits per channel come down to five: 12 of 255 becomes red 1 of 31 and 4 becomes 0. Red
    // 1 has just its lowest bit set, which the word keeps in bit 14, hence $4000.
    QTest::newRow("#rrggbb") << "Text2" << "#0C0404" << "$4000";
    QTest::newRow("five digits") << "Text2" << "$12345" << "";
    QTest::newRow("a name") << "Text2" << "red" << "";
    QTest::newRow("16 bits") << "Text1" << "1000011001100111" << "$8667";
    QTest::newRow("15 bits") << "Text1" << "100001100110011" << "";
    QTest::newRow("a hex word in the bit field") << "Text1" << "$7FFF" << "";
}

// Types into one field and presses Return, then follows one of two paths: a refused text must stay
// in the field, marked as wrong, and an accepted one must reach the palette, both the field and
// the strip's description.
void PaletteCommandsTest::returnAppliesATypedWord()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, word);
    QVERIFY(Activate());
    const QByteArray name = field.toLatin1();
    QLineEdit* line = Field(name);
    // Taken before typing, as the reference for the background colour that marks a refused text
    // and that Escape must restore.
    const QPalette colours = line->palette();
    Type(name, typed);
    QTest::keyClick(line, Qt::Key_Return);

    if (word.isEmpty()) {
        QCOMPARE(Word(0), Start);
        // The refused text stays as typed so that the user can correct it; only the marking and
        // the description tell that it was not applied.
        QCOMPARE(line->text(), typed);
        QVERIFY(line->accessibleDescription().startsWith(QLatin1String("Not a colour word")));
        QVERIFY(line->palette().color(QPalette::Base) != colours.color(QPalette::Base));
        QTest::keyClick(line, Qt::Key_Escape);
        // Nothing has been selected or edited in this window yet, so the text that Escape puts
        // back is empty, not $0000.
        QCOMPARE(line->text(), QString());
        QVERIFY(line->accessibleDescription().isEmpty());
        QCOMPARE(line->palette().color(QPalette::Base), colours.color(QPalette::Base));
        return;
    }
    QCOMPARE(Word(0), word);
    // Text2 shows the word in its one standard spelling whatever was typed and wherever: 8667
    // comes back as $8667, and so do the sixteen digits typed into Text1.
    QCOMPARE(Field("Text2")->text(), word);
    QVERIFY(line->accessibleDescription().isEmpty());
    QCOMPARE(Strip()->accessibleDescription(), QStringLiteral("Entry 0, ") + word);
    // The controls show the word, as after a selection of its entry.
    ClickStrip(1);
    // Going to another entry and back makes the controls load entry 0 from the palette again, so
    // the field can't pass by merely keeping what was typed.
    ClickStrip(0);
    QCOMPARE(Field("Text2")->text(), word);
}

// The red step first gives both fields a word to go back to, $4000 or 0100000000000000 in bits.
// Without Return, neither typed text may reach the palette.
void PaletteCommandsTest::escapePutsBackTheFieldsWord()
{
    QVERIFY(Activate());
    RedStep();
    Type("Text2", QStringLiteral("$7FFF"));
    QTest::keyClick(Field("Text2"), Qt::Key_Escape);
    QCOMPARE(Field("Text2")->text(), QStringLiteral("$4000"));
    Type("Text1", QStringLiteral("01"));
    QTest::keyClick(Field("Text1"), Qt::Key_Escape);
    QCOMPARE(Field("Text1")->text(), QStringLiteral("0100000000000000"));
    QCOMPARE(Word(0), QStringLiteral("$4000"));
}

void PaletteCommandsTest::ctrlZReachesThePaletteFromEveryControl_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : {"ScRed", "Text1", "ScGreen", "ScBlue", "Check1", "Text2", "Picture2", "Text3", "Command1"})
        QTest::newRow(name) << name;
}

// Undo and redo must work on the palette from whichever control gets the key, including the two
// word fields and the read-only listing, which have an undo of their own. The fields hold no
// unfinished typing here; that case has its own test.
void PaletteCommandsTest::ctrlZReachesThePaletteFromEveryControl()
{
    QFETCH(QString, control);
    QVERIFY(Activate());
    RedStep();
    const QByteArray name = control.toLatin1();
    Key(name, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Word(0), Start);
    // The slider has to follow the undo. If it stayed at 1, the next step would start from a value
    // that the palette no longer has.
    QCOMPARE(Control<QScrollBar>("ScRed")->value(), 0);
    Key(name, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Word(0), QStringLiteral("$4000"));
    // Undone once more so that the second redo shortcut, Ctrl+Shift+Z, has a step to bring back.
    Key(name, Qt::Key_Z, Qt::ControlModifier);
    Key(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Word(0), QStringLiteral("$4000"));
    QCOMPARE(Control<QScrollBar>("ScRed")->value(), 1);
    // Export too reaches the window from every control.
    WhenShown<QFileDialog>(Form.get(), [](QFileDialog* dialog) {
        // A failing QCOMPARE in here returns from the lambda only. WhenShown then rejects the
        // dialog that is still open, so a wrong dialog can't leave the test hanging.
        QCOMPARE(dialog->objectName(), QStringLiteral("ExportDialog"));
        dialog->reject();
    });
    Key(name, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void PaletteCommandsTest::ctrlZInAWordFieldUndoesTypingFirst_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("Text1") << "Text1" << "0000011001100110";
    QTest::newRow("Text2") << "Text2" << "$0666";
}

// Walks a word field through the states that decide who gets Ctrl+Z. While the field holds typing
// that is not applied, undo and redo are the field's own; once its text is put back with Escape or
// applied with Return, they belong to the palette.
void PaletteCommandsTest::ctrlZInAWordFieldUndoesTypingFirst()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QVERIFY(Activate());
    RedStep();
    const QByteArray name = field.toLatin1();
    QLineEdit* line = Field(name);
    const QString shown = line->text();
    line->setFocus();
    // Moves the cursor to the end and drops any selection, so that the 9 is appended instead of
    // replacing the text. The 9 is accepted even in the bit field, since a text is judged on
    // Return and not while it is typed.
    line->end(false);
    QTest::keyClicks(line, QStringLiteral("9"));
    QCOMPARE(line->text(), shown + QLatin1Char('9'));
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(line->text(), shown);
    QCOMPARE(Word(0), QStringLiteral("$4000"));
    QTest::keyClick(line, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(line->text(), shown + QLatin1Char('9'));
    QCOMPARE(Word(0), QStringLiteral("$4000"));
    // The field's redo has just brought the 9 back, so the text differs from the palette's word
    // again and must be put back before the palette can have the keys.
    QTest::keyClick(line, Qt::Key_Escape);

    // Put back, the field hands the keys to the palette.
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Word(0), Start);
    // Redoes the red step, so that the word applied next has $4000 beneath it in the history and a
    // single undo can be told from two.
    QTest::keyClick(line, Qt::Key_Y, Qt::ControlModifier);

    // Applied, too.
    Type(name, typed);
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(Word(0), QStringLiteral("$0666"));
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Word(0), QStringLiteral("$4000"));
    QCOMPARE(line->text(), shown);
}

// Builds a history of red step, import, red step, and walks back through it one undo at a time.
// The import has to be a single step, however many entries it replaces.
void PaletteCommandsTest::undoAfterAnImportBringsBackThePalette()
{
    QVERIFY(Activate());
    RedStep();
    const QStringList before = Words();
    ImportThroughTheButton(QStringLiteral(VARNEL_FIXTURES_DIR "/arne16.pal"));
    QTRY_VERIFY(Words() != before);
    const QStringList imported = Words();
    // Return without typing applies nothing: the field shows the sliders' word.
    Key("Text2", Qt::Key_Return);
    // This Return must not add a step to the history either, or the two undos below would each
    // land one step too late.
    QCOMPARE(Words(), imported);
    // The controls show the imported entry 0, so a slider step edits it.
    Key("ScRed", Qt::Key_Right);
    // The imported entry 0 is $0000, so one step gives red 1, $4000. A slider left at 1 from
    // before the import would have gone to red 2, which is $0100.
    QCOMPARE(Word(0), QStringLiteral("$4000"));
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Words(), imported);
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Words(), before);
    Key("Picture2", Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Words(), imported);
}

void PaletteCommandsTest::listingIsReadOnlyButCopies()
{
    QVERIFY(Activate());
    auto* listing = Control<QPlainTextEdit>("Text3");
    const QString before = listing->toPlainText();
    listing->setFocus();
    // Read-only must not mean unfocusable: without the focus, the listing could not be selected
    // and copied by keyboard.
    QCOMPARE(QApplication::focusWidget(), listing);
    QTest::keyClicks(listing, QStringLiteral("typed"));
    QTest::keyClick(listing, Qt::Key_Delete);
    QTest::keyClick(listing, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(listing->toPlainText(), before);
    QTest::keyClick(listing, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier);
    // In the listing Ctrl+C copies the selected text. The palette's own Copy word, which has the
    // same shortcut, must not take the key here.
    QCOMPARE(QApplication::clipboard()->text(), before);
}

void PaletteCommandsTest::rightClickOnTheStripSelectsThenOpensTheMenu()
{
    QVERIFY(Activate());
    ClickStrip(3, Qt::RightButton);
    QCOMPARE(Strip()->accessibleDescription(), QStringLiteral("Entry 3, $0000"));
    QMenu* menu = OpenedMenu();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("CommandMenu"));
    // Paste is enabled only when the clipboard holds something that can be pasted. Setting a word
    // here makes the second menu's state independent of what an earlier program or test left
    // there.
    QApplication::clipboard()->setText(QStringLiteral("$0666"));
    menu->close();
    ClickStrip(3, Qt::RightButton);
    menu = OpenedMenu();
    QVERIFY(menu);
    // Positions in this list are the numbers that other tests pass to actions().at(), separators
    // included: 0 Undo, 1 Redo, 3 Copy word, 4 Copy listing, 5 Paste and 12 to 16 the file
    // commands. An entry added in the middle means changing those numbers as well.
    const QStringList expected{"Undo Ctrl+Z (off)",
                               "Redo Ctrl+Shift+Z (off)",
                               "-",
                               "Copy word Ctrl+C",
                               "Copy listing for source Ctrl+Shift+C",
                               "Paste Ctrl+V",
                               "-",
                               "Move palette up Ctrl+Shift+Up (off)",
                               "Move palette down Ctrl+Shift+Down (off)",
                               "Add palette ",
                               "Remove palette  (off)",
                               "-",
                               "Open\u2026 Ctrl+O",
                               "Open As\u2026 ",
                               "Save Ctrl+S",
                               "Save As\u2026 Ctrl+Shift+S",
                               "Export\u2026 Ctrl+E",
                               "-",
                               "Open Art\u2026 Ctrl+Shift+O",
                               "-",
                               "Ramp  (off)",
                               "Fade\u2026 ",
                               "-",
                               "Hardware light ",
                               "Shadow  (off)"};
    QCOMPARE(MenuEntries(menu), expected);
    // MenuEntries reads the shortcut from the action, not from what is drawn. Some platforms hide
    // shortcuts in context menus, so their visibility is checked apart.
    for (QAction* action : menu->actions())
        QVERIFY(action->isSeparator() || action->isShortcutVisibleInContextMenu());
    // Paste from the menu goes into the selected entry.
    menu->actions().at(5)->trigger();
    // The right click selected entry 3, so the pasted word lands there and not in entry 0.
    QCOMPARE(Word(3), QStringLiteral("$0666"));
    menu->close();
}

void PaletteCommandsTest::menuOpensOutsideTheFieldsAndByKeyboard()
{
    QVERIFY(Activate());
    // Sends the event straight to the widget. sendEvent returns after the handling is done, so the
    // menu can be looked up on the next line without waiting.
    const auto contextMenu = [](QWidget* widget, QContextMenuEvent::Reason reason) {
        const QPoint centre = widget->rect().center();
        QContextMenuEvent event(reason, centre, widget->mapToGlobal(centre));
        QApplication::sendEvent(widget, &event);
    };
    for (const char* name : {"ScRed", "ScBlue", "Check1", "LbVert", "Picture1", "Command1"}) {
        contextMenu(Control<QWidget>(name), QContextMenuEvent::Mouse);
        QMenu* menu = OpenedMenu();
        QVERIFY2(menu && menu->objectName() == QLatin1String("CommandMenu"), name);
        menu->close();
    }
    // The Menu key, wherever the focus is outside the fields.
    for (const char* name : {"Picture2", "Check1", "ScGreen"}) {
        // The Menu key goes to the focus widget, so the focus is set first to match what a real
        // key press would find.
        Control<QWidget>(name)->setFocus();
        contextMenu(Control<QWidget>(name), QContextMenuEvent::Keyboard);
        QMenu* menu = OpenedMenu();
        QVERIFY2(menu && menu->objectName() == QLatin1String("CommandMenu"), name);
        menu->close();
    }
    // The listing's menu is its viewport's, as a click reaches it.
    for (QWidget* field : {Control<QWidget>("Text1"), Control<QWidget>("Text2"),
                           Control<QPlainTextEdit>("Text3")->viewport()}) {
        const char* name = qPrintable(field->objectName());
        contextMenu(field, QContextMenuEvent::Mouse);
        QMenu* menu = OpenedMenu();
        // Both halves count: a menu must open, and it must not be the palette's, because the text
        // fields and the listing keep their own edit menu.
        QVERIFY2(menu && menu->objectName() != QLatin1String("CommandMenu"), name);
        menu->close();
    }
}

void PaletteCommandsTest::menuCommandsApplyWhereTheyCan()
{
    QVERIFY(Activate());
    RedStep();
    // OpenMenu returns while the menu is still up, which lets the test look at its actions and
    // trigger them by hand.
    Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
    QMenu* menu = OpenedMenu();
    QVERIFY(menu);
    QVERIFY(menu->actions().at(0)->isEnabled());
    menu->actions().at(0)->trigger();  // Undo
    menu->close();
    QCOMPARE(Word(0), Start);

    // With an empty clipboard Paste must be off. The undo just made turns the first two entries
    // round: nothing is left to undo, and there is a step to redo.
    QApplication::clipboard()->clear();
    Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
    menu = OpenedMenu();
    QVERIFY(!menu->actions().at(0)->isEnabled());
    QVERIFY(menu->actions().at(1)->isEnabled());
    QVERIFY(!menu->actions().at(5)->isEnabled());  // nothing to paste
    menu->actions().at(1)->trigger();  // Redo
    menu->close();
    QCOMPARE(Word(0), QStringLiteral("$4000"));

    Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
    menu = OpenedMenu();
    menu->actions().at(3)->trigger();  // Copy word
    menu->close();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("$4000"));

    // The file commands open their dialogs; the opens ask first about the
    // unsaved change.
    const struct {
        // Position of the command in the menu, separators counted.
        int Action;
        const char* Title;
        // Whether the question about unsaved changes comes before the dialog. Opening would
        // replace the palette; saving and exporting would not.
        bool Asks;
    } files[] = {{12, "Open palette", true},
                 {13, "Open As", true},
                 {14, "Save palette", false},
                 {15, "Save palette", false},
                 {16, "Export palette", false}};
    // The red step stays unsaved through all five rounds, since each dialog is cancelled. That is
    // why the two opens ask every time.
    for (const auto& file : files) {
        QString title;
        const auto cancel = [&title](QDialog* dialog) {
            title = dialog->windowTitle();
            dialog->reject();
        };
        // Two watches can be armed together here because each acts only on a modal widget of its
        // own type: the message box is answered first, and the file or format dialog that follows
        // is left to the other watch.
        if (file.Asks)
            AnswerMessage(QMessageBox::Discard);
        if (file.Action == 13)
            WhenShown<FormatChoiceDialog>(Form.get(), cancel);
        else
            WhenShown<QFileDialog>(Form.get(), cancel);
        Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
        menu = OpenedMenu();
        // Hidden, not closed: closing would delete the menu and its actions.
        menu->hide();
        // Returns only after the dialog has been rejected, so the title is already filled in when
        // it is compared.
        menu->actions().at(file.Action)->trigger();
        delete menu;
        QCOMPARE(title, QLatin1String(file.Title));
    }
    // Discard followed by a cancelled dialog keeps the edit: changes are given up only once
    // another file is really opened.
    QCOMPARE(Word(0), QStringLiteral("$4000"));
}

void PaletteCommandsTest::stripCopiesPastesAndMoves()
{
    QVERIFY(Activate());
    ClickStrip(2);
    RedStep();
    Key("Picture2", Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("$4000"));
    // Moves the selected entry one place to the right, and the selection goes with it. The key can
    // therefore be repeated: the two moves to the left below take the word from entry 3 to 2 and
    // on to 1.
    Key("Picture2", Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(Word(2), Start);
    QCOMPARE(Word(3), QStringLiteral("$4000"));
    QCOMPARE(Strip()->accessibleDescription(), QStringLiteral("Entry 3, $4000"));
    Key("Picture2", Qt::Key_Left, Qt::ControlModifier);
    Key("Picture2", Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(Word(1), QStringLiteral("$4000"));
    // Each move is an undo step of its own, so one undo brings the word back from entry 1 to 2,
    // and the selection returns with it.
    Key("Picture2", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Word(2), QStringLiteral("$4000"));
    QCOMPARE(Strip()->accessibleDescription(), QStringLiteral("Entry 2, $4000"));

    // A listing copied out of a source pastes whole.
    QApplication::clipboard()->setText(QStringLiteral("\tdc.w $0111,$0222,$0333,$0444\n\tdc.w $0555,$0666,$0777,$0888\n"
                                                      "\tdc.w $0999,$0AAA,$0BBB,$0CCC\n\tdc.w $0DDD,$0EEE,$0FFF,$8000\n"));
    // Entry 2 is selected, yet sixteen words fill the palette from entry 0 on. It is one step in
    // the history, so a single undo restores all the entries.
    Key("Picture2", Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Word(0), QStringLiteral("$0111"));
    QCOMPARE(Word(15), QStringLiteral("$8000"));
    Key("Picture2", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Word(0), Start);
    QCOMPARE(Word(2), QStringLiteral("$4000"));

    // In the fields, Ctrl+C and Ctrl+V stay the fields' own.
    QApplication::clipboard()->setText(QStringLiteral("$7FFF"));
    Field("Text2")->selectAll();
    Key("Text2", Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Field("Text2")->text(), QStringLiteral("$7FFF"));
    // The paste only changed the field's text. Without Return it is not applied, so the palette
    // keeps its word.
    QCOMPARE(Word(2), QStringLiteral("$4000"));
}

void PaletteCommandsTest::pasteOfNothingUsefulSaysWhy()
{
    QVERIFY(Activate());
    QApplication::clipboard()->setText(QStringLiteral("the colour I want"));
    QString text;
    AnswerMessage(QMessageBox::Ok, &text);
    Key("Picture2", Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(text.startsWith(QLatin1String("Nothing pasted:")), qPrintable(text));
    // A refused paste must leave the palette as it was, with no entry partly filled.
    QCOMPARE(Words(), QStringList(16, Start));
}

void PaletteCommandsTest::missingFileOnTheCommandLineIsReported()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("nosuch.s"));
    QString text, detail;
    WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
        text = box->text();
        detail = box->informativeText();
        box->button(QMessageBox::Ok)->click();
    });
    // Comes back after the box has been answered, so the texts can be compared at once and the
    // references held by the lambda are still alive.
    Form->Commands().Files().OpenFile(path, MissingFile::Reported);
    QCOMPARE(text, QStringLiteral("Error 53"));
    QCOMPARE(detail, path + QStringLiteral(": no such file"));
    QCOMPARE(Words(), QStringList(16, Start));
    // The [*] is Qt's placeholder for the mark of unsaved changes. windowTitle returns it as
    // written, whether or not the window is modified.
    QCOMPARE(Form->windowTitle(), QStringLiteral("[*]Varnel 0.1"));
    // A file chosen in the dialog, or dropped, that has vanished says nothing.
    Form->Commands().Files().OpenFile(path);
    QVERIFY(!QApplication::activeModalWidget());
}

// A dropped file is opened as the document: the window asks first about
// unsaved changes, and after it there are none.
void PaletteCommandsTest::droppedFileIsOpened()
{
    QVERIFY(Activate());
    ClickStrip(3);
    RedStep();
    const QString arne = QStringLiteral(VARNEL_FIXTURES_DIR "/arne16.pal");
    // Drops the same file twice. Cancel keeps the edit and leaves it unsaved, so the second drop
    // asks again and can be answered with Discard.
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Discard}) {
        QString question;
        QMessageBox::StandardButtons buttons;
        WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
            question = box->text();
            buttons = box->standardButtons();
            box->button(answer)->click();
        });
        Drop(arne);
        // The question may come up after Drop has returned, so the test waits for it instead of
        // comparing straight away.
        QTRY_VERIFY(!question.isEmpty());
        QCOMPARE(question, QStringLiteral("Save the changes to the palette before opening arne16.pal?"));
        QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            QCOMPARE(Word(3), QStringLiteral("$4000"));
    }
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    // The controls show entry 0 of the file.
    QCOMPARE(Strip()->accessibleDescription(), QStringLiteral("Entry 0, $0000"));
    QCOMPARE(Field("Text2")->text(), Start);
    QVERIFY(!Form->isWindowModified());
    // The palette was read from a .pal, which a save can't write into, so the document is left
    // without a file.
    QVERIFY(!Form->Commands().Files().File());
    QVERIFY(Form->close());  // nothing to ask
}

// A palette file dropped, then a source opened: undo and save must not put
// the dropped file's words into the source.
void PaletteCommandsTest::undoNeverReachesPastAnOpen()
{
    QVERIFY(Activate());
    const QString victim = Folder->filePath(QStringLiteral("victim.s"));
    WriteAll(victim, GameSource);
    Drop(QStringLiteral(VARNEL_FIXTURES_DIR "/arne16.pal"));
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    OpenThroughDialog(victim);
    QTRY_COMPARE(Word(2), QStringLiteral("$7FFF"));
    const QStringList opened = Words();
    // Opening a file starts a new history. If this undo still reached the dropped palette, the
    // save below would write those words into the source.
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Words(), opened);
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    // Compares the whole file, not just the words: saving an unchanged palette must leave the
    // source exactly as it was.
    QCOMPARE(ReadAll(victim), GameSource);
}

// varnel long.s, edits, more undos than edits, and a save: the file keeps
// its words.
void PaletteCommandsTest::undoNeverReachesPastTheFileOfTheCommandLine()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("long.s"));
    WriteAll(path, GameSource);
    Form->Commands().Files().OpenFile(path, MissingFile::Reported);
    QCOMPARE(Word(1), QStringLiteral("$0AAA"));
    const QStringList opened = Words();
    // Eighteen edits, red up by one and back again in turn, so that the history holds a good
    // number of steps.
    for (int i = 0; i < 18; ++i)
        Key("ScRed", i % 2 ? Qt::Key_Left : Qt::Key_Right);
    // At least seven of these 25 undos find nothing left, as there were 18 edits. They must stop
    // at the words of the file and not go on to the empty palette that the window started with.
    for (int i = 0; i < 25; ++i)
        Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Words(), opened);
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ReadAll(path), GameSource);
    QVERIFY(!Form->isWindowModified());
}

void PaletteCommandsTest::ctrlOAsksFirstThenOpensTheDocument()
{
    QVERIFY(Activate());
    RedStep();
    bool dialogShown = false;
    {
        // No dialog follows a cancel.
        QObject watch;
        // The watch belongs to the local object and ends with this block. Owned by the window it
        // could keep polling for about five seconds, 1000 tries 5 ms apart, and would reject the
        // dialog that the second half of the test wants to accept.
        WhenShown<QFileDialog>(&watch, [&dialogShown](QFileDialog* dialog) {
            dialogShown = true;
            dialog->reject();
        });
        WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
            QCOMPARE(box->text(), QStringLiteral("Save the changes to the palette before opening another file?"));
            box->button(QMessageBox::Cancel)->click();
        });
        Key("ScRed", Qt::Key_O, Qt::ControlModifier);
        // Gives an unwanted dialog time to show: 200 ms is about forty rounds of the watch.
        QTest::qWait(200);
    }
    QVERIFY(!dialogShown);
    QCOMPARE(Word(0), QStringLiteral("$4000"));

    const QString path = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(path, GameSource);
    AnswerMessage(QMessageBox::Discard);
    WhenShown<QFileDialog>(Form.get(), [path](QFileDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Open palette"));
        dialog->selectFile(path);
        // QFileDialog makes accept protected, while in QDialog it is public, so the call goes
        // through the base class. It is virtual, and the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    Key("ScRed", Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    QCOMPARE(Form->windowTitle(), QStringLiteral("game.s[*] \u2013 Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());
    QVERIFY(!Form->Commands().Files().File()->Path.empty());
    // Nothing to undo, and nothing to ask on close.
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    // The red step and its undo history went with the old palette, so the words of the file stay.
    QCOMPARE(Word(1), QStringLiteral("$0AAA"));
    QVERIFY(Form->close());
}

// Open .PAL fills the palette of the document: one step to undo, and the
// document's file is still the one a save writes.
void PaletteCommandsTest::importKeepsThePalettesFile()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(path, GameSource);
    OpenThroughDialog(path);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    const QStringList opened = Words();

    ImportThroughTheButton(QStringLiteral(VARNEL_FIXTURES_DIR "/arne16.pal"));
    QTRY_COMPARE(Word(2), QStringLiteral("$7FFF"));
    const QStringList imported = Words();
    // The caption still names game.s, which shows that the import changed the words and not the
    // document.
    QCOMPARE(Form->windowTitle(), QStringLiteral("game.s[*] \u2013 Varnel 0.1"));
    QVERIFY(Form->isWindowModified());
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Words(), opened);
    // Undoing the import returns to the words that were read from the file, so the mark of unsaved
    // changes has to go out again, without a save.
    QVERIFY(!Form->isWindowModified());
    Key("ScRed", Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Words(), imported);

    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(WordsInFile(path), imported);
    // Only the palette's words may change on a save. The source around them is kept, down to its
    // CRLF line ends.
    QVERIFY(ReadAll(path).startsWith("; game.s\r\nstart:"));
    QVERIFY(!Form->isWindowModified());
}

void PaletteCommandsTest::captionMarksUnsavedChangesOfAnUntitledPalette()
{
    QVERIFY(Activate());
    QCOMPARE(Form->windowTitle(), QStringLiteral("[*]Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());
    RedStep();
    QVERIFY(Form->isWindowModified());
    // The mark follows the state of the palette, not the number of edits made: back at the
    // starting words, nothing is unsaved.
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!Form->isWindowModified());

    // A palette file that cannot be saved into, opened: untitled, and unchanged.
    OpenThroughDialog(QStringLiteral(VARNEL_FIXTURES_DIR "/arne16.pal"));
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    QCOMPARE(Form->windowTitle(), QStringLiteral("[*]Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());
    RedStep();
    QVERIFY(Form->isWindowModified());
}

void PaletteCommandsTest::listingCopiedForSourcePastesBack_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : {"ScRed", "Text1", "Text2", "Text3", "Picture2", "Command1"})
        QTest::newRow(name) << name;
    // An empty name stands for the command in the menu, which has no control to send a key to.
    QTest::newRow("the menu") << QString();
}

// The listing as a save writes it: each line indented with a tab, so that
// an assembler reads dc.w as a directive. Pasted on the strip, it fills the
// palette again.
void PaletteCommandsTest::listingCopiedForSourcePastesBack()
{
    QFETCH(QString, control);
    QVERIFY(Activate());
    // Sixteen different words, some with the dark bit set, so that a word lost, repeated or moved
    // shows up in the comparison. They are given as a plain list without dc.w, which the strip
    // accepts too.
    const QString words = QStringLiteral("$7FFF,$8667,$0666,$4F00,$0001,$0002,$0003,$0004,"
                                         "$0005,$0006,$0007,$0008,$0009,$000A,$000B,$F00C");
    QApplication::clipboard()->setText(words);
    Key("Picture2", Qt::Key_V, Qt::ControlModifier);
    const QStringList pasted = Words();
    QCOMPARE(pasted.join(QLatin1Char(',')), words);
    // Cleared so that the text read below can only come from the copy under test.
    QApplication::clipboard()->clear();

    if (control.isEmpty()) {
        Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
        QMenu* menu = OpenedMenu();
        QVERIFY(menu);
        menu->hide();
        menu->actions().at(4)->trigger();
        delete menu;
    } else {
        // With Shift the key belongs to the palette even in the fields and the listing, where
        // plain Ctrl+C copies their own text.
        Key(control.toLatin1().constData(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, QStringLiteral("\tdc.w $7FFF,$8667,$0666,$4F00\n\tdc.w $0001,$0002,$0003,$0004\n"
                                    "\tdc.w $0005,$0006,$0007,$0008\n\tdc.w $0009,$000A,$000B,$F00C\n"));
    // What a save writes.
    const QString saved = Folder->filePath(QStringLiteral("saved.s"));
    // Armed before the key, since Ctrl+Shift+S opens a file dialog that waits for an answer.
    AnswerFileDialog(saved);
    Key("ScRed", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(QFile::exists(saved));
    // A new file holds the listing and nothing else, so the clipboard text and the saved bytes
    // must match, with the tabs and the last line end.
    QCOMPARE(QString::fromLatin1(ReadAll(saved)), copied);

    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    // Saving does not clear the history: one undo takes back the whole paste and leaves an empty
    // palette for the listing to fill.
    QCOMPARE(Words(), QStringList(16, Start));
    QApplication::clipboard()->setText(copied);
    Key("Picture2", Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Words(), pasted);
}

// A game's palette of 16 words in a file of its own ending: read at the
// RIFF positions and refused, then read as words through Open As.
void PaletteCommandsTest::openAsReadsTheChosenFormatWhateverTheName()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("level1.pal"));
    // Word 11, $5F0F, holds the RIFF count: 3935.
    QByteArray words;
    // Written high byte first. Word 11 sits at bytes 22 and 23 as 5F 0F; a RIFF palette keeps its
    // count there low byte first, which reads as $0F5F, or 3935.
    for (const int word : {0x0000, 0x0AAA, 0x7FFF, 0x0F0F, 0x0C03, 0x0F0F, 0x0F00, 0x8000, 0x0111, 0x0222, 0x0333,
                           0x5F0F, 0x0555, 0x0666, 0x0777, 0x0888})
        words += char(word >> 8), words += char(word & 0xFF);
    WriteAll(path, words);
    QString text, detail;
    WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
        text = box->text();
        detail = box->informativeText();
        box->button(QMessageBox::Ok)->click();
    });
    OpenThroughDialog(path);
    QTRY_VERIFY(!text.isEmpty());
    QCOMPARE(text, QStringLiteral("More than 16 colors in palette: 3935"));
    QVERIFY2(detail.contains(QLatin1String("level1.pal")) && detail.contains(QStringLiteral("Open As\u2026")),
             qPrintable(detail));
    QCOMPARE(Words(), QStringList(16, Start));

    // Makes an unsaved change so that Open As has something to ask about; the Discard armed next
    // answers it.
    RedStep();
    AnswerMessage(QMessageBox::Discard);
    QStringList formats;
    QString accessibleName, fileTitle;
    WhenShown<QDialog>(Form.get(), [&](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("OpenAsDialog"));
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("FormatList"));
        QVERIFY(list);
        accessibleName = list->accessibleName();
        for (int i = 0; i < list->count(); ++i)
            formats << list->item(i)->text();
        // The list must have the focus from the start, or the two keys below would not choose a
        // format for someone working without a mouse.
        QCOMPARE(QApplication::focusWidget(), list);
        // Armed here, before Return is pressed, because the file dialog follows as soon as the
        // format has been chosen.
        WhenShown<QFileDialog>(Form.get(), [&fileTitle, path](QFileDialog* files) {
            fileTitle = files->windowTitle();
            files->selectFile(path);
            static_cast<QDialog*>(files)->accept();
        });
        // By keyboard: the last format, then Return.
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Return);
    });
    Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
    QMenu* menu = OpenedMenu();
    QVERIFY(menu);
    menu->hide();
    menu->actions().at(13)->trigger();  // Open As...
    delete menu;
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    // The same two bytes that were refused as a count are now read as an ordinary colour word,
    // high byte first.
    QCOMPARE(Words().at(11), QStringLiteral("$5F0F"));
    QCOMPARE(accessibleName, QStringLiteral("Formats"));
    QCOMPARE(formats.size(), 10);
    QCOMPARE(formats.constLast(), QStringLiteral("File of words (binary)"));
    QVERIFY2(formats.contains(QStringLiteral("GIMP palette (gpl)")), qPrintable(formats.join(", ")));
    QCOMPARE(fileTitle, QStringLiteral("Open as File of words (binary)"));
    // Opened as the document, with no file of its own to save into.
    QVERIFY(!Form->isWindowModified());
    QVERIFY(!Form->Commands().Files().File());
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    // Opening through Open As starts a new history like the other opens, so the red step made
    // before it can't come back.
    QCOMPARE(Word(1), QStringLiteral("$0AAA"));
}

VARNEL_WINDOW_TEST(PaletteCommandsTest, "palette_commands_test");
#include "palette_commands_test.moc"
