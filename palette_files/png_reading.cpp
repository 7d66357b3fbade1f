#include "palette_files/png_reading.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>

#include "palette_files/byte_reads.h"
#include "palette_files/png_file.h"

namespace {

// Ancillary chunks that libpng keeps in memory, and the largest allocation
// it makes for one chunk. Only IHDR, PLTE, tRNS and IDAT are read; every
// other chunk has its CRC checked and is skipped without being stored or
// decompressed. The image data is decompressed row by row and never past
// the image's size, which the user limits bound.
constexpr png_uint_32 ChunkCacheMax = 64;
constexpr png_alloc_size_t ChunkMallocMax = 1 << 20;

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

void ReadFromMemory(png_structp png, png_bytep out, std::size_t length)
{
    auto* input = static_cast<PngMemoryInput*>(png_get_io_ptr(png));
    if (length > input->Size - input->Position) {
        char message[80];
        std::snprintf(message, sizeof message, "the file ends early, at byte %zu", input->Size);
        png_error(png, message);
    }
    std::memcpy(out, input->Bytes + input->Position, length);
    input->Position += length;
}

// A vector's growth may throw, which must not unwind through libpng's C
// frames: it becomes libpng's error instead.
void WriteToVector(png_structp png, png_bytep data, std::size_t length)
{
    auto* output = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        output->insert(output->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown)
        png_error(png, "out of memory");
}

// The start of a PNG file, where its size is stated:
//    0  8 bytes  the signature 89 50 4E 47 0D 0A 1A 0A
//    8  4 bytes  the IHDR chunk's length, big-endian: 13
//   12  4 bytes  "IHDR"
//   16  4 bytes  the width in pixels, big-endian
//   20  4 bytes  the height in pixels, big-endian
constexpr std::size_t SignatureSize = 8;
constexpr std::size_t HeaderWidthAt = 16;
constexpr std::size_t HeaderHeightAt = 20;

}  // namespace

PngReadStructs::PngReadStructs(PngMessage& message)
    : Png(png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, StoreMessage, StoreWarning)),
      Info(Png ? png_create_info_struct(Png) : nullptr)
{
    if (!Info) {
        png_destroy_read_struct(&Png, &Info, nullptr);
        throw std::bad_alloc();
    }
}

PngReadStructs::~PngReadStructs() { png_destroy_read_struct(&Png, &Info, nullptr); }

PngWriteStructs::PngWriteStructs(PngMessage& message)
    : Png(png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, StoreMessage, StoreWarning)),
      Info(Png ? png_create_info_struct(Png) : nullptr)
{
    if (!Info) {
        png_destroy_write_struct(&Png, &Info);
        throw std::bad_alloc();
    }
}

PngWriteStructs::~PngWriteStructs() { png_destroy_write_struct(&Png, &Info); }

void PrepareRead(png_structp png, PngMemoryInput* input)
{
    png_set_read_fn(png, input, ReadFromMemory);
    png_set_user_limits(png, PngMaxSide, PngMaxSide);
    png_set_chunk_cache_max(png, ChunkCacheMax);
    png_set_chunk_malloc_max(png, ChunkMallocMax);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    // Every chunk's CRC already covers the compressed pixels; zlib's own
    // checksum on top of it was half the time of reading a swatch image.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
}

void PrepareWrite(png_structp png, std::vector<std::uint8_t>* output)
{
    // Memory needs no flush.
    png_set_write_fn(png, output, WriteToVector, [](png_structp) {});
}

std::string OversizeProblem(std::span<const std::uint8_t> bytes)
{
    constexpr std::string_view Ihdr("\0\0\0\x0DIHDR", 8);
    if (bytes.size() < HeaderHeightAt + 4 || !HasPngSignature(bytes) || !HoldsAt(bytes, SignatureSize, Ihdr))
        return {};
    const std::uint32_t width = ReadU32BE(bytes, HeaderWidthAt);
    const std::uint32_t height = ReadU32BE(bytes, HeaderHeightAt);
    const auto valid = [](std::uint32_t side) { return side > 0 && side <= PNG_UINT_31_MAX; };
    if (!valid(width) || !valid(height) || (width <= PngMaxSide && height <= PngMaxSide))
        return {};
    const std::string limit = std::to_string(PngMaxSide);
    return "the image is " + std::to_string(width) + " \u00D7 " + std::to_string(height) + " pixels, more than "
           + limit + " \u00D7 " + limit;
}
