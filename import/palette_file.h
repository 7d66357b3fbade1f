#pragma once

#include <string>

#include "import/palette_file_read.h"

// Reads the RIFF palette file at path, its first 88 bytes only, into 16
// entries, or tells why not. The file is closed before this returns.
PaletteFileRead ReadPaletteFile(const std::string& path);
