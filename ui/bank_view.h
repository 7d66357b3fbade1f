#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QStringList>

#include <vector>

// Where the bank draws its rows, in bank units from the top-left corner of
// the first row: pixels at the design font, scaled to the widget as the
// strip's units are. Each palette is a row: the mark of the current one, its
// number, its 16 swatches and its label.
namespace BankLayout {
constexpr int RowHeight = 16;
constexpr int MarkLeft = 2;  // the current row's arrow, 5 units wide
constexpr int NumberLeft = 8;
constexpr int SwatchLeft = 36;
constexpr int SwatchPitch = 11;
constexpr int SwatchWidth = 10;
constexpr int SwatchTop = 2;
constexpr int SwatchHeight = 12;
constexpr int SwatchesEnd = SwatchLeft + 16 * SwatchPitch;
constexpr int LabelLeft = SwatchesEnd + 5;

// Swatch entry of a row, from the row's top; both edges of a QRect inclusive.
constexpr QRect SwatchOf(int entry)
{
    return QRect(SwatchLeft + SwatchPitch * entry, SwatchTop, SwatchWidth, SwatchHeight);
}
}  // namespace BankLayout

// The bank of a document of more than one palette: a scrolling list of rows,
// one a palette, in the colours that the strip gives each entry. The rows in
// view are kept drawn in an image, into which a changed swatch alone is
// drawn again; a scroll draws the rows then in view.
class BankView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit BankView(QWidget* parent = nullptr);

    // Pixels of the widget to a bank unit; 1 unless the window is scaled.
    void SetScale(qreal scale);
    qreal Scale() const { return BankScale; }

    // The bank holds count palettes, current the current one, which is
    // scrolled into view. New rows are black until their swatches are drawn.
    void SetRows(int count, int current);
    int Rows() const { return RowCount; }
    int Current() const { return CurrentRow; }
    void DrawSwatch(int palette, int entry, const QColor& colour);
    QColor SwatchColour(int palette, int entry) const;
    // The labels that name the rows, one a palette of the file as it was read
    // ("" where none does); shown while the bank holds as many palettes, as
    // once the number changes the rows no longer stand where the file's did.
    void SetLabels(const QStringList& labels);
    QString Label(int palette) const;
    // "Palette 5 ($05), level1_sky", as assistive technology reads a row.
    QString RowName(int palette) const;

    // A row's area as far as it shows, in the widget's pixels.
    QRectF RowArea(int palette) const;
    QRectF SwatchArea(int palette, int entry) const;

    // The drawing of the rows in view, in device pixels of the viewport.
    const QImage& Image() { return Canvas(); }

signals:
    // A click on a swatch chooses its palette and selects its entry.
    void SwatchClicked(int palette, int entry);
    // A click beside the swatches, or a key: the palette, keeping the entry.
    void PaletteChosen(int palette);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The current row, where the menu opens from the keyboard.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // A row's whole name as its tooltip, for a label too long for its room.
    bool viewportEvent(QEvent* event) override;

private:
    qreal RowPixels() const { return BankLayout::RowHeight * BankScale; }
    int RowsInView() const;
    void UpdateScrollRange();
    void ScrollToRow(int row);
    // The image, made anew and every row in view drawn when its size, the
    // pixel ratio or the scale has changed, or when Redraw asked for it.
    QImage& Canvas();
    void Redraw();
    void DrawRow(QPainter& painter, int row) const;
    void DrawSwatchInto(QPainter& painter, int row, int entry) const;
    // A painter on the image in bank units, the first row at the top.
    void BeginUnits(QPainter& painter) const;
    bool RowInView(int row) const;
    // The row under a point of the viewport, or -1.
    int RowAt(QPointF inViewport) const;
    QRectF RowUnits(int row) const;
    void UpdateRow(int row);

    int RowCount = 1;
    int CurrentRow = 0;
    std::vector<QRgb> Colours = std::vector<QRgb>(16, qRgb(0, 0, 0));
    QStringList Labels;
    qreal BankScale = 1;

    QImage Drawing;
    qreal DrawnScale = 0;
    bool DrawingStale = true;
};
