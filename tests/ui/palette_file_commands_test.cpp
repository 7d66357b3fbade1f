/*
 * Drives the palette window through real key presses and modal dialogs, then checks the files on
 * disk, the palette's words, the window title and the modified mark. The answers to dialogs are
 * set up before the key or close that opens them, because a modal dialog holds control until
 * something answers it. Paths lie in the fixture's Folder, and the window under test is Form,
 * opened before each test function or data row and closed after it. Saving ties the palette to a
 * file, which the title then names, while exporting leaves that tie alone. Refused writes are
 * checked from both sides: the file keeps its bytes and the palette keeps its edits.
 */
#include "ui/palette_file_commands.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "core/palette_bank.h"
#include "core/palette_edits.h"
#include "palette_files/palette_file.h"
#include "tests/ui/commands_fixture.h"
#include "tests/ui/modal_answers.h"
#include "tests/ui/window_test.h"
#include "ui/form1.h"
#include "ui/palette_commands.h"

// The palette's file in the window: Save, Save As, Export and the question
// before closing with unsaved changes.
class PaletteFileCommandsTest : public CommandsFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() by name around each test function, and around each row of
    // a data-driven one, so no row inherits the window state of the row before.
    void init();
    void cleanup();

    void saveAsksForANameThenWritesTheListing();
    void saveWritesBackIntoTheOpenedSource();
    void saveAsIntoAnotherSourceWritesBack();
    void saveRefusesASourceWhosePaletteChanged();
    void failedSaveNamesTheFileAndKeepsThePalette();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // that the _data slot adds. Renaming one of the two without the other breaks the pair.
    void exportWritesTheChosenFormat_data();
    void exportWritesTheChosenFormat();
    void readOnlyFileIsNeverReplaced_data();
    void readOnlyFileIsNeverReplaced();
    void exportAddsTheFiltersEnding_data();
    void exportAddsTheFiltersEnding();
    void exportAsksBeforeReplacingTheNameWithItsEnding();
    void saveThroughALinkWritesItsTarget();
    void exportThroughALinkWritesItsTarget();
    void closingAsksOnlyWithUnsavedChanges();
    void saveStartsInTheFolderOfTheFileRead();
    void refusedSaveOffersSaveAs();
    void exportsQuestionShowsTheNameAsItIs();
    void saveIntoAFileOfTwoNamesOffersSaveAs();
    void saveAsOfAnOpenedBinKeepsItBinary();
    void exportWritesTheWholeBankOrNothing();
    void saveAsWritesWhatTheNameSaysOrNothing();
    void onePaletteOfABankIsEditedAndSavedBack();
};

void PaletteFileCommandsTest::init()
{
    OpenWindow();
}

void PaletteFileCommandsTest::cleanup()
{
    CloseWindow();
}

