#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/art_colours.h"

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
};

struct ArtRead {
    ArtImage Art;
    // Empty when the art was read; otherwise why not, without the file's
    // name: a PNG that is not indexed says so.
    std::string Problem;
    // The file is a PNG, but not an indexed one.
    bool NotIndexed = false;
};

// An indexed PNG of 1, 2, 4 or 8 bits a pixel, read with the limits of the
// PNG palette reader.
ArtRead LoadArt(std::span<const std::uint8_t> bytes);
ArtRead ReadArtFile(const std::string& path);

// The art as an indexed PNG of its own bit depth whose colour table is
// colours, so that the file shows what the hardware shows; the pixels keep
// their indices, and transparent entries are transparent in the file.
std::vector<std::uint8_t> SaveArt(const ArtImage& art, const ArtColourTable& colours);
