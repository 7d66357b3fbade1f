#include "ui/palette_strip.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

#include "core/pal_entry.h"
#include "core/strip_layout.h"
#include "ui/accessible_factory.h"
#include "ui/focus_mark.h"
#include "ui/selection_outline.h"
#include "ui/strip_accessible.h"
#include "ui/twip_layout.h"

namespace {

const QColor TextColour(0x80, 0x80, 0x80);

// The design font whatever the user's: drawn in strip units, it grows with
// the painter's scale alone.
QFont DigitFont(bool bold)
{
    QFont face = TwipLayout::DesignFont();
    face.setBold(bold);
    return face;
}

}  // namespace

PaletteStrip::PaletteStrip(QWidget* parent)
    : QFrame(parent)
{
    InstallAccessibleFactory();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    Background = palette().color(QPalette::Button);
    // Tab or a click gives the strip the keys, as a list takes them.
    setFocusPolicy(Qt::StrongFocus);
}

void PaletteStrip::SetScale(qreal scale)
{
    if (scale == StripScale)
        return;
    StripScale = scale;
    update();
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
    Draw([bold = Bold, topLeft = TextPosition, text](QPainter& painter) {
        painter.setFont(DigitFont(bold));
        painter.setPen(TextColour);
        painter.drawText(topLeft.x(), topLeft.y() + painter.fontMetrics().ascent(), text);
    });
}

void PaletteStrip::ShowSelection(int entry, const QStringList& words)
{
    const ShownSelection before = Shown();
    Selected = entry;
    EntryWords = words;
    // Only the moving end of a range changes the selection and keeps it.
    if (entry != before.Selected && !Extending)
        Anchor.reset();
    AfterSelectionChange(before);
}

std::optional<PaletteStrip::EntryRange> PaletteStrip::Range() const
{
    if (!Anchor || *Anchor == Selected)
        return std::nullopt;
    return EntryRange{std::min(*Anchor, Selected), std::max(*Anchor, Selected)};
}

void PaletteStrip::EndRange()
{
    if (!Anchor)
        return;
    const ShownSelection before = Shown();
    Anchor.reset();
    AfterSelectionChange(before);
}

std::bitset<PalCount> PaletteStrip::SelectedEntries() const
{
    std::bitset<PalCount> entries;
    entries.set(static_cast<std::size_t>(Selected));
    if (const std::optional<EntryRange> range = Range())
        for (int i = range->First; i <= range->Last; ++i)
            entries.set(static_cast<std::size_t>(i));
    return entries;
}

PaletteStrip::ShownSelection PaletteStrip::Shown() const
{
    return {Selected, EntryWords, SelectedEntries(), Range()};
}

void PaletteStrip::AfterSelectionChange(const ShownSelection& before)
{
    QString description = QStringLiteral("Entry %1, %2").arg(Selected).arg(EntryWords.value(Selected));
    if (const std::optional<EntryRange> range = Range())
        description += QStringLiteral("; entries %1 to %2 selected").arg(range->First).arg(range->Last);
    // Qt announces every description it is given, changed or not.
    if (description != accessibleDescription())
        setAccessibleDescription(description);
    if (Selected != before.Selected || Range() != before.Range)
        update();
    NotifyStripChange(*this, before.Selected, before.Words, before.Entries);
}

QRectF PaletteStrip::VisibleSwatch(int entry) const
{
    const SwatchRect swatch = SwatchRectOf(entry);
    const QRectF area(QPointF(), QSizeF(contentsRect().size()) / StripScale);
    // The corners are inclusive.
    return QRectF(QPointF(swatch.Left, swatch.Top), QPointF(swatch.Right + 1, swatch.Bottom + 1)) & area;
}

QRectF PaletteStrip::SwatchArea(int entry) const
{
    const QRectF swatch = VisibleSwatch(entry);
    return QRectF(contentsRect().topLeft() + swatch.topLeft() * StripScale, swatch.size() * StripScale);
}

