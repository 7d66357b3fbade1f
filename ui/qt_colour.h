/*
 * Converts between ColourValue and QColor channel by channel; the QColor comes out opaque, and the
 * way back drops alpha.
 */
#pragma once

#include <QColor>

#include "core/colour_word.h"

inline QColor ToQColor(ColourValue colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

inline ColourValue ToColourValue(const QColor& colour)
{
    return PackColour(colour.red(), colour.green(), colour.blue());
}
