#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <png.h>

// What the PNG readers and writers share of libpng: its messages, reading
// from and writing to memory, the structs' owners and the limits of a read.
// Only the files of this folder that use libpng include this.
//
// libpng reports an error by a longjmp out of the failing call. Every call
// that may fail therefore runs inside a small function that holds the setjmp
// frame and no object with a destructor, and the callbacks that libpng jumps
// out of hold none either; the jump skips no C++ object. The structs are
// freed by their owners, whose frames the jump never crosses.

struct PngMessage {
    char Text[256];
    // libpng refuses a header with "Invalid IHDR data" after warning of each
    // reason, such as "Image width exceeds user limit in IHDR"; the first
    // warning says more, and nothing can warn before the header is read.
    char FirstWarning[256];
};

struct PngMemoryInput {
    const std::uint8_t* Bytes;
    std::size_t Size;
    std::size_t Position;
};

// A read struct and its info struct, with PngMessage as its error pointer.
class PngReadStructs {
public:
    explicit PngReadStructs(PngMessage& message);
    PngReadStructs(const PngReadStructs&) = delete;
    PngReadStructs& operator=(const PngReadStructs&) = delete;
    ~PngReadStructs();

    png_structp Png;
    png_infop Info;
};

// The same for writing.
class PngWriteStructs {
public:
    explicit PngWriteStructs(PngMessage& message);
    PngWriteStructs(const PngWriteStructs&) = delete;
    PngWriteStructs& operator=(const PngWriteStructs&) = delete;
    ~PngWriteStructs();

    png_structp Png;
    png_infop Info;
};

// Reads from input, within the limits of every read: PngMaxSide each way,
// and only the chunks read kept in memory. Call before png_read_info, inside
// its setjmp frame.
void PrepareRead(png_structp png, PngMemoryInput* input);

// Writes to output, which grows as needed. Call inside the setjmp frame.
void PrepareWrite(png_structp png, std::vector<std::uint8_t>* output);

// Empty unless the header states a valid size that is over the limits, which
// libpng refuses without saying the size; otherwise what the size is, and
// the limit.
std::string OversizeProblem(std::span<const std::uint8_t> bytes);
