#include "palette_files/ase_file.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "palette_files/byte_reads.h"

// An Adobe Swatch Exchange file; every number is big-endian:
//
//   offset  size  content
//   0       4     "ASEF"
//   4       2     major version, 1
//   6       2     minor version, 0
//   8       4     block count
//   12            that many blocks, one after another, up to the file's end
//
// A block:
//
//   size  content
//   2     type: 0xC001 group start, 0xC002 group end, 0x0001 colour
//   4     length of the body that follows, in bytes
//   ...   the body
//
// The body of a group start is a name; a group end's is empty. A colour's:
//
//   size  content
//   2     name length n, in UTF-16 code units, its terminating 0 included
//   2n    name, UTF-16BE
//   4     model: "RGB ", "Gray", "CMYK" or "LAB "
//   4k    values, float32: 3 for RGB, 1 for Gray, 4 for CMYK, 3 for LAB
//   2     colour type: 0 global, 1 spot, 2 normal; not read
//
// RGB and Gray values run from 0 to 1. A body may hold bytes past what it
// needs; they are skipped.

namespace {

constexpr std::string_view AseSignature = "ASEF";
constexpr std::size_t HeaderSize = 12;
constexpr std::size_t BlockHeaderSize = 6;
constexpr std::uint16_t GroupStart = 0xC001;
constexpr std::uint16_t GroupEnd = 0xC002;
constexpr std::uint16_t ColourEntry = 0x0001;

// The most of a name that a message quotes, in UTF-16 code units.
constexpr std::size_t QuotedNameMax = 64;

std::string At(std::size_t offset)
{
    return "byte " + std::to_string(offset) + ": ";
}

std::string Hex4(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value & 0xFFFF);
    return text;
}

// A model's four bytes as they would print, escaped where they would not.
std::string Printable(std::span<const std::uint8_t> code)
{
    std::string text;
    for (const std::uint8_t byte : code) {
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            text += static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        }
    }
    return text;
}

void AppendUtf8(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The bytes from a start offset up to a limit, read in order; offsets are
// the file's.
class Reader {
public:
    Reader(std::span<const std::uint8_t> file, std::size_t at, std::size_t end)
        : File(file), Position(at), End(end)
    {
    }

    std::size_t Offset() const { return Position; }
    std::size_t Left() const { return End - Position; }

    std::uint16_t U16()
    {
        assert(Left() >= 2);
        const std::uint16_t value = ReadU16BE(File, Position);
        Position += 2;
        return value;
    }

    std::uint32_t U32()
    {
        assert(Left() >= 4);
        const std::uint32_t value = ReadU32BE(File, Position);
        Position += 4;
        return value;
    }

    float F32() { return std::bit_cast<float>(U32()); }

    std::span<const std::uint8_t> Take(std::size_t size)
    {
        assert(Left() >= size);
        const std::span<const std::uint8_t> taken = File.subspan(Position, size);
        Position += size;
        return taken;
    }

private:
    std::span<const std::uint8_t> File;
    std::size_t Position;
    std::size_t End;
};

// A name of n UTF-16BE code units as UTF-8, up to its first 0 and at most
// QuotedNameMax units; an unpaired surrogate becomes U+FFFD.
std::string NameOf(std::span<const std::uint8_t> units)
{
    const std::size_t count = units.size() / 2;
    const auto unit = [&](std::size_t i) -> char32_t { return ReadU16BE(units, 2 * i); };
    std::string name;
    std::size_t i = 0;
    for (; i < count && i < QuotedNameMax && unit(i) != 0; ++i) {
        const char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
            AppendUtf8(name, 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            AppendUtf8(name, 0xFFFD);
        } else {
            AppendUtf8(name, c);
        }
    }
    if (i < count && unit(i) != 0)
        name += "...";
    return name;
}

struct BlockRead {
    std::optional<Rgb> Colour;
    std::string Problem;
};

BlockRead MalformedBlock(std::string problem)
{
    return {std::nullopt, std::move(problem)};
}

// The name that starts a group or colour body; nothing when it runs past the body.
std::optional<std::string> ReadName(Reader& body)
{
    if (body.Left() < 2)
        return std::nullopt;
    const std::size_t units = body.U16();
    if (body.Left() < 2 * units)
        return std::nullopt;
    return NameOf(body.Take(2 * units));
}

std::uint8_t ByteOf(double value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value * 255, 0.0, 255.0)));
}

