#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "palette_files/import_failure.h"

// Every kind of palette file that is read or written.
enum class PaletteFormat {
    Riff,      // RIFF "PAL ", read at fixed positions (pal_head.h)
    Jasc,      // JASC-PAL text
    Gpl,       // GIMP palette
    Png,       // an image
    Ase,       // Adobe Swatch Exchange, read only
    Hex,       // RRGGBB lines
    PaintNet,  // Paint.NET's AARRGGBB lines, .txt
    Act,       // Adobe Color Table
    Source,    // dc.w lines of assembler source: the listing
    Bin,       // big-endian words
};

// The format of a file from its first bytes and its name, as the table of
// formats (format_table.h) gives them. Signatures come first, in the table's
// order: the JASC-PAL line, the GIMP Palette line, PNG's eight bytes,
// "ASEF", and a RIFF header of form "PAL ". Then the name's ending, in any
// case, of a format without a signature: .hex, .txt, .act, .s, .asm, .inc,
// .i, .bin. Every other file is RIFF, read at the fixed positions.
// Precondition: start holds the whole file, or at least its first 88 bytes
// and, where those begin the JASC-PAL line, all of that line up to 4 KiB.
PaletteFormat DetectPaletteFormat(std::span<const std::uint8_t> start, std::string_view name);

// How a format is named on varnel-pal's command line: listing, binary,
// jasc, riff, gpl, hex, txt, act, png, ase.
std::optional<PaletteFormat> FormatNamed(std::string_view name);
std::string_view NameOf(PaletteFormat format);

// The kind of file for a message: "GIMP palette", "colour table", ...
std::string_view DescriptionOf(PaletteFormat format);

// Whether a file of the format is text, read whole up to TextSizeLimit;
// the binary formats but RIFF are read whole up to BinarySizeLimit.
bool IsTextFormat(PaletteFormat format);
constexpr std::size_t TextSizeLimit = std::size_t{16} << 20;
constexpr std::size_t BinarySizeLimit = std::size_t{16} << 20;

// The failure of a file that breaks the format; None for RIFF, whose
// positions any file can be read at.
ImportFailure MalformedFailureOf(PaletteFormat format);
