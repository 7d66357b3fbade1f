/*
 * Drives the main window as a user would, by mouse, keys, clipboard, drops and the command menu,
 * and checks the 16 palette words, the caption and the files on disk. init gives each test a fresh
 * window, folder and watchdog; cleanup takes the window down and fails a test that left a modal
 * box unanswered. A modal dialog holds up the call that opens it, so a test arms its answer
 * (AnswerFileDialog, AnswerMessage or WhenShown) before the key, click or drop that brings the
 * dialog up. Results are read back from the controls and, for files, through ReadAll and
 * WordsInFile.
 */
#include "ui/palette_commands.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "palette_files/palette_file.h"
#include "tests/ui/find_control.h"
#include "tests/ui/modal_answers.h"
#include "tests/ui/scroll_bar_part.h"
#include "tests/ui/window_test.h"
#include "ui/form1.h"
#include "ui/format_choice_dialog.h"
#include "ui/palette_file_commands.h"
#include "ui/palette_strip.h"

namespace {

// The word of an entry in a new palette, and so what an undo of the first edit must bring back.
const QString Start = QStringLiteral("$0000");

// A game's source with its palette among other code, CR LF line ends.
const QByteArray GameSource = "; game.s\r\n"
                              "start:  move.w  #$2700,sr\r\n"
                              "palette: dc.w $0000,$0aaa,0x7FFF,%0000111100001111 ; first row\r\n"
                              "\tdc.w 3075,$0F0F,$0F00,$8000\r\n"
                              "\tdc.w $0111,$0222,$0333,$0444\r\n"
                              "\tdc.w $0555,$0666,$0777,$0888\r\n"
                              "sprites: dc.b 1,2,3\r\n";

// An unreadable file and an empty one both give an empty array, so a comparison with expected
// bytes fails for either, without telling which it was.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The checks in here leave just the helper by default: the test is marked as failed, but its
// remaining steps still run. Helpers that use these macros return void, because the macros leave
// by a plain return.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The old content goes whole, so a test can also call this on a file that is open in the
    // window, to play the part of another editor.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The words of a palette file as the import reads them.
QStringList WordsInFile(const QString& path)
{
    // The path goes through encodeName, so that a folder name outside ASCII reaches the reader in
    // the encoding that the system uses for file names.
    const PaletteFileRead read = ReadPaletteFile(QFile::encodeName(path).toStdString());
    QStringList words;
    if (read.Outcome == PaletteFileOutcome::Palette)
        for (const PalEntry& entry : read.Pals)
            words << QString::fromStdString(entry.WordText);
    // Any outcome other than Palette leaves the list empty, which fails a comparison with the 16
    // words of the window.
    return words;
}

}  // namespace

