#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "palette_files/format_table.h"

// What an input's first byte chooses: the ending of the file's name, so
// that every reader is reached through the detection, and the writer that
// a palette read is written back with. Both lists come from the table of
// formats, so that a new format is fuzzed too.

// Every ending of the table once, in its order, and last no ending at all.
inline const std::vector<std::string_view>& FuzzEndings()
{
    static const std::vector<std::string_view> endings = [] {
        std::vector<std::string_view> made;
        for (const FormatRow& row : FormatTable()) {
            for (const std::string_view ending : row.Endings) {
                if (std::ranges::find(made, ending) == made.end())
                    made.push_back(ending);
            }
        }
        made.push_back("");
        return made;
    }();
    return endings;
}

// Every format that is written, in the table's order.
inline const std::vector<PaletteFormat>& FuzzWriters()
{
    static const std::vector<PaletteFormat> writers = [] {
        std::vector<PaletteFormat> made;
        for (const FormatRow& row : FormatTable()) {
            if (row.Save)
                made.push_back(row.Format);
        }
        return made;
    }();
    return writers;
}

struct FuzzChoice {
    std::size_t Ending;  // in FuzzEndings()
    PaletteFormat Writer;
};

inline FuzzChoice ChoiceOf(std::uint8_t selector)
{
    const std::size_t endings = FuzzEndings().size();
    return {selector % endings, FuzzWriters()[selector / endings % FuzzWriters().size()]};
}

// The first byte of a seed of a file with this ending, in lower case: the
// ending, or no ending where no format has it, and the first writer.
inline std::uint8_t SelectorOf(std::string_view ending)
{
    const std::vector<std::string_view>& endings = FuzzEndings();
    const auto found = std::ranges::find(endings, ending);
    return static_cast<std::uint8_t>(found == endings.end() ? endings.size() - 1 : found - endings.begin());
}
