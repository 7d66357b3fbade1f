// The strip on offscreen screens of the scales desktops set, 1, 1.25 and
// 1.5 (scaled_screens.json).
#include "ui/palette_strip.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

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
    QTest::mouseClick(&scaled, Qt::LeftButton, {}, QPoint(2 + 264, 20));  // 1.5 × 176
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.first().first().toFloat(), 176.0f);
}

QTEST_MAIN(PaletteStripTest)
#include "palette_strip_test.moc"