void PaletteFileCommandsTest::saveAsksForANameThenWritesTheListing()
{
    // The window must be active before keys are sent, since Qt delivers shortcuts such as Ctrl+S
    // to the active window.
    QVERIFY(Activate());
    RedStep();
    const QString path = Folder->filePath(QStringLiteral("palette.s"));
    WhenShown<QFileDialog>(Form.get(), [this](QFileDialog* dialog) {
        // A failing QCOMPARE here returns from the lambda and not from the test function. The
        // failure is still recorded, but the dialog is then left without the answer below.
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Assembler source (*.s *.asm *.inc *.i)")});
        dialog->selectFile(Folder->filePath(QStringLiteral("palette")));  // the ending is added
        // QFileDialog declares accept() protected while QDialog's is public, so the call goes
        // through the base class. It is virtual, so QFileDialog's own handling of the chosen name
        // still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    Key("Text2", Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(path));
    // A single red step from black gives $4000, because a word keeps red's lowest bit there and
    // the higher bits in the digit of $0F00. The listing is four lines of four words, compared
    // byte for byte with its tabs and line ends.
    QCOMPARE(ReadAll(path), QByteArray("\tdc.w $4000,$0000,$0000,$0000\n\tdc.w $0000,$0000,$0000,$0000\n"
                                       "\tdc.w $0000,$0000,$0000,$0000\n\tdc.w $0000,$0000,$0000,$0000\n"));
    QCOMPARE(WordsInFile(path), Words());
    // windowTitle() returns the text with its [*] placeholder whether or not there are changes, so
    // the title shows which file is adopted and isWindowModified() has to be checked apart from
    // it.
    QCOMPARE(Form->windowTitle(), QStringLiteral("palette.s[*] \u2013 Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());
    RedStep();
    QVERIFY(Form->isWindowModified());

    // From now on, Ctrl+S saves without asking.
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    // The second step takes red from 1 to 2: the low bit $4000 clears and the digit above it
    // becomes 1, hence $0100. No dialog answer is set up for this save, so it has to go straight
    // to the adopted file.
    QCOMPARE(WordsInFile(path).value(0), QStringLiteral("$0100"));
    QVERIFY(!Form->isWindowModified());
}

void PaletteFileCommandsTest::saveWritesBackIntoTheOpenedSource()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(path, GameSource);
    OpenThroughDialog(path);
    // The word from the file appearing in the window is the sign that opening is done. Editing
    // before that would change the palette that the opened one replaces.
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    QCOMPARE(Form->windowTitle(), QStringLiteral("game.s[*] \u2013 Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());

    ClickStrip(1);
    Type("Text2", QStringLiteral("$0bbc"));
    QTest::keyClick(Field("Text2"), Qt::Key_Return);
    QVERIFY(Form->isWindowModified());
    // The user adds a line in their own editor meanwhile.
    WriteAll(path, "; touched\r\n" + GameSource);
    // The added line moves the palette further down the file, so the save cannot rely on the old
    // contents or the old position. It must find the words again and leave the new line in place.
    Key("Picture2", Qt::Key_S, Qt::ControlModifier);
    QByteArray expected = "; touched\r\n" + GameSource;
    // The expected bytes are the file as the other editor left it with one word swapped. A save
    // that rewrote the listing, or put back the text read at opening, would lose the touched line
    // or the layout and fail here.
    expected.replace("$0aaa", "$0bbc");
    QCOMPARE(ReadAll(path), expected);
    QVERIFY(!Form->isWindowModified());
}

void PaletteFileCommandsTest::saveAsIntoAnotherSourceWritesBack()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(path, GameSource);
    // These sixteen words match the source's values except the last, $0999 against $0888. The
    // expected file therefore differs in that one word, and the rest must keep the spelling they
    // have in the source, such as $0aaa for the pasted $0AAA.
    QApplication::clipboard()->setText(QStringLiteral("$0000,$0AAA,$7FFF,$0F0F,$0C03,$0F0F,$0F00,$8000,"
                                                      "$0111,$0222,$0333,$0444,$0555,$0666,$0777,$0999"));
    Key("Picture2", Qt::Key_V, Qt::ControlModifier);
    // The dialog's own question before the file is replaced, answered Yes.
    bool askedToReplace = false;
    WhenShown<QMessageBox>(Form.get(), [&askedToReplace](QMessageBox* box) {
        askedToReplace = true;
        box->button(QMessageBox::Yes)->click();
    });
    // The file dialog appears first and raises the replace question when the existing name is
    // accepted. Both answers have to be waiting before the key is pressed, whatever the order in
    // which they are set up.
    AnswerFileDialog(path);
    Key("Picture2", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(askedToReplace);
    QByteArray expected = GameSource;
    expected.replace("$0888", "$0999");
    QCOMPARE(ReadAll(path), expected);
    // Save As adopts the source it wrote into, just as opening it would have done, so the title
    // names it and the changes count as saved.
    QCOMPARE(Form->windowTitle(), QStringLiteral("game.s[*] \u2013 Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());
}

void PaletteFileCommandsTest::saveRefusesASourceWhosePaletteChanged()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(path, GameSource);
    OpenThroughDialog(path);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    RedStep();
    QByteArray changed = GameSource;
    // Here a word of the palette itself differs from what was read, unlike a line added elsewhere
    // in the file, which a save accepts. Writing now would overwrite somebody else's edit.
    changed.replace("$0777", "$0778");
    WriteAll(path, changed);

    QString text;
    AnswerMessage(QMessageBox::Ok, &text);
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(text.contains(QLatin1String("game.s")) && text.contains(QLatin1String("16 words")), qPrintable(text));
    // The refusal keeps the other editor's $0778 on disk and also lets go of the file: the title
    // loses the name, while the edits stay marked as unsaved.
    QCOMPARE(ReadAll(path), changed);
    QCOMPARE(Form->windowTitle(), QStringLiteral("[*]Varnel 0.1"));
    QVERIFY(Form->isWindowModified());

    // The next save asks for a name, in the file's folder.
    bool asked = false;
    // With no file adopted any more, Ctrl+S has to open a dialog instead of trying the same source
    // again. Rejecting the dialog must leave that source as it was.
    WhenShown<QFileDialog>(Form.get(), [this, &asked](QFileDialog* dialog) {
        asked = true;
        QCOMPARE(dialog->directory().absolutePath(), QDir(Folder->path()).absolutePath());
        dialog->reject();
    });
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(asked);
    QCOMPARE(ReadAll(path), changed);
}

void PaletteFileCommandsTest::failedSaveNamesTheFileAndKeepsThePalette()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    WriteAll(path, GameSource);
    OpenThroughDialog(path);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    RedStep();
    const QStringList words = Words();
    // A folder in the file's place makes the write fail in the file system itself, a different
    // path from the refusal over changed words. Neither the words in the window nor the modified
    // mark may suffer from it.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));  // a folder where the file was

    QString text;
    AnswerMessage(QMessageBox::Ok, &text);
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!text.isEmpty());
    // The message shows the path with the platform's own separators, so the expected path is
    // converted in the same way before it is searched for.
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));  // as the system writes it
    QCOMPARE(Words(), words);
    QVERIFY(Form->isWindowModified());
}

void PaletteFileCommandsTest::exportWritesTheChosenFormat_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("file");
    // The column tells whether the format gives back exactly the same words. Where it is false,
    // only the number of entries read back is compared.
    QTest::addColumn<bool>("sameWords");  // RIFF and JASC colours convert by byte / 8
    // The first filter's ending is added to a name without one.
    QTest::newRow("GPL") << "GIMP palette (*.gpl)" << "out" << true;
    QTest::newRow("JASC") << "JASC-PAL palette (*.pal)" << "out.pal" << false;
    // JASC and RIFF share the .pal ending, so the ending alone cannot tell which of the two
    // formats was asked for; the filter's name does.
    QTest::newRow("RIFF") << "RIFF palette (*.pal)" << "out.pal" << false;
    QTest::newRow("PNG") << "PNG image (*.png)" << "out.png" << true;
    QTest::newRow("HEX") << "Hex colours (*.hex)" << "out.hex" << true;
    QTest::newRow("Paint.NET") << "Paint.NET palette (*.txt)" << "out.txt" << true;
    QTest::newRow("ACT") << "Adobe Color Table (*.act)" << "out.act" << true;
    QTest::newRow("listing") << "Assembler source (*.s)" << "out.s" << true;
    QTest::newRow("binary") << "Binary words (*.bin)" << "out.bin" << true;
}

void PaletteFileCommandsTest::exportWritesTheChosenFormat()
{
    QFETCH(QString, filter);
    QFETCH(QString, file);
    QFETCH(bool, sameWords);
    QVERIFY(Activate());
    // Six colours are pasted, one of them as #RRGGBB and one with the top bit set ($8667). The
    // file must still hold a full palette of 16 entries, not just the six.
    QApplication::clipboard()->setText(QStringLiteral("$7FFF,$8667,$0666,$4F00,#FF8000,$0123"));
    Key("Picture2", Qt::Key_V, Qt::ControlModifier);
    const QString title = Form->windowTitle();

    WhenShown<QFileDialog>(Form.get(), [this, filter, file](QFileDialog* dialog) {
        QCOMPARE(dialog->nameFilters().size(), 9);
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("GIMP palette (*.gpl)"));
        // The filter is chosen before the name, because in a save dialog Qt can rewrite the ending
        // of a name already entered when the filter changes.
        dialog->selectNameFilter(filter);
        dialog->selectFile(Folder->filePath(file));
        static_cast<QDialog*>(dialog)->accept();
    });
    Key("Text1", Qt::Key_E, Qt::ControlModifier);
    // The bare name "out" gets the ending of the GPL filter, so that row looks for out.gpl; the
    // other rows already carry the ending of their format.
    const QString path = Folder->filePath(file == QLatin1String("out") ? QStringLiteral("out.gpl") : file);
    QTRY_VERIFY(QFile::exists(path));
    const QStringList read = WordsInFile(path);
    QCOMPARE(read.size(), 16);
    if (sameWords)
        QCOMPARE(read, Words());
    // An export does not adopt the file it wrote: the title is the same as before, so a later
    // Ctrl+S does not go to the exported file.
    QCOMPARE(Form->windowTitle(), title);
}

