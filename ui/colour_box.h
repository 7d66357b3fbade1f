#pragma once

#include <QColor>
#include <QFrame>

// A framed box showing one colour. It paints the colour itself, so that no
// style, palette or style sheet can cover it; the palette's Window role
// carries the colour too, for those who read it there, and the accessible
// description tells it in words.
class ColourBox : public QFrame {
    Q_OBJECT

public:
    explicit ColourBox(QWidget* parent = nullptr);

    void SetColour(const QColor& colour);
    QColor Colour() const { return Shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor Shown;
};
