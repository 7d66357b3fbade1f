#include "palette_files/png_file.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include <png.h>

// libpng reports an error by a longjmp out of the failing call. Every call
// that may fail therefore runs inside one of the small functions below that
// hold the setjmp frame and no object with a destructor, and the callbacks
// that libpng jumps out of hold none either; the jump skips no C++ object.
// The structs are freed by their owners, whose frames the jump never crosses.

namespace {

// Ancillary chunks that libpng keeps in memory, and the largest allocation
// it makes for one chunk. Only IHDR, PLTE, tRNS and IDAT are read; every
// other chunk is checked and skipped without being stored or decompressed,
// and the image data is decompressed one row at a time, bounded by the
// image's size.
constexpr png_uint_32 ChunkCacheMax = 64;
constexpr png_alloc_size_t ChunkMallocMax = 1 << 20;

// Past this many colours, the colours seen so far are also marked in a
// bitmap of all 2^24 colours, so that a photograph costs no more than a
// lookup a pixel.
constexpr std::size_t LinearSearchMax = 64;

struct PngMessage {
    char Text[256];
    // libpng refuses a header with "Invalid IHDR data" after warning of each
    // reason, such as "Image width exceeds user limit in IHDR"; the first
    // warning says more, and nothing can warn before the header is read.
    char FirstWarning[256];
};

void StoreMessage(png_structp png, png_const_charp message)
{
    auto* stored = static_cast<PngMessage*>(png_get_error_ptr(png));
    const bool header = std::strcmp(message, "Invalid IHDR data") == 0 && stored->FirstWarning[0] != 0;
    std::snprintf(stored->Text, sizeof stored->Text, "%s", header ? stored->FirstWarning : message);
    png_longjmp(png, 1);
}

void StoreWarning(png_structp png, png_const_charp message)
{
    auto* stored = static_cast<PngMessage*>(png_get_error_ptr(png));
    if (stored->FirstWarning[0] == 0)
        std::snprintf(stored->FirstWarning, sizeof stored->FirstWarning, "%s", message);
}

struct MemoryInput {
    const std::uint8_t* Bytes;
    std::size_t Size;
    std::size_t Position;
};

void ReadFromMemory(png_structp png, png_bytep out, std::size_t length)
{
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (length > input->Size - input->Position) {
        char message[80];
        std::snprintf(message, sizeof message, "the file ends early, at byte %zu", input->Size);
        png_error(png, message);
    }
    std::memcpy(out, input->Bytes + input->Position, length);
    input->Position += length;
}

class ReadStructs {
public:
    explicit ReadStructs(PngMessage& message)
        : Png(png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, StoreMessage, StoreWarning)),
          Info(Png ? png_create_info_struct(Png) : nullptr)
    {
        if (!Info) {
            png_destroy_read_struct(&Png, &Info, nullptr);
            throw std::bad_alloc();
        }
    }
    ReadStructs(const ReadStructs&) = delete;
    ReadStructs& operator=(const ReadStructs&) = delete;
    ~ReadStructs() { png_destroy_read_struct(&Png, &Info, nullptr); }

    png_structp Png;
    png_infop Info;
};

