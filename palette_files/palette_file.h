#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/palette_bank.h"
#include "palette_files/palette_file_read.h"

struct ReadOptions {
    // The format to read the file as, instead of telling it from the file.
    std::optional<PaletteFormat> Format;
    // RIFF and JASC colours by the nearest word, as every other colour
    // format, instead of the window's byte / 8 conversion.
    bool Nearest = false;
    // Every colour of the file into Entries, never TooManyColours; RIFF and
    // JASC files are then read up to 1 MiB.
    bool EveryColour = false;
    // Every palette of the file into Bank, as a document opens it, instead
    // of TooManyColours past 16 colours: the palettes of a source's runs, a
    // .bin of 32 x N bytes as N palettes, and ceil(n / 16) palettes of any
    // other file of n colours, the last padded with $0000. A RIFF file is
    // then read up to its count's last colour, a JASC file up to 1 MiB. A
    // file of more colours than MaxBankColours is refused as FileTooLarge,
    // with its count; a .bin of more than 16 words that are no whole
    // palettes is TooManyColours, as without it.
    bool WholeBank = false;
};

// The most colours that a document holds: 256 palettes of 16.
constexpr std::size_t MaxBankColours = std::size_t{MaxPaletteCount} * PalCount;

// Reads the palette file at path into 16 entries, or tells why not. The
// format is told by DetectPaletteFormat, from the file's first bytes and
// its name. A RIFF file is read from its first 88 bytes only, a JASC file
// to at most its first 4 KiB. Any other file is first checked by its size,
// and refused as FileTooLarge over TextSizeLimit or BinarySizeLimit; then
// it is read whole. Colours of RIFF and JASC files get the window's
// conversion; those of the other colour formats the nearest word; words
// are taken as they are; a source's words are those of its palettes, its
// other runs skipped, and a source that holds no palette is refused as
// MalformedSourceFile with NoPalette. Fewer than 16 colours leave the rest
// black ($0000, Color 0). The file is closed before this returns.
PaletteFileRead ReadPaletteFile(const std::string& path, const ReadOptions& options = {});

// The same from bytes already read from the start of a file of the format
// that is fileSize bytes long: all of it, or for RIFF and JASC at least as
// much as ReadPaletteFile reads.
PaletteFileRead ReadPaletteBytes(PaletteFormat format, std::span<const std::uint8_t> bytes,
                                 std::uint64_t fileSize, const ReadOptions& options = {});
