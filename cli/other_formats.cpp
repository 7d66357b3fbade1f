/*
 * Tries a file against the formats one by one, by its size for binary and by a full trial read for
 * the others, and lists those that fit in the fixed order of the tests.
 */
#include "cli/other_formats.h"

#include "palette_files/input_file.h"
#include "palette_files/palette_file.h"

namespace {

constexpr std::uint64_t PaletteOfWordsSize = 32;

bool ReadsWithColours(const std::string& path, PaletteFormat format)
{
    ReadOptions options;
    options.Format = format;
    const PaletteFileRead read = ReadPaletteFile(path, options);
    // A file with too many colours still counts: only a failed read or one without colours rules a
    // format out.
    return read.Outcome != PaletteFileOutcome::Failed && !read.NoColours;
}

}  // namespace

std::vector<PaletteFormat> FormatsThatRead(const std::string& path)
{
    std::vector<PaletteFormat> formats;
    // Any even size reads as words; only whole palettes tell a file of them.
    if (const InputFile file(path);
        file.OpenFailure() == ImportFailure::None && file.Size() > 0 && file.Size() % PaletteOfWordsSize == 0)
        formats.push_back(PaletteFormat::Bin);
    for (const PaletteFormat format :
         {PaletteFormat::Act, PaletteFormat::Hex, PaletteFormat::PaintNet, PaletteFormat::Source}) {
        if (ReadsWithColours(path, format))
            formats.push_back(format);
    }
    return formats;
}
