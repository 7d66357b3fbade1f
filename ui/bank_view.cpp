/*
 * Shows the palettes as a scrolling list of rows and turns clicks and keys into signals. Colours
 * keeps the bank's swatches, and Drawing is an image of the visible rows alone, made from them.
 * Changes either paint a few parts into that image or mark it stale, and Canvas then draws it
 * afresh at the next use. Input never moves the current row itself: it emits a signal, and the row
 * moves once SetRows is called with it. Painting works in bank units, which BeginUnits maps to
 * viewport pixels.
 */
#include "ui/bank_view.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "ui/accessible_factory.h"
#include "ui/bank_accessible.h"
#include "ui/palette_number.h"
#include "ui/twip_layout.h"

namespace {

const QRgb Black = qRgb(0, 0, 0);

// The design font whatever the user's, as the strip's digits: drawn in bank
// units, it grows with the painter's scale alone.
QFont RowFont(bool bold)
{
    QFont face = TwipLayout::DesignFont();
    face.setBold(bold);
    return face;
}

// Entry 0 is transparent on the hardware: whatever lies behind shows there.
// Its swatch keeps its colour in the upper left half, and the lower right
// half is a checkerboard, as paint programs show transparency.
void DrawTransparentHalf(QPainter& painter, const QRectF& swatch)
{
    // The triangle below the diagonal from the top right to the bottom left corner; the colour
    // painted before stays above it.
    QPainterPath half;
    half.moveTo(swatch.topRight());
    half.lineTo(swatch.bottomRight());
    half.lineTo(swatch.bottomLeft());
    half.closeSubpath();
    painter.save();
    painter.setClipPath(half, Qt::IntersectClip);
    constexpr qreal cell = 3;
    for (int row = 0; row * cell < swatch.height(); ++row)
        for (int column = 0; column * cell < swatch.width(); ++column) {
            const QRectF square(swatch.left() + column * cell, swatch.top() + row * cell, cell, cell);
            // Cells at the right and bottom edges are cut to the swatch, whose sides need not be
            // multiples of 3.
            painter.fillRect(square & swatch, (row + column) % 2 ? QColor(0x99, 0x99, 0x99) : QColor(Qt::white));
        }
    painter.restore();
}

}  // namespace

BankView::BankView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    InstallAccessibleFactory();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab or a click gives the bank the keys, as a list takes them.
    setFocusPolicy(Qt::StrongFocus);
    // Qt then leaves out erasing the background, which paintEvent covers with an image as large as
    // the viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateScrollRange();
}

void BankView::SetScale(qreal scale)
{
    if (scale == BankScale)
        return;
    BankScale = scale;
    UpdateScrollRange();
    ScrollToRow(CurrentRow);
    Redraw();
}

void BankView::SetRows(int count, int current)
{
    // At least one row always stays, which also keeps the clamp's upper bound from falling below
    // zero: SetRows(0, 5) gives one row with row 0 current.
    count = std::max(count, 1);
    current = std::clamp(current, 0, count - 1);
    const int rowsBefore = RowCount;
    const int before = CurrentRow;
    if (count == rowsBefore && current == before)
        return;
    // Must come before RowCount changes, while the rows about to go still exist for assistive
    // technology.
    NotifyBankRowsGoing(*this, count);
    RowCount = count;
    CurrentRow = current;
    // Sixteen colours a row, entry e of palette p at p * 16 + e. Added rows are black until
    // DrawSwatch fills them, and rows cut off lose their colours for good.
    Colours.resize(static_cast<std::size_t>(count) * 16, Black);
    UpdateScrollRange();
    if (count != rowsBefore) {
        Redraw();  // the labels show or go with the number of rows
    } else if (!DrawingStale && isVisible()) {
        // Only the row left and the row entered are painted again. Canvas returns before this
        // painter opens, so a full redraw inside it has closed its own painter on the same image
        // by then.
        QPainter painter(&Canvas());
        BeginUnits(painter);
        for (const int row : {before, current})
            if (RowInView(row))
                DrawRow(painter, row);
        UpdateRow(before);
        UpdateRow(current);
    } else {
        DrawingStale = true;
    }
    // After the range is updated, or the bar would refuse a value past its old end. If the bar
    // moves, scrollContentsBy makes the whole image stale.
    ScrollToRow(current);
    NotifyBankChange(*this, before, rowsBefore);
}

