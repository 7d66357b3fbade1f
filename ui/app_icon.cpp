/*
 * Draws one table of sixteen colours as a 4 by 4 grid, either into pixel images for the window
 * icon or as SVG text. Both walk the table by the same index, so a change to a colour or its place
 * reaches both.
 */
#include "ui/app_icon.h"

#include <QPainter>

namespace {

// Row by row: warm, green, blue, then greys, as preview colours of words.
constexpr QRgb Tiles[16] = {
    0xFC0404, 0xFC7C04, 0xFCDC04, 0x7C3C04,
    0x04FC04, 0x04A404, 0x04FCA4, 0x045C2C,
    0x0404FC, 0x0484FC, 0x7C04FC, 0xFC04A4,
    0xFCFCFC, 0xACACAC, 0x5C5C5C, 0x000000,
};

}  // namespace

QImage DrawAppIcon(int size)
{
    Q_ASSERT(size > 0 && size % 4 == 0);
    // The image starts uninitialised; it needs no fill because the tiles cover every pixel when
    // size is a multiple of 4.
    QImage image(size, size, QImage::Format_ARGB32);
    QPainter painter(&image);
    const int tile = size / 4;
    // Index 6 is column 2, row 1: at size 32 a tile is 8 pixels, so it starts at (16, 8).
    for (int i = 0; i < 16; ++i)
        painter.fillRect(i % 4 * tile, i / 4 * tile, tile, tile, QColor(Tiles[i]));
    return image;
}

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(QPixmap::fromImage(DrawAppIcon(size)));
    return icon;
}

QByteArray AppIconSvg()
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\""
                     " viewBox=\"0 0 4 4\" shape-rendering=\"crispEdges\">\n";
    // The mask drops any alpha bits and the padding keeps leading zeros: 0x0404FC is written as
    // 0404fc, not 404fc.
    for (int i = 0; i < 16; ++i)
        svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"1\" height=\"1\" fill=\"#%3\"/>\n")
                   .arg(i % 4)
                   .arg(i / 4)
                   .arg(Tiles[i] & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                   .toLatin1();
    svg += "</svg>\n";
    return svg;
}
