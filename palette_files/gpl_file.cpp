/*
 * Reads and writes GIMP palette text. Loading tests the signature line, then takes the rest line
 * by line: a Channels line sets how many components the lines after it need, and a colour line has
 * its components taken off the front one by one. The first line that does not fit ends the load
 * with a problem and no colours, so a caller gets the whole list or none of it.
 */
#include "palette_files/gpl_file.h"

#include <cstdio>
#include <optional>

#include "core/trimmed.h"
#include "palette_files/text_lines.h"

namespace {

constexpr std::string_view GplSignature = "GIMP Palette";

// A number 0-255 at the start of text, digits only, followed by a blank or
// the end; text is advanced past it.
std::optional<std::uint8_t> TakeComponent(std::string_view& text)
{
    std::size_t at = 0;
    int value = 0;
    while (at < text.size() && IsDecimalDigit(text[at])) {
        value = 10 * value + (text[at] - '0');
        // Tested after each digit, so value is at most 10 * 255 + 9 = 2559 here and a long run of
        // digits cannot overflow it; "300" is refused at its third digit.
        if (value > 255)
            return std::nullopt;
        ++at;
    }
    // Refuses "-1", which starts with no digit, and "12a", whose digits end at a letter; text has
    // not been moved yet.
    if (at == 0 || (at < text.size() && !IsBlank(text[at])))
        return std::nullopt;
    text.remove_prefix(at);
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return static_cast<std::uint8_t>(value);
}

}  // namespace

bool StartsWithGplSignature(std::string_view text)
{
    text = WithoutByteOrderMark(text);
    if (!text.starts_with(GplSignature))
        return false;
    text.remove_prefix(GplSignature.size());
    const std::size_t end = text.find_first_not_of(" \t");
    return end == std::string_view::npos || text[end] == '\r' || text[end] == '\n';
}

ColourListRead LoadGplColours(std::string_view text)
{
    ColourListRead read;
    if (!StartsWithGplSignature(text)) {
        read.Problem = LineProblem(1, "expected \"GIMP Palette\"");
        return read;
    }
    TextLines lines(text);
    lines.Next();
    int components = 3;
    while (const std::optional<TextLines::Line> line = lines.Next()) {
        std::string_view rest = Trimmed(line->Text);
        if (rest.empty() || rest.front() == '#' || rest.starts_with("Name:")
            || rest.starts_with("Columns:"))
            continue;
        if (rest.starts_with("Channels:")) {
            const std::string_view channels = Trimmed(rest.substr(9));
            if (channels == "RGBA")
                components = 4;
            else if (channels == "RGB")
                components = 3;
            else {
                read.Problem = LineProblem(line->Number, "expected \"Channels: RGB\" or \"Channels: RGBA\"");
                read.Colours.clear();
                return read;
            }
            continue;
        }
        std::uint8_t values[4] = {};
        for (int i = 0; i < components; ++i) {
            const std::optional<std::uint8_t> value = TakeComponent(rest);
            if (!value) {
                read.Problem = LineProblem(line->Number, components == 3
                                                             ? "expected three numbers from 0 to 255"
                                                             : "expected four numbers from 0 to 255")
                               + ", found " + Quoted(Trimmed(line->Text));
                read.Colours.clear();
                return read;
            }
            values[i] = *value;
        }
        // A fourth value is checked like the others but dropped here: under RGBA "255 0 0 128"
        // gives 255, 0, 0, and a line without its alpha is refused.
        read.Colours.push_back({values[0], values[1], values[2]});
    }
    return read;
}

std::string SaveGpl(std::span<const Rgb> colours, std::span<const std::string> names,
                    std::string_view name)
{
    std::string text = "GIMP Palette\nName: ";
    // A line end in the name would end its line early.
    for (const char c : name)
        text += c == '\r' || c == '\n' ? ' ' : c;
    text += "\nColumns: 16\n#\n";
    for (std::size_t k = 0; k < colours.size(); ++k) {
        char line[16];
        // Three numbers of three places, two spaces, the tab and the terminating zero take 13 of
        // the 16 bytes.
        std::snprintf(line, sizeof line, "%3d %3d %3d\t", colours[k].Red, colours[k].Green, colours[k].Blue);
        // Indexed by the colour's place, so names needs at least as many entries as colours.
        text += line + names[k] + "\n";
    }
    return text;
}
