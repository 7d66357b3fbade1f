#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <vector>

// The palette strip: a two-pixel sunken frame around a drawing area whose
// drawing is kept in an image, so that uncovering the window redraws
// nothing. Coordinates are strip units from the drawing area's top-left
// corner: pixels at the design font, scaled to the widget as a device pixel
// ratio scales pixels to the screen.
class PaletteStrip : public QFrame {
    Q_OBJECT

public:
    explicit PaletteStrip(QWidget* parent = nullptr);

    // The widget's pixels to a strip unit; 1 unless the window is scaled.
    void SetScale(qreal scale);
    qreal Scale() const { return StripScale; }

    void Clear();
    // Both corners inclusive.
    void FillRect(int left, int top, int right, int bottom, const QColor& colour);
    void SetBold(bool bold);
    void SetTextPosition(QPoint topLeft);
    // In the font the strip would have at the design font.
    void Print(const QString& text);

    // The selected entry and the words of all of them: where the selection
    // keys start from, what the outline marks and what assistive technology
    // reads out.
    void ShowSelection(int entry, const QStringList& words);
    int SelectedEntry() const { return Selected; }
    const QStringList& Words() const { return EntryWords; }
    // Entry i's swatch as far as it shows, in the widget's pixels.
    QRectF SwatchArea(int entry) const;

    // The retained drawing, in device pixels of the drawing area.
    const QImage& Image() const { return Drawing; }

signals:
    // A button release after a press on the strip, wherever the pointer is
    // now: x in strip units from the drawing area's left edge, so it can lie
    // outside it. The selection keys report a release over the middle of
    // their swatch.
    void Released(float x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using Stroke = std::function<void(QPainter&)>;

    void Draw(Stroke stroke);
    // The image, made anew at the drawing area's size in device pixels if
    // that, the pixel ratio or the scale has changed, with everything drawn
    // since the last Clear drawn again.
    QImage& Canvas();
    QFont DigitFont(bool bold) const;
    // The swatch's visible part in strip units.
    QRectF VisibleSwatch(int entry) const;

    QImage Drawing;
    qreal DrawnScale = 0;
    qreal StripScale = 1;
    QColor Background;
    std::vector<Stroke> Strokes;
    bool Bold = false;
    QPoint TextPosition;
    int Selected = 0;
    QStringList EntryWords;
};
