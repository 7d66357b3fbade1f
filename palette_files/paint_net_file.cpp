/*
 * Turns Paint.NET palette text into a colour list, stopping at the first bad line, and writes such
 * a list back as text.
 */
#include "palette_files/paint_net_file.h"

#include <cstdio>

#include "core/trimmed.h"
#include "palette_files/hex_digits.h"
#include "palette_files/text_lines.h"

ColourListRead LoadPaintNetColours(std::string_view text)
{
    ColourListRead read;
    TextLines lines(text);
    while (const std::optional<TextLines::Line> line = lines.Next()) {
        const std::string_view colour = Trimmed(line->Text);
        // The empty test comes first because front() needs a character.
        if (colour.empty() || colour.front() == ';')
            continue;
        const auto argb = HexBytes<4>(colour);
        if (!argb) {
            // Drops the colours already read, so a Problem never comes with a partial list.
            read.Colours.clear();
            read.Problem = LineProblem(line->Number, "expected AARRGGBB in hexadecimal, found ") + Quoted(colour);
            return read;
        }
        // Index 0 is the alpha: 80FF4000 gives 255, 64, 0.
        read.Colours.push_back({(*argb)[1], (*argb)[2], (*argb)[3]});
    }
    return read;
}

std::string SavePaintNet(std::span<const Rgb> colours)
{
    std::string text = ";paint.net Palette File\r\n";
    for (const Rgb& colour : colours) {
        // Eight digits, CR, LF and the ending null take 11 bytes.
        char line[12];
        std::snprintf(line, sizeof line, "FF%02X%02X%02X\r\n", colour.Red, colour.Green, colour.Blue);
        text += line;
    }
    return text;
}
