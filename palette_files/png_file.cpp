#include "palette_files/png_file.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "palette_files/byte_reads.h"
#include "palette_files/png_reading.h"

namespace {

constexpr std::string_view PngSignature("\x89PNG\r\n\x1A\n", 8);

// Past this many colours, the colours seen so far are also marked in a
// bitmap of all 2^24 colours, so that a photograph costs no more than a
// lookup a pixel.
constexpr std::size_t LinearSearchMax = 64;

// Indices stay packed as the file holds them; every other image becomes
// 8-bit RGB, or RGBA where it has alpha or a tRNS colour key, which becomes
// alpha 0.
void AskForPixelLayout(png_structp png, png_infop info)
{
    const int colourType = png_get_color_type(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        return;
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
}

bool ReadHeader(png_structp png, png_infop info, PngMemoryInput* input, int* passes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    PrepareRead(png, input);
    png_read_info(png, info);
    AskForPixelLayout(png, info);
    *passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadRow(png_structp png, png_bytep row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_row(png, row, nullptr);
    return true;
}

bool ReadEnd(png_structp png)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_end(png, nullptr);
    return true;
}

ColourListRead PngRefused(const std::string& what)
{
    return {{}, "PNG: " + what};
}

// The distinct colours of the pixels, in the order first seen.
class DistinctColours {
public:
    void Add(Rgb colour)
    {
        if (Seen.empty()) {
            if (std::find(Found.begin(), Found.end(), colour) != Found.end())
                return;
            Found.push_back(colour);
            if (Found.size() > LinearSearchMax) {
                Seen.assign((1u << 24) / 64, 0);
                for (const Rgb& found : Found)
                    Mark(found);
            }
            return;
        }
        if (Mark(colour))
            Found.push_back(colour);
    }

    std::vector<Rgb> Found;

private:
    // Whether colour was new.
    bool Mark(Rgb colour)
    {
        const std::uint32_t key = colour.Red << 16 | colour.Green << 8 | colour.Blue;
        std::uint64_t& word = Seen[key / 64];
        const std::uint64_t bit = std::uint64_t{1} << key % 64;
        const bool isNew = !(word & bit);
        word |= bit;
        return isNew;
    }

    std::vector<std::uint64_t> Seen;
};

// The PLTE entries of an indexed image, up to the highest index that a
// pixel not made fully transparent by tRNS uses. The indices are 1, 2, 4 or
// 8 bits, packed into bytes from the high bits down; which byte values occur
// is all that is noted while reading.
class IndexScan {
public:
    IndexScan(png_structp png, png_infop info) : Depth(png_get_bit_depth(png, info))
    {
        png_colorp entries = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &entries, &count);
        Entries.assign(entries, entries + count);
        png_bytep alpha = nullptr;
        int alphaCount = 0;
        if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) & PNG_INFO_tRNS)
            for (int k = 0; k < alphaCount && k < count; ++k)
                Transparent[static_cast<std::size_t>(k)] = alpha[k] == 0;
    }

    std::size_t RowBytes(std::size_t width) const { return (width * Depth + 7) / 8; }

    void AddRow(const std::uint8_t* row, std::size_t width)
    {
        const std::size_t wholeBytes = width * Depth / 8;
        for (std::size_t i = 0; i < wholeBytes; ++i)
            ByteSeen[row[i]] = true;
        // The last byte's low bits past the row's end are padding.
        const std::size_t rest = width - wholeBytes * (8 / Depth);
        for (std::size_t k = 0; k < rest; ++k)
            Used[IndexIn(row[wholeBytes], k)] = true;
    }

    ColourListRead Result()
    {
        for (std::size_t byte = 0; byte < ByteSeen.size(); ++byte)
            if (ByteSeen[byte])
                for (std::size_t k = 0; k < 8 / Depth; ++k)
                    Used[IndexIn(static_cast<std::uint8_t>(byte), k)] = true;
        int highest = -1;
        for (std::size_t k = 0; k < Used.size(); ++k) {
            if (!Used[k])
                continue;
            if (k >= Entries.size())
                return PngRefused("a pixel has index " + std::to_string(k) + ", past the "
                               + std::to_string(Entries.size()) + " entries of the PLTE chunk");
            if (!Transparent[k])
                highest = static_cast<int>(k);
        }
        ColourListRead read;
        for (int k = 0; k <= highest; ++k) {
            const png_color& entry = Entries[static_cast<std::size_t>(k)];
            read.Colours.push_back({entry.red, entry.green, entry.blue});
        }
        return read;
    }

private:
    // The index of pixel k of those that byte holds.
    std::size_t IndexIn(std::uint8_t byte, std::size_t k) const
    {
        return static_cast<std::size_t>(byte >> (8 - Depth * (k + 1)) & ((1u << Depth) - 1));
    }

    std::size_t Depth;
    std::vector<png_color> Entries;
    std::array<bool, 256> Transparent{};
    std::array<bool, 256> ByteSeen{};
    std::array<bool, 256> Used{};
};

// The pixels of any other image, 8-bit RGB or RGBA.
class ColourScan {
public:
    ColourScan(png_structp png, png_infop info) : Channels(png_get_channels(png, info)) {}

    std::size_t RowBytes(std::size_t width) const { return width * Channels; }

    void AddRow(const std::uint8_t* row, std::size_t width)
    {
        if (Channels == 4)
            AddPixels<4>(row, width);
        else
            AddPixels<3>(row, width);
    }

