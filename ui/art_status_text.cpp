/*
 * Builds one line of text for one pixel, its palette taken either from the pixel's index or from
 * the current palette. It reads its arguments alone and keeps nothing between calls.
 */
#include "ui/art_status_text.h"

QString ArtStatusText(const ArtImage& art, QPoint pixel, const PaletteBank& bank, int currentPalette,
                      ArtPalettes palettes)
{
    const int index = art.IndexAt(pixel.x(), pixel.y());
    const int palette = palettes == ArtPalettes::PerRow ? PaletteOfPlace(index) : currentPalette;
    const int entry = EntryOfPlace(index);
    const QString place = QStringLiteral("x %1, y %2: index %3, palette %4")
                              .arg(pixel.x())
                              .arg(pixel.y())
                              .arg(index)
                              .arg(palette);
    // Tested before the bank is indexed below, since an index in per-row mode can name a palette
    // that a smaller bank lacks.
    if (palette >= static_cast<int>(bank.size()))
        return place + QStringLiteral(", past the bank's end: transparent");
    if (entry == 0)
        return place + QStringLiteral(" entry 0, transparent");
    const PalEntry& shown = bank[static_cast<std::size_t>(palette)][static_cast<std::size_t>(entry)];
    const QString word = QStringLiteral("%1").arg(EntryWordOf(shown), 4, 16, QLatin1Char('0')).toUpper();
    return place + QStringLiteral(" entry %1, $%2").arg(entry).arg(word);
}