// The tests share helpers but no state, since init rebuilds the members. A slot whose name ends in
// _data supplies the rows of the slot named without it, and Qt Test runs init, the test and
// cleanup once for each row.
class PaletteCommandsTest : public QObject {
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
    void saveAsksForANameThenWritesTheListing();
    void saveWritesBackIntoTheOpenedSource();
    void saveAsIntoAnotherSourceWritesBack();
    void saveRefusesASourceWhosePaletteChanged();
    void failedSaveNamesTheFileAndKeepsThePalette();
    void exportWritesTheChosenFormat_data();
    void exportWritesTheChosenFormat();
    void readOnlyFileIsNeverReplaced_data();
    void readOnlyFileIsNeverReplaced();
    void exportAddsTheFiltersEnding_data();
    void exportAddsTheFiltersEnding();
    void exportAsksBeforeReplacingTheNameWithItsEnding();
    void exportsQuestionShowsTheNameAsItIs();
    void saveThroughALinkWritesItsTarget();
    void exportThroughALinkWritesItsTarget();
    void missingFileOnTheCommandLineIsReported();
    void closingAsksOnlyWithUnsavedChanges();
    void droppedFileIsOpened();
    void undoNeverReachesPastAnOpen();
    void undoNeverReachesPastTheFileOfTheCommandLine();
    void ctrlOAsksFirstThenOpensTheDocument();
    void importKeepsThePalettesFile();
    void captionMarksUnsavedChangesOfAnUntitledPalette();
    void saveStartsInTheFolderOfTheFileRead();
    void refusedSaveOffersSaveAs();
    void saveIntoAFileOfTwoNamesOffersSaveAs();
    void saveAsOfAnOpenedBinKeepsItBinary();
    void listingCopiedForSourcePastesBack_data();
    void listingCopiedForSourcePastesBack();
    void openAsReadsTheChosenFormatWhateverTheName();

private:
    // Looks the control up in the current Form at each call, so a test may replace the window
    // halfway, as saveStartsInTheFolderOfTheFileRead does, and the helpers follow it.
    template <class T>
    T* Control(const char* name) const { return FindControl<T>(*Form, name); }
    QLineEdit* Field(const char* name) const { return Control<QLineEdit>(name); }
    PaletteStrip* Strip() const { return Control<PaletteStrip>("Picture2"); }
    QStringList Words() const;
    // value() gives an empty string for an index outside the list, so a listing that is too short
    // fails the comparison instead of stopping the program.
    QString Word(int index) const { return Words().value(index); }
    // Returns whether the window became active in time. The caller must check it, since keys sent
    // to an inactive window may go unheard and a later check would fail for a reason hard to see.
    [[nodiscard]] bool Activate() const;
    void RedStep();
    void ClickStrip(int entry, Qt::MouseButton button = Qt::LeftButton);
    void Key(const char* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Type(const char* field, const QString& text);
    // Null when no popup is open or the popup is not a menu. The pointer holds until the menu is
    // closed, because closing deletes the menu along with its actions.
    QMenu* OpenedMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    // "Text keys" per entry, " (off)" after a disabled one; "-" a separator.
    QStringList MenuEntries(QMenu* menu) const;
    // Arms an answer and returns at once; the dialog is handled later, from a timer, while its own
    // event loop runs.
    void AnswerFileDialog(const QString& path, const QString& filter = {});
    void AnswerMessage(QMessageBox::StandardButton button, QString* text = nullptr);
    void OpenThroughDialog(const QString& path);
    void ImportThroughTheButton(const QString& path);
    void Drop(const QString& path);

    // Null before init and after cleanup. It also owns the timers of the armed answers, so they
    // end with the window.
    std::unique_ptr<Form1> Form;
    // Created by init with the test object as parent, and deleted by cleanup once its list has
    // been read.
    ModalWatchdog* Watchdog = nullptr;
    // A test's folder, with what it wrote there, lasts until the next init puts a new one in its
    // place.
    std::unique_ptr<QTemporaryDir> Folder;
};

// The watchdog comes first, so that it already runs while the window is built and shown.
void PaletteCommandsTest::init()
{
    Watchdog = new ModalWatchdog(this);
    Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(Folder->isValid());
    Form = std::make_unique<Form1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

// The order matters: the window goes first, then a popup that is still open, and the verdict on
// unanswered boxes comes last.
void PaletteCommandsTest::cleanup()
{
    // Whatever a test left unsaved goes without the question.
    if (Form && Form->isVisible())
        WhenShown<QMessageBox>(Form.get(), [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    // Destroying the window also ends the watches it owns, so an answer that was armed but not
    // needed cannot act on a dialog of the next test.
    Form.reset();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // The list is copied because it belongs to the watchdog that the next line deletes. The check
    // stands at the end since a failing QVERIFY2 returns at once and would skip whatever followed
    // it.
    const QStringList unanswered = Watchdog->Unanswered;
    delete Watchdog;
    QVERIFY2(unanswered.isEmpty(), qPrintable(QStringLiteral("left unanswered: ") + unanswered.join(", ")));
}

// The 16 words as the listing shows them.
QStringList PaletteCommandsTest::Words() const
{
    // Turns each line end into a comma once the directives are gone: "dc.w $0001,$0002" and "dc.w
    // $0003,$0004" on two lines become "$0001,$0002,$0003,$0004". It relies on the listing having
    // no line end after its last word, which would add an empty item.
    QString listing = Control<QPlainTextEdit>("Text3")->toPlainText();
    listing.replace(QLatin1String("dc.w "), QString()).replace(QLatin1Char('\n'), QLatin1Char(','));
    return listing.split(QLatin1Char(','));
}

bool PaletteCommandsTest::Activate() const
{
    Form->activateWindow();
    return QTest::qWaitForWindowActive(Form.get());
}

// One click on the slider's right arrow adds 1 to the red of the selected entry. From $0000 the
// first step gives $4000, as red's lowest bit is bit 14; the second gives $0100, as red 2 clears
// that bit and sets bit 8.
void PaletteCommandsTest::RedStep()
{
    QScrollBar* bar = Control<QScrollBar>("ScRed");
    QTest::mouseClick(bar, Qt::LeftButton, {}, SubControlRect(bar, QStyle::SC_ScrollBarAddLine).center());
}

void PaletteCommandsTest::ClickStrip(int entry, Qt::MouseButton button)
{
    // An entry is 32 pixels wide, and the click lands near its middle: entry 3 is hit 32 * 3 + 15
    // = 111 pixels from the left edge of the strip's contents.
    QTest::mouseClick(Strip(), button, {}, QPoint(Strip()->contentsRect().left() + 32 * entry + 15, 16));
}

void PaletteCommandsTest::Key(const char* control, int key, Qt::KeyboardModifiers modifiers)
{
    // A dialog just closed may leave the window inactive, and its keys unheard.
    QVERIFY(Activate());
    auto* widget = Control<QWidget>(control);
    // The focus is set without a click, so giving a key to the strip or to a button neither
    // selects an entry nor presses the button.
    widget->setFocus();
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

// Replaces the field's text by typing over the selection. It sends no Return, so the palette stays
// as it was until the caller applies the word or gives it up with Escape.
void PaletteCommandsTest::Type(const char* field, const QString& text)
{
    QLineEdit* line = Field(field);
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
}

QStringList PaletteCommandsTest::MenuEntries(QMenu* menu) const
{
    // An action without a shortcut keeps the space after its text, which is why "Open As" is
    // expected with a trailing space.
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << (action->isSeparator()
                        ? QStringLiteral("-")
                        : QStringLiteral("%1 %2%3").arg(action->text(), action->shortcut().toString(),
                                                        action->isEnabled() ? QString() : QStringLiteral(" (off)")));
    return entries;
}

void PaletteCommandsTest::AnswerFileDialog(const QString& path, const QString& filter)
{
    // The path and filter are captured by value, since the lambda runs after this function has
    // returned. With an empty filter the dialog keeps the one it selected itself.
    WhenShown<QFileDialog>(Form.get(), [path, filter](QFileDialog* dialog) {
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        dialog->selectFile(path);
        // QFileDialog declares accept() as protected, while it is a public slot of QDialog. The
        // call through the base is virtual, so the file dialog's own checks still run, its
        // question before replacing a file among them.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// A text pointer must stay valid until the box is answered, as it is filled from the timer. The
// box must have the button asked for, because button() returns null for one that it lacks.
void PaletteCommandsTest::AnswerMessage(QMessageBox::StandardButton button, QString* text)
{
    WhenShown<QMessageBox>(Form.get(), [button, text](QMessageBox* box) {
        // The text is taken before the click, which ends the box.
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

// With unsaved changes, the window asks a question before the file dialog, and the caller must arm
// the answer to it beforehand. Callers wait for the new words with QTRY after the return.
void PaletteCommandsTest::OpenThroughDialog(const QString& path)
{
    AnswerFileDialog(path);
    Key("ScRed", Qt::Key_O, Qt::ControlModifier);
    QVERIFY(Activate());
}

// Goes through the Open .PAL button, which fills the palette as an edit that can be undone and
// asks nothing about unsaved changes.
void PaletteCommandsTest::ImportThroughTheButton(const QString& path)
{
    AnswerFileDialog(path);
    QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
    QVERIFY(Activate());
}

// Sends the two events straight to the window, so no drag session of the platform is needed. The
// window must accept the enter event before it is offered the drop.
void PaletteCommandsTest::Drop(const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(100, 100);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and leaves the answer in the event, where the next line reads it.
    QApplication::sendEvent(Form.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &drop);
    QVERIFY(drop.isAccepted());
}

void PaletteCommandsTest::returnAppliesATypedWord_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("word");  // empty: not a word
    // The first rows are four ways to write a hex word or colour. "8667" has no prefix and is
    // still read as hex.
    QTest::newRow("$hhhh") << "Text2" << "$7FFF" << "$7FFF";
    QTest::newRow("lowercase hhhh") << "Text2" << "8667" << "$8667";
    QTest::newRow("0xhhhh") << "Text2" << "0x0666" << "$0666";
    // The colour comes to red 1, green 0 and blue 0 on the scale of 0 to 31, and red 1 alone is
    // bit 14, hence $4000.
    QTest::newRow("#rrggbb") << "Text2" << "#0C0404" << "$4000";
    QTest::newRow("five digits") << "Text2" << "$12345" << "";
    QTest::newRow("a name") << "Text2" << "red" << "";
    // The bit field takes exactly 16 binary digits: 1000 0110 0110 0111 is $8667, while the next
    // row, one digit short, is refused rather than padded.
    QTest::newRow("16 bits") << "Text1" << "1000011001100111" << "$8667";
    QTest::newRow("15 bits") << "Text1" << "100001100110011" << "";
    QTest::newRow("a hex word in the bit field") << "Text1" << "$7FFF" << "";
}

void PaletteCommandsTest::returnAppliesATypedWord()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, word);
    QVERIFY(Activate());
    const QByteArray name = field.toLatin1();
    QLineEdit* line = Field(name);
    // A copy of the colours before the typing, against which the mark of a refused text is
    // compared.
    const QPalette colours = line->palette();
    Type(name, typed);
    QTest::keyClick(line, Qt::Key_Return);

    if (word.isEmpty()) {
        // A refused text changes no entry and stays in the field to be corrected. The field is
        // marked twice, by its background and by a description for screen readers.
        QCOMPARE(Word(0), Start);
        QCOMPARE(line->text(), typed);
        QVERIFY(line->accessibleDescription().startsWith(QLatin1String("Not a colour word")));
        QVERIFY(line->palette().color(QPalette::Base) != colours.color(QPalette::Base));
        QTest::keyClick(line, Qt::Key_Escape);
        // No entry has been selected or edited yet, so the field was empty before the typing and
        // Escape puts that empty text back, together with the plain background.
        QCOMPARE(line->text(), QString());
        QVERIFY(line->accessibleDescription().isEmpty());
        QCOMPARE(line->palette().color(QPalette::Base), colours.color(QPalette::Base));
        return;
    }
    QCOMPARE(Word(0), word);
    // The hex field shows the applied word in its full form even when it was typed as bits: the
    // row of 16 digits ends as $8667 here.
    QCOMPARE(Field("Text2")->text(), word);
    QVERIFY(line->accessibleDescription().isEmpty());
    QCOMPARE(Strip()->accessibleDescription(), QStringLiteral("Entry 0, ") + word);
    // The controls show the word, as after a selection of its entry.
    ClickStrip(1);
    // Going to another entry and back makes the field take its text from the palette, so text
    // merely left over from the typing would show up here.
    ClickStrip(0);
    QCOMPARE(Field("Text2")->text(), word);
}

void PaletteCommandsTest::escapePutsBackTheFieldsWord()
{
    QVERIFY(Activate());
    // Gives entry 0 the word $4000, so that Escape has a word to put back that differs from the
    // start.
    RedStep();
    Type("Text2", QStringLiteral("$7FFF"));
    QTest::keyClick(Field("Text2"), Qt::Key_Escape);
    QCOMPARE(Field("Text2")->text(), QStringLiteral("$4000"));
    // Two digits are no word, but Escape does not care whether the text is valid: it drops the
    // typing either way.
    Type("Text1", QStringLiteral("01"));
    QTest::keyClick(Field("Text1"), Qt::Key_Escape);
    // $4000 written as bits: only bit 14 is set, the second digit from the left.
    QCOMPARE(Field("Text1")->text(), QStringLiteral("0100000000000000"));
    QCOMPARE(Word(0), QStringLiteral("$4000"));
}

void PaletteCommandsTest::ctrlZReachesThePaletteFromEveryControl_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : {"ScRed", "Text1", "ScGreen", "ScBlue", "Check1", "Text2", "Picture2", "Text3", "Command1"})
        QTest::newRow(name) << name;
}

// One edit is undone and redone with the focus on each control in turn, since a control that kept
// the keys for itself would cut the palette's history off.
void PaletteCommandsTest::ctrlZReachesThePaletteFromEveryControl()
{
    QFETCH(QString, control);
    QVERIFY(Activate());
    RedStep();
    const QByteArray name = control.toLatin1();
    Key(name, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Word(0), Start);
    // The slider has to follow the undo as well, or its next step would start from a red value
    // that the entry no longer has.
    QCOMPARE(Control<QScrollBar>("ScRed")->value(), 0);
    Key(name, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Word(0), QStringLiteral("$4000"));
    // The second redo uses Ctrl+Shift+Z, the shortcut that the menu shows; Ctrl+Y above did the
    // same.
    Key(name, Qt::Key_Z, Qt::ControlModifier);
    Key(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Word(0), QStringLiteral("$4000"));
    QCOMPARE(Control<QScrollBar>("ScRed")->value(), 1);
    // Export too reaches the window from every control.
    WhenShown<QFileDialog>(Form.get(), [](QFileDialog* dialog) {
        // A wrong dialog makes QCOMPARE leave the lambda early; WhenShown then rejects what is
        // still open, so the test fails without hanging.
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

// The field and the palette share the undo keys. Typing that is not yet applied is undone in the
// field first; once the field shows its word again, by Escape or by Return, the keys go to the
// palette.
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
    // The cursor goes to the end with no selection, so the typed digit is added to the word
    // instead of replacing it.
    line->end(false);
    QTest::keyClicks(line, QStringLiteral("9"));
    QCOMPARE(line->text(), shown + QLatin1Char('9'));
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    // The word of entry 0 stays $4000 through this undo and the redo below: both touched the text
    // alone.
    QCOMPARE(line->text(), shown);
    QCOMPARE(Word(0), QStringLiteral("$4000"));
    QTest::keyClick(line, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(line->text(), shown + QLatin1Char('9'));
    QCOMPARE(Word(0), QStringLiteral("$4000"));
    QTest::keyClick(line, Qt::Key_Escape);

    // Put back, the field hands the keys to the palette.
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Word(0), Start);
    // Brings $4000 back, so that the typed word that follows is a second edit on top of it.
    QTest::keyClick(line, Qt::Key_Y, Qt::ControlModifier);

    // Applied, too.
    Type(name, typed);
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(Word(0), QStringLiteral("$0666"));
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Word(0), QStringLiteral("$4000"));
    // One undo takes back just the applied word, and the field follows the entry to its earlier
    // text.
    QCOMPARE(line->text(), shown);
}

// The history holds two kinds of step here, the import of all 16 words as one and a slider move as
// another, and undo has to take them back in the reverse order.
void PaletteCommandsTest::undoAfterAnImportBringsBackThePalette()
{
    QVERIFY(Activate());
    RedStep();
    const QStringList before = Words();
    ImportThroughTheButton(QStringLiteral(VARNEL_FIXTURES_DIR "/arne16.pal"));
    // The words change only once the dialog has been answered and the file read, so the test waits
    // for a difference before it keeps the imported list.
    QTRY_VERIFY(Words() != before);
    const QStringList imported = Words();
    // Return without typing applies nothing: the field shows the sliders' word.
    Key("Text2", Qt::Key_Return);
    QCOMPARE(Words(), imported);
    // The controls show the imported entry 0, so a slider step edits it.
    Key("ScRed", Qt::Key_Right);
    // The imported entry 0 is $0000, so one step right gives red 1. A slider still at 1 from
    // before the import would have gone to 2, which is $0100.
    QCOMPARE(Word(0), QStringLiteral("$4000"));
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    // The first undo takes back the slider step, the second the whole import.
    QCOMPARE(Words(), imported);
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Words(), before);
    // The redo comes from the strip on purpose: the history is one for the window and does not
    // depend on where the undo was pressed.
    Key("Picture2", Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Words(), imported);
}

void PaletteCommandsTest::listingIsReadOnlyButCopies()
{
    QVERIFY(Activate());
    auto* listing = Control<QPlainTextEdit>("Text3");
    const QString before = listing->toPlainText();
    // Read-only does not mean out of reach: the listing must take the focus, or it could not be
    // selected and copied by keyboard.
    listing->setFocus();
    QCOMPARE(QApplication::focusWidget(), listing);
    QTest::keyClicks(listing, QStringLiteral("typed"));
    QTest::keyClick(listing, Qt::Key_Delete);
    QTest::keyClick(listing, Qt::Key_V, Qt::ControlModifier);
    // Typing, Delete and paste have all left the text alone. The copy that follows gives the same
    // text, without the tabs that the copy for source adds.
    QCOMPARE(listing->toPlainText(), before);
    QTest::keyClick(listing, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier);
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
    // The menu is opened a second time with a word on the clipboard, because the state of Paste
    // depends on what can be pasted when the menu opens.
    QApplication::clipboard()->setText(QStringLiteral("$0666"));
    menu->close();
    ClickStrip(3, Qt::RightButton);
    menu = OpenedMenu();
    QVERIFY(menu);
    // The order is relied on by the other tests, which trigger actions by their place here,
    // separators counted: 0 is Undo, 3 Copy word, 5 Paste, 7 Open and 11 Export.
    const QStringList expected{"Undo Ctrl+Z (off)",
                               "Redo Ctrl+Shift+Z (off)",
                               "-",
                               "Copy word Ctrl+C",
                               "Copy listing for source Ctrl+Shift+C",
                               "Paste Ctrl+V",
                               "-",
                               "Open\u2026 Ctrl+O",
                               "Open As\u2026 ",
                               "Save Ctrl+S",
                               "Save As\u2026 Ctrl+Shift+S",
                               "Export\u2026 Ctrl+E"};
    QCOMPARE(MenuEntries(menu), expected);
    // MenuEntries reads the shortcut from the action, which has one even where the menu hides it,
    // so the visibility is checked on its own.
    for (QAction* action : menu->actions())
        QVERIFY(action->isSeparator() || action->isShortcutVisibleInContextMenu());
    // Paste from the menu goes into the selected entry.
    menu->actions().at(5)->trigger();
    QCOMPARE(Word(3), QStringLiteral("$0666"));
    menu->close();
}

void PaletteCommandsTest::menuOpensOutsideTheFieldsAndByKeyboard()
{
    QVERIFY(Activate());
    // Sends the event that a right click or the Menu key would cause. Qt passes a context menu
    // event that a widget ignores on to its parents, so a plain control can leave the menu to the
    // window.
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
        // A menu must still open in the fields, but the field's own, with its text commands, and
        // not the palette's.
        QVERIFY2(menu && menu->objectName() != QLatin1String("CommandMenu"), name);
        menu->close();
    }
}

// The actions are triggered on the open menu, whose enabled states are those of the moment it was
// opened. That is why the menu is opened anew after each change to the palette or the clipboard.
void PaletteCommandsTest::menuCommandsApplyWhereTheyCan()
{
    QVERIFY(Activate());
    RedStep();
    Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
    QMenu* menu = OpenedMenu();
    QVERIFY(menu);
    QVERIFY(menu->actions().at(0)->isEnabled());
    menu->actions().at(0)->trigger();  // Undo
    menu->close();
    QCOMPARE(Word(0), Start);

    QApplication::clipboard()->clear();
    Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
    menu = OpenedMenu();
    // The single edit has just been undone, so there is nothing left to undo and one step to redo.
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
    // Nothing has been clicked on the strip, so the copied word is that of entry 0, the edited
    // one.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("$4000"));

    // The file commands open their dialogs; the opens ask first about the
    // unsaved change.
    const struct {
        // The place of the action in the menu, the title its dialog must have, and whether the
        // question about unsaved changes comes first. Save and Save As share a title, since a
        // palette without a file needs a name for either.
        int Action;
        const char* Title;
        bool Asks;
    } files[] = {{7, "Open palette", true},
                 {8, "Open As", true},
                 {9, "Save palette", false},
                 {10, "Save palette", false},
                 {11, "Export palette", false}};
    for (const auto& file : files) {
        QString title;
        // Takes any dialog, so that the same lambda serves the format list and the file dialogs.
        const auto cancel = [&title](QDialog* dialog) {
            title = dialog->windowTitle();
            dialog->reject();
        };
        if (file.Asks)
            AnswerMessage(QMessageBox::Discard);
        if (file.Action == 8)
            WhenShown<FormatChoiceDialog>(Form.get(), cancel);
        else
            WhenShown<QFileDialog>(Form.get(), cancel);
        Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
        menu = OpenedMenu();
        // Hidden, not closed: closing would delete the menu and its actions.
        menu->hide();
        // The call returns when the dialogs are over, so the title can be compared without
        // waiting.
        menu->actions().at(file.Action)->trigger();
        // A hidden menu is not deleted as a closed one is, so the test does it.
        delete menu;
        QCOMPARE(title, QLatin1String(file.Title));
    }
    // Discard was answered twice, yet the edit is still there: the changes go when another file is
    // really opened, and here the dialogs were cancelled.
    QCOMPARE(Word(0), QStringLiteral("$4000"));
}

void PaletteCommandsTest::stripCopiesPastesAndMoves()
{
    QVERIFY(Activate());
    ClickStrip(2);
    RedStep();
    Key("Picture2", Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("$4000"));
    Key("Picture2", Qt::Key_Right, Qt::ControlModifier);
    // The move exchanges the entry with its neighbour and takes the selection along, so that
    // repeated keys carry the same colour further: from 3 to 2 and then to 1 below.
    QCOMPARE(Word(2), Start);
    QCOMPARE(Word(3), QStringLiteral("$4000"));
    QCOMPARE(Strip()->accessibleDescription(), QStringLiteral("Entry 3, $4000"));
    Key("Picture2", Qt::Key_Left, Qt::ControlModifier);
    Key("Picture2", Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(Word(1), QStringLiteral("$4000"));
    Key("Picture2", Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back one move, not the whole series, and the selection returns with the word
    // to entry 2.
    QCOMPARE(Word(2), QStringLiteral("$4000"));
    QCOMPARE(Strip()->accessibleDescription(), QStringLiteral("Entry 2, $4000"));

    // A listing copied out of a source pastes whole.
    QApplication::clipboard()->setText(QStringLiteral("\tdc.w $0111,$0222,$0333,$0444\n\tdc.w $0555,$0666,$0777,$0888\n"
                                                      "\tdc.w $0999,$0AAA,$0BBB,$0CCC\n\tdc.w $0DDD,$0EEE,$0FFF,$8000\n"));
    Key("Picture2", Qt::Key_V, Qt::ControlModifier);
    // Entry 2 is still selected, but a listing of 16 words fills the palette from entry 0. The
    // tabs, the directives and the line ends between the words are skipped.
    QCOMPARE(Word(0), QStringLiteral("$0111"));
    QCOMPARE(Word(15), QStringLiteral("$8000"));
    // The whole paste is one step to undo.
    Key("Picture2", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Word(0), Start);
    QCOMPARE(Word(2), QStringLiteral("$4000"));

    // In the fields, Ctrl+C and Ctrl+V stay the fields' own.
    QApplication::clipboard()->setText(QStringLiteral("$7FFF"));
    Field("Text2")->selectAll();
    Key("Text2", Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Field("Text2")->text(), QStringLiteral("$7FFF"));
    // Text pasted into the field is like typed text: it waits for Return, and the selected entry
    // keeps its word.
    QCOMPARE(Word(2), QStringLiteral("$4000"));
}

void PaletteCommandsTest::pasteOfNothingUsefulSaysWhy()
{
    QVERIFY(Activate());
    QApplication::clipboard()->setText(QStringLiteral("the colour I want"));
    // The clipboard holds text, so Paste is not simply without effect: the user is told why
    // nothing came of it.
    QString text;
    AnswerMessage(QMessageBox::Ok, &text);
    Key("Picture2", Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(text.startsWith(QLatin1String("Nothing pasted:")), qPrintable(text));
    // A refused paste leaves no entry partly filled.
    QCOMPARE(Words(), QStringList(16, Start));
}

void PaletteCommandsTest::saveAsksForANameThenWritesTheListing()
{
    QVERIFY(Activate());
    RedStep();
    const QString path = Folder->filePath(QStringLiteral("palette.s"));
    WhenShown<QFileDialog>(Form.get(), [this](QFileDialog* dialog) {
        // Save offers source files alone, while Export has a filter for each format.
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Assembler source (*.s *.asm *.inc *.i)")});
        dialog->selectFile(Folder->filePath(QStringLiteral("palette")));  // the ending is added
        static_cast<QDialog*>(dialog)->accept();
    });
    Key("Text2", Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(path));
    // The written listing has four lines of four words, each indented with a tab and closed by a
    // line feed, the last one too.
    QCOMPARE(ReadAll(path), QByteArray("\tdc.w $4000,$0000,$0000,$0000\n\tdc.w $0000,$0000,$0000,$0000\n"
                                       "\tdc.w $0000,$0000,$0000,$0000\n\tdc.w $0000,$0000,$0000,$0000\n"));
    QCOMPARE(WordsInFile(path), Words());
    // windowTitle() returns the text with Qt's "[*]" placeholder, which shows on screen as the
    // mark for unsaved changes when the window is modified.
    QCOMPARE(Form->windowTitle(), QStringLiteral("palette.s[*] \u2013 Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());
    RedStep();
    QVERIFY(Form->isWindowModified());

    // From now on, Ctrl+S saves without asking.
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    // The second red step makes red 2, whose one set bit is bit 8 of the word: $0100.
    QCOMPARE(WordsInFile(path).value(0), QStringLiteral("$0100"));
    QVERIFY(!Form->isWindowModified());
}

// Saving into a source replaces the changed word and keeps the rest byte for byte: the other code,
// the comments, the CR LF line ends and the way each unchanged word is written.
void PaletteCommandsTest::saveWritesBackIntoTheOpenedSource()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(path, GameSource);
    OpenThroughDialog(path);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    QCOMPARE(Form->windowTitle(), QStringLiteral("game.s[*] \u2013 Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());

    ClickStrip(1);
    Type("Text2", QStringLiteral("$0bbc"));
    QTest::keyClick(Field("Text2"), Qt::Key_Return);
    QVERIFY(Form->isWindowModified());
    // The user adds a line in their own editor meanwhile.
    WriteAll(path, "; touched\r\n" + GameSource);
    // The added line moves the palette down by 11 bytes, so the save has to find the words in the
    // file as it is now and not at the place where it read them.
    Key("Picture2", Qt::Key_S, Qt::ControlModifier);
    QByteArray expected = "; touched\r\n" + GameSource;
    // The new word is expected in lowercase, like the one it replaces, although the listing shows
    // it as $0BBC.
    expected.replace("$0aaa", "$0bbc");
    QCOMPARE(ReadAll(path), expected);
    QVERIFY(!Form->isWindowModified());
}

// The palette comes from the clipboard and not from the file, yet Save As into a source that has a
// palette puts the words into it instead of replacing the file with a bare listing.
void PaletteCommandsTest::saveAsIntoAnotherSourceWritesBack()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(path, GameSource);
    QApplication::clipboard()->setText(QStringLiteral("$0000,$0AAA,$7FFF,$0F0F,$0C03,$0F0F,$0F00,$8000,"
                                                      "$0111,$0222,$0333,$0444,$0555,$0666,$0777,$0999"));
    Key("Picture2", Qt::Key_V, Qt::ControlModifier);
    // The dialog's own question before the file is replaced, answered Yes.
    bool askedToReplace = false;
    WhenShown<QMessageBox>(Form.get(), [&askedToReplace](QMessageBox* box) {
        askedToReplace = true;
        box->button(QMessageBox::Yes)->click();
    });
    // This answer and the one above wait for different types of dialog, so both can be armed
    // together and each takes its own.
    AnswerFileDialog(path);
    Key("Picture2", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(askedToReplace);
    QByteArray expected = GameSource;
    // The pasted words equal those of the source except the last. Hence the literals 0x7FFF,
    // %0000111100001111 and 3075, which is $0C03, must come through as they were written.
    expected.replace("$0888", "$0999");
    QCOMPARE(ReadAll(path), expected);
    QCOMPARE(Form->windowTitle(), QStringLiteral("game.s[*] \u2013 Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());
}

// A palette that someone changed in the file since it was opened is not overwritten. Compare
// saveWritesBackIntoTheOpenedSource, where the change lies outside the words and the save goes
// through.
void PaletteCommandsTest::saveRefusesASourceWhosePaletteChanged()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(path, GameSource);
    OpenThroughDialog(path);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    RedStep();
    QByteArray changed = GameSource;
    changed.replace("$0777", "$0778");
    WriteAll(path, changed);

    QString text;
    AnswerMessage(QMessageBox::Ok, &text);
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(text.contains(QLatin1String("game.s")) && text.contains(QLatin1String("16 words")), qPrintable(text));
    QCOMPARE(ReadAll(path), changed);
    // After the refusal the palette has no file any more, so the next Ctrl+S cannot hit the same
    // source again without a question.
    QCOMPARE(Form->windowTitle(), QStringLiteral("[*]Varnel 0.1"));
    QVERIFY(Form->isWindowModified());

    // The next save asks for a name, in the file's folder.
    bool asked = false;
    WhenShown<QFileDialog>(Form.get(), [this, &asked](QFileDialog* dialog) {
        asked = true;
        // The file is let go, but its folder is remembered as the place where the dialog starts.
        QCOMPARE(dialog->directory().absolutePath(), QDir(Folder->path()).absolutePath());
        dialog->reject();
    });
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(asked);
    QCOMPARE(ReadAll(path), changed);
}

void PaletteCommandsTest::failedSaveNamesTheFileAndKeepsThePalette()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(path, GameSource);
    OpenThroughDialog(path);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    RedStep();
    const QStringList words = Words();
    QVERIFY(QFile::remove(path));
    // With a folder under the file's name the save must fail, whoever runs the test and whatever
    // their rights.
    QVERIFY(QDir().mkdir(path));  // a folder where the file was

    QString text;
    AnswerMessage(QMessageBox::Ok, &text);
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));  // as the system writes it
    // Neither the words nor the unsaved mark may change with a failed save, or the user could
    // close the window and lose the edit.
    QCOMPARE(Words(), words);
    QVERIFY(Form->isWindowModified());
}

void PaletteCommandsTest::exportWritesTheChosenFormat_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("sameWords");  // RIFF and JASC colours convert by byte / 8
    // The first filter's ending is added to a name without one.
    QTest::newRow("GPL") << "GIMP palette (*.gpl)" << "out" << true;
    // The two .pal formats share an ending, so the file name does not say which is meant; the
    // chosen filter does.
    QTest::newRow("JASC") << "JASC-PAL palette (*.pal)" << "out.pal" << false;
    QTest::newRow("RIFF") << "RIFF palette (*.pal)" << "out.pal" << false;
    QTest::newRow("PNG") << "PNG image (*.png)" << "out.png" << true;
    QTest::newRow("HEX") << "Hex colours (*.hex)" << "out.hex" << true;
    QTest::newRow("Paint.NET") << "Paint.NET palette (*.txt)" << "out.txt" << true;
    QTest::newRow("ACT") << "Adobe Color Table (*.act)" << "out.act" << true;
    QTest::newRow("listing") << "Assembler source (*.s)" << "out.s" << true;
    QTest::newRow("binary") << "Binary words (*.bin)" << "out.bin" << true;
}

void PaletteCommandsTest::exportWritesTheChosenFormat()
{
    QFETCH(QString, filter);
    QFETCH(QString, file);
    QFETCH(bool, sameWords);
    QVERIFY(Activate());
    // Words with varied low bits and a dark one, so that a format that dropped the lowest bit of a
    // channel would not read back the same.
    QApplication::clipboard()->setText(QStringLiteral("$7FFF,$8667,$0666,$4F00,#FF8000,$0123"));
    Key("Picture2", Qt::Key_V, Qt::ControlModifier);
    const QString title = Form->windowTitle();

    WhenShown<QFileDialog>(Form.get(), [this, filter, file](QFileDialog* dialog) {
        // One filter for each row of the data, with GIMP first and preselected.
        QCOMPARE(dialog->nameFilters().size(), 9);
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("GIMP palette (*.gpl)"));
        dialog->selectNameFilter(filter);
        dialog->selectFile(Folder->filePath(file));
        static_cast<QDialog*>(dialog)->accept();
    });
    Key("Text1", Qt::Key_E, Qt::ControlModifier);
    // The name "out" is the row without an ending, which gets the one of the preselected filter.
    const QString path = Folder->filePath(file == QLatin1String("out") ? QStringLiteral("out.gpl") : file);
    QTRY_VERIFY(QFile::exists(path));
    const QStringList read = WordsInFile(path);
    QCOMPARE(read.size(), 16);
    // For the RIFF and JASC rows, just the count of 16 is checked, since their colours are
    // converted on reading and may come out as other words.
    if (sameWords)
        QCOMPARE(read, Words());
    // An export writes a copy: the palette does not take the file as its own, and the caption
    // stays.
    QCOMPARE(Form->windowTitle(), title);
}

// A file the user made read-only stays whole, whichever command writes.
void PaletteCommandsTest::readOnlyFileIsNeverReplaced_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::newRow("Save back into the source") << "save" << "game.s";
    QTest::newRow("Save back into a .bin") << "save" << "palette.bin";
    QTest::newRow("Save As") << "save as" << "other.s";
    QTest::newRow("Export") << "export" << "out.gpl";
}

void PaletteCommandsTest::readOnlyFileIsNeverReplaced()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QVERIFY(Activate());
    const QString path = Folder->filePath(file);
    // 32 bytes of value 1 are 16 words of $0101, enough to be opened as a palette; the file
    // "other.s" has no palette at all.
    const QByteArray before = file == QLatin1String("palette.bin") ? QByteArray(32, '\1')
                              : file == QLatin1String("game.s")    ? GameSource
                                                                    : QByteArray("; mine\n");
    WriteAll(path, before);
    if (command == QLatin1String("save")) {
        OpenThroughDialog(path);
        QTRY_COMPARE(Form->windowTitle(), file + QStringLiteral("[*] \u2013 Varnel 0.1"));
    }
    // The file is locked after the opening, so that the save itself meets the read-only state.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    RedStep();
    const QStringList words = Words();

    // The dialog's own question before the file is replaced, then the refusal.
    QString text;
    if (command != QLatin1String("save")) {
        WhenShown<QMessageBox>(Form.get(), [this, &text](QMessageBox* box) {
            // The second answer is armed from inside the first. Armed together, both would wait
            // for a message box, and the one for the refusal could take the dialog's question.
            AnswerMessage(QMessageBox::Ok, &text);
            box->button(QMessageBox::Yes)->click();
        });
        AnswerFileDialog(path, command == QLatin1String("export") ? QStringLiteral("GIMP palette (*.gpl)") : QString());
    } else {
        // Save writes to the palette's own file without a question, so the refusal is the first
        // box here.
        AnswerMessage(QMessageBox::Ok, &text);
    }
    const int key = command == QLatin1String("export") ? Qt::Key_E : Qt::Key_S;
    // Ctrl+S, Ctrl+Shift+S and Ctrl+E are told apart by the row's command.
    Key("ScRed", key, command == QLatin1String("save as") ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)) && text.contains(QLatin1String("read-only")),
             qPrintable(text));
    QCOMPARE(ReadAll(path), before);
#ifndef _WIN32
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask keeps the permission bits without the file type. A file deleted and written anew
    // could have the same bytes and still lose its mode.
    QCOMPARE(status.st_mode & 07777, 0444u);
#endif
    QCOMPARE(Words(), words);
    // Still unsaved, and Save As adopted nothing.
    if (command == QLatin1String("save"))
        QVERIFY(Form->isWindowModified());
    else
        QCOMPARE(Form->windowTitle(), QStringLiteral("[*]Varnel 0.1"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void PaletteCommandsTest::exportAddsTheFiltersEnding_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("a name with a dot") << "GIMP palette (*.gpl)" << "level.1" << "level.1.gpl";
    QTest::newRow("another format's ending") << "GIMP palette (*.gpl)" << "mypal.hex" << "mypal.hex.gpl";
    // The ending is added unless the name already has that of the filter. So "mypal.hex" exported
    // as GIMP becomes "mypal.hex.gpl", and "cli.gpl" stays as it is.
    QTest::newRow("its own ending") << "GIMP palette (*.gpl)" << "cli.gpl" << "cli.gpl";
    QTest::newRow("no ending") << "GIMP palette (*.gpl)" << "cli" << "cli.gpl";
    QTest::newRow("a listing") << "Assembler source (*.s)" << "level.1" << "level.1.s";
    QTest::newRow("a .bin") << "Binary words (*.bin)" << "words.s" << "words.s.bin";
}

void PaletteCommandsTest::exportAddsTheFiltersEnding()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QVERIFY(Activate());
    RedStep();
    AnswerFileDialog(Folder->filePath(typed), filter);
    Key("ScRed", Qt::Key_E, Qt::ControlModifier);
    const QString path = Folder->filePath(written);
    QTRY_VERIFY(QFile::exists(path));
    // The file with the full name must be the only one listed, with no second file under the name
    // as it was typed.
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(WordsInFile(path), Words());
    // A GIMP palette is named after its file, as varnel-pal names it.
    if (written.endsWith(QLatin1String(".gpl")))
        QVERIFY2(ReadAll(path).contains("\nName: " + written.chopped(4).toUtf8() + "\n"), ReadAll(path).constData());
}

// The dialog checks the typed name, "level.1", which does not exist, and so asks nothing. The file
// at risk is the one with the ending added, and the export has to ask about that itself.
void PaletteCommandsTest::exportAsksBeforeReplacingTheNameWithItsEnding()
{
    QVERIFY(Activate());
    RedStep();
    const QString path = Folder->filePath(QStringLiteral("level.1.gpl"));
    WriteAll(path, "GIMP Palette\n0 0 0\n");
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString question;
        QMessageBox::StandardButtons buttons;
        AnswerFileDialog(Folder->filePath(QStringLiteral("level.1")));
        // The dialog asks nothing about "level.1"; the question comes after it.
        WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
            question = box->text();
            // Kept outside the lambda, because a failing check inside it would leave the lambda
            // and not the test.
            buttons = box->standardButtons();
            box->button(answer)->click();
        });
        Key("ScRed", Qt::Key_E, Qt::ControlModifier);
        QTRY_VERIFY(!question.isEmpty());
        QVERIFY2(question.contains(QLatin1String("level.1.gpl")), qPrintable(question));
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::No)
            QCOMPARE(ReadAll(path), QByteArray("GIMP Palette\n0 0 0\n"));
    }
    // The second round answered Yes, so the file now holds the palette; after the first it still
    // had its old line.
    QCOMPARE(WordsInFile(path), Words());
    QVERIFY(!QFile::exists(Folder->filePath(QStringLiteral("level.1"))));
}

