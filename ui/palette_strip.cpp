#include "ui/palette_strip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include "core/pal_entry.h"
#include "core/strip_layout.h"
#include "ui/focus_mark.h"

namespace {

const QColor TextColour(0x80, 0x80, 0x80);

}  // namespace

PaletteStrip::PaletteStrip(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    Background = palette().color(QPalette::Button);
    // Tab or a click gives the strip the keys, as a list takes them.
    setFocusPolicy(Qt::StrongFocus);
}

void PaletteStrip::Clear()
{
    Strokes.clear();
    Background = palette().color(QPalette::Button);
    Canvas().fill(Background);
    update();
}

void PaletteStrip::FillRect(int left, int top, int right, int bottom, const QColor& colour)
{
    const QRect rect(QPoint(left, top), QPoint(right, bottom));
    Draw([rect, colour](QPainter& painter) { painter.fillRect(rect, colour); });
}

void PaletteStrip::SetBold(bool bold)
{
    Bold = bold;
}

void PaletteStrip::SetTextPosition(QPoint topLeft)
{
    TextPosition = topLeft;
}

void PaletteStrip::Print(const QString& text)
{
    QFont face = font();
    face.setBold(Bold);
    const QPoint topLeft = TextPosition;
    Draw([face, topLeft, text](QPainter& painter) {
        painter.setFont(face);
        painter.setPen(TextColour);
        painter.drawText(topLeft.x(), topLeft.y() + painter.fontMetrics().ascent(), text);
    });
}

void PaletteStrip::ShowSelection(int entry, const QString& word)
{
    Selected = entry;
    const QString description = QStringLiteral("Entry %1, %2").arg(entry).arg(word);
    // Qt announces every description it is given, changed or not.
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

void PaletteStrip::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // A move to a screen of another pixel ratio shows here first.
    painter.drawImage(contentsRect().topLeft(), Canvas());
    if (hasFocus()) {
        // On the frame alone: some styles tint what their focus frame covers.
        painter.setClipRegion(QRegion(rect()).subtracted(contentsRect()));
        DrawFocusMark(painter, *this, rect());
    }
}

void PaletteStrip::Draw(Stroke stroke)
{
    QPainter painter(&Canvas());
    stroke(painter);
    Strokes.push_back(std::move(stroke));
    update();
}

QImage& PaletteStrip::Canvas()
{
    const qreal ratio = devicePixelRatioF();
    // In device pixels: at a ratio of 1.25 the 510 pixels wide drawing area
    // has an image of 638, which is not 510 again in logical pixels.
    const QSize size = contentsRect().size() * ratio;
    if (Drawing.size() != size || Drawing.devicePixelRatio() != ratio) {
        Drawing = QImage(size, QImage::Format_RGB32);
        Drawing.setDevicePixelRatio(ratio);
        Drawing.fill(Background);
        QPainter painter(&Drawing);
        for (const Stroke& stroke : Strokes)
            stroke(painter);
    }
    return Drawing;
}

void PaletteStrip::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that had the press, even when the
    // pointer has left it.
    emit Released(static_cast<float>(event->position().x() - contentsRect().left()));
}

void PaletteStrip::keyPressEvent(QKeyEvent* event)
{
    int entry = Selected;
    switch (event->key()) {
    case Qt::Key_Left:
        entry = Selected - 1;
        break;
    case Qt::Key_Right:
        entry = Selected + 1;
        break;
    case Qt::Key_Home:
        entry = 0;
        break;
    case Qt::Key_End:
        entry = PalCount - 1;
        break;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    // The arrows stop at the ends, without wrapping round.
    if (entry < 0 || entry >= PalCount)
        return;
    const SwatchRect swatch = SwatchRectOf(entry);
    emit Released(static_cast<float>((swatch.Left + swatch.Right) / 2));
}
