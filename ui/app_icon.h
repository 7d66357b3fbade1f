#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>

// The program's icon: a palette of 4 x 4 colour tiles, drawn here so that
// the window icon and the installed icon files come from one design.

// size must be a multiple of 4, so that every tile has whole pixels.
QImage DrawAppIcon(int size);

// The 16 x 16 and 32 x 32 images.
QIcon AppIcon();

// The same tiles as a scalable SVG image.
QByteArray AppIconSvg();
