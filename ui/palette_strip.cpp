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
    // Tab reaches the strip; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void PaletteStrip::Clear()
{
    Canvas().fill(palette().color(QPalette::Button));
    update();
}

void PaletteStrip::FillRect(int left, int top, int right, int bottom, const QColor& colour)
{
    QPainter painter(&Canvas());
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), colour);
    update();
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
    QPainter painter(&Canvas());
    QFont boldOrNot = font();
    boldOrNot.setBold(Bold);
    painter.setFont(boldOrNot);
    painter.setPen(TextColour);
    painter.drawText(TextPosition.x(), TextPosition.y() + painter.fontMetrics().ascent(), text);
    update();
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
    painter.drawImage(contentsRect().topLeft(), Drawing);
    if (hasFocus()) {
        // On the frame alone: some styles tint what their focus frame covers.
        painter.setClipRegion(QRegion(rect()).subtracted(contentsRect()));
        DrawFocusMark(painter, *this, rect());
    }
}

QImage& PaletteStrip::Canvas()
{
    const qreal ratio = devicePixelRatioF();
    // In device pixels: at a ratio of 1.25 the 510 pixels wide drawing area
    // has an image of 638, which is not 510 again in logical pixels.
    const QSize size = contentsRect().size() * ratio;
    if (Drawing.size() != size || Drawing.devicePixelRatio() != ratio) {
        QImage fitted(size, QImage::Format_RGB32);
        fitted.setDevicePixelRatio(ratio);
        fitted.fill(palette().color(QPalette::Button));
        QPainter(&fitted).drawImage(0, 0, Drawing);
        Drawing = fitted;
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
