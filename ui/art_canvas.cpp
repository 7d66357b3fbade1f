#include "ui/art_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/accessible_factory.h"

namespace {

// The checkerboard under transparent pixels: squares of the widget's
// pixels, whatever the zoom, as paint programs draw it.
constexpr int CheckerSquare = 8;
constexpr QRgb CheckerLight = qRgb(0xCC, 0xCC, 0xCC);
constexpr QRgb CheckerDark = qRgb(0x99, 0x99, 0x99);
// The rows of the widget composed at a time.
constexpr int FrameRows = 128;

}  // namespace

ArtCanvas::ArtCanvas(QWidget* parent)
    : QWidget(parent)
{
    InstallAccessibleFactory();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Every pixel is painted, the checkerboard under the art.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ArtCanvas::SetArt(const ArtImage& art)
{
    Shown = art;
    Image = QImage(art.Width, art.Height, QImage::Format_Indexed8);
    Image.setColorCount(ArtIndexCount);
    for (int y = 0; y < art.Height; ++y)
        std::memcpy(Image.scanLine(y), art.Indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(art.Width),
                    static_cast<std::size_t>(art.Width));
    Cursor = QPoint(0, 0);
    Hovered.reset();
    setFixedSize(sizeHint());
    update();
}

void ArtCanvas::SetColours(const ArtColourTable& colours)
{
    for (int index = 0; index < ArtIndexCount; ++index) {
        const ArtColour& colour = colours[static_cast<std::size_t>(index)];
        Image.setColor(index, colour.Transparent ? qRgba(0, 0, 0, 0)
                                                 : qRgb(RedOf(colour.Colour), GreenOf(colour.Colour),
                                                        BlueOf(colour.Colour)));
    }
}

void ArtCanvas::SetZoom(int zoom)
{
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (zoom == PixelSize)
        return;
    PixelSize = zoom;
    setFixedSize(sizeHint());
    update();
    FollowPointer();
    emit CursorMoved(AreaOf(Cursor));
}

QSize ArtCanvas::sizeHint() const
{
    return QSize(std::max(Shown.Width, 1) * PixelSize, std::max(Shown.Height, 1) * PixelSize);
}

std::optional<QPoint> ArtCanvas::PixelAt(QPointF position) const
{
    // A device pixel shows the art's pixel found at its centre, so the
    // pointer's device pixel is read at its centre too, as the strip reads
    // it; rounded to a whole window pixel, 14.5 at 3x would be pixel 5 on a
    // screen scaled by 2, where pixel 4 is drawn.
    const qreal ratio = devicePixelRatioF();
    const auto pixelOf = [this, ratio](qreal at) {
        return std::floor((std::floor(at * ratio) + 0.5) / ratio / PixelSize);
    };
    const qreal x = pixelOf(position.x()), y = pixelOf(position.y());
    if (!(x >= 0 && y >= 0 && x < Shown.Width && y < Shown.Height))
        return std::nullopt;
    return QPoint(static_cast<int>(x), static_cast<int>(y));
}

QRect ArtCanvas::AreaOf(QPoint pixel) const
{
    return QRect(pixel * PixelSize, QSize(PixelSize, PixelSize));
}

void ArtCanvas::SetCursorPixel(QPoint pixel)
{
    if (Shown.Width == 0 || Shown.Height == 0)
        return;
    pixel = QPoint(std::clamp(pixel.x(), 0, Shown.Width - 1), std::clamp(pixel.y(), 0, Shown.Height - 1));
    // The outline stands around the pixel, two widget pixels wide.
    update(AreaOf(Cursor).adjusted(-2, -2, 2, 2));
    Cursor = pixel;
    update(AreaOf(Cursor).adjusted(-2, -2, 2, 2));
    emit CursorMoved(AreaOf(Cursor));
    emit HoverChanged();
}

void ArtCanvas::SetHovered(std::optional<QPoint> pixel)
{
    if (pixel == Hovered)
        return;
    Hovered = pixel;
    emit HoverChanged();
}

void ArtCanvas::FollowPointer()
{
    // Only while the status line tells the pointer's pixel, not the cursor's.
    if (Hovered)
        SetHovered(PixelAt(mapFromGlobal(PointerAt)));
}

void ArtCanvas::ComposeFrame(QRect area)
{
    if (Frame.width() < area.width() || Frame.height() < area.height())
        Frame = QImage(area.size().expandedTo(Frame.size()), QImage::Format_RGB32);
    const int imageWidth = Image.isNull() ? 0 : Image.width();
    const int imageHeight = Image.isNull() ? 0 : Image.height();
    const QList<QRgb> table = Image.colorTable();
    const QRgb* colours = table.constData();
    for (int row = 0; row < area.height(); ++row) {
        const int y = area.top() + row;
        auto* out = reinterpret_cast<QRgb*>(Frame.scanLine(row));
        // A row of the widget is the one above it while both the art's row
        // and the checkerboard's row stay the same.
        if (row > 0 && y % PixelSize != 0 && y % CheckerSquare != 0) {
            std::memcpy(out, Frame.constScanLine(row - 1), static_cast<std::size_t>(area.width()) * sizeof(QRgb));
            continue;
        }
        const int artRow = y / PixelSize;
        const uchar* indices = artRow < imageHeight ? Image.constScanLine(artRow) : nullptr;
        const int checkerRow = (y / CheckerSquare) % 2;
        int x = area.left();
        int artColumn = x / PixelSize;
        int leftInPixel = PixelSize - x % PixelSize;
        for (int column = 0; column < area.width(); ++column, ++x) {
            const QRgb colour = indices && artColumn < imageWidth ? colours[indices[artColumn]] : 0;
            out[column] = qAlpha(colour) != 0 ? colour
                          : (x / CheckerSquare) % 2 != checkerRow ? CheckerDark
                                                                   : CheckerLight;
            if (--leftInPixel == 0) {
                ++artColumn;
                leftInPixel = PixelSize;
            }
        }
    }
}

void ArtCanvas::paintEvent(QPaintEvent* event)
{
    emit AboutToPaint();
    const QRect exposed = event->rect();
    // The art and the checkerboard are composed here at the widget's size
    // and copied without blending: a scaled, blended draw of the art over a
    // textured fill costs two to three times as much.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // In bands, so that the frame stays small whatever the zoom and size.
    for (int top = exposed.top(); top <= exposed.bottom(); top += FrameRows) {
        const QRect band(exposed.left(), top, exposed.width(), std::min(FrameRows, exposed.bottom() + 1 - top));
        ComposeFrame(band);
        painter.drawImage(band.topLeft(), Frame, QRect(QPoint(0, 0), band.size()));
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (hasFocus() && Shown.Width > 0) {
        // Black inside white, seen on any colour.
        const QRect area = AreaOf(Cursor);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(area.adjusted(-1, -1, 0, 0));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(area.adjusted(-2, -2, 1, 1));
    }
}

void ArtCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (const std::optional<QPoint> pixel = PixelAt(event->position())) {
        SetCursorPixel(*pixel);
        emit Picked(*pixel);
    }
}

void ArtCanvas::mouseMoveEvent(QMouseEvent* event)
{
    PointerAt = event->globalPosition();
    SetHovered(PixelAt(event->position()));
    QWidget::mouseMoveEvent(event);
}

void ArtCanvas::leaveEvent(QEvent* event)
{
    SetHovered(std::nullopt);
    QWidget::leaveEvent(event);
}

void ArtCanvas::moveEvent(QMoveEvent* event)
{
    // Scrolled, or centred anew in the view after a zoom.
    FollowPointer();
    QWidget::moveEvent(event);
}

void ArtCanvas::resizeEvent(QResizeEvent* event)
{
    FollowPointer();
    QWidget::resizeEvent(event);
}

void ArtCanvas::keyPressEvent(QKeyEvent* event)
{
    const auto move = [this](int dx, int dy) {
        // The keyboard's cursor is what the status line then tells.
        Hovered.reset();
        SetCursorPixel(Cursor + QPoint(dx, dy));
    };
    // Control moves a tile's width, 8 pixels, at a time.
    const int step = event->modifiers() & Qt::ControlModifier ? 8 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        return move(-step, 0);
    case Qt::Key_Right:
        return move(step, 0);
    case Qt::Key_Up:
        return move(0, -step);
    case Qt::Key_Down:
        return move(0, step);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Shown.Width > 0)
            emit Picked(Cursor);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ArtCanvas::focusInEvent(QFocusEvent* event)
{
    update(AreaOf(Cursor).adjusted(-2, -2, 2, 2));
    emit HoverChanged();
    QWidget::focusInEvent(event);
}

void ArtCanvas::focusOutEvent(QFocusEvent* event)
{
    update(AreaOf(Cursor).adjusted(-2, -2, 2, 2));
    QWidget::focusOutEvent(event);
}

#include "moc_art_canvas.cpp"
