// The strip on offscreen screens of the scales desktops set, 1, 1.25 and
// 1.5 (scaled_screens.json).
#include "ui/palette_strip.h"

#include <QGuiApplication>
#include <QtMath>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/window_test.h"

namespace {

QScreen* ScreenAtScale(qreal scale)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == scale)
            return screen;
    qFatal("no screen at scale %g", scale);
}

// The platform keeps the window's size in device pixels on the new
// screen; it is set back, as a window manager holds a fixed-size window.
void MoveTo(QWidget& window, qreal scale)
{
    QScreen* screen = ScreenAtScale(scale);
    window.setScreen(screen);
    window.move(screen->geometry().topLeft() + QPoint(20, 20));
    window.resize(514, 36);
}

// Sixteen swatches in shades of blue with their digits, entry 3 in bold.
void DrawPalette(PaletteStrip& strip)
{
    strip.Clear();
    for (int i = 0; i < 16; ++i) {
        strip.FillRect(32 * i, 0, 32 * i + 30, 32, QColor(8 * i, 4 * i, 255 - 8 * i));
        strip.SetBold(i == 3);
        strip.SetTextPosition(QPoint(32 * i + 12, 9));
        strip.Print(QString::number(i, 16).toUpper());
    }
}

}  // namespace

class PaletteStripTest : public QObject {
    Q_OBJECT

private slots:
    void keepsOneImageAtAFractionalScale();
    void redrawsExactlyOnAScreenOfAnotherScale();
    void scalesItsDrawingAsAPixelRatioDoes();
    void digitsKeepTheDesignFont();

private:
    // A strip with the window's frame, showing on the screen at scale.
    [[nodiscard]] static bool Show(PaletteStrip& strip, qreal scale)
    {
        MoveTo(strip, scale);
        strip.show();
        return QTest::qWaitForWindowExposed(&strip) && strip.devicePixelRatioF() == scale;
    }
};

void PaletteStripTest::keepsOneImageAtAFractionalScale()
{
    PaletteStrip strip;
    QVERIFY(Show(strip, 1.25));
    DrawPalette(strip);
    // 510 × 32 pixels of drawing area are 637.5 × 40 device pixels.
    QCOMPARE(strip.Image().size(), QSize(638, 40));
    QCOMPARE(strip.Image().devicePixelRatio(), 1.25);
    const uchar* pixels = strip.Image().constBits();

    DrawPalette(strip);

    QCOMPARE(strip.Image().constBits(), pixels);
}

void PaletteStripTest::redrawsExactlyOnAScreenOfAnotherScale()
{
    PaletteStrip moved;
    QVERIFY(Show(moved, 1));
    DrawPalette(moved);
    const QImage atOne = moved.Image();

    for (qreal scale : {1.5, 1.25}) {
        PaletteStrip drawnThere;
        QVERIFY(Show(drawnThere, scale));
        DrawPalette(drawnThere);

        MoveTo(moved, scale);

        QTRY_COMPARE(moved.Image().devicePixelRatio(), scale);
        QTRY_COMPARE(moved.Image().size(), drawnThere.Image().size());
        QCOMPARE(moved.Image(), drawnThere.Image());
    }
    MoveTo(moved, 1);
    QTRY_COMPARE(moved.Image().devicePixelRatio(), 1.0);
    QTRY_COMPARE(moved.Image().size(), atOne.size());
    QCOMPARE(moved.Image(), atOne);
}

// A strip scaled by 1.5 for a font half as large again, drawn in strip units,
// is the strip on a screen of ratio 1.5: nothing is scaled twice, and a
// release reports x in strip units.
void PaletteStripTest::scalesItsDrawingAsAPixelRatioDoes()
{
    PaletteStrip onScreen;
    QVERIFY(Show(onScreen, 1.5));
    DrawPalette(onScreen);

    PaletteStrip scaled;
    QFont larger = scaled.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    scaled.setFont(larger);
    scaled.SetScale(1.5);
    QVERIFY(Show(scaled, 1));
    scaled.resize(2 + 765 + 2, 2 + 48 + 2);
    DrawPalette(scaled);

    // The same device pixels, told apart only by the ratio they are shown at.
    QImage pixels = onScreen.Image();
    pixels.setDevicePixelRatio(1);
    QCOMPARE(scaled.Image(), pixels);

    QSignalSpy released(&scaled, &PaletteStrip::Released);
    // The pixel from 1.5 × 176 on, read at its centre as it is drawn.
    QTest::mouseClick(&scaled, Qt::LeftButton, {}, QPoint(2 + 264, 20));
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.first().first().toFloat(), static_cast<float>(264.5 / 1.5));
}

// The digits are the design font's in strip units, whatever font the user
// has: larger only by the strip's scale.
void PaletteStripTest::digitsKeepTheDesignFont()
{
    // The rows of swatch 8 in which its digit shows.
    const auto digitRows = [](const QImage& image, qreal scale) {
        const QColor swatch = image.pixelColor(qRound(32 * 8 * scale), 0);
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = qRound(32 * 8 * scale); x < qRound((32 * 8 + 30) * scale); ++x)
                if (image.pixelColor(x, y) != swatch) {
                    ++rows;
                    break;
                }
        return rows;
    };
    PaletteStrip atOne;
    QVERIFY(Show(atOne, 1));
    DrawPalette(atOne);
    const int rowsAtOne = digitRows(atOne.Image(), 1);
    QVERIFY(rowsAtOne > 5);

    for (qreal scale : {1.0, 1.2857, 2.0}) {
        PaletteStrip designed;
        designed.SetScale(scale);
        PaletteStrip users;
        users.setFont(QFont(QStringLiteral("Monospace"), 11));
        users.SetScale(scale);
        for (PaletteStrip* strip : {&designed, &users}) {
            QVERIFY(Show(*strip, 1));
            strip->resize(qCeil(2 + 510 * scale + 2), qCeil(2 + 32 * scale + 2));
            DrawPalette(*strip);
        }
        QCOMPARE(users.Image(), designed.Image());
        if (scale == 1)
            QCOMPARE(designed.Image(), atOne.Image());
        // Hinting may round the digit's height by a row.
        QVERIFY2(qAbs(digitRows(designed.Image(), scale) - rowsAtOne * scale) <= 1.5,
                 qPrintable(QString::number(digitRows(designed.Image(), scale))));
    }
}

VARNEL_WINDOW_TEST(PaletteStripTest, "palette_strip_test");
#include "palette_strip_test.moc"
