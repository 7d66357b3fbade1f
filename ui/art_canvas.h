#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QTransform>
#include <QWidget>

#include <optional>
#include <vector>

#include "palette_files/art_file.h"

// A piece of indexed art drawn at a whole-number zoom, nearest pixel, over a
// checkerboard that shows through its transparent indices. The image is
// built once; a new colour table only repaints it. A pixel cursor moves with
// the arrow keys and picks with Space or Return, as a click picks.
class ArtCanvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 8;

    explicit ArtCanvas(QWidget* parent = nullptr);

    void SetArt(const ArtImage& art);
    const ArtImage& Art() const { return Shown; }
    // The colour of each index; a transparent one lets the checkerboard show.
    // Seen at the next paint, which it leaves to the caller: it may be
    // called while painting.
    void SetColours(const ArtColourTable& colours);

    // Kept within MinZoom to MaxZoom.
    void SetZoom(int zoom);
    int Zoom() const { return PixelSize; }

    QPoint CursorPixel() const { return Cursor; }
    void SetCursorPixel(QPoint pixel);
    // The pixel under the mouse, if any.
    std::optional<QPoint> HoveredPixel() const { return Hovered; }
    // The pixel drawn under a point of the widget, if any, also for a point
    // between the widget's pixels, as a scaled screen gives.
    std::optional<QPoint> PixelAt(QPointF position) const;
    // A pixel's place in the widget.
    QRect AreaOf(QPoint pixel) const;

    QSize sizeHint() const override;

signals:
    // Before each paint, so that whoever holds the palette may hand in new
    // colours only when they are about to be seen.
    void AboutToPaint();
    void Picked(QPoint pixel);
    // The pixel under the mouse or the cursor changed; the cursor's area
    // is given to be kept in view.
    void HoverChanged();
    void CursorMoved(QRect area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The exposed device pixels in area into Frame's top left corner, with
    // the widget's place and scale on the device.
    void ComposeFrame(QRect area, const QTransform& toDevice);
    void SetHovered(std::optional<QPoint> pixel);
    // The art moved or grew under a pointer that stayed: the pixel under it
    // is another.
    void FollowPointer();

    ArtImage Shown;
    // The art's indices, with the colour of each in the table.
    QImage Image;
    // Where each paint composes its pixels, a band of rows at a time.
    QImage Frame;
    // For each column of the frame, the art's column (-1 for none) and the
    // checkerboard's column (0 or 1).
    std::vector<int> ColumnArt;
    std::vector<int> ColumnChecker;
    int PixelSize = 3;
    QPoint Cursor;
    std::optional<QPoint> Hovered;
    // Where the pointer last moved over the art, on the screen.
    QPointF PointerAt;
};
