/*
 * Drives a shown Form1 with synthetic clicks, keys and drops for the tests that derive from the
 * fixture, and reads back its listing and the files on disk. OpenWindow has to come before the
 * helpers that touch the window, and CloseWindow ends the test. The helpers that answer a dialog
 * just leave a handler behind, so they are called before the action that opens the dialog. A
 * QVERIFY in a helper records the failure and returns from that helper alone.
 */
#include "tests/ui/commands_fixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include "palette_files/palette_file.h"
#include "tests/ui/scroll_bar_part.h"

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList WordsInFile(const QString& path)
{
    const PaletteFileRead read = ReadPaletteFile(QFile::encodeName(path).toStdString());
    QStringList words;
    // Any other outcome leaves the list empty, so a caller's comparison fails on the missing
    // words.
    if (read.Outcome == PaletteFileOutcome::Palette)
        for (const PalEntry& entry : read.Pals)
            words << QString::fromStdString(entry.WordText);
    return words;
}

void CommandsFixture::OpenWindow()
{
    Watchdog = new ModalWatchdog(this);
    Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(Folder->isValid());
    Form = std::make_unique<Form1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

void CommandsFixture::CloseWindow()
{
    // Whatever a test left unsaved goes without the question.
    if (Form && Form->isVisible())
        WhenShown<QMessageBox>(Form.get(), [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    Form.reset();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // Copied out first, as the watchdog is deleted before the check, which may return early.
    const QStringList unanswered = Watchdog->Unanswered;
    delete Watchdog;
    QVERIFY2(unanswered.isEmpty(), qPrintable(QStringLiteral("left unanswered: ") + unanswered.join(", ")));
}

// The 16 words as the listing shows them.
QStringList CommandsFixture::Words() const
{
    // Line breaks become commas too, so the four lines of four words end as one list in entry
    // order.
    QString listing = Control<QPlainTextEdit>("Text3")->toPlainText();
    listing.replace(QLatin1String("dc.w "), QString()).replace(QLatin1Char('\n'), QLatin1Char(','));
    return listing.split(QLatin1Char(','));
}

bool CommandsFixture::Activate() const
{
    Form->activateWindow();
    return QTest::qWaitForWindowActive(Form.get());
}

void CommandsFixture::RedStep()
{
    QScrollBar* bar = Control<QScrollBar>("ScRed");
    QTest::mouseClick(bar, Qt::LeftButton, {}, SubControlRect(bar, QStyle::SC_ScrollBarAddLine).center());
}

void CommandsFixture::ClickStrip(int entry, Qt::MouseButton button)
{
    // Entry 3 is clicked 32 * 3 + 15 = 111 pixels into the contents, near the middle of its swatch
    // as drawn at scale 1.
    QTest::mouseClick(Strip(), button, {}, QPoint(Strip()->contentsRect().left() + 32 * entry + 15, 16));
}

void CommandsFixture::Key(const char* control, int key, Qt::KeyboardModifiers modifiers)
{
    // A dialog just closed may leave the window inactive, and its keys unheard.
    QVERIFY(Activate());
    auto* widget = Control<QWidget>(control);
    widget->setFocus();
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

void CommandsFixture::Type(const char* field, const QString& text)
{
    QLineEdit* line = Field(field);
    line->setFocus();
    // With the old text selected, the first key typed replaces it.
    line->selectAll();
    QTest::keyClicks(line, text);
}

void CommandsFixture::AnswerFileDialog(const QString& path, const QString& filter)
{
    // Captured by value, because the handler runs after this function has returned.
    WhenShown<QFileDialog>(Form.get(), [path, filter](QFileDialog* dialog) {
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        dialog->selectFile(path);
        // accept is protected in QFileDialog but public in QDialog.
        static_cast<QDialog*>(dialog)->accept();
    });
}

void CommandsFixture::AnswerMessage(QMessageBox::StandardButton button, QString* text)
{
    WhenShown<QMessageBox>(Form.get(), [button, text](QMessageBox* box) {
        // Written when the box appears, so what text points to must live until then.
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

void CommandsFixture::OpenThroughDialog(const QString& path)
{
    AnswerFileDialog(path);
    Key("ScRed", Qt::Key_O, Qt::ControlModifier);
    QVERIFY(Activate());
}

void CommandsFixture::ImportThroughTheButton(const QString& path)
{
    AnswerFileDialog(path);
    QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
    QVERIFY(Activate());
}

void CommandsFixture::Drop(const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(100, 100);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drag has to enter and be accepted before the drop is sent.
    QApplication::sendEvent(Form.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &drop);
    QVERIFY(drop.isAccepted());
}