// A name that looks like markup is shown as it is, not rendered. It has an
// ending, so that the dialog adds none and the question is the export's.
void PaletteCommandsTest::exportsQuestionShowsTheNameAsItIs()
{
    QVERIFY(Activate());
    const QString name = QStringLiteral("<b>level.1");
    WriteAll(Folder->filePath(name + QStringLiteral(".gpl")), "GIMP Palette\n0 0 0\n");
    QString shown;
    AnswerFileDialog(Folder->filePath(name));
    WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
        // The object name is the one Qt gives the label with the text of a message box. If the
        // label is not found, shown stays empty and the wait below fails.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            shown = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        box->button(QMessageBox::No)->click();
    });
    Key("ScRed", Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(!shown.isEmpty());
    // The accessible name of a label gives rich text without its tags, so a rendered name would
    // arrive here without its first three characters.
    QVERIFY2(shown.startsWith(name + QStringLiteral(".gpl already exists")), qPrintable(shown));
}

void PaletteCommandsTest::saveThroughALinkWritesItsTarget()
{
#ifdef _WIN32
    QSKIP("QFile::link makes a shortcut file on Windows, not a link that the system follows");
#endif
    QVERIFY(Activate());
    const QString target = Folder->filePath(QStringLiteral("game.s"));
    const QString link = Folder->filePath(QStringLiteral("link.s"));
    WriteAll(target, GameSource);
    QVERIFY(QFile::link(target, link));
    // The palette is opened by the link's name, and the save goes by that name too.
    OpenThroughDialog(link);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    ClickStrip(1);
    Type("Text2", QStringLiteral("$0bbc"));
    QTest::keyClick(Field("Text2"), Qt::Key_Return);
    Key("Picture2", Qt::Key_S, Qt::ControlModifier);
    QByteArray expected = GameSource;
    expected.replace("$0aaa", "$0bbc");
    QCOMPARE(ReadAll(target), expected);
    // A save that put a new file in place of the name would leave the link an ordinary file and
    // the target with the old words.
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(!Form->isWindowModified());
}