// A file the user made read-only stays whole, whichever command writes.
void PaletteFileCommandsTest::readOnlyFileIsNeverReplaced_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::newRow("Save back into the source") << "save" << "game.s";
    QTest::newRow("Save back into a .bin") << "save" << "palette.bin";
    QTest::newRow("Save As") << "save as" << "other.s";
    QTest::newRow("Export") << "export" << "out.gpl";
}

void PaletteFileCommandsTest::readOnlyFileIsNeverReplaced()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QVERIFY(Activate());
    const QString path = Folder->filePath(file);
    // Each file starts with content that suits its row: 32 bytes make 16 words of $0101 for the
    // .bin, and the .s files hold a source with a palette. The export target holds plain text,
    // since an export replaces the file and does not read it first.
    const QByteArray before = file == QLatin1String("palette.bin") ? QByteArray(32, '\1')
                              : file.endsWith(QLatin1String(".s")) ? GameSource
                                                                    : QByteArray("; mine\n");
    WriteAll(path, before);
    // Saving back needs the file opened first, and the title shows when that is done. In the other
    // rows the palette stays untitled and the file is merely the target chosen in the dialog.
    if (command == QLatin1String("save")) {
        OpenThroughDialog(path);
        QTRY_COMPARE(Form->windowTitle(), file + QStringLiteral("[*] \u2013 Varnel 0.1"));
    }
    // The mode changes after the file has been written and opened, since the setup itself needs to
    // write to it. 0444 leaves reading allowed for everybody and takes writing away.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    RedStep();
    const QStringList words = Words();

    // The dialog's own question before the file is replaced, then the refusal.
    QString text;
    if (command != QLatin1String("save")) {
        // Two message boxes follow each other here. The answer to the refusal is set up from
        // inside the first question, before the Yes that leads to it, because the refusal opens as
        // a result of that click.
        WhenShown<QMessageBox>(Form.get(), [this, &text](QMessageBox* box) {
            AnswerMessage(QMessageBox::Ok, &text);
            box->button(QMessageBox::Yes)->click();
        });
        AnswerFileDialog(path, command == QLatin1String("export") ? QStringLiteral("GIMP palette (*.gpl)") : QString());
    } else {
        AnswerMessage(QMessageBox::Ok, &text);
    }
    const int key = command == QLatin1String("export") ? Qt::Key_E : Qt::Key_S;
    Key("ScRed", key, command == QLatin1String("save as") ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)) && text.contains(QLatin1String("read-only")),
             qPrintable(text));
    // Unchanged bytes alone would not show that the file was left alone, so the permission bits
    // are compared as well. The mask 07777 drops the file type from st_mode and leaves the
    // permissions, which must still be 0444.
    QCOMPARE(ReadAll(path), before);
