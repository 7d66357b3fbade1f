#include "palette_files/palette_save.h"

#include <cassert>

#include "palette_files/colour_conversion.h"
#include "palette_files/format_table.h"

std::string SavePalette(PaletteFormat format, const Palette& pals, const SaveOptions& options)
{
    const FormatRow& row = RowOf(format);
    assert(row.Save);
    if (!row.Save)
        return {};
    SaveInput input{pals, {}, {}, {}, options};
    for (std::size_t k = 0; k < pals.size(); ++k) {
        input.Colours[k] = PreviewRgbOf(pals[k]);
        input.Words[k] = WordOfEntry(pals[k]);
        input.Names[k] = WordTextOfWord(input.Words[k]);
    }
    return row.Save(input);
}
