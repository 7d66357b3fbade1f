/*
 * Both setters end in the one of three arguments, which updates the fill, the palette and the
 * description together; paintEvent then draws from the stored colour alone.
 */
#include "ui/colour_box.h"

#include <QPainter>

#include "ui/accessible_factory.h"

namespace {

QString Described(const QColor& colour)
{
    // An orange of 255, 128 and 0 reads "red 255, green 128, blue 0 (#FF8000)".
    return QStringLiteral("red %1, green %2, blue %3 (%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.name().toUpper());
}

}  // namespace

ColourBox::ColourBox(QWidget* parent)
    : QFrame(parent)
{
    InstallAccessibleFactory();
}

void ColourBox::SetColour(const QColor& colour)
{
    SetColour(colour, colour, QString());
}

void ColourBox::SetColour(const QColor& colour, const QColor& shown, const QString& light)
{
    // The members start as invalid colours, which equal no valid one, so a first black still gets
    // through.
    if (colour == Held && shown == Shown && light == ShownLight)
        return;
    Held = colour;
    Shown = shown;
    ShownLight = light;
    QPalette background = palette();
    background.setColor(QPalette::Window, shown);
    setPalette(background);
    QString description = Described(colour);
    if (!light.isEmpty())
        description += QStringLiteral("; in %1 %2").arg(light, Described(shown));
    setAccessibleDescription(description);
    update();
}

void ColourBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), Shown);
    drawFrame(&painter);
}

#include "moc_colour_box.cpp"
