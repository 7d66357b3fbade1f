/*
 * Answers questions about palette formats from the shared table of formats. Detection walks the
 * table twice, first running the signature checks on the leading bytes, then comparing the name's
 * endings, and falls back to UnclaimedFileFormat when neither pass matches. FormatNamed searches
 * the rows by name; the functions after it read one field of the row that RowOf gives.
 */
#include "palette_files/palette_format.h"

#include <algorithm>

#include "palette_files/format_table.h"

namespace {

bool EndsWithAnyCase(std::string_view name, std::string_view ending)
{
    if (name.size() < ending.size())
        return false;
    // Only the letters of name are lowered, so ending must already be in lower case: "A.HEX"
    // matches ".hex", but an ending ".HEX" would never match.
    return std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char e, char n) { return e == (n >= 'A' && n <= 'Z' ? n - 'A' + 'a' : n); });
}

}  // namespace

PaletteFormat DetectPaletteFormat(std::span<const std::uint8_t> start, std::string_view name)
{
    for (const FormatRow& row : FormatTable()) {
        if (row.Signature && row.Signature(start))
            return row.Format;
    }
    // A format with a signature is never told by its ending: a .gpl file
    // without the GIMP line is none.
    for (const FormatRow& row : FormatTable()) {
        if (row.Signature)
            continue;
        for (const std::string_view ending : row.Endings) {
            if (EndsWithAnyCase(name, ending))
                return row.Format;
        }
    }
    return UnclaimedFileFormat;
}

std::optional<PaletteFormat> FormatNamed(std::string_view name)
{
    for (const FormatRow& row : FormatTable()) {
        if (row.Name == name)
            return row.Format;
    }
    return std::nullopt;
}

std::string_view NameOf(PaletteFormat format)
{
    return RowOf(format).Name;
}

std::string_view DescriptionOf(PaletteFormat format)
{
    return RowOf(format).Description;
}

bool IsTextFormat(PaletteFormat format)
{
    return RowOf(format).Text;
}

ImportFailure MalformedFailureOf(PaletteFormat format)
{
    return RowOf(format).Malformed;
}