// Export writes through a link as Save does: into the file that the link
// leads to, the link kept. A link that leads nowhere is refused.
void PaletteCommandsTest::exportThroughALinkWritesItsTarget()
{
#ifdef _WIN32
    QSKIP("QFile::link makes a shortcut file on Windows, not a link that the system follows");
#endif
    QVERIFY(Activate());
    RedStep();
    const QString target = Folder->filePath(QStringLiteral("palette.gpl"));
    const QString link = Folder->filePath(QStringLiteral("link.gpl"));
    const QString dangling = Folder->filePath(QStringLiteral("dangling.gpl"));
    WriteAll(target, "GIMP Palette\n0 0 0\n");
    QVERIFY(QFile::link(target, link));
    QVERIFY(QFile::link(Folder->filePath(QStringLiteral("none.gpl")), dangling));
    // The System filter lists links that lead nowhere as well, so the two comparisons below would
    // notice a link lost or a file added.
    const QStringList names = QDir(Folder->path()).entryList(QDir::Files | QDir::System);

    // The dialog asks before the file that the link leads to is replaced.
    WhenShown<QMessageBox>(Form.get(), [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    AnswerFileDialog(link, QStringLiteral("GIMP palette (*.gpl)"));
    Key("ScRed", Qt::Key_E, Qt::ControlModifier);
    QTRY_COMPARE(WordsInFile(target), Words());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    // The folder holds the same names as before, with no leftover of the writing.
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files | QDir::System), names);

    QString text;
    AnswerMessage(QMessageBox::Ok, &text);
    // No answer to a replace question is armed: for the dialog a link without a target is a name
    // that does not exist.
    AnswerFileDialog(dangling, QStringLiteral("GIMP palette (*.gpl)"));
    Key("ScRed", Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(text.contains(dangling) && text.contains(QLatin1String("not a regular file")), qPrintable(text));
    QVERIFY(QFileInfo(dangling).isSymLink());
    // The file "none.gpl" that the link points to has not been created either.
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files | QDir::System), names);
    QTRY_VERIFY(!QApplication::activeModalWidget());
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
    // Reported is the way a file named on the command line is opened: the user typed that name and
    // must hear that it is wrong. Without it, a missing file is passed over in silence, as the end
    // of the test shows.
    Form->Commands().Files().OpenFile(path, MissingFile::Reported);
    QCOMPARE(text, QStringLiteral("Error 53"));
    QCOMPARE(detail, path + QStringLiteral(": no such file"));
    QCOMPARE(Words(), QStringList(16, Start));
    QCOMPARE(Form->windowTitle(), QStringLiteral("[*]Varnel 0.1"));
    // A file chosen in the dialog, or dropped, that has vanished says nothing.
    Form->Commands().Files().OpenFile(path);
    QVERIFY(!QApplication::activeModalWidget());
}