void BankView::DrawSwatch(int palette, int entry, const QColor& colour)
{
    if (palette < 0 || palette >= RowCount || entry < 0 || entry >= 16)
        return;
    // Kept even when nothing can be painted now: a later full redraw takes the colour from here.
    Colours[static_cast<std::size_t>(palette * 16 + entry)] = colour.rgb();
    if (!isVisible()) {
        DrawingStale = true;
        return;
    }
    // A stale image will be drawn whole anyway, and a row out of view is drawn when scrolling
    // brings it in.
    if (DrawingStale || !RowInView(palette))
        return;
    QPainter painter(&Canvas());
    BeginUnits(painter);
    DrawSwatchInto(painter, palette, entry);
    const QRectF swatch = SwatchArea(palette, entry);
    // SwatchArea answers in the bank's coordinates, frame included, so the viewport's position is
    // taken off again. Rounding outward covers pixels that the swatch only partly fills.
    viewport()->update(swatch.translated(-viewport()->pos()).toAlignedRect());
}

QColor BankView::SwatchColour(int palette, int entry) const
{
    if (palette < 0 || palette >= RowCount || entry < 0 || entry >= 16)
        return QColor();
    return QColor(Colours[static_cast<std::size_t>(palette * 16 + entry)]);
}

void BankView::SetLabels(const QStringList& labels)
{
    const QStringList before = Labels;
    Labels = labels;
    if (Labels != before) {
        Redraw();
        NotifyBankNames(*this);
    }
}

QString BankView::Label(int palette) const
{
    // Labels count only when there is exactly one for each row. While the two numbers differ, as
    // between a call of SetRows and one of SetLabels, no row has a label.
    return Labels.size() == RowCount ? Labels.value(palette) : QString();
}

QString BankView::RowName(int palette) const
{
    const QString name = PaletteName(palette);
    const QString label = Label(palette);
    return label.isEmpty() ? name : name + QStringLiteral(", ") + label;
}

// In the bank's own coordinates, not the viewport's, and cut to what is visible; empty for a row
// scrolled out of view.
QRectF BankView::RowArea(int palette) const
{
    const QRectF inView(0, palette * RowPixels() - verticalScrollBar()->value(), viewport()->width(), RowPixels());
    return (inView & QRectF(viewport()->rect())).translated(viewport()->pos());
}

QRectF BankView::SwatchArea(int palette, int entry) const
{
    const QRect swatch = BankLayout::SwatchOf(entry);
    const QRectF units(swatch.left(), palette * BankLayout::RowHeight + swatch.top(), swatch.width(), swatch.height());
    const QRectF inView(units.left() * BankScale, units.top() * BankScale - verticalScrollBar()->value(),
                        units.width() * BankScale, units.height() * BankScale);
    return (inView & QRectF(viewport()->rect())).translated(viewport()->pos());
}

int BankView::RowsInView() const
{
    // Whole rows only, and at least one, so that the page keys still move in a very low window.
    return std::max(1, static_cast<int>(viewport()->height() / RowPixels()));
}

void BankView::UpdateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    const int height = viewport()->height();
    // Rounded up so that the last row's final fraction of a pixel can be reached: 16 rows of 20.3
    // pixels make 325, and a viewport of 200 gives a range of 0 to 125.
    bar->setRange(0, std::max(0, static_cast<int>(std::ceil(RowCount * RowPixels())) - height));
    bar->setPageStep(height);
    bar->setSingleStep(static_cast<int>(std::lround(RowPixels())));
}

// Scrolls by the least that shows the whole row, and not at all if it is in view already. With
// rows of 20.3 pixels, a viewport of 200 and the bar at 0, row 12 ends at 263.9, so the bar goes
// to 64.
void BankView::ScrollToRow(int row)
{
    QScrollBar* bar = verticalScrollBar();
    const qreal top = row * RowPixels();
    const qreal bottom = top + RowPixels();
    if (top < bar->value())
        bar->setValue(static_cast<int>(std::floor(top)));
    else if (bottom > bar->value() + viewport()->height())
        bar->setValue(static_cast<int>(std::ceil(bottom)) - viewport()->height());
}

