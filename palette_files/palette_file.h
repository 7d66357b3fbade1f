#pragma once

#include <string>

#include "palette_files/palette_file_read.h"

// Reads the palette file at path, RIFF or JASC-PAL, into 16 entries, or
// tells why not. A file whose first line is the JASC-PAL signature is read
// as text, at most its first 4 KiB; every other file as RIFF, from its first
// 88 bytes only. The file is closed before this returns.
PaletteFileRead ReadPaletteFile(const std::string& path);
