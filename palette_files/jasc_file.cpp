#include "palette_files/jasc_file.h"

#include <algorithm>
#include <optional>

#include "palette_files/text_lines.h"

namespace {

constexpr std::string_view JascSignature = "JASC-PAL";
constexpr std::string_view Blanks = " \t";
constexpr int MaxComponent = 255;

// The lines of the text read, one at a time.
class LineReader {
public:
    // readSize: the bytes read of the file, for the message of a line cut short.
    LineReader(std::string_view text, bool wholeFile, std::size_t readSize)
        : Text(text), WholeFile(wholeFile), ReadSize(readSize)
    {
    }

    // The next line without its line end; nothing when the file has no more
    // lines, or when the line runs past the text read.
    std::optional<std::string_view> Next()
    {
        ++Number;
        if (At == Text.size())
            return std::nullopt;
        const std::size_t end = Text.find_first_of("\r\n", At);
        if (end == std::string_view::npos) {
            if (!WholeFile) {
                CutShort = true;
                return std::nullopt;
            }
            const std::string_view line = Text.substr(At);
            At = Text.size();
            return line;
        }
        const std::string_view line = Text.substr(At, end - At);
        At = end + 1;
        if (Text[end] == '\r' && At < Text.size() && Text[At] == '\n')
            ++At;
        return line;
    }

    // The number of the line that Next gave last, from 1.
    int LineNumber() const { return Number; }

    // What a missing line at LineNumber() means.
    std::string Missing(std::string_view line) const
    {
        return "line " + std::to_string(Number) + ": "
               + (CutShort ? "runs past the first " + SizeText() + ", which is all that is read"
                           : "the file ends before " + std::string(line));
    }

private:
    std::string SizeText() const
    {
        return ReadSize % 1024 == 0 ? std::to_string(ReadSize / 1024) + " KiB" : std::to_string(ReadSize) + " bytes";
    }

    std::string_view Text;
    bool WholeFile;
    std::size_t ReadSize;
    std::size_t At = 0;
    int Number = 0;
    bool CutShort = false;
};

std::string_view WithoutTrailingBlanks(std::string_view line)
{
    const std::size_t end = line.find_last_not_of(Blanks);
    return line.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// Digits only: no sign, no blank, no point.
bool IsWholeNumber(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, IsDecimalDigit);
}

// The value of digits, leading zeros allowed, when it is at most max;
// nothing when it is more, however many digits it has.
std::optional<int> NumberUpTo(std::string_view digits, int max)
{
    int value = 0;
    for (char c : digits) {
        value = 10 * value + (c - '0');
        if (value > max)
            return std::nullopt;
    }
    return value;
}

// Red, green, blue and an optional alpha, each 0-255, separated by spaces or tabs.
std::optional<Rgb> ColourOf(std::string_view line)
{
    line = WithoutTrailingBlanks(line);
    int components[4] = {};
    int count = 0;
    std::size_t at = 0;
    while (true) {
        const std::size_t start = at;
        while (at < line.size() && IsDecimalDigit(line[at]))
            ++at;
        if (at == start || count == 4)
            return std::nullopt;
        const std::optional<int> component = NumberUpTo(line.substr(start, at - start), MaxComponent);
        if (!component)
            return std::nullopt;
        components[count++] = *component;
        if (at == line.size())
            break;
        if (!IsBlank(line[at]))
            return std::nullopt;
        while (IsBlank(line[at]))  // the line ends in a digit, so this stops in it
            ++at;
    }
    if (count < 3)
        return std::nullopt;
    return Rgb{static_cast<std::uint8_t>(components[0]), static_cast<std::uint8_t>(components[1]),
               static_cast<std::uint8_t>(components[2])};
}

JascRead Malformed(std::string problem)
{
    return {{{}, std::move(problem)}, {}};
}

std::string LineText(const LineReader& lines, std::string_view text)
{
    return "line " + std::to_string(lines.LineNumber()) + ": " + std::string(text);
}

}  // namespace

bool StartsWithJascSignature(std::string_view start)
{
    std::string_view rest = WithoutByteOrderMark(start);
    if (!rest.starts_with(JascSignature))
        return false;
    rest.remove_prefix(JascSignature.size());
    const std::size_t end = rest.find_first_not_of(Blanks);
    return end == std::string_view::npos || rest[end] == '\r' || rest[end] == '\n';
}

JascRead ReadJascPalette(std::string_view start, bool wholeFile, int maxCount)
{
    LineReader lines(WithoutByteOrderMark(start), wholeFile, start.size());
    // The signature itself has been seen; its line must still end.
    if (!lines.Next())
        return Malformed(lines.Missing("the version line"));
    if (!lines.Next())
        return Malformed(lines.Missing("the version line"));
    const std::optional<std::string_view> countLine = lines.Next();
    if (!countLine)
        return Malformed(lines.Missing("the colour count"));

    const std::string_view count = WithoutTrailingBlanks(*countLine);
    if (!IsWholeNumber(count))
        return Malformed(LineText(lines, "expected the number of colours, found " + Quoted(*countLine)));
    const std::optional<int> colourCount = NumberUpTo(count, maxCount);
    if (!colourCount) {
        // Refused with the count's own digits, so that no count is too large.
        const std::size_t significant = count.find_first_not_of('0');
        return {{}, std::string(count.substr(significant))};
    }

    JascRead read;
    for (int k = 0; k < *colourCount; ++k) {
        const std::optional<std::string_view> line = lines.Next();
        if (!line)
            return Malformed(lines.Missing("colour " + std::to_string(k + 1) + " of " + std::to_string(*colourCount)));
        const std::optional<Rgb> colour = ColourOf(*line);
        if (!colour)
            return Malformed(LineText(lines, "expected three or four numbers from 0 to 255, found " + Quoted(*line)));
        read.List.Colours.push_back(*colour);
    }
    return read;
}

std::string SaveJasc(std::span<const Rgb> colours)
{
    std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(colours.size()) + "\r\n";
    for (const Rgb& colour : colours)
        text += std::to_string(colour.Red) + " " + std::to_string(colour.Green) + " " + std::to_string(colour.Blue)
                + "\r\n";
    return text;
}
