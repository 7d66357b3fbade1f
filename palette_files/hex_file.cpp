/*
 * Turns lines of hexadecimal digits into colours and colours back into such lines. A load stops at
 * the first line that does not fit, giving its problem and none of the colours before it.
 */
#include "palette_files/hex_file.h"

#include <cstdio>

#include "core/trimmed.h"
#include "palette_files/hex_digits.h"
#include "palette_files/text_lines.h"

ColourListRead LoadHexColours(std::string_view text)
{
    ColourListRead read;
    TextLines lines(text);
    while (const std::optional<TextLines::Line> line = lines.Next()) {
        std::string_view colour = Trimmed(line->Text);
        if (colour.empty())
            continue;
        if (colour.front() == '#')
            colour.remove_prefix(1);
        // The length picks the form, since HexBytes takes only its exact digit count: "#ff8000"
        // leaves six digits and gives 255, 128, 0.
        if (const auto rgb = HexBytes<3>(colour)) {
            read.Colours.push_back({(*rgb)[0], (*rgb)[1], (*rgb)[2]});
        } else if (const auto rgba = HexBytes<4>(colour)) {
            read.Colours.push_back({(*rgba)[0], (*rgba)[1], (*rgba)[2]});
        } else {
            read.Colours.clear();
            read.Problem = LineProblem(line->Number, "expected RRGGBB or RRGGBBAA in hexadecimal, found ")
                           + Quoted(Trimmed(line->Text));
            return read;
        }
    }
    return read;
}

std::string SaveHex(std::span<const Rgb> colours)
{
    std::string text;
    for (const Rgb& colour : colours) {
        char line[8];
        // Six digits, the line end and the terminating zero fill line exactly.
        std::snprintf(line, sizeof line, "%02x%02x%02x\n", colour.Red, colour.Green, colour.Blue);
        text += line;
    }
    return text;
}