void PaletteCommandsTest::closingAsksOnlyWithUnsavedChanges()
{
    QVERIFY(Activate());
    // Selecting an entry is no change to the palette, so the close that follows asks nothing.
    ClickStrip(4);
    QVERIFY(Form->close());  // nothing changed: no question
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));

    RedStep();
    QMessageBox::StandardButtons buttons;
    WhenShown<QMessageBox>(Form.get(), [&buttons](QMessageBox* box) {
        buttons = box->standardButtons();
        box->button(QMessageBox::Cancel)->click();
    });
    // close() returns false when the window refuses, here because of Cancel.
    QVERIFY(!Form->close());
    QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QVERIFY(Form->isVisible());

    // Save, then a cancelled dialog: the window stays.
    AnswerMessage(QMessageBox::Save);
    WhenShown<QFileDialog>(Form.get(), [](QFileDialog* dialog) { dialog->reject(); });
    // Save was chosen, but nothing was written since the file dialog was cancelled. Closing now
    // would lose the edit.
    QVERIFY(!Form->close());
    QVERIFY(Form->isVisible());

    // Undone back to the start palette, nothing is unsaved.
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    // The undo brings back the palette the window started with, and the state counts as saved
    // again although edits were made. The redo further down makes it unsaved once more.
    QVERIFY(Form->close());
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    Key("ScRed", Qt::Key_Y, Qt::ControlModifier);
    AnswerMessage(QMessageBox::Discard);
    QVERIFY(Form->close());
    QVERIFY(!Form->isVisible());
}