#ifndef _WIN32
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, 0444u);
#endif
    QCOMPARE(Words(), words);
    // Still unsaved, and Save As adopted nothing.
    if (command == QLatin1String("save"))
        QVERIFY(Form->isWindowModified());
    else
        QCOMPARE(Form->windowTitle(), QStringLiteral("[*]Varnel 0.1"));
    // Waits until no modal dialog is left, so that a box still closing does not reach into
    // cleanup() or the next row.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void PaletteFileCommandsTest::exportAddsTheFiltersEnding_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // An ending counts only if it is the chosen filter's own. The ".1" of level.1 is part of the
    // name, so .gpl is added after it, and in the next row mypal.hex keeps .hex and becomes
    // mypal.hex.gpl.
    QTest::newRow("a name with a dot") << "GIMP palette (*.gpl)" << "level.1" << "level.1.gpl";
    QTest::newRow("another format's ending") << "GIMP palette (*.gpl)" << "mypal.hex" << "mypal.hex.gpl";
    QTest::newRow("its own ending") << "GIMP palette (*.gpl)" << "cli.gpl" << "cli.gpl";
    QTest::newRow("no ending") << "GIMP palette (*.gpl)" << "cli" << "cli.gpl";
    QTest::newRow("a listing") << "Assembler source (*.s)" << "level.1" << "level.1.s";
    QTest::newRow("a .bin") << "Binary words (*.bin)" << "words.s" << "words.s.bin";
}

void PaletteFileCommandsTest::exportAddsTheFiltersEnding()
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
    // The folder must hold exactly one file, so a stray level.1 beside level.1.gpl would fail the
    // row. This counts on the folder being empty when the row starts.
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(WordsInFile(path), Words());
    // A GIMP palette is named after its file, as varnel-pal names it.
    if (written.endsWith(QLatin1String(".gpl")))
        QVERIFY2(ReadAll(path).contains("\nName: " + written.chopped(4).toUtf8() + "\n"), ReadAll(path).constData());
}

void PaletteFileCommandsTest::exportAsksBeforeReplacingTheNameWithItsEnding()
{
    QVERIFY(Activate());
    RedStep();
    const QString path = Folder->filePath(QStringLiteral("level.1.gpl"));
    WriteAll(path, "GIMP Palette\n0 0 0\n");
    // No has to come before Yes: the first round must find the old content untouched, and the
    // second then replaces it. After the loop the file holds the palette's words.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString question;
        QMessageBox::StandardButtons buttons;
        // No file called level.1 exists, so the dialog accepts the name without a question. Only
        // after .gpl is added does the name meet an existing file, and by then the dialog is
        // closed, so the export has to ask for itself.
        AnswerFileDialog(Folder->filePath(QStringLiteral("level.1")));
        // The dialog asks nothing about "level.1"; the question comes after it.
        WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
            question = box->text();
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
    QCOMPARE(WordsInFile(path), Words());
    // The name as typed must not appear on disk in either round, only the name with its ending.
    QVERIFY(!QFile::exists(Folder->filePath(QStringLiteral("level.1"))));
}

void PaletteFileCommandsTest::saveThroughALinkWritesItsTarget()
{
#ifdef _WIN32
    QSKIP("QFile::link makes a shortcut file on Windows, not a link that the system follows");
#endif
    QVERIFY(Activate());
    const QString target = Folder->filePath(QStringLiteral("game.s"));
    const QString link = Folder->filePath(QStringLiteral("link.s"));
    WriteAll(target, GameSource);
    QVERIFY(QFile::link(target, link));
    OpenThroughDialog(link);
    QTRY_COMPARE(Word(1), QStringLiteral("$0AAA"));
    ClickStrip(1);
    Type("Text2", QStringLiteral("$0bbc"));
    QTest::keyClick(Field("Text2"), Qt::Key_Return);
    Key("Picture2", Qt::Key_S, Qt::ControlModifier);
    QByteArray expected = GameSource;
    expected.replace("$0aaa", "$0bbc");
    QCOMPARE(ReadAll(target), expected);
    // Replacing the file by renaming a new one over the path would turn the link into a regular
    // file and leave the target with the old words. Both the target's content and the link itself
    // are therefore checked.
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(!Form->isWindowModified());
}

