#include "ui/palette_strip.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor TextColour(0x80, 0x80, 0x80);

}  // namespace

PaletteStrip::PaletteStrip(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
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

void PaletteStrip::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), Drawing);
}

QImage& PaletteStrip::Canvas()
{
    const qreal ratio = devicePixelRatioF();
    if (Drawing.deviceIndependentSize() != contentsRect().size() || Drawing.devicePixelRatio() != ratio) {
        QImage fitted(contentsRect().size() * ratio, QImage::Format_RGB32);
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
