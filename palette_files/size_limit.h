#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "palette_files/palette_format.h"

// The size over which a file of the format is refused before it is read:
// TextSizeLimit or BinarySizeLimit. None for RIFF and JASC, which are read
// only as far as their palette.
std::optional<std::size_t> SizeLimitOf(PaletteFormat format);

// The problem of a file of the format that is size bytes long, over its
// limit: "16777217 bytes, more than the 16 MiB that a source file may take".
std::string TooLargeProblem(PaletteFormat format, std::uint64_t size);

// Why bytes written as the file at path would be refused by their size
// when it is read, as TooLargeProblem tells it; empty when they are not.
// The file's format is told as a read tells it, from the bytes and the name.
std::string WrittenTooLargeProblem(std::string_view bytes, const std::string& path);
