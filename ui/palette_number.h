#pragma once

#include <QString>

// "$05": palettes are numbered in hexadecimal, as the hardware numbers them.
inline QString HexNumber(int palette)
{
    return QLatin1Char('$') + QString::number(palette, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// "Palette 5 ($05)", as a screen reader and a list name a palette.
inline QString PaletteName(int palette)
{
    return QStringLiteral("Palette %1 (%2)").arg(palette).arg(HexNumber(palette));
}