// A dropped file is opened as the document: the window asks first about
// unsaved changes, and after it there are none.
void PaletteCommandsTest::droppedFileIsOpened()
{
    QVERIFY(Activate());
    ClickStrip(3);
    RedStep();
    const QString arne = QStringLiteral(VARNEL_FIXTURES_DIR "/arne16.pal");
    // The same drop is answered twice, first with Cancel, which must keep the edit, then with
    // Discard, which lets the file in.
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Discard}) {
        QString question;
        QMessageBox::StandardButtons buttons;
        WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
            question = box->text();
            buttons = box->standardButtons();
            box->button(answer)->click();
        });
        Drop(arne);
        QTRY_VERIFY(!question.isEmpty());
        // A drop names its file in the question. Ctrl+O cannot do so, as it asks before a file is
        // chosen.
        QCOMPARE(question, QStringLiteral("Save the changes to the palette before opening arne16.pal?"));
        QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            QCOMPARE(Word(3), QStringLiteral("$4000"));
    }
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    // The controls show entry 0 of the file.
    QCOMPARE(Strip()->accessibleDescription(), QStringLiteral("Entry 0, $0000"));
    // Entry 3 was selected before the drop; a newly opened palette starts at entry 0 again.
    QCOMPARE(Field("Text2")->text(), Start);
    QVERIFY(!Form->isWindowModified());
    // No file is held, because arne16.pal is of a kind that the palette is not saved back into.
    // The first Ctrl+S would ask for a name.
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
    // Opening a file starts a new history, so the undo has nothing to take back.
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Words(), opened);
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    // The saved words equal those in the file, so it must come out byte for byte the same.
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
    // Steps right and left in turn, 18 edits that end where they began: red goes from 0 to 1 and
    // back nine times.
    for (int i = 0; i < 18; ++i)
        Key("ScRed", i % 2 ? Qt::Key_Left : Qt::Key_Right);
    // 25 undos are 7 more than there are edits; the surplus must stop at the opened palette.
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
    // Stays false if the Cancel really ends the command.
    bool dialogShown = false;
    {
        // No dialog follows a cancel.
        QObject watch;
        // Owned by the local object, so this watch ends with the block and cannot reject the
        // dialog of the second half.
        WhenShown<QFileDialog>(&watch, [&dialogShown](QFileDialog* dialog) {
            dialogShown = true;
            dialog->reject();
        });
        WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
            QCOMPARE(box->text(), QStringLiteral("Save the changes to the palette before opening another file?"));
            box->button(QMessageBox::Cancel)->click();
        });
        Key("ScRed", Qt::Key_O, Qt::ControlModifier);
        // Leaves time for a file dialog to come up late before its absence is checked.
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
        static_cast<QDialog*>(dialog)->accept();
    });
    Key("ScRed", Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    QCOMPARE(Form->windowTitle(), QStringLiteral("game.s[*] \u2013 Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());
    // A source can be written back, so its path is kept as the palette's file.
    QVERIFY(!Form->Commands().Files().File()->Path.empty());
    // Nothing to undo, and nothing to ask on close.
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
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
    // The caption keeps the source's name, with the import as an unsaved change to it.
    QCOMPARE(Form->windowTitle(), QStringLiteral("game.s[*] \u2013 Varnel 0.1"));
    QVERIFY(Form->isWindowModified());
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Words(), opened);
    // Undone to the words that the file has, the palette counts as saved.
    QVERIFY(!Form->isWindowModified());
    Key("ScRed", Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Words(), imported);

    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(WordsInFile(path), imported);
    // The imported words went into the dc.w lines, and the code before them is still there.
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
    // The unsaved mark follows the words and not the number of edits, so the undo removes it.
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

// The first save of a palette read from a file that it cannot be saved
// into, or that refused the save, asks for a name in that file's folder,
// wherever the last dialog was.
void PaletteCommandsTest::saveStartsInTheFolderOfTheFileRead()
{
    QVERIFY(Activate());
    // Were the two folders the same, a dialog that starts in the current folder would pass without
    // the feature.
    QVERIFY(QDir::current() != QDir(Folder->path()));
    const QString arne = Folder->filePath(QStringLiteral("arne16.pal"));
    // The fixture is copied into the test's folder, so that the folder of the file read is one the
    // test can tell from others.
    QVERIFY(QFile::copy(QStringLiteral(VARNEL_FIXTURES_DIR "/arne16.pal"), arne));
    const QString expected = QDir(Folder->path()).absolutePath();
    // A file dialog starts where the last one ended, unless told otherwise.
    QTemporaryDir elsewhere;
    int exports = 0;
    // Moves the dialogs' last folder away from the expected one. The counter gives each export a
    // new name, so no question about replacing comes up.
    const auto exportElsewhere = [&] {
        AnswerFileDialog(elsewhere.filePath(QStringLiteral("out%1.gpl").arg(++exports)));
        Key("ScRed", Qt::Key_E, Qt::ControlModifier);
    };
    QString folder;
    // Records where the save dialog starts and cancels it. The old value is cleared first, or the
    // wait that follows could succeed on the result of an earlier call.
    const auto saveDialogOpensIn = [&](Qt::KeyboardModifiers modifiers) {
        folder.clear();
        WhenShown<QFileDialog>(Form.get(), [&folder](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
        Key("ScRed", Qt::Key_S, modifiers);
    };

    Drop(arne);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    saveDialogOpensIn(Qt::ControlModifier);
    QTRY_COMPARE(folder, expected);
    exportElsewhere();
    // Save As must start in the same folder as the first Save, although an export has meanwhile
    // ended elsewhere.
    saveDialogOpensIn(Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(folder, expected);

    // Imported into an untitled palette.
    Form = std::make_unique<Form1>();
    // The new window knows nothing of the drop, so the folder can now come only from the import.
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    ImportThroughTheButton(arne);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    exportElsewhere();
    saveDialogOpensIn(Qt::ControlModifier);
    QTRY_COMPARE(folder, expected);

    // A source whose save was refused.
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(path, GameSource);
    // The import into an untitled palette is an unsaved change, so opening the source asks first.
    AnswerMessage(QMessageBox::Discard);
    Form->Commands().Files().OpenFile(path);
    QCOMPARE(Word(1), QStringLiteral("$0AAA"));
    exportElsewhere();
    RedStep();
    QByteArray changed = GameSource;
    changed.replace("$0777", "$0778");
    WriteAll(path, changed);
    AnswerMessage(QMessageBox::Ok);
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    // The refusal makes the palette give up its file, which the save dialog below depends on: with
    // a file, Ctrl+S would not ask for a name.
    QTRY_VERIFY(!Form->Commands().Files().File());
    saveDialogOpensIn(Qt::ControlModifier);
    QTRY_COMPARE(folder, expected);
}

// A save refused, since the file changed, offers Save As at once.
void PaletteCommandsTest::refusedSaveOffersSaveAs()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(path, GameSource);
    OpenThroughDialog(path);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    RedStep();
    QByteArray changed = GameSource;
    changed.replace("$0777", "$0778");
    WriteAll(path, changed);

    const QString other = Folder->filePath(QStringLiteral("other.s"));
    qsizetype buttons = 0;
    // The answer is built by hand, since Save As is a custom button that AnswerMessage cannot
    // press.
    WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
        QCOMPARE(box->objectName(), QStringLiteral("SaveRefusal"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QPushButton* saveAs = nullptr;
        buttons = box->buttons().size();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("Save &As\u2026"))
                saveAs = qobject_cast<QPushButton*>(button);
        QVERIFY(box->button(QMessageBox::Ok));
        // Return on the warning must only dismiss it; writing elsewhere takes a deliberate choice.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        QVERIFY(saveAs);
        // Armed before the click, because the click leads straight to the file dialog.
        AnswerFileDialog(other);
        saveAs->click();
    });
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(other));
    QCOMPARE(buttons, 2);
    // The changed source is left alone, and the edited palette is in the new file, which becomes
    // its own.
    QCOMPARE(ReadAll(path), changed);
    QCOMPARE(WordsInFile(other), Words());
    QCOMPARE(Form->windowTitle(), QStringLiteral("other.s[*] \u2013 Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());
}

// A replace would leave the file's other name with the old words: the save
// is refused as one that the file no longer allows, with Save As offered.
void PaletteCommandsTest::saveIntoAFileOfTwoNamesOffersSaveAs()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    const QString other = Folder->filePath(QStringLiteral("other name.s"));
    WriteAll(path, GameSource);
    // A hard link: both names lead to the same file, and neither of them is the original.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    OpenThroughDialog(path);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    RedStep();

    QString name, text;
    bool offered = false;
    WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
        name = box->objectName();
        text = box->text();
        for (QAbstractButton* button : box->buttons())
            offered = offered || button->text() == QStringLiteral("Save &As\u2026");
        box->button(QMessageBox::Ok)->click();
    });
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!text.isEmpty());
    QCOMPARE(name, QStringLiteral("SaveRefusal"));
    QVERIFY2(offered, qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("more than one name")) && text.contains(QLatin1String("place. The file")),
             qPrintable(text));
    QCOMPARE(ReadAll(path), GameSource);
    // Read through the second name as well, which would show a write that had gone through to the
    // shared file.
    QCOMPARE(ReadAll(other), GameSource);
    QVERIFY(Form->isWindowModified());
    QCOMPARE(Form->windowTitle(), QStringLiteral("[*]Varnel 0.1"));

    // A Save As refused so leaves the palette's own file its file.
    const QString own = Folder->filePath(QStringLiteral("own.s"));
    WriteAll(own, GameSource);
    // The refused palette still has its unsaved edit, so the opening asks about it.
    AnswerMessage(QMessageBox::Discard);
    OpenThroughDialog(own);
    QTRY_COMPARE(Form->windowTitle(), QStringLiteral("own.s[*] \u2013 Varnel 0.1"));
    RedStep();
    text.clear();
    // The dialog's own question before the file is replaced, then the refusal.
    WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
        // Nested, since both boxes are message boxes and an answer armed alongside the first could
        // take the wrong one.
        WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* refusal) {
            text = refusal->text();
            refusal->button(QMessageBox::Ok)->click();
        });
        box->button(QMessageBox::Yes)->click();
    });
    AnswerFileDialog(path);
    Key("ScRed", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(text.endsWith(QLatin1String("The file is left as it is.")), qPrintable(text));
    QCOMPARE(ReadAll(path), GameSource);
    // Ctrl+S writes to own.s without a dialog. The refused Save As concerned another file, unlike
    // the refused Save above, which made the palette give up its own.
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!Form->isWindowModified());
    QCOMPARE(WordsInFile(own), Words());
}

