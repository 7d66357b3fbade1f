/*
 * Picks the size limit for a format and words the refusal of a file that is over it; bytes about
 * to be written have their format detected first and then go through the same limit and wording.
 */
#include "palette_files/size_limit.h"

#include <span>

#include "palette_files/format_table.h"

std::optional<std::size_t> SizeLimitOf(PaletteFormat format)
{
    // A format read only as far as its palette has no size to refuse.
    if (RowOf(format).FrontLimit != 0)
        return std::nullopt;
    return IsTextFormat(format) ? TextSizeLimit : BinarySizeLimit;
}

std::string TooLargeProblem(PaletteFormat format, std::uint64_t size)
{
    const std::size_t limit = SizeLimitOf(format).value_or(0);
    // The shift turns bytes into whole MiB, rounded down: 16777216 >> 20 is 16.
    return std::to_string(size) + " bytes, more than the " + std::to_string(limit >> 20) + " MiB that a "
           + std::string(DescriptionOf(format)) + " may take";
}

std::string WrittenTooLargeProblem(std::string_view bytes, const std::string& path)
{
    const std::span<const std::uint8_t> start(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const PaletteFormat format = DetectPaletteFormat(start, path);
    const std::optional<std::size_t> limit = SizeLimitOf(format);
    if (!limit || bytes.size() <= *limit)
        return {};
    return TooLargeProblem(format, bytes.size());
}
