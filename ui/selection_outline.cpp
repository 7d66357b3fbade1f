#include "ui/selection_outline.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

#include <algorithm>

namespace {

// A ring of the given width just inside rect.
void FillRing(QPainter& painter, const QRectF& rect, qreal width, const QColor& colour)
{
    // The side bars leave out the corners, which the top and bottom bars cover: a height of 20 and
    // a width of 2 give sides of 16.
    const qreal side = rect.height() - 2 * width;
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), width), colour);
    painter.fillRect(QRectF(rect.left(), rect.bottom() - width, rect.width(), width), colour);
    painter.fillRect(QRectF(rect.left(), rect.top() + width, width, side), colour);
    painter.fillRect(QRectF(rect.right() - width, rect.top() + width, width, side), colour);
}

// A ring one unit wide of dashes two units long, in on, with gaps in off.
void FillDashedRing(QPainter& painter, const QRectF& rect, const QColor& on, const QColor& off)
{
    FillRing(painter, rect, 1, off);
    for (qreal x = rect.left(); x < rect.right(); x += 4) {
        // The last dash is cut at the edge: a ring 9 wide has dashes at 0, 4 and 8, the last one 1
        // long.
        const qreal length = std::min<qreal>(2, rect.right() - x);
        painter.fillRect(QRectF(x, rect.top(), length, 1), on);
        painter.fillRect(QRectF(x, rect.bottom() - 1, length, 1), on);
    }
    for (qreal y = rect.top(); y < rect.bottom(); y += 4) {
        const qreal length = std::min<qreal>(2, rect.bottom() - y);
        painter.fillRect(QRectF(rect.left(), y, 1, length), on);
        painter.fillRect(QRectF(rect.right() - 1, y, 1, length), on);
    }
}

// Black or white, whichever stands out from the highlight.
QColor ContrastOf(const QColor& highlight)
{
    return qGray(highlight.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

// The bar's rows, in strip units: below the digits, which end by row 21 at
// the design font, and above the outline's four rows at the bottom.
constexpr qreal RangeBarTop = 22;
constexpr qreal RangeBarHeight = 6;

}  // namespace

void DrawSelectionOutline(QPainter& painter, const QRectF& swatch, const QColor& highlight, bool focused)
{
    const QColor contrast = ContrastOf(highlight);
    FillRing(painter, swatch, 2, highlight);
    FillRing(painter, swatch.adjusted(2, 2, -2, -2), 1, contrast);
    if (focused)
        FillDashedRing(painter, swatch.adjusted(3, 3, -3, -3), highlight, contrast);
}

void DrawRangeMark(QPainter& painter, const QRectF& first, const QRectF& last, const QColor& highlight)
{
    // Inside the outline's four columns at either end.
    const QRectF bar(QPointF(first.left() + 4, RangeBarTop), QPointF(last.right() - 4, RangeBarTop + RangeBarHeight));
    painter.fillRect(bar, ContrastOf(highlight));
    painter.fillRect(bar.adjusted(1, 1, -1, -1), highlight);
}