// Export writes through a link as Save does: into the file that the link
// leads to, the link kept. A link that leads nowhere is refused.
void PaletteFileCommandsTest::exportThroughALinkWritesItsTarget()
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
    // The link points at none.gpl, which does not exist. The exported palette must not bring that
    // file into being through the link.
    QVERIFY(QFile::link(Folder->filePath(QStringLiteral("none.gpl")), dangling));
    // QDir::Files alone leaves out a link that leads nowhere; QDir::System brings it into the
    // list. Comparing the lists later shows any extra file left behind and any link that went
    // missing.
    const QStringList names = QDir(Folder->path()).entryList(QDir::Files | QDir::System);

    // The dialog asks before the file that the link leads to is replaced.
    WhenShown<QMessageBox>(Form.get(), [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    AnswerFileDialog(link, QStringLiteral("GIMP palette (*.gpl)"));
    Key("ScRed", Qt::Key_E, Qt::ControlModifier);
    QTRY_COMPARE(WordsInFile(target), Words());
    // The link must still lead to the same target after the export, and the target now holds the
    // new words.
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files | QDir::System), names);

    QString text;
    AnswerMessage(QMessageBox::Ok, &text);
    // The dangling link leads to no existing file, so no replace question is expected here, and
    // the one message answered is the refusal itself.
    AnswerFileDialog(dangling, QStringLiteral("GIMP palette (*.gpl)"));
    Key("ScRed", Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(text.contains(dangling) && text.contains(QLatin1String("not a regular file")), qPrintable(text));
    QVERIFY(QFileInfo(dangling).isSymLink());
    QCOMPARE(QDir(Folder->path()).entryList(QDir::Files | QDir::System), names);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void PaletteFileCommandsTest::closingAsksOnlyWithUnsavedChanges()
{
    QVERIFY(Activate());
    // Choosing another entry changes what is selected and not the palette, so closing straight
    // after it must not ask.
    ClickStrip(4);
    QVERIFY(Form->close());  // nothing changed: no question
    // close() hides the window without destroying it, since the fixture still owns it. It is shown
    // again and waited for, so that the next steps work on a visible window.
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));

    RedStep();
    QMessageBox::StandardButtons buttons;
    WhenShown<QMessageBox>(Form.get(), [&buttons](QMessageBox* box) {
        buttons = box->standardButtons();
        box->button(QMessageBox::Cancel)->click();
    });
    // close() returns false when the window refuses to close, which is how Cancel becomes visible
    // to the caller. The question runs inside this call, so its answer had to be set up before it.
    QVERIFY(!Form->close());
    QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QVERIFY(Form->isVisible());

    // Save, then a cancelled dialog: the window stays.
    AnswerMessage(QMessageBox::Save);
    WhenShown<QFileDialog>(Form.get(), [](QFileDialog* dialog) { dialog->reject(); });
    QVERIFY(!Form->close());
    QVERIFY(Form->isVisible());

    // Undone back to the start palette, nothing is unsaved.
    Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Form->close());
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    // Redo brings the change back and makes the palette unsaved again, so this last close does
    // ask, and Discard lets it through.
    Key("ScRed", Qt::Key_Y, Qt::ControlModifier);
    AnswerMessage(QMessageBox::Discard);
    QVERIFY(Form->close());
    QVERIFY(!Form->isVisible());
}

