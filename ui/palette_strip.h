#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QStringList>

#include <bitset>
#include <functional>
#include <optional>
#include <vector>

#include "core/pal_entry.h"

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
    // In the design font, whatever the user's.
    void Print(const QString& text);

    // The selected entry and the words of all of them: where the selection
    // keys start from, what the outline marks and what assistive technology
    // reads out.
    void ShowSelection(int entry, const QStringList& words);
    int SelectedEntry() const { return Selected; }
    const QStringList& Words() const { return EntryWords; }
    // The entries from the anchor, the selected entry when the range began,
    // to the selected entry, both included and the lower first: a Shift+click
    // or a Shift+arrow makes it, and a plain click or arrow ends it. None
    // while the selection is one entry.
    struct EntryRange {
        int First, Last;
        friend bool operator==(const EntryRange&, const EntryRange&) = default;
    };
    std::optional<EntryRange> Range() const;
    void EndRange();
    // The selected entry and those of the range, which assistive technology
    // hears as selected.
    std::bitset<PalCount> SelectedEntries() const;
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

private:
    using Stroke = std::function<void(QPainter&)>;

    void Draw(Stroke stroke);
    // The image, made anew at the drawing area's size in device pixels if
    // that, the pixel ratio or the scale has changed, with everything drawn
    // since the last Clear drawn again.
    QImage& Canvas();
    // A release at x widget pixels from the drawing area's left edge, in
    // strip units.
    float ReleaseX(qreal x) const;
    // The swatch's visible part in strip units.
    QRectF VisibleSwatch(int entry) const;
    // The entry a release at x strip units selects, or -1.
    static int EntryAt(float x);
    // Reports a release at x, which a Shift held makes the range's new end
    // and which otherwise ends the range.
    void Release(float x, bool extendsRange);
    // What the selection looked like before a change, for what it redraws
    // and tells assistive technology.
    struct ShownSelection {
        int Selected;
        QStringList Words;
        std::bitset<PalCount> Entries;
        std::optional<EntryRange> Range;
    };
    ShownSelection Shown() const;
    void AfterSelectionChange(const ShownSelection& before);

    QImage Drawing;
    qreal DrawnScale = 0;
    qreal StripScale = 1;
    QColor Background;
    std::vector<Stroke> Strokes;
    bool Bold = false;
    QPoint TextPosition;
    int Selected = 0;
    QStringList EntryWords;
    std::optional<int> Anchor;
    // A release that moves the range's end is being reported.
    bool Extending = false;
    // The strip took the focus from a press, whose release tells of it.
    bool FocusAwaitsRelease = false;
};
