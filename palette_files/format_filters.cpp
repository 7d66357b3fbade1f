/*
 * Builds the names and space-separated "*.ending" patterns of the file dialogs from the table of
 * formats alone, through RowOf for one format and RowsInOrder for a list.
 */
#include "palette_files/format_filters.h"

#include <algorithm>

#include "palette_files/format_table.h"

namespace {

std::string PatternOf(std::string_view ending)
{
    return "*" + std::string(ending);
}

}  // namespace

FileFilter DialogFilterOf(PaletteFormat format)
{
    const FormatRow& row = RowOf(format);
    std::string patterns;
    for (const std::string_view ending : row.Endings)
        patterns += (patterns.empty() ? "" : " ") + PatternOf(ending);
    return {std::string(row.FilterName), patterns};
}

std::vector<PaletteFormat> ExportFormats()
{
    std::vector<PaletteFormat> formats;
    for (const FormatRow* row : RowsInOrder(&FormatRow::ExportPlace)) {
        // A missing Save, not the place, keeps a format out: the ase row has ExportPlace 0 and so
        // is sorted first, then skipped.
        if (row->Save)
            formats.push_back(row->Format);
    }
    return formats;
}

FileFilter ExportFilterOf(PaletteFormat format)
{
    const FormatRow& row = RowOf(format);
    return {std::string(row.FilterName), PatternOf(row.Endings.front())};
}

std::string ReadPatterns()
{
    std::vector<std::string> patterns;
    for (const FormatRow* row : RowsInOrder(&FormatRow::OpenPlace)) {
        for (const std::string_view ending : row->Endings) {
            // The jasc and riff rows share ".pal" at places 1 and 2; the second is dropped and the
            // text starts "*.pal *.gpl".
            if (std::ranges::find(patterns, PatternOf(ending)) == patterns.end())
                patterns.push_back(PatternOf(ending));
        }
    }
    std::string joined;
    for (const std::string& pattern : patterns)
        joined += (joined.empty() ? "" : " ") + pattern;
    return joined;
}
