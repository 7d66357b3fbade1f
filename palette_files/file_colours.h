#pragma once

#include <array>
#include <cstdint>

#include "core/pal_entry.h"

// One colour as a palette file holds it. The fourth byte (RIFF flags) is
// ignored by the conversion.
struct EntryBytes {
    std::uint8_t Red, Green, Blue, Flags;
};

// The 16 colours an import converts; those past a file's count or its end
// are 0, 0, 0.
using FileColours = std::array<EntryBytes, PalCount>;