bool BankView::RowInView(int row) const
{
    if (row < 0 || row >= RowCount)
        return false;
    const qreal top = row * RowPixels() - verticalScrollBar()->value();
    // A row partly in view counts, since its visible part must be painted too.
    return top < viewport()->height() && top + RowPixels() > 0;
}

QRectF BankView::RowUnits(int row) const
{
    // The viewport's width divided by the scale, so that the row spans the viewport once the
    // painter scales it up.
    return QRectF(0, row * BankLayout::RowHeight, viewport()->width() / BankScale, BankLayout::RowHeight);
}

// Only asks for a repaint from the image; a change in the row's look must already be painted into
// Drawing.
void BankView::UpdateRow(int row)
{
    if (RowInView(row))
        viewport()->update(RowArea(row).translated(-viewport()->pos()).toAlignedRect());
}

// Several calls before the next paint cost one drawing, as the work waits for Canvas.
void BankView::Redraw()
{
    DrawingStale = true;
    viewport()->update();
}

void BankView::BeginUnits(QPainter& painter) const
{
    // Moved before scaling, because the bar's value is in pixels and would otherwise be multiplied
    // by the scale.
    painter.translate(0, -verticalScrollBar()->value());
    painter.scale(BankScale, BankScale);
}

QImage& BankView::Canvas()
{
    const qreal ratio = viewport()->devicePixelRatioF();
    // In device pixels, as the strip's image, so that nothing is scaled twice.
    const QSize size = viewport()->size() * ratio;
    // A new size, screen ratio or scale makes the old image useless, so it is replaced and drawn
    // whole.
    if (Drawing.size() != size || Drawing.devicePixelRatio() != ratio || DrawnScale != BankScale) {
        Drawing = QImage(size, QImage::Format_RGB32);
        Drawing.setDevicePixelRatio(ratio);
        DrawnScale = BankScale;
        DrawingStale = true;
    }
    // A viewport without area gives a null image, which no painter can open; the stale mark then
    // stays for later.
    if (DrawingStale && !Drawing.isNull()) {
        DrawingStale = false;
        // A new image holds undefined pixels, and the space below the last row is painted by
        // nothing else.
        Drawing.fill(palette().color(QPalette::Base));
        QPainter painter(&Drawing);
        BeginUnits(painter);
        // The row that the top edge cuts: at a bar value of 50 with rows of 20.3 pixels, row 2.
        // The loop ends at the bank's last row or the first one below the view.
        const int first = static_cast<int>(verticalScrollBar()->value() / RowPixels());
        for (int row = first; RowInView(row); ++row)
            DrawRow(painter, row);
    }
    return Drawing;
}

void BankView::DrawRow(QPainter& painter, int row) const
{
    using namespace BankLayout;
    const QRectF area = RowUnits(row);
    const bool current = row == CurrentRow;
    // The current row is marked by more than its colour: an arrow before it,
    // its number and label in bold, and the highlight behind it.
    painter.fillRect(area, palette().color(current ? QPalette::Highlight : QPalette::Base));
    const QColor ink = palette().color(current ? QPalette::HighlightedText : QPalette::Text);
    if (current) {
        const qreal middle = area.top() + RowHeight / 2.0;
        QPainterPath arrow;
        arrow.moveTo(MarkLeft, middle - 4);
        arrow.lineTo(MarkLeft + 5, middle);
        arrow.lineTo(MarkLeft, middle + 4);
        arrow.closeSubpath();
        painter.fillPath(arrow, ink);
    }
    painter.setFont(RowFont(current));
    painter.setPen(ink);
    // Measured after the font is set, since bold text is wider and the label is shortened to fit.
    const QFontMetricsF metrics(painter.font());
    const qreal baseline = area.top() + (RowHeight - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPointF(NumberLeft, baseline), HexNumber(row));
    for (int entry = 0; entry < 16; ++entry)
        DrawSwatchInto(painter, row, entry);
    const QString label = Label(row);
    if (!label.isEmpty())
        painter.drawText(QPointF(LabelLeft, baseline),
                         metrics.elidedText(label, Qt::ElideRight, area.width() - LabelLeft - 2));
}