// The first save of a palette read from a file that it cannot be saved
// into, or that refused the save, asks for a name in that file's folder,
// wherever the last dialog was.
void PaletteFileCommandsTest::saveStartsInTheFolderOfTheFileRead()
{
    QVERIFY(Activate());
    // If the current directory were the test folder, a dialog that merely starts in its default
    // place would pass the checks below without having used the folder of the file read.
    QVERIFY(QDir::current() != QDir(Folder->path()));
    const QString arne = Folder->filePath(QStringLiteral("arne16.pal"));
    QVERIFY(QFile::copy(QStringLiteral(VARNEL_FIXTURES_DIR "/arne16.pal"), arne));
    const QString expected = QDir(Folder->path()).absolutePath();
    // A file dialog starts where the last one ended, unless told otherwise.
    QTemporaryDir elsewhere;
    int exports = 0;
    // Moves the dialogs' last folder away from the test folder before a check. The counter gives
    // each export a new name (out1.gpl, out2.gpl and so on), so no replace question turns up.
    const auto exportElsewhere = [&] {
        AnswerFileDialog(elsewhere.filePath(QStringLiteral("out%1.gpl").arg(++exports)));
        Key("ScRed", Qt::Key_E, Qt::ControlModifier);
    };
    QString folder;
    const auto saveDialogOpensIn = [&](Qt::KeyboardModifiers modifiers) {
        // Cleared before each dialog, so that the QTRY_COMPARE after the call waits for the new
        // dialog's folder and cannot pass on the one seen before.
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
    // Save As has to start in the file's folder too, even though the export just before it ended
    // somewhere else.
    saveDialogOpensIn(Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(folder, expected);

    // Imported into an untitled palette.
    Form = std::make_unique<Form1>();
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
    // The imported palette is still unsaved, so opening another file asks first. Discard lets the
    // opening go on.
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
    // The refused save drops the adopted file, and File() turning null is the sign that the
    // refusal has been dealt with. Only then does the next Ctrl+S open a dialog, and it should
    // start in the folder of the source.
    QTRY_VERIFY(!Form->Commands().Files().File());
    saveDialogOpensIn(Qt::ControlModifier);
    QTRY_COMPARE(folder, expected);
}

// A save refused, since the file changed, offers Save As at once.
void PaletteFileCommandsTest::refusedSaveOffersSaveAs()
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
    WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
        QCOMPARE(box->objectName(), QStringLiteral("SaveRefusal"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        // Save As is not one of QMessageBox's standard buttons, so it is searched for by its text,
        // with the mnemonic & and the single ellipsis character.
        QPushButton* saveAs = nullptr;
        buttons = box->buttons().size();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("Save &As\u2026"))
                saveAs = qobject_cast<QPushButton*>(button);
        QVERIFY(box->button(QMessageBox::Ok));
        // OK being the default means that pressing Enter just closes the message and does not
        // start a Save As.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        QVERIFY(saveAs);
        // The file dialog opens as a result of the click, so its answer has to be waiting before
        // saveAs->click().
        AnswerFileDialog(other);
        saveAs->click();
    });
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(other));
    QCOMPARE(buttons, 2);
    // The refused source keeps the other editor's change, while the palette goes to other.s, which
    // becomes its file with nothing left unsaved.
    QCOMPARE(ReadAll(path), changed);
    QCOMPARE(WordsInFile(other), Words());
    QCOMPARE(Form->windowTitle(), QStringLiteral("other.s[*] \u2013 Varnel 0.1"));
    QVERIFY(!Form->isWindowModified());
}

// A name that looks like markup is shown as it is, not rendered. It has an
// ending, so that the dialog adds none and the question is the export's.
void PaletteFileCommandsTest::exportsQuestionShowsTheNameAsItIs()
{
#ifdef _WIN32
    QSKIP("a Windows file name cannot hold '<'");
#endif
    QVERIFY(Activate());
    const QString name = QStringLiteral("<b>level.1");
    WriteAll(Folder->filePath(name + QStringLiteral(".gpl")), "GIMP Palette\n0 0 0\n");
    QString shown;
    AnswerFileDialog(Folder->filePath(name));
    // The text is read through the label's accessible name, which stands for what the user sees.
    // box->text() returns the string as it was set, so it would hold the <b> even if the label had
    // rendered it as markup.
    WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            shown = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        box->button(QMessageBox::No)->click();
    });
    Key("ScRed", Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(!shown.isEmpty());
    // Had the name been rendered, the <b> would have vanished and the text would begin with
    // level.1.gpl, so the check covers the very start of the sentence.
    QVERIFY2(shown.startsWith(name + QStringLiteral(".gpl already exists")), qPrintable(shown));
}

// A replace would leave the file's other name with the old words: the save
// is refused as one that the file no longer allows, with Save As offered.
void PaletteFileCommandsTest::saveIntoAFileOfTwoNamesOffersSaveAs()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("game.s"));
    const QString other = Folder->filePath(QStringLiteral("other name.s"));
    WriteAll(path, GameSource);
    // A hard link gives one file two equal names, neither of which is a link that could be
    // followed to the other. Both are compared with the source after the refusal.
    std::filesystem::create_hard_link(path.toStdString(), other.toStdString());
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
    // The second fragment runs across the end of one sentence into the next, so it also checks
    // that the parts of the message are joined with a full stop and a space.
    QVERIFY2(text.contains(QLatin1String("more than one name")) && text.contains(QLatin1String("place. The file")),
             qPrintable(text));
    QCOMPARE(ReadAll(path), GameSource);
    QCOMPARE(ReadAll(other), GameSource);
    QVERIFY(Form->isWindowModified());
    // As with a source whose words changed, a plain save that is refused drops the file: the title
    // loses its name and the edits stay unsaved.
    QCOMPARE(Form->windowTitle(), QStringLiteral("[*]Varnel 0.1"));

    // A Save As refused so leaves the palette's own file its file.
    const QString own = Folder->filePath(QStringLiteral("own.s"));
    WriteAll(own, GameSource);
    // The refused save left the edits unsaved, so opening own.s asks about them first.
    AnswerMessage(QMessageBox::Discard);
    OpenThroughDialog(own);
    QTRY_COMPARE(Form->windowTitle(), QStringLiteral("own.s[*] \u2013 Varnel 0.1"));
    RedStep();
    // Emptied so that the wait below sees the text of the second refusal and not the one from the
    // first.
    text.clear();
    // The dialog's own question before the file is replaced, then the refusal.
    WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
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
    // Save As into the file of two names failed, but own.s stays adopted. This plain Ctrl+S
    // therefore needs no dialog answer and writes the edit into own.s.
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!Form->isWindowModified());
    QCOMPARE(WordsInFile(own), Words());
}

