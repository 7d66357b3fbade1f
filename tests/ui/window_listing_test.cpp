// varnel-pal prints, for each palette file, the listing that the window
// holds once the file is imported through its dialog.
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "tests/ui/modal_answers.h"
#include "tests/ui/window_test.h"
#include "ui/form1.h"

namespace {

// Runs the program to its end and hands back its standard output. A program that cannot start,
// runs past the wait's time limit, crashes or exits with anything but 0 ends the whole test run
// through qFatal, so callers need no check of their own.
QByteArray VarnelPalOutput(const QStringList& args)
{
    QProcess program;
    program.start(QStringLiteral(VARNEL_PAL), args);
    if (!program.waitForFinished() || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        qFatal("varnel-pal %s failed: %s", qPrintable(args.join(u' ')), program.readAllStandardError().constData());
    return program.readAllStandardOutput();
}

// The listing's words, high byte first.
QByteArray WordBytesOf(const QString& listing)
{
    QByteArray bytes;
    // Text other than a dollar sign with four upper-case hex digits is passed over; "$0E2A" yields
    // the bytes 0x0E and 0x2A.
    const QRegularExpression word(QStringLiteral("\\$([0-9A-F]{4})"));
    for (const QRegularExpressionMatch& match : word.globalMatch(listing)) {
        const uint value = match.captured(1).toUInt(nullptr, 16);
        bytes.append(char(value >> 8)).append(char(value & 0xFF));
    }
    return bytes;
}

}  // namespace

class WindowListingTest : public QObject {
    Q_OBJECT

private slots:
    void printedListingIsTheWindowsListing_data();
    void printedListingIsTheWindowsListing();
};

void WindowListingTest::printedListingIsTheWindowsListing_data()
{
    QTest::addColumn<QString>("file");
    for (const char* name : {"arne16.pal", "arne16_jasc.pal", "arne16_jasc_alpha.pal"})
        QTest::newRow(name) << QStringLiteral(VARNEL_FIXTURES_DIR "/") + QLatin1String(name);
}

void WindowListingTest::printedListingIsTheWindowsListing()
{
    QFETCH(QString, file);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* listingField = form.findChild<QPlainTextEdit*>(QStringLiteral("Text3"));
    const QString startListing = listingField->toPlainText();

    // The watch has to be running before the click: the listing is read straight after it with no
    // wait, so the dialog must be answered while the click is still being handled.
    WhenShown<QFileDialog>(&form, [file](QFileDialog* dialog) {
        dialog->selectFile(file);
        // QFileDialog's own accept is protected; the cast reaches it through QDialog's public
        // virtual one.
        static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    const QString shown = listingField->toPlainText();
    // Without this, an import that changed nothing would leave the comparisons below to the
    // starting listing.
    QVERIFY(shown != startListing);

    QCOMPARE(VarnelPalOutput({file}), (shown + u'\n').toLatin1());
    // The CRLF form is held against the window's ListingText, since the field's plain text
    // separates its lines with a bare newline.
    QCOMPARE(VarnelPalOutput({QStringLiteral("--crlf"), file}), QByteArray::fromStdString(form.ListingText() + "\r\n"));
    QCOMPARE(VarnelPalOutput({QStringLiteral("--binary"), file}), WordBytesOf(shown));
}

VARNEL_WINDOW_TEST(WindowListingTest, "window_listing_test");
#include "window_listing_test.moc"
