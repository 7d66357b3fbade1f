#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pal_entry.h"

using PaletteWords = std::array<std::uint16_t, PalCount>;

// A save into someone's own source, or why not.
struct WriteBackResult {
    std::optional<std::string> Bytes;  // the file's new bytes
    std::string Refusal;               // why it is not written into
};

// The source in bytes with the words of its palettes set to words, read as
// a bank (source_bank.h). The source must still hold exactly the palettes
// last read or written there, last, each of them with its 16 words;
// otherwise it is refused. Only the values that differ are rewritten, each
// in its own notation ($, 0x, % or decimal), its prefix and the case of its
// digits, with at least as many digits as it had. Every other byte stays
// as it is. Precondition: words holds as many palettes as last.
WriteBackResult WriteBackWords(std::string_view bytes, const std::vector<PaletteWords>& last,
                               const std::vector<PaletteWords>& words);