// Save As proposes the opened file's own name: accepted, it writes the
// .bin's 32 bytes, as Save does, and not a listing that reads as 60 words.
void PaletteFileCommandsTest::saveAsOfAnOpenedBinKeepsItBinary()
{
    QVERIFY(Activate());
    const QString path = Folder->filePath(QStringLiteral("palette.bin"));
    WriteAll(path, QByteArray(32, '\1'));
    OpenThroughDialog(path);
    QTRY_COMPARE(Word(0), QStringLiteral("$0101"));
    RedStep();
    const QStringList words = Words();
    // The dialog proposes the file's own name; its question is answered Yes.
    WhenShown<QMessageBox>(Form.get(), [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    // The dialog is accepted as it opens, with no name entered, so the result depends on the name
    // that it proposes.
    WhenShown<QFileDialog>(Form.get(), [](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    Key("ScRed", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The file exists from the start, so its presence says nothing about the save. The modified
    // mark going off is what tells that the write is done.
    QTRY_VERIFY(!Form->isWindowModified());
    QCOMPARE(ReadAll(path).size(), 32);
    QCOMPARE(WordsInFile(path), words);
}

// A bank goes out whole where the format holds it, and a format that
// cannot hold it exports nothing, with a message.
void PaletteFileCommandsTest::exportWritesTheWholeBankOrNothing()
{
    QVERIFY(Activate());
    // Seven palettes of 16 make 112 colours. Six would be 96, which a Paint.NET palette can just
    // hold, so seven is the smallest bank that it must turn down.
    PaletteBank bank(7, BlackPalette());
    // The marked colour is the last entry of the last palette, so an export cut short at any
    // earlier point would lose it.
    bank[6][15] = EntryOfWord(0x7FFF);
    QVERIFY(Form->OpenDocument(bank, std::vector<std::string>(7)));

    const auto exportAs = [this](const QString& filter, const QString& file) {
        WhenShown<QFileDialog>(Form.get(), [this, filter, file](QFileDialog* dialog) {
            dialog->selectNameFilter(filter);
            dialog->selectFile(Folder->filePath(file));
            static_cast<QDialog*>(dialog)->accept();
        });
        Key("Text1", Qt::Key_E, Qt::ControlModifier);
    };
    exportAs(QStringLiteral("GIMP palette (*.gpl)"), QStringLiteral("bank.gpl"));
    QTRY_VERIFY(QFile::exists(Folder->filePath(QStringLiteral("bank.gpl"))));
    // The file is read back with WholeBank set, since the check needs all seven palettes and entry
    // 15 of the last one.
    const PaletteFileRead read = ReadPaletteFile(Folder->filePath(QStringLiteral("bank.gpl")).toStdString(),
                                                 [] { ReadOptions o; o.WholeBank = true; return o; }());
    QCOMPARE(read.Bank.size(), std::size_t{7});
    QCOMPARE(QString::fromStdString(read.Bank[6][15].WordText), QStringLiteral("$7FFF"));

    QString text;
    AnswerMessage(QMessageBox::Ok, &text);
    exportAs(QStringLiteral("Paint.NET palette (*.txt)"), QStringLiteral("bank.txt"));
    QTRY_VERIFY(!text.isEmpty());
    // The message has to name the limit of 96 colours, and the missing file below shows that no
    // shortened palette was written in its place.
    QVERIFY2(text.startsWith(QLatin1String("Nothing was exported")) && text.contains(QLatin1String("96")),
             qPrintable(text));
    QVERIFY(!QFile::exists(Folder->filePath(QStringLiteral("bank.txt"))));
}

// Save As writes a new file as its name says: words into a .bin, the
// listing into a source. A name of another format, or a file there that
// holds no palette to write into, is refused and left as it is.
void PaletteFileCommandsTest::saveAsWritesWhatTheNameSaysOrNothing()
{
    QVERIFY(Activate());
    RedStep();
    const QStringList words = Words();
    const auto saveAs = [this](const QString& path) {
        AnswerFileDialog(path);
        Key("ScRed", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    };
    const QString bin = Folder->filePath(QStringLiteral("new.bin"));
    saveAs(bin);
    QTRY_VERIFY(QFile::exists(bin));
    // Sixteen words of two bytes each make 32 bytes; a listing under the same name would be
    // longer.
    QCOMPARE(ReadAll(bin).size(), 32);
    QCOMPARE(WordsInFile(bin), words);
    QCOMPARE(Form->windowTitle(), QStringLiteral("new.bin[*] \u2013 Varnel 0.1"));

    // This is valid source text without a palette, so Save As has no words to write over and must
    // not replace the code with a listing.
    const QByteArray code = "start:  move.w  #$2700,sr\n";
    const QString source = Folder->filePath(QStringLiteral("code.s"));
    WriteAll(source, code);
    for (const QString& path : {Folder->filePath(QStringLiteral("level.pal")), source}) {
        QString text;
        // The two rounds meet different boxes. level.pal does not exist, so the refusal comes at
        // once, while code.s exists and the replace question comes first. The object name tells
        // them apart, and after Yes the refusal is answered by the inner handler.
        WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* box) {
            if (box->objectName() != QLatin1String("SaveRefusal")) {
                WhenShown<QMessageBox>(Form.get(), [&](QMessageBox* refusal) {
                    text = refusal->text();
                    refusal->button(QMessageBox::Ok)->click();
                });
                box->button(QMessageBox::Yes)->click();
                return;
            }
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        saveAs(path);
        QTRY_VERIFY(!text.isEmpty());
        // In both rounds the message points to Export as the way to write other formats.
        QVERIFY2(text.contains(QLatin1String("Export (Ctrl+E)")), qPrintable(text));
    }
    QVERIFY(!QFile::exists(Folder->filePath(QStringLiteral("level.pal"))));
    QCOMPARE(ReadAll(source), code);
}

// A game's fade of 16 palettes, one a line: palette 5 chosen by key,
// edited by key and mouse and saved back, and only its changed word's
// digits change in the file. Undo goes back across a move of palettes.
void PaletteFileCommandsTest::onePaletteOfABankIsEditedAndSavedBack()
{
    QVERIFY(Activate());
    QByteArray source = "; fade\r\nfade:\r\n";
    // Each word encodes its place, palette * 0x100 + entry, so entry 1 of palette 5 is $0501 and a
    // single word shows which palette is on screen.
    for (int palette = 0; palette < 16; ++palette) {
        QStringList words;
        for (int entry = 0; entry < 16; ++entry)
            words << QString::asprintf("$%04X", palette * 0x100 + entry);
        source += "\tdc.w " + words.join(QLatin1Char(',')).toLatin1() + "\r\n";
    }
    // A lone word after a blank line follows the fade. It is no part of the bank, and the byte
    // comparison after the save shows that it stays untouched.
    source += "\r\nend: dc.w $1234\r\n";
    const QString path = Folder->filePath(QStringLiteral("fade.s"));
    WriteAll(path, source);
    OpenThroughDialog(path);
    QTRY_COMPARE(Word(1), QStringLiteral("$0001"));

    // Five steps lead from palette 0 to palette 5, which Word(1) confirms with $0501.
    for (int k = 0; k < 5; ++k)
        Key("ScRed", Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(Word(1), QStringLiteral("$0501"));
    QVERIFY(!Form->isWindowModified());  // choosing is no change
    // Red 10 is the digit 5 with the low bit clear ($0500). The key makes it 11, which sets the
    // low bit ($4500), and the next step makes it 12, the digit 6 with the low bit clear again
    // ($0600).
    Key("ScRed", Qt::Key_Right);  // red 10 to 11
    RedStep();                    // and to 12
    QCOMPARE(Word(0), QStringLiteral("$0600"));
    Key("ScRed", Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!Form->isWindowModified());
    QByteArray expected = source;
    // $0500 occurs once in the source, as the first word of palette 5's line, so this changes four
    // digits and leaves the CRLF ends and the other 255 words of the fade alone.
    expected.replace("$0500,", "$0600,");
    QCOMPARE(ReadAll(path), expected);

    // Moved down, then back by undo, then the edits undone.
    Key("ScRed", Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Word(1), QStringLiteral("$0501"));
    Key("ScRed", Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(Word(1), QStringLiteral("$0601"));
    // Three undos reach back over the move and both red steps, and they also bring the view back
    // to palette 5.
    for (int k = 0; k < 3; ++k)
        Key("ScRed", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Word(0), QStringLiteral("$0500"));
    QCOMPARE(Word(1), QStringLiteral("$0501"));
    // The undo has gone past the point of the save: the file holds $0600 and the palette $0500
    // again, so the palette counts as changed.
    QVERIFY(Form->isWindowModified());
}

VARNEL_WINDOW_TEST(PaletteFileCommandsTest, "palette_file_commands_test");

#include "palette_file_commands_test.moc"
