/*
 * Keeps one colour and gives it out three ways: painted, in the palette and in words.
 */
#include "ui/colour_box.h"

#include <QPainter>

#include "ui/accessible_factory.h"

ColourBox::ColourBox(QWidget* parent)
    : QFrame(parent)
{
    InstallAccessibleFactory();
}

void ColourBox::SetColour(const QColor& colour)
{
    // Shown starts out invalid, which equals no valid colour, so a first call with black still
    // sets the palette and the description.
    if (colour == Shown)
        return;
    Shown = colour;
    QPalette background = palette();
    background.setColor(QPalette::Window, colour);
    setPalette(background);
    setAccessibleDescription(QStringLiteral("red %1, green %2, blue %3 (%4)")
                                 .arg(colour.red())
                                 .arg(colour.green())
                                 .arg(colour.blue())
                                 .arg(colour.name().toUpper()));
    update();
}

void ColourBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), Shown);
    drawFrame(&painter);
}

#include "moc_colour_box.cpp"
