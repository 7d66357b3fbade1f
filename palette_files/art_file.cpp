/*
 * Turns the bytes of an indexed PNG into an ArtImage and back, through libpng. ReadArtFile checks
 * and reads a file, then hands its bytes to LoadArt, which takes the header first, then the
 * pixels, then checks the indices against the colour table. SaveArt builds a colour table with
 * TableOf and lets WriteArt encode it with the pixels. libpng reports errors by a long jump, so
 * its main reading and writing calls sit in small functions that catch the jump and return false,
 * and their callers turn that into a result or an exception.
 */
#include "palette_files/art_file.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <csetjmp>
#include <stdexcept>

#include "palette_files/input_file.h"
#include "palette_files/png_reading.h"
#include "palette_files/size_limit.h"

namespace {

// Starts from a new ArtRead, so a failure found after decoding hands back an empty Art, not the
// partly filled one.
ArtRead Broken(const std::string& problem)
{
    ArtRead read;
    read.Problem = "PNG: " + problem;
    read.Failure = ImportFailure::MalformedPngFile;
    return read;
}

// What an image that is not indexed holds, as a paint program names it.
std::string KindOfImage(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        return "grey levels";
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return "grey levels with alpha";
    case PNG_COLOR_TYPE_RGB:
        return "RGB colours";
    // RGB with alpha ends here; LoadArt has already kept palette images away from this call.
    default:
        return "RGBA colours";
    }
}

// Shares its Failure value with Broken, so the NotIndexed flag is what tells the two apart.
ArtRead NotIndexed(int colourType)
{
    ArtRead read;
    read.Problem = "not an indexed image: a PNG of " + KindOfImage(colourType)
                   + "; save it with a palette of at most 256 colours";
    read.NotIndexed = true;
    read.Failure = ImportFailure::MalformedPngFile;
    return read;
}

