#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

// A framed box showing one colour. It paints the colour itself, so that no
// style, palette or style sheet can cover it; the palette's Window role
// carries the colour too, for those who read it there, and the accessible
// description tells it in words.
class ColourBox : public QFrame {
    Q_OBJECT

public:
    explicit ColourBox(QWidget* parent = nullptr);

    // The box's colour, drawn as it is.
    void SetColour(const QColor& colour);
    // The box's colour, drawn as shown: the colour it stands for in a light
    // named in the description, "the hardware's light".
    void SetColour(const QColor& colour, const QColor& shown, const QString& light);
    // The colour the box holds, whichever it draws.
    QColor Colour() const { return Held; }
    QColor ShownColour() const { return Shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor Held;
    QColor Shown;
    QString ShownLight;
};
