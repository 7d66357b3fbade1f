#pragma once

#include <QPoint>
#include <QString>

#include "core/art_colours.h"
#include "core/palette_bank.h"
#include "palette_files/art_file.h"

// What the art view's status line says of a pixel: its place, its index,
// the entry it takes and that entry's word, as
// "x 12, y 40: index 5, palette 0 entry 5, $0ECA". Entry 0, which the
// hardware never draws, and a palette past the bank's end say so.
QString ArtStatusText(const ArtImage& art, QPoint pixel, const PaletteBank& bank, int currentPalette,
                      ArtPalettes palettes);
