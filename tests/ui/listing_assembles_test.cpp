// The listing that the window holds, copied as a user copies it and pasted
// into 68000 source, must assemble to the 16 words of the palette.
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>

#include "tests/ui/modal_answers.h"
#include "tests/ui/window_test.h"
#include "ui/form1.h"
#include "ui/palette_strip.h"

namespace {

struct Channels {
    int Red, Green, Blue;
    bool Dark;
    friend bool operator==(const Channels&, const Channels&) = default;
};

// The colour word's bit layout, read back on its own terms:
//   15 dark, 14 red bit 0, 13 green bit 0, 12 blue bit 0,
//   11-8 red bits 4-1, 7-4 green bits 4-1, 3-0 blue bits 4-1.
Channels DecodeWord(std::uint16_t word)
{
    const auto channel = [word](int lowBit, int highBitsAt) {
        return (word >> highBitsAt & 0xF) << 1 | (word >> lowBit & 1);
    };
    return {channel(14, 8), channel(13, 4), channel(12, 0), (word >> 15 & 1) != 0};
}

char* toString(const Channels& c)
{
    return QTest::toString(QStringLiteral("%1,%2,%3 dark %4").arg(c.Red).arg(c.Green).arg(c.Blue).arg(c.Dark));
}

}  // namespace

class ListingAssemblesTest : public QObject {
    Q_OBJECT

private slots:
    void copiedListingAssemblesToTheWords();

private:
    template <class T>
    T* Control(const char* name) const { return Form.findChild<T*>(QLatin1String(name)); }
    void Select(int entry);
    void Step(const char* slider, int times);
    Channels SelectedChannels() const;

    Form1 Form;
};

void ListingAssemblesTest::Select(int entry)
{
    auto* strip = Control<PaletteStrip>("Picture2");
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->contentsRect().left() + 32 * entry + 15, 16));
}

// As many clicks on the slider's right arrow.
void ListingAssemblesTest::Step(const char* slider, int times)
{
    for (int i = 0; i < times; ++i)
        Control<QScrollBar>(slider)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

Channels ListingAssemblesTest::SelectedChannels() const
{
    return {Control<QScrollBar>("ScRed")->value(), Control<QScrollBar>("ScGreen")->value(),
            Control<QScrollBar>("ScBlue")->value(), Control<QCheckBox>("Check1")->isChecked()};
}

void ListingAssemblesTest::copiedListingAssemblesToTheWords()
{
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    ModalWatchdog watchdog(this);

    // Edits before and after an import: the import replaces entries 0 and 4
    // whole, and entry 4 is edited again afterwards.
    Select(0);
    Step("ScRed", 7);
    WhenShown<QFileDialog>(&Form, [](QFileDialog* dialog) {
        dialog->selectFile(QStringLiteral(VARNEL_FIXTURES_DIR "/arne16.pal"));
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton);
    Select(4);
    Step("ScGreen", 2);
    QTest::mouseClick(Control<QCheckBox>("Check1"), Qt::LeftButton);
    Select(9);
    Control<QScrollBar>("ScBlue")->triggerAction(QAbstractSlider::SliderToMaximum);
    Select(15);
    QVERIFY(watchdog.Unanswered.isEmpty());

    auto* listing = Control<QPlainTextEdit>("Text3");
    QTest::keyClick(listing, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied.count(QLatin1String("dc.w ")), 4);

    QTemporaryDir folder;
    QFile source(folder.filePath(QStringLiteral("listing.txt")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write(copied.toLatin1());
    source.close();
    const QString binary = folder.filePath(QStringLiteral("palette.bin"));
    QProcess assembler;
    assembler.setProcessChannelMode(QProcess::ForwardedChannels);
    assembler.start(QStringLiteral(ASSEMBLE_LISTING), {source.fileName(), binary});
    QVERIFY(assembler.waitForFinished(30000));
    QCOMPARE(assembler.exitCode(), 0);
    QFile bytesFile(binary);
    QVERIFY(bytesFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = bytesFile.readAll();
    QCOMPARE(bytes.size(), 32);

    // Entry i's word, big-endian, at byte 2i; its channels as the controls
    // show them once the entry is selected.
    const QStringList items = copied.simplified().remove(QLatin1String("dc.w ")).split(QRegularExpression("[, ]+"));
    QCOMPARE(items.size(), 16);
    for (int i = 0; i < 16; ++i) {
        const auto word = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[2 * i]) << 8
                                                     | static_cast<std::uint8_t>(bytes[2 * i + 1]));
        QCOMPARE(QStringLiteral("$%1").arg(word, 4, 16, QLatin1Char('0')).toUpper(), items[i]);
        Select(i);
        QCOMPARE(DecodeWord(word), SelectedChannels());
    }
    QCOMPARE(DecodeWord(static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[8]) << 8
                                                   | static_cast<std::uint8_t>(bytes[9]))),
             (Channels{28, 16, 17, true}));
}

VARNEL_WINDOW_TEST(ListingAssemblesTest, "listing_assembles_test");
#include "listing_assembles_test.moc"