// Indices stay one byte a pixel; every other image becomes 8-bit RGBA, with
// the tRNS colour key as alpha 0.
void AskForPixelLayout(png_structp png, png_infop info)
{
    const int colourType = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) < 8) {
        if (colourType == PNG_COLOR_TYPE_PALETTE)
            png_set_packing(png);
        else
            png_set_expand_gray_1_2_4_to_8(png);
    }
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        return;
    png_set_scale_16(png);
    if (!(colourType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    else if (!(colourType & PNG_COLOR_MASK_ALPHA))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

bool ReadHeader(png_structp png, png_infop info, MemoryInput* input, int* passes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, input, ReadFromMemory);
    png_set_user_limits(png, PngMaxSide, PngMaxSide);
    png_set_chunk_cache_max(png, ChunkCacheMax);
    png_set_chunk_malloc_max(png, ChunkMallocMax);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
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

ColourListRead Refused(const std::string& what)
{
    return {{}, "PNG: " + what};
}

// The distinct colours of the pixels, in the order first seen.
class DistinctColours {
public:
    void Add(Rgb colour)
    {
        const std::uint32_t key = colour.Red << 16 | colour.Green << 8 | colour.Blue;
        if (!Found.empty() && key == LastKey)
            return;
        LastKey = key;
        if (Seen.empty()) {
            if (std::find(Found.begin(), Found.end(), colour) != Found.end())
                return;
            Found.push_back(colour);
            if (Found.size() > LinearSearchMax) {
                Seen.assign((1u << 24) / 64, 0);
                for (const Rgb& found : Found)
                    Mark(found.Red << 16 | found.Green << 8 | found.Blue);
            }
            return;
        }
        if (Mark(key))
            Found.push_back(colour);
    }

    std::vector<Rgb> Found;

private:
    // Whether key was new.
    bool Mark(std::uint32_t key)
    {
        std::uint64_t& word = Seen[key / 64];
        const std::uint64_t bit = std::uint64_t{1} << key % 64;
        const bool isNew = !(word & bit);
        word |= bit;
        return isNew;
    }

    std::uint32_t LastKey = 0;
    std::vector<std::uint64_t> Seen;
};

// The pixels of an indexed image, one index a byte: the highest index that a
// pixel not made fully transparent by tRNS uses, -1 for none; or the first
// index past the PLTE's entries.
class IndexScan {
public:
    IndexScan(png_structp png, png_infop info)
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

    void AddRow(const std::uint8_t* row, std::size_t width)
    {
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t index = row[x];
            if (index >= Entries.size())
                PastEntries = std::max(PastEntries, int{index});
            else if (!Transparent[index])
                Highest = std::max(Highest, int{index});
        }
    }

    ColourListRead Result() const
    {
        if (PastEntries >= 0)
            return Refused("a pixel has index " + std::to_string(PastEntries) + ", past the "
                           + std::to_string(Entries.size()) + " entries of the PLTE chunk");
        ColourListRead read;
        for (int k = 0; k <= Highest; ++k) {
            const png_color& entry = Entries[static_cast<std::size_t>(k)];
            read.Colours.push_back({entry.red, entry.green, entry.blue});
        }
        return read;
    }

private:
    std::vector<png_color> Entries;
    std::array<bool, 256> Transparent{};
    int Highest = -1;
    int PastEntries = -1;
};

class RgbaScan {
public:
    void AddRow(const std::uint8_t* row, std::size_t width)
    {
        for (const std::uint8_t* pixel = row; pixel != row + 4 * width; pixel += 4)
            if (pixel[3] != 0)
                Colours.Add({pixel[0], pixel[1], pixel[2]});
    }

    ColourListRead Result() { return {std::move(Colours.Found), {}}; }

private:
    DistinctColours Colours;
};

// Reads every row into image, one row or, for an interlaced image whose
// passes fill each row in turn, all of them, and hands each finished row to
// scan.
template <typename Scan>
ColourListRead ReadPixels(png_structp png, png_infop info, int passes, std::size_t bytesPerPixel,
                          Scan& scan, const PngMessage& message)
{
    const std::size_t width = png_get_image_width(png, info);
    const std::size_t height = png_get_image_height(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    if (png_get_bit_depth(png, info) != 8 || rowBytes != width * bytesPerPixel)
        return Refused("unexpected pixel layout");
    const bool interlaced = passes > 1;
    std::vector<std::uint8_t> image(rowBytes * (interlaced ? height : 1));
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t y = 0; y < height; ++y) {
            std::uint8_t* row = image.data() + (interlaced ? y * rowBytes : 0);
            if (!ReadRow(png, row))
                return Refused(message.Text);
            if (!interlaced)
                scan.AddRow(row, width);
        }
    if (interlaced)
        for (std::size_t y = 0; y < height; ++y)
            scan.AddRow(image.data() + y * rowBytes, width);
    if (!ReadEnd(png))
        return Refused(message.Text);
    return scan.Result();
}

struct MemoryOutput {
    std::array<std::uint8_t, 1024> Bytes;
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

class WriteStructs {
public:
    explicit WriteStructs(PngMessage& message)
        : Png(png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, StoreMessage, StoreWarning)),
          Info(Png ? png_create_info_struct(Png) : nullptr)
    {
        if (!Info) {
            png_destroy_write_struct(&Png, &Info);
            throw std::bad_alloc();
        }
    }
    WriteStructs(const WriteStructs&) = delete;
    WriteStructs& operator=(const WriteStructs&) = delete;
    ~WriteStructs() { png_destroy_write_struct(&Png, &Info); }

    png_structp Png;
    png_infop Info;
};

constexpr int SwatchCount = 16;

bool WriteSwatches(png_structp png, png_infop info, MemoryOutput* output, const png_color* entries,
                   png_bytep row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, output, WriteToMemory, FlushNothing);
    png_set_IHDR(png, info, SwatchCount, 1, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, entries, SwatchCount);
    png_write_info(png, info);
    png_write_row(png, row);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

ColourListRead LoadPngColours(std::span<const std::uint8_t> bytes)
{
    PngMessage message{};
    ReadStructs structs(message);
    MemoryInput input{bytes.data(), bytes.size(), 0};
    int passes = 1;
    if (!ReadHeader(structs.Png, structs.Info, &input, &passes))
        return Refused(message.Text);
    if (png_get_color_type(structs.Png, structs.Info) == PNG_COLOR_TYPE_PALETTE) {
        IndexScan scan(structs.Png, structs.Info);
        return ReadPixels(structs.Png, structs.Info, passes, 1, scan, message);
    }
    RgbaScan scan;
    return ReadPixels(structs.Png, structs.Info, passes, 4, scan, message);
}

std::vector<std::uint8_t> SavePng(std::span<const Rgb, 16> colours)
{
    std::array<png_color, SwatchCount> entries{};
    std::array<png_byte, SwatchCount> row{};
    for (int k = 0; k < SwatchCount; ++k) {
        const Rgb& colour = colours[static_cast<std::size_t>(k)];
        entries[static_cast<std::size_t>(k)] = {colour.Red, colour.Green, colour.Blue};
        row[static_cast<std::size_t>(k)] = static_cast<png_byte>(k);
    }
    PngMessage message{};
    WriteStructs structs(message);
    MemoryOutput output{};
    if (!WriteSwatches(structs.Png, structs.Info, &output, entries.data(), row.data()))
        throw std::runtime_error(std::string("PNG: ") + message.Text);
    return {output.Bytes.begin(), output.Bytes.begin() + static_cast<std::ptrdiff_t>(output.Size)};
}
