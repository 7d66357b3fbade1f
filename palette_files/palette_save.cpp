#include "palette_files/palette_save.h"

#include <array>

#include "palette_files/act_file.h"
#include "palette_files/bin_file.h"
#include "palette_files/colour_conversion.h"
#include "palette_files/gpl_file.h"
#include "palette_files/hex_file.h"
#include "palette_files/jasc_file.h"
#include "palette_files/png_file.h"
#include "palette_files/riff_file.h"
#include "palette_files/source_file.h"
#include "palette_files/txt_file.h"

std::string SavePalette(PaletteFormat format, const Palette& pals, const SaveOptions& options)
{
    std::array<Rgb, PalCount> colours{};
    std::array<std::uint16_t, PalCount> words{};
    std::array<std::string, PalCount> names;
    for (std::size_t k = 0; k < pals.size(); ++k) {
        colours[k] = PreviewRgbOf(pals[k]);
        words[k] = WordOfEntry(pals[k]);
        names[k] = WordTextOfWord(words[k]);
    }
    switch (format) {
    case PaletteFormat::Riff:
        return SaveRiff(colours);
    case PaletteFormat::Jasc:
        return SaveJasc(colours);
    case PaletteFormat::Gpl:
        return SaveGpl(colours, names, options.Name);
    case PaletteFormat::Png: {
        const std::vector<std::uint8_t> png = SavePng(colours);
        return {png.begin(), png.end()};
    }
    case PaletteFormat::Hex:
        return SaveHex(colours);
    case PaletteFormat::Txt:
        return SaveTxt(colours);
    case PaletteFormat::Act:
        return SaveAct(colours);
    case PaletteFormat::Source:
        return SaveSource(pals, options.CrLf, options.Indent);
    case PaletteFormat::Bin:
        return SaveBin(words);
    case PaletteFormat::Ase:
        break;
    }
    return {};
}