    ColourListRead Result() { return {std::move(Colours.Found), {}}; }

private:
    template <std::size_t Size>
    static bool SamePixel(const std::uint8_t* a, const std::uint8_t* b)
    {
        if constexpr (Size == 4) {
            std::uint32_t first, second;
            std::memcpy(&first, a, 4);
            std::memcpy(&second, b, 4);
            return first == second;
        } else {
            return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
        }
    }

    template <std::size_t Size>
    void AddPixels(const std::uint8_t* row, std::size_t width)
    {
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* pixel = row + Size * x;
            // Swatch images repeat each colour over many pixels.
            if ((x > 0 && SamePixel<Size>(pixel, pixel - Size)) || (Size == 4 && pixel[3] == 0))
                continue;
            Colours.Add({pixel[0], pixel[1], pixel[2]});
        }
    }

    std::size_t Channels;
    DistinctColours Colours;
};

// Reads every row and hands it to scan, unless it repeats the row above, as
// the rows of a swatch image do. An interlaced image's passes fill each row
// in turn, so it is all kept and scanned at the end; otherwise two rows are.
template <typename Scan>
ColourListRead ReadPixels(png_structp png, png_infop info, int passes, Scan& scan, const PngMessage& message)
{
    const std::size_t width = png_get_image_width(png, info);
    const std::size_t height = png_get_image_height(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != scan.RowBytes(width))
        return PngRefused("unexpected pixel layout");
    const bool interlaced = passes > 1;
    std::vector<std::uint8_t> rows(rowBytes * (interlaced ? height : 2));
    const auto rowAt = [&](std::size_t y) { return rows.data() + (interlaced ? y : y % 2) * rowBytes; };
    const auto scanRow = [&](std::size_t y) {
        if (y == 0 || std::memcmp(rowAt(y), rowAt(y - 1), rowBytes) != 0)
            scan.AddRow(rowAt(y), width);
    };
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t y = 0; y < height; ++y) {
            if (!ReadRow(png, rowAt(y)))
                return PngRefused(message.Text);
            if (!interlaced)
                scanRow(y);
        }
    if (interlaced)
        for (std::size_t y = 0; y < height; ++y)
            scanRow(y);
    if (!ReadEnd(png))
        return PngRefused(message.Text);
    return scan.Result();
}

// Room for 256 colours: their PLTE takes 780 bytes, their pixels under 300.
struct MemoryOutput {
    std::array<std::uint8_t, 4096> Bytes;
    std::size_t Size;
};

void WriteToMemory(png_structp png, png_bytep data, std::size_t length)
{
    auto* output = static_cast<MemoryOutput*>(png_get_io_ptr(png));
    if (length > output->Bytes.size() - output->Size)
        png_error(png, "the image is larger than its buffer");
    std::memcpy(output->Bytes.data() + output->Size, data, length);
    output->Size += length;
}

void FlushNothing(png_structp) {}

constexpr int SwatchCount = 16;  // a palette a row

// rows of 16 pixels each, one row after another in pixels.
bool WriteSwatches(png_structp png, png_infop info, MemoryOutput* output, const png_color* entries,
                   png_bytep pixels, int rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, output, WriteToMemory, FlushNothing);
    png_set_IHDR(png, info, SwatchCount, static_cast<png_uint_32>(rows), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, entries, SwatchCount * rows);
    // At most 16 rows of 17 bytes of image data need none of zlib's larger tables.
    png_set_compression_mem_level(png, 1);
    png_write_info(png, info);
    for (int r = 0; r < rows; ++r)
        png_write_row(png, pixels + SwatchCount * r);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool HasPngSignature(std::span<const std::uint8_t> start)
{
    return HoldsAt(start, 0, PngSignature);
}

ColourListRead LoadPngColours(std::span<const std::uint8_t> bytes)
{
    PngMessage message{};
    PngReadStructs structs(message);
    PngMemoryInput input{bytes.data(), bytes.size(), 0};
    int passes = 1;
    if (!ReadHeader(structs.Png, structs.Info, &input, &passes)) {
        const std::string oversize = OversizeProblem(bytes);
        return PngRefused(oversize.empty() ? std::string(message.Text) : oversize);
    }
    if (png_get_color_type(structs.Png, structs.Info) == PNG_COLOR_TYPE_PALETTE) {
        IndexScan scan(structs.Png, structs.Info);
        return ReadPixels(structs.Png, structs.Info, passes, scan, message);
    }
    ColourScan scan(structs.Png, structs.Info);
    return ReadPixels(structs.Png, structs.Info, passes, scan, message);
}

std::vector<std::uint8_t> SavePng(std::span<const Rgb> colours)
{
    assert(colours.size() % SwatchCount == 0 && !colours.empty() && colours.size() <= PNG_MAX_PALETTE_LENGTH);
    std::array<png_color, PNG_MAX_PALETTE_LENGTH> entries{};
    std::array<png_byte, PNG_MAX_PALETTE_LENGTH> pixels{};
    const std::size_t count = std::min<std::size_t>(colours.size(), PNG_MAX_PALETTE_LENGTH);
    for (std::size_t k = 0; k < count; ++k) {
        entries[k] = {colours[k].Red, colours[k].Green, colours[k].Blue};
        pixels[k] = static_cast<png_byte>(k);
    }
    PngMessage message{};
    PngWriteStructs structs(message);
    MemoryOutput output{};
    if (!WriteSwatches(structs.Png, structs.Info, &output, entries.data(), pixels.data(),
                       static_cast<int>(count / SwatchCount)))
        throw std::runtime_error(std::string("PNG: ") + message.Text);
    return {output.Bytes.begin(), output.Bytes.begin() + static_cast<std::ptrdiff_t>(output.Size)};
}
