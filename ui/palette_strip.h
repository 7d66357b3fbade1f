#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPoint>

#include <functional>
#include <vector>

// The palette strip: a two-pixel sunken frame around a drawing area whose
// drawing is kept in an image, so that uncovering the window redraws
// nothing. Coordinates are pixels of the drawing area.
class PaletteStrip : public QFrame {
    Q_OBJECT

public:
    explicit PaletteStrip(QWidget* parent = nullptr);

    void Clear();
    // Both corners inclusive.
    void FillRect(int left, int top, int right, int bottom, const QColor& colour);
    void SetBold(bool bold);
    void SetTextPosition(QPoint topLeft);
    void Print(const QString& text);

    // The selected entry and its word: where the selection keys start from,
    // and what assistive technology reads out.
    void ShowSelection(int entry, const QString& word);

    const QImage& Image() const { return Drawing; }

signals:
    // A button release after a press on the strip, wherever the pointer is
    // now: x from the drawing area's left edge, so it can lie outside it.
    // The selection keys report a release over the middle of their swatch.
    void Released(float x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    using Stroke = std::function<void(QPainter&)>;

    void Draw(Stroke stroke);
    // The image, made anew at the drawing area's size in device pixels if
    // that or the pixel ratio has changed, with everything drawn since the
    // last Clear drawn again.
    QImage& Canvas();

    QImage Drawing;
    QColor Background;
    std::vector<Stroke> Strokes;
    bool Bold = false;
    QPoint TextPosition;
    int Selected = 0;
};