void BankView::DrawSwatchInto(QPainter& painter, int row, int entry) const
{
    const QRect place = BankLayout::SwatchOf(entry);
    const QRectF swatch(place.left(), row * BankLayout::RowHeight + place.top(), place.width(), place.height());
    painter.fillRect(swatch, QColor(Colours[static_cast<std::size_t>(row * 16 + entry)]));
    if (entry == 0)
        DrawTransparentHalf(painter, swatch);
}

void BankView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.drawImage(0, 0, Canvas());
    // With the keys, a dotted line of the highlight's text colour inside
    // the current row, which shows on the highlight whatever the style.
    if (hasFocus() && RowInView(CurrentRow)) {
        // Drawn on the viewport and never into Drawing, so a change of focus needs a repaint but
        // no redrawing.
        BeginUnits(painter);
        // A pen of width 0 stays one pixel wide at any scale.
        painter.setPen(QPen(palette().color(QPalette::HighlightedText), 0, Qt::DotLine));
        painter.drawRect(RowUnits(CurrentRow).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void BankView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
    ScrollToRow(CurrentRow);
    Redraw();
}

void BankView::scrollContentsBy(int, int)
{
    // The image holds only the visible rows, so any scrolling needs it drawn again.
    Redraw();
}

int BankView::RowAt(QPointF inViewport) const
{
    const qreal y = (inViewport.y() + verticalScrollBar()->value()) / BankScale;
    // Rounded down, not toward zero, so that a point above the first row gives -1 instead of row
    // 0.
    const int row = static_cast<int>(std::floor(y / BankLayout::RowHeight));
    return row >= 0 && row < RowCount ? row : -1;
}

void BankView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // On the press, so that the menu of a right-click acts on the row.
    const int row = RowAt(event->position());
    if (row < 0)
        return;
    const qreal x = event->position().x() / BankScale;
    // Dividing by the pitch gives the entry: one and a half pitches past SwatchLeft is entry 1.
    // Presses on the number, the label or the space around them choose the row alone.
    if (x >= BankLayout::SwatchLeft && x < BankLayout::SwatchesEnd)
        emit SwatchClicked(row, static_cast<int>((x - BankLayout::SwatchLeft) / BankLayout::SwatchPitch));
    else
        emit PaletteChosen(row);
}

QVariant BankView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Qt opens a context menu asked for from the keyboard at this rectangle, so it appears on the
    // current row.
    if (query == Qt::ImCursorRectangle && RowInView(CurrentRow))
        return RowArea(CurrentRow).toAlignedRect();
    return QAbstractScrollArea::inputMethodQuery(query);
}

bool BankView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int row = RowAt(help->pos());
    if (row < 0) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // The area given makes the tip go once the pointer leaves the row, so the next row can
        // show its own name.
        QToolTip::showText(help->globalPos(), RowName(row), viewport(),
                           RowArea(row).translated(-viewport()->pos()).toAlignedRect());
    }
    return true;
}

void BankView::keyPressEvent(QKeyEvent* event)
{
    // Shortcuts with modifiers are left to others, but keys of the number pad carry a flag of
    // their own and still work.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    int row = CurrentRow;
    switch (event->key()) {
    case Qt::Key_Up:
        row = CurrentRow - 1;
        break;
    case Qt::Key_Down:
        row = CurrentRow + 1;
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = RowCount - 1;
        break;
    case Qt::Key_PageUp:
        row = std::max(0, CurrentRow - RowsInView());
        break;
    case Qt::Key_PageDown:
        // A page past the end lands on the last row: with 16 rows, 10 in view and row 12 current,
        // it goes to 15.
        row = std::min(RowCount - 1, CurrentRow + RowsInView());
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The arrows stop at the ends, without wrapping round.
    if (row >= 0 && row < RowCount && row != CurrentRow)
        emit PaletteChosen(row);
}

void BankView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    UpdateRow(CurrentRow);
    // Qt tells of the bank's own focus after this returns, and a click
    // chooses its row after it too: the row's focus comes after both, so
    // that a reader stays on the current row.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Asked again, as the focus may have moved on before the queued call runs.
            if (hasFocus())
                NotifyBankFocus(*this);
        },
        Qt::QueuedConnection);
}

void BankView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    UpdateRow(CurrentRow);
}

void BankView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // The image has the palette's colours painted in, so a repaint alone would show the old ones.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        Redraw();
}

#include "moc_bank_view.cpp"