void PaletteStrip::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // A move to a screen of another pixel ratio shows here first.
    painter.drawImage(contentsRect().topLeft(), Canvas());

    // Over the drawing, not in it: the drawing is the editor's alone.
    painter.save();
    painter.setClipRect(contentsRect());
    painter.translate(contentsRect().topLeft());
    painter.scale(StripScale, StripScale);
    const QColor highlight = palette().color(QPalette::Highlight);
    // Below the outline, which it meets at the selected end.
    if (const std::optional<EntryRange> range = Range())
        DrawRangeMark(painter, VisibleSwatch(range->First), VisibleSwatch(range->Last), highlight);
    DrawSelectionOutline(painter, VisibleSwatch(Selected), highlight, hasFocus());
    painter.restore();

    if (hasFocus()) {
        // On the frame alone: some styles tint what their focus frame covers.
        painter.setClipRegion(QRegion(rect()).subtracted(contentsRect()));
        DrawFocusMark(painter, *this, rect());
    }
}

void PaletteStrip::Draw(Stroke stroke)
{
    QPainter painter(&Canvas());
    painter.scale(StripScale, StripScale);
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
    if (Drawing.size() != size || Drawing.devicePixelRatio() != ratio || DrawnScale != StripScale) {
        Drawing = QImage(size, QImage::Format_RGB32);
        Drawing.setDevicePixelRatio(ratio);
        DrawnScale = StripScale;
        Drawing.fill(Background);
        QPainter painter(&Drawing);
        painter.scale(StripScale, StripScale);
        for (const Stroke& stroke : Strokes)
            stroke(painter);
    }
    return Drawing;
}

void PaletteStrip::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that had the press, even when the
    // pointer has left it.
    const bool announceFocus = FocusAwaitsRelease;
    FocusAwaitsRelease = false;
    const int before = Selected;
    const float x = ReleaseX(event->position().x() - contentsRect().left());
    const std::optional<EntryRange> range = Range();
    const int entry = EntryAt(x);
    if (event->button() == Qt::RightButton && range && entry >= range->First && entry <= range->Last) {
        // The menu then opens for the range as it stands.
        const SwatchRect swatch = SwatchRectOf(Selected);
        Release(static_cast<float>((swatch.Left + swatch.Right) / 2), true);
    } else {
        Release(x, event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ShiftModifier));
    }
    // A new selection has told of its focus already.
    if (announceFocus && hasFocus() && Selected == before)
        NotifyStripFocus(*this);
}

int PaletteStrip::EntryAt(float x)
{
    // As the editor selects: the gap after a swatch is the swatch's.
    if (!(x >= 0 && x < StripSpan))
        return -1;
    return static_cast<int>(std::floor(x / SwatchPitch));
}

void PaletteStrip::Release(float x, bool extendsRange)
{
    if (!extendsRange) {
        emit Released(x);
        EndRange();
        return;
    }
    if (!Anchor)
        Anchor = Selected;
    Extending = true;
    emit Released(x);
    Extending = false;
}

float PaletteStrip::ReleaseX(qreal x) const
{
    if (StripScale == 1)
        return static_cast<float>(x);
    // The drawing gives a device pixel the colour found at its centre, so
    // the pixel under the pointer is read at its centre too: otherwise the
    // first columns of a swatch would report the unit before it.
    const qreal ratio = devicePixelRatioF();
    const qreal centre = (std::floor(x * ratio) + 0.5) / ratio;
    return static_cast<float>(centre / StripScale);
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
    const bool extendsRange = event->modifiers().testFlag(Qt::ShiftModifier);
    // The arrows stop at the ends, without wrapping round.
    if (entry < 0 || entry >= PalCount) {
        if (!extendsRange)
            EndRange();
        return;
    }
    const SwatchRect swatch = SwatchRectOf(entry);
    Release(static_cast<float>((swatch.Left + swatch.Right) / 2), extendsRange);
}

void PaletteStrip::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    // A click tells of the entry it selects, on its release.
    FocusAwaitsRelease = event->reason() == Qt::MouseFocusReason;
    if (FocusAwaitsRelease)
        return;
    // Qt tells of the strip's own focus after this returns; the entry's
    // focus comes after it, so that a reader stays on the entry.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                NotifyStripFocus(*this);
        },
        Qt::QueuedConnection);
}

#include "moc_palette_strip.cpp"