// An indexed image's pixels come one byte each, whatever the file's depth,
// which the info then says is 8; depth is the file's.
bool ReadArtHeader(png_structp png, png_infop info, PngMemoryInput* input, int* depth)
{
    // An error inside libpng lands here a second time with a nonzero value. The jump runs no
    // destructors, so keep local objects that need one out of the functions that call setjmp.
    if (setjmp(png_jmpbuf(png)))
        return false;
    PrepareRead(png, input);
    png_read_info(png, info);
    *depth = png_get_bit_depth(png, info);
    // True here means only that the header was readable; LoadArt looks at the colour type again.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE)
        return true;
    // Spreads pixels of 1, 2 or 4 bits to a byte each. All transformations must be requested
    // before png_read_update_info, which makes the row size LoadArt checks reflect them.
    png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

// Every pass of an interlaced image, into rows.
bool ReadArtPixels(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// The pointers lead into art.Indices, so it must have its final size and not be resized while they
// are in use. At width 5, row 2 starts at byte 10.
std::vector<png_bytep> RowsOf(ArtImage& art)
{
    std::vector<png_bytep> rows(static_cast<std::size_t>(art.Height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = art.Indices.data() + y * static_cast<std::size_t>(art.Width);
    return rows;
}

// Gives -1 when there are no pixels; indices 0, 3, 3 give 3.
int HighestIndex(const ArtImage& art)
{
    std::array<bool, ArtIndexCount> used{};
    for (const std::uint8_t index : art.Indices)
        used[index] = true;
    int highest = ArtIndexCount - 1;
    while (highest >= 0 && !used[static_cast<std::size_t>(highest)])
        --highest;
    return highest;
}

struct ArtTable {
    std::array<png_color, PNG_MAX_PALETTE_LENGTH> Colours{};
    std::array<png_byte, PNG_MAX_PALETTE_LENGTH> Alpha{};
    int Count = 0;
    int AlphaCount = 0;  // up to the last transparent entry; 0 for none
};

ArtTable TableOf(const ArtImage& art, const ArtColourTable& colours)
{
    ArtTable table;
    // With TableSize 4, highest index 6 and depth 4, this is min(max(4, 7), 16) = 7. At depth 2, a
    // TableSize of 16 is cut to 4.
    table.Count = std::min(std::max(art.TableSize, HighestIndex(art) + 1), 1 << art.BitDepth);
    for (int k = 0; k < table.Count; ++k) {
        const ArtColour& colour = colours[static_cast<std::size_t>(k)];
        table.Colours[static_cast<std::size_t>(k)] = {static_cast<png_byte>(RedOf(colour.Colour)),
                                                      static_cast<png_byte>(GreenOf(colour.Colour)),
                                                      static_cast<png_byte>(BlueOf(colour.Colour))};
        table.Alpha[static_cast<std::size_t>(k)] = colour.Transparent ? 0 : 255;
        // Transparent entries 0 and 5 leave this at 6; a PNG reader takes the entries past a tRNS
        // chunk as opaque.
        if (colour.Transparent)
            table.AlphaCount = k + 1;
    }
    return table;
}

bool WriteArt(png_structp png, png_infop info, std::vector<std::uint8_t>* output, const ArtImage& art,
              const ArtTable& table)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    PrepareWrite(png, output);
    png_set_IHDR(png, info, static_cast<png_uint_32>(art.Width), static_cast<png_uint_32>(art.Height),
                 art.BitDepth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, table.Colours.data(), table.Count);
    if (table.AlphaCount > 0)
        png_set_tRNS(png, info, table.Alpha.data(), table.AlphaCount, nullptr);
    png_write_info(png, info);
    // The rows hold a byte a pixel whatever the depth; this has libpng pack them down to BitDepth.
    png_set_packing(png);
    for (int y = 0; y < art.Height; ++y)
        png_write_row(png, art.Indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(art.Width));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

ArtRead LoadArt(std::span<const std::uint8_t> bytes)
{
    PngMessage message{};
    PngReadStructs structs(message);
    PngMemoryInput input{bytes.data(), bytes.size(), 0};
    int depth = 8;
    if (!ReadArtHeader(structs.Png, structs.Info, &input, &depth)) {
        // When the size is the cause, its own message takes the place of libpng's.
        const std::string oversize = OversizeProblem(bytes);
        return Broken(oversize.empty() ? std::string(message.Text) : oversize);
    }
    const int colourType = png_get_color_type(structs.Png, structs.Info);
    if (colourType != PNG_COLOR_TYPE_PALETTE)
        return NotIndexed(colourType);

    ArtRead read;
    ArtImage& art = read.Art;
    art.Width = static_cast<int>(png_get_image_width(structs.Png, structs.Info));
    art.Height = static_cast<int>(png_get_image_height(structs.Png, structs.Info));
    art.BitDepth = depth;
    png_colorp entries = nullptr;
    png_get_PLTE(structs.Png, structs.Info, &entries, &art.TableSize);
    art.TableSize = std::min(art.TableSize, 1 << art.BitDepth);
    // RowsOf spaces the rows Width bytes apart, so a longer decoded row would run into the next
    // one, and the last past the buffer.
    if (png_get_rowbytes(structs.Png, structs.Info) != static_cast<std::size_t>(art.Width))
        return Broken("unexpected pixel layout");
    art.Indices.resize(static_cast<std::size_t>(art.Width) * static_cast<std::size_t>(art.Height));
    std::vector<png_bytep> rows = RowsOf(art);
    if (!ReadArtPixels(structs.Png, rows.data()))
        return Broken(message.Text);
    // With 16 entries, index 15 passes and 16 is refused.
    if (const int highest = HighestIndex(art); highest >= art.TableSize)
        return Broken("a pixel has index " + std::to_string(highest) + ", past the "
                      + std::to_string(art.TableSize) + " entries of the PLTE chunk");
    return read;
}

ArtRead ReadArtFile(const std::string& path)
{
    ArtRead read;
    const InputFile file(path);
    if (file.OpenFailure() != ImportFailure::None) {
        read.Failure = file.OpenFailure();
        return read;
    }
    const std::uint64_t size = file.Size();
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > *SizeLimitOf(PaletteFormat::Png)) {
        read.Failure = ImportFailure::FileTooLarge;
        read.Problem = TooLargeProblem(PaletteFormat::Png, size);
        return read;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    const InputFile::Read done = file.ReadAt(0, bytes);
    if (done.Failure != ImportFailure::None) {
        read.Failure = done.Failure;
        return read;
    }
    // A file that shrank since it was opened ends where the reading did.
    bytes.resize(done.Count);
    return LoadArt(bytes);
}

std::vector<std::uint8_t> SaveArt(const ArtImage& art, const ArtColourTable& colours)
{
    assert(art.BitDepth == 1 || art.BitDepth == 2 || art.BitDepth == 4 || art.BitDepth == 8);
    assert(art.Width > 0 && art.Height > 0);
    assert(art.Indices.size() == static_cast<std::size_t>(art.Width) * static_cast<std::size_t>(art.Height));
    assert(HighestIndex(art) < 1 << art.BitDepth);
    const ArtTable table = TableOf(art, colours);
    PngMessage message{};
    PngWriteStructs structs(message);
    std::vector<std::uint8_t> output;
    // Thrown only after WriteArt has returned, so the exception unwinds normally and the partial
    // output is discarded.
    if (!WriteArt(structs.Png, structs.Info, &output, art, table))
        throw std::runtime_error(std::string("PNG: ") + message.Text);
    return output;
}
