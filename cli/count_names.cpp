/*
 * Reads a whole text as an unsigned number, with no upper limit but std::size_t's.
 */
#include "cli/count_names.h"

#include <charconv>

std::optional<std::size_t> CountNamed(std::string_view text, bool hexadecimal)
{
    int base = 10;
    if (hexadecimal && (text.starts_with("0x") || text.starts_with("0X"))) {
        // from_chars takes no 0x prefix itself; a bare "0x" leaves nothing and is refused.
        text.remove_prefix(2);
        base = 16;
    }
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
