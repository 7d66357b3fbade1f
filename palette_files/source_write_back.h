#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/pal_entry.h"

using PaletteWords = std::array<std::uint16_t, PalCount>;

// A save into someone's own source, or why not.
struct WriteBackResult {
    std::optional<std::string> Bytes;  // the file's new bytes
    std::string Refusal;               // why it is not written into
};

// The source in bytes with the words of its palette run set to words. The
// run must still hold exactly the 16 words last read or written there,
// last; otherwise the source is refused. Only the values that differ are
// rewritten, each in its own notation ($, 0x, % or decimal), its prefix
// and the case of its digits, with at least as many digits as it had.
// Every other byte stays as it is.
WriteBackResult WriteBackWords(std::string_view bytes, const PaletteWords& last, const PaletteWords& words);
