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

// The widget's pixel at the centre of a device pixel, on one axis, for a
// widget that starts at offset on the device, scaled by scale. A centre on
// the line between two pixels is the first one's, as Qt gives a device
// pixel halved by a widget's edge to the widget before the edge.
int WidgetPixelAt(int device, qreal scale, qreal offset)
{
    return static_cast<int>(std::ceil((device + 0.5 - offset) / scale)) - 1;
}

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
    // A device pixel shows the art's pixel found at its centre (see
    // ComposeFrame), so the pointer's device pixel is read at its centre
    // too. The device pixels are the window's: on a screen scaled by 1.25 a
    // widget can start inside one of them.
    const qreal ratio = devicePixelRatioF();
    const QPointF origin = mapTo(window(), QPointF(0, 0));
    const auto pixelOf = [this, ratio](qreal at, qreal from) {
        const int device = static_cast<int>(std::floor((at + from) * ratio));
        const int widget = WidgetPixelAt(device, ratio, from * ratio);
        return widget < 0 ? -1 : widget / PixelSize;
    };
    const int x = pixelOf(position.x(), origin.x()), y = pixelOf(position.y(), origin.y());
    if (!(x >= 0 && y >= 0 && x < Shown.Width && y < Shown.Height))
        return std::nullopt;
    return QPoint(x, y);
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

void ArtCanvas::ComposeFrame(QRect area, const QTransform& toDevice)
{
    if (Frame.width() < area.width() || Frame.height() < area.height())
        Frame = QImage(area.size().expandedTo(Frame.size()), QImage::Format_RGB32);
    const int imageWidth = Image.isNull() ? 0 : Image.width();
    const int imageHeight = Image.isNull() ? 0 : Image.height();
    const QList<QRgb> table = Image.colorTable();
    const QRgb* colours = table.constData();
    // The art's column and the checkerboard's of each device column.
    ColumnArt.resize(static_cast<std::size_t>(area.width()));
    ColumnChecker.resize(static_cast<std::size_t>(area.width()));
    for (int column = 0; column < area.width(); ++column) {
        const int x = WidgetPixelAt(area.left() + column, toDevice.m11(), toDevice.dx());
        ColumnArt[static_cast<std::size_t>(column)] = x >= 0 && x / PixelSize < imageWidth ? x / PixelSize : -1;
        ColumnChecker[static_cast<std::size_t>(column)] = (std::abs(x) / CheckerSquare) % 2;
    }
    int previousArtRow = -2;
    int previousCheckerRow = -1;
    for (int row = 0; row < area.height(); ++row) {
        const int y = WidgetPixelAt(area.top() + row, toDevice.m22(), toDevice.dy());
        const int artRow = y >= 0 && y / PixelSize < imageHeight ? y / PixelSize : -1;
        const int checkerRow = (std::abs(y) / CheckerSquare) % 2;
        auto* out = reinterpret_cast<QRgb*>(Frame.scanLine(row));
        // A row is the one above it while both the art's row and the
        // checkerboard's row stay the same.
        if (artRow == previousArtRow && checkerRow == previousCheckerRow) {
            std::memcpy(out, Frame.constScanLine(row - 1), static_cast<std::size_t>(area.width()) * sizeof(QRgb));
            continue;
        }
        previousArtRow = artRow;
        previousCheckerRow = checkerRow;
        const uchar* indices = artRow >= 0 ? Image.constScanLine(artRow) : nullptr;
        for (int column = 0; column < area.width(); ++column) {
            const int artColumn = ColumnArt[static_cast<std::size_t>(column)];
            const QRgb colour = indices && artColumn >= 0 ? colours[indices[artColumn]] : 0;
            out[column] = qAlpha(colour) != 0 ? colour
                          : ColumnChecker[static_cast<std::size_t>(column)] != checkerRow ? CheckerDark
                                                                                          : CheckerLight;
        }
    }
}

void ArtCanvas::paintEvent(QPaintEvent* event)
{
    emit AboutToPaint();
    // The art and the checkerboard are composed here in the device's own
    // pixels, each the widget's pixel at its centre, and copied without
    // blending or scaling: a scaled, blended draw of the art over a textured
    // fill costs two to three times as much, and on a screen scaled by 1.25
    // or 1.5 it draws some pixels a device pixel wider than the pointer
    // finds them.
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale)
        return;  // never for a widget on a screen or in a grab
    const QRect exposed = toDevice.mapRect(QRectF(event->rect())).toAlignedRect();
    painter.setWorldTransform(toDevice.inverted());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // In bands, so that the frame stays small whatever the zoom and size.
    for (int top = exposed.top(); top <= exposed.bottom(); top += FrameRows) {
        const QRect band(exposed.left(), top, exposed.width(), std::min(FrameRows, exposed.bottom() + 1 - top));
        ComposeFrame(band, toDevice);
        painter.drawImage(band.topLeft(), Frame, QRect(QPoint(0, 0), band.size()));
    }
    painter.setWorldTransform(QTransform());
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
