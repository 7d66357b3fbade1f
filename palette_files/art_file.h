#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/art_colours.h"
#include "palette_files/import_failure.h"

// A piece of indexed art: a sprite sheet or tiles as a paint program saves
// them for the hardware, each pixel an index into the colours of a bank.
struct ArtImage {
    int Width = 0, Height = 0;
    int BitDepth = 8;    // 1, 2, 4 or 8, as the file had it
    int TableSize = 0;   // the entries of the file's colour table, 1 to 256
    // One index a pixel, row by row from the top left.
    std::vector<std::uint8_t> Indices;
    std::uint8_t IndexAt(int x, int y) const
    {
        return Indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
    }
    friend bool operator==(const ArtImage&, const ArtImage&) = default;
};

struct ArtRead {
    ArtImage Art;
    // Empty when the art was read; otherwise why not, without the file's
    // name: a PNG that is not indexed says so.
    std::string Problem;
    // The file is a PNG, but not an indexed one.
    bool NotIndexed = false;
    // None when the art was read; MalformedPngFile for bytes that are no
    // indexed PNG, FileTooLarge, or why the file could not be opened or read.
    ImportFailure Failure = ImportFailure::None;
};

// An indexed PNG of 1, 2, 4 or 8 bits a pixel, read with the limits of the
// PNG palette reader: no side over PngMaxSide. An image of grey levels or of
// colours is refused as NotIndexed, a pixel whose index is past the PLTE
// entries as a broken file, as the palette reader refuses it. The tRNS
// chunk and the PLTE's colours are not kept: the bank gives the colours.
ArtRead LoadArt(std::span<const std::uint8_t> bytes);

// The same from the file at path (UTF-8), read as every file is: a file that
// is missing or no regular file is refused with its failure and no Problem,
// and one larger than a PNG may be (size_limit.h) before it is read.
ArtRead ReadArtFile(const std::string& path);

// The art as an indexed PNG of its own bit depth whose colour table is
// colours, so that the file shows what the hardware shows; the pixels keep
// their indices, and transparent entries are transparent in the file. The
// PLTE holds max(TableSize, the highest index used + 1) entries, at most
// 2^BitDepth; a tRNS chunk gives the transparent ones alpha 0 and the
// others 255, up to the last transparent one. LoadArt reads the art back as
// it was, when no side is over PngMaxSide. Precondition: a size of at
// least 1 each way, Width x Height indices, each below 2^BitDepth.
std::vector<std::uint8_t> SaveArt(const ArtImage& art, const ArtColourTable& colours);
