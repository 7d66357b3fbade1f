#include "palette_files/palette_format.h"

#include <algorithm>
#include <array>
#include <string>

#include "palette_files/byte_reads.h"
#include "palette_files/gpl_file.h"
#include "palette_files/jasc_file.h"
#include "palette_files/riff_file.h"

namespace {

struct NamedFormat {
    std::string_view Name;
    PaletteFormat Format;
};

constexpr std::array<NamedFormat, 10> FormatNames = {{
    {"listing", PaletteFormat::Source},
    {"binary", PaletteFormat::Bin},
    {"jasc", PaletteFormat::Jasc},
    {"riff", PaletteFormat::Riff},
    {"gpl", PaletteFormat::Gpl},
    {"hex", PaletteFormat::Hex},
    {"txt", PaletteFormat::Txt},
    {"act", PaletteFormat::Act},
    {"png", PaletteFormat::Png},
    {"ase", PaletteFormat::Ase},
}};

constexpr std::array<NamedFormat, 8> Endings = {{
    {".hex", PaletteFormat::Hex},
    {".txt", PaletteFormat::Txt},
    {".act", PaletteFormat::Act},
    {".s", PaletteFormat::Source},
    {".asm", PaletteFormat::Source},
    {".inc", PaletteFormat::Source},
    {".i", PaletteFormat::Source},
    {".bin", PaletteFormat::Bin},
}};

constexpr std::string_view PngSignature = "\x89PNG\r\n\x1A\n";

bool EndsWithAnyCase(std::string_view name, std::string_view ending)
{
    if (name.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char e, char n) { return e == (n >= 'A' && n <= 'Z' ? n - 'A' + 'a' : n); });
}

}  // namespace

PaletteFormat DetectPaletteFormat(std::span<const std::uint8_t> start, std::string_view name)
{
    const std::string_view text(reinterpret_cast<const char*>(start.data()), start.size());
    if (StartsWithJascSignature(text))
        return PaletteFormat::Jasc;
    if (StartsWithGplSignature(text))
        return PaletteFormat::Gpl;
    if (HoldsAt(start, 0, PngSignature))
        return PaletteFormat::Png;
    if (HoldsAt(start, 0, "ASEF"))
        return PaletteFormat::Ase;
    if (HasRiffPalHeader(start))
        return PaletteFormat::Riff;
    for (const NamedFormat& ending : Endings) {
        if (EndsWithAnyCase(name, ending.Name))
            return ending.Format;
    }
    return PaletteFormat::Riff;
}

std::optional<PaletteFormat> FormatNamed(std::string_view name)
{
    for (const NamedFormat& named : FormatNames) {
        if (named.Name == name)
            return named.Format;
    }
    return std::nullopt;
}

std::string_view NameOf(PaletteFormat format)
{
    for (const NamedFormat& named : FormatNames) {
        if (named.Format == format)
            return named.Name;
    }
    return {};
}

std::string_view DescriptionOf(PaletteFormat format)
{
    switch (format) {
    case PaletteFormat::Riff:
        return "RIFF palette";
    case PaletteFormat::Jasc:
        return "JASC-PAL palette";
    case PaletteFormat::Gpl:
        return "GIMP palette";
    case PaletteFormat::Png:
        return "PNG image";
    case PaletteFormat::Ase:
        return "swatch exchange file";
    case PaletteFormat::Hex:
        return "hex palette";
    case PaletteFormat::Txt:
        return "Paint.NET palette";
    case PaletteFormat::Act:
        return "colour table";
    case PaletteFormat::Source:
        return "source file";
    case PaletteFormat::Bin:
        return "file of words";
    }
    return {};
}

bool IsTextFormat(PaletteFormat format)
{
    switch (format) {
    case PaletteFormat::Jasc:
    case PaletteFormat::Gpl:
    case PaletteFormat::Hex:
    case PaletteFormat::Txt:
    case PaletteFormat::Source:
        return true;
    default:
        return false;
    }
}

ImportFailure MalformedFailureOf(PaletteFormat format)
{
    switch (format) {
    case PaletteFormat::Riff:
        break;
    case PaletteFormat::Jasc:
        return ImportFailure::MalformedJascFile;
    case PaletteFormat::Gpl:
        return ImportFailure::MalformedGplFile;
    case PaletteFormat::Png:
        return ImportFailure::MalformedPngFile;
    case PaletteFormat::Ase:
        return ImportFailure::MalformedAseFile;
    case PaletteFormat::Hex:
        return ImportFailure::MalformedHexFile;
    case PaletteFormat::Txt:
        return ImportFailure::MalformedTxtFile;
    case PaletteFormat::Act:
        return ImportFailure::MalformedActFile;
    case PaletteFormat::Source:
        return ImportFailure::MalformedSourceFile;
    case PaletteFormat::Bin:
        return ImportFailure::MalformedBinFile;
    }
    return ImportFailure::None;
}