BlockRead ReadColour(Reader body, std::size_t blockAt)
{
    const auto ends = [blockAt](const char* part) {
        return MalformedBlock(At(blockAt) + "the colour block ends inside its " + part);
    };
    const std::optional<std::string> name = ReadName(body);
    if (!name)
        return ends("name");
    const auto colour = [&name] { return name->empty() ? "an unnamed colour" : "the colour \"" + *name + "\""; };
    if (body.Left() < 4)
        return ends("colour model");
    const std::size_t modelAt = body.Offset();
    const std::span<const std::uint8_t> code = body.Take(4);
    const std::string model(code.begin(), code.end());
    if (model == "CMYK" || model == "LAB ")
        return MalformedBlock(At(blockAt) + colour() + " is " + (model == "CMYK" ? "CMYK" : "LAB")
                         + "; only RGB and Gray colours can be read");
    if (model != "RGB " && model != "Gray")
        return MalformedBlock(At(modelAt) + "unknown colour model \"" + Printable(code) + "\" of " + colour());
    const std::size_t valueCount = model == "RGB " ? 3 : 1;
    if (body.Left() < 4 * valueCount + 2)
        return ends("values");
    const std::size_t valuesAt = body.Offset();
    std::uint8_t bytes[3];
    for (std::size_t k = 0; k < valueCount; ++k) {
        const float value = body.F32();
        if (std::isnan(value))
            return MalformedBlock(At(valuesAt + 4 * k) + "a value of " + colour() + " is not a number");
        bytes[k] = ByteOf(value);
    }
    if (valueCount == 1)
        return {Rgb{bytes[0], bytes[0], bytes[0]}, {}};
    return {Rgb{bytes[0], bytes[1], bytes[2]}, {}};
}

BlockRead ReadBlock(std::uint16_t type, Reader body, std::size_t blockAt)
{
    switch (type) {
    case ColourEntry:
        return ReadColour(body, blockAt);
    case GroupStart:
        if (!ReadName(body))
            return MalformedBlock(At(blockAt) + "the group block ends inside its name");
        return {};
    case GroupEnd:
        return {};
    default:
        return MalformedBlock(At(blockAt) + "unknown block type " + Hex4(type));
    }
}

ColourListRead Refused(std::string problem)
{
    return {{}, std::move(problem)};
}

}  // namespace

bool HasAseSignature(std::span<const std::uint8_t> start)
{
    return HoldsAt(start, 0, AseSignature);
}

ColourListRead LoadAseColours(std::span<const std::uint8_t> bytes)
{
    if (!HasAseSignature(bytes))
        return Refused(At(0) + "expected the signature ASEF");
    if (bytes.size() < HeaderSize)
        return Refused(At(bytes.size()) + "the file ends inside its header");
    Reader file(bytes, AseSignature.size(), bytes.size());
    const unsigned major = file.U16(), minor = file.U16();
    if (major != 1 || minor != 0)
        return Refused(At(4) + "version " + std::to_string(major) + "." + std::to_string(minor)
                       + "; only version 1.0 is read");
    const std::uint32_t blockCount = file.U32();
    if (blockCount > file.Left() / BlockHeaderSize)
        return Refused(At(8) + "the block count, " + std::to_string(blockCount) + ", is more than the "
                       + std::to_string(bytes.size()) + " bytes of the file can hold");

    ColourListRead read;
    for (std::uint32_t k = 1; k <= blockCount; ++k) {
        const std::size_t blockAt = file.Offset();
        if (file.Left() < BlockHeaderSize)
            return Refused(At(blockAt) + "the file ends before block " + std::to_string(k) + " of the "
                           + std::to_string(blockCount) + " that its count gives");
        const std::uint16_t type = file.U16();
        const std::uint32_t length = file.U32();
        if (length > file.Left())
            return Refused(At(blockAt) + "the block's length, " + std::to_string(length)
                           + " bytes, runs past the end of the file at byte " + std::to_string(bytes.size()));
        const BlockRead block = ReadBlock(type, Reader(bytes, file.Offset(), file.Offset() + length), blockAt);
        if (!block.Problem.empty())
            return Refused(block.Problem);
        if (block.Colour)
            read.Colours.push_back(*block.Colour);
        file.Take(length);
    }
    if (file.Left() != 0)
        return Refused(At(file.Offset()) + std::to_string(file.Left()) + " more bytes after the "
                       + std::to_string(blockCount) + " blocks that the count gives");
    return read;
}