// Save As proposes the opened file's own name: accepted, it writes the
// .bin's 32 bytes, as Save does, and not a listing that reads as 60 words.
void PaletteCommandsTest::saveAsOfAnOpenedBinKeepsItBinary()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("palette.bin"));
    WriteAll(path, QByteArray(32, '\1'));
    OpenThroughDialog(path);
    QTRY_COMPARE(Word(0), QStringLiteral("$0101"));
    // $0101 has red 2, so the step makes red 3: bit 14 joins bit 8, and entry 0 becomes $4101.
    RedStep();
    const QStringList words = Words();
    // The dialog proposes the file's own name; its question is answered Yes.
    WhenShown<QMessageBox>(Form.get(), [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    // Accepts without typing a name, so what is written depends on the proposal alone.
    WhenShown<QFileDialog>(Form.get(), [](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    Key("ScRed", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!Form->isWindowModified());
    QCOMPARE(ReadAll(path).size(), 32);
    QCOMPARE(WordsInFile(path), words);
}

void PaletteCommandsTest::listingCopiedForSourcePastesBack_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : {"ScRed", "Text1", "Text2", "Text3", "Picture2", "Command1"})
        QTest::newRow(name) << name;
    // The empty name stands for the command menu in place of a shortcut.
    QTest::newRow("the menu") << QString();
}

// The listing as a save writes it: each line indented with a tab, so that
// an assembler reads dc.w as a directive. Pasted on the strip, it fills the
// palette again.
void PaletteCommandsTest::listingCopiedForSourcePastesBack()
{
    QFETCH(QString, control);
    QVERIFY(Activate());
    // 16 different words, so that one lost, doubled or out of place in the round trip would show.
    const QString words = QStringLiteral("$7FFF,$8667,$0666,$4F00,$0001,$0002,$0003,$0004,"
                                         "$0005,$0006,$0007,$0008,$0009,$000A,$000B,$F00C");
    QApplication::clipboard()->setText(words);
    Key("Picture2", Qt::Key_V, Qt::ControlModifier);
    const QStringList pasted = Words();
    QCOMPARE(pasted.join(QLatin1Char(',')), words);
    // Emptied, so that the text read below can only come from the copy under test.
    QApplication::clipboard()->clear();

    if (control.isEmpty()) {
        Form->Commands().OpenMenu(Form->mapToGlobal(QPoint(10, 10)));
        QMenu* menu = OpenedMenu();
        QVERIFY(menu);
        menu->hide();
        // The copy for source is at place 4 in the menu, after the copy of a single word.
        menu->actions().at(4)->trigger();
        delete menu;
    } else {
        Key(control.toLatin1().constData(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, QStringLiteral("\tdc.w $7FFF,$8667,$0666,$4F00\n\tdc.w $0001,$0002,$0003,$0004\n"
                                    "\tdc.w $0005,$0006,$0007,$0008\n\tdc.w $0009,$000A,$000B,$F00C\n"));
    // What a save writes.
    const QString saved = Folder->filePath(QStringLiteral("saved.s"));
    AnswerFileDialog(saved);
    Key("ScRed", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(QFile::exists(saved));
    // Clipboard and file must agree to the last byte, the closing line feed included.
    QCOMPARE(QString::fromLatin1(ReadAll(saved)), copied);

    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    // The save has not cut the history: the undo still takes back the paste, and the palette is
    // empty for the second one.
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
    // Written with the high byte first, as the 68000 stores words. Word 11 lies at bytes 22 and
    // 23, where a RIFF palette has its count with the low byte first: 5F 0F is read as $0F5F,
    // which is 3935.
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
    // The message leads the user to the way out that the second half of the test then takes.
    QVERIFY2(detail.contains(QLatin1String("level1.pal")) && detail.contains(QStringLiteral("Open As\u2026")),
             qPrintable(detail));
    QCOMPARE(Words(), QStringList(16, Start));

    // An edit, so that Open As too has to ask about unsaved changes before its dialogs.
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
        // The list must have the focus as the dialog opens, or the keys below would need a click
        // first.
        QCOMPARE(QApplication::focusWidget(), list);
        // Armed before Return is pressed, since that key accepts the format and brings up the file
        // dialog.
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
    // Hidden rather than closed, because closing would delete the action that is triggered next.
    menu->hide();
    menu->actions().at(8)->trigger();
    delete menu;
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    // The word that was taken for a count is now an ordinary entry.
    QCOMPARE(Words().at(11), QStringLiteral("$5F0F"));
    QCOMPARE(accessibleName, QStringLiteral("Formats"));
    QCOMPARE(formats.size(), 10);
    QCOMPARE(formats.constLast(), QStringLiteral("File of words (binary)"));
    QVERIFY2(formats.contains(QStringLiteral("GIMP palette (gpl)")), qPrintable(formats.join(", ")));
    // The title repeats the chosen format, so the user sees how the file will be read whatever its
    // ending.
    QCOMPARE(fileTitle, QStringLiteral("Open as File of words (binary)"));
    // Opened as the document, with no file of its own to save into.
    QVERIFY(!Form->isWindowModified());
    // Read as words, yet not saved back into: a first save must ask for a name.
    QVERIFY(!Form->Commands().Files().File());
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Word(1), QStringLiteral("$0AAA"));
}

// The moc output is included below because the class with Q_OBJECT is defined in a .cpp file and
// not in a header.
VARNEL_WINDOW_TEST(PaletteCommandsTest, "palette_commands_test");
#include "palette_commands_test.moc"
