// Feeds arbitrary bytes, as the content of a chosen file, to the whole
// import, and checks its answer; the same bytes are read as art too. The
// first byte picks the file's name ending, so that every reader is reached
// through the detection, and a writer (fuzz_choice.h); the rest is the
// file. RIFF and JASC-PAL answers are checked against a model of each
// written apart from the import's own reading: the RIFF bytes at their
// offsets, or the JASC-PAL lines split and checked one by one. Any other palette must hold the hardware's own
// colours, and must come back the same through the chosen writer.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "bench/null_controls.h"
#include "core/palette_editor.h"
#include "core/word_value.h"
#include "fuzz/fuzz_choice.h"
#include "palette_files/art_file.h"
#include "palette_files/colour_conversion.h"
#include "palette_files/import_palette.h"
#include "palette_files/jasc_file.h"
#include "palette_files/palette_file.h"
#include "palette_files/palette_save.h"
#include "palette_files/source_bank.h"
#include "palette_files/source_file.h"
#include "palette_files/source_syntax.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

class RecordingControls : public NullControls {
public:
    std::vector<std::string> Messages;
    void ShowMessage(const std::string& text, MessageIcon) override { Messages.push_back(text); }
    // A refusal for the count needs no detail; every failure says what and where.
    void ShowDetailedMessage(const std::string& text, const std::string& detail, MessageIcon) override
    {
        Require(!detail.empty() || text.starts_with("More than 16 colors in palette: "));
        Messages.push_back(text);
    }
};


// One file in memory, rewritten for every input and opened again by a
// name of each ending: a link to it in a folder of the run's own.
struct MemoryFile {
    int Descriptor;
    std::vector<std::string> Paths;  // one for each of FuzzEndings()
};

const MemoryFile& TheFile()
{
    static const MemoryFile file = [] {
        const int descriptor = ::memfd_create("varnel-fuzz", 0);
        Require(descriptor >= 0);
        MemoryFile made{descriptor, {}};
        std::string folder = (std::filesystem::temp_directory_path() / "varnel-fuzz-XXXXXX").string();
        Require(::mkdtemp(folder.data()) != nullptr);
        const std::string target = "/proc/self/fd/" + std::to_string(descriptor);
        for (const std::string_view ending : FuzzEndings()) {
            made.Paths.push_back(folder + "/palette" + std::string(ending));
            Require(::symlink(target.c_str(), made.Paths.back().c_str()) == 0);
        }
        return made;
    }();
    return file;
}

void WriteFile(const std::uint8_t* data, std::size_t size)
{
    Require(::ftruncate(TheFile().Descriptor, 0) == 0);
    Require(::pwrite(TheFile().Descriptor, data, size, 0) == static_cast<ssize_t>(size));
}

// What the import must end in: a message (the palette untouched), or these colours.
struct Expected {
    std::optional<std::string> Message;
    FileColours Colours{};
};

Expected RiffModel(std::string_view file)
{
    const auto byteAt = [&](std::size_t i) -> std::uint8_t {
        return i < file.size() ? static_cast<std::uint8_t>(file[i]) : 0;
    };
    const unsigned count = byteAt(22) | byteAt(23) << 8;
    if (count > 16)
        return {"More than 16 colors in palette: " + std::to_string(count), {}};
    Expected expected;
    for (std::size_t k = 0; k < 16; ++k)
        expected.Colours[k] = {byteAt(24 + 4 * k), byteAt(25 + 4 * k), byteAt(26 + 4 * k), 0};
    return expected;
}

std::string_view TrimBlanksAtEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string_view WithoutLeadingZeros(std::string_view digits)
{
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return digits;
}

// The value of a decimal number of digits only, when it is at most max.
std::optional<int> SmallNumber(std::string_view text, int max)
{
    if (!AllDigits(text))
        return std::nullopt;
    text = WithoutLeadingZeros(text);
    if (text.size() > 3 || std::stoi(std::string(text)) > max)
        return std::nullopt;
    return std::stoi(std::string(text));
}

// The complete lines of text: a last line without a line end counts only
// when text is the whole file.
std::vector<std::string_view> LinesOf(std::string_view text, bool wholeFile)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (wholeFile && start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Splits a colour line at its runs of blanks; nothing when it starts with one.
std::optional<std::vector<std::string_view>> NumbersOf(std::string_view line)
{
    line = TrimBlanksAtEnd(line);
    if (line.empty() || line.front() == ' ' || line.front() == '\t')
        return std::nullopt;
    std::vector<std::string_view> numbers;
    while (!line.empty()) {
        const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
        numbers.push_back(line.substr(0, end));
        line.remove_prefix(end);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    }
    return numbers;
}

// Present when the text read, BOM removed, begins with the signature line.
std::optional<Expected> JascModel(std::string_view text, bool wholeFile)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    if (TrimBlanksAtEnd(first) != "JASC-PAL")
        return std::nullopt;

    const Expected malformed{"Error 321", {}};
    const std::vector<std::string_view> lines = LinesOf(text, wholeFile);
    if (lines.size() < 3)
        return malformed;
    const std::string_view count = TrimBlanksAtEnd(lines[2]);
    if (!AllDigits(count))
        return malformed;
    const std::string_view digits = WithoutLeadingZeros(count);
    if (digits.size() > 2 || std::stoi(std::string(digits)) > 16)
        return Expected{"More than 16 colors in palette: " + std::string(digits), {}};

    Expected expected;
    const auto colours = static_cast<std::size_t>(std::stoi(std::string(digits)));
    if (lines.size() < 3 + colours)
        return malformed;
    for (std::size_t k = 0; k < colours; ++k) {
        const auto numbers = NumbersOf(lines[3 + k]);
        if (!numbers || numbers->size() < 3 || numbers->size() > 4)
            return malformed;
        int values[4] = {};
        for (std::size_t n = 0; n < numbers->size(); ++n) {
            const std::optional<int> value = SmallNumber((*numbers)[n], 255);
            if (!value)
                return malformed;
            values[n] = *value;
        }
        expected.Colours[k] = {static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
                               static_cast<std::uint8_t>(values[2]), 0};
    }
    return expected;
}

// The format that the import reads the file as: detected from the bytes it
// reads first, the RIFF head, or up to 4 KiB where that can begin JASC-PAL.
PaletteFormat FormatRead(std::string_view file, std::string_view name)
{
    const auto bytesOf = [](std::string_view text) {
        return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    std::string_view front = file.substr(0, 88);
    if (file.size() > 88 && StartsWithJascSignature(front))
        front = file.substr(0, JascReadLimit);
    return DetectPaletteFormat(bytesOf(front), name);
}

// Every value of the run stands where the reader says, inside the run.
void CheckSourceWords(std::string_view file)
{
    const SourceRead read = LoadSourceWords(file);
    std::size_t last = read.RunBegin;
    for (const SourceWord& word : read.Words) {
        Require(word.Offset >= last && word.Length > 0 && word.Offset + word.Length <= read.RunEnd);
        Require(read.RunEnd <= file.size());
        last = word.Offset + word.Length;
    }
}

// Every word of the bank stands where the reader says, in the text's order,
// and reads there as its value; only runs of 16 x N words are palettes.
void CheckSourceBank(std::string_view file)
{
    const SourceBank bank = ReadSourceBank(file);
    Require(bank.Problem.empty() || bank.Runs.empty());
    std::size_t last = 0, palettes = 0;
    int line = 0;
    for (const SourceRun& run : bank.Runs) {
        Require(run.Line > line && run.FirstPalette == palettes);
        Require(run.Palettes == 0 ? !run.NoPalette.empty() : run.Palettes * PalCount == run.WordCount);
        Require(run.Words.empty() || run.Words.size() == run.WordCount);
        palettes += run.Palettes;
        for (const SourceWord& word : run.Words) {
            Require(word.Offset >= last && word.Length > 0 && word.Offset + word.Length <= file.size());
            Require(word.Line >= run.Line && word.Line >= line);
            const std::optional<SourceWord> value = SourceValue(file.substr(word.Offset, word.Length));
            Require(value && value->Value == word.Value);
            last = word.Offset + word.Length;
            line = word.Line;
        }
        line = std::max(line, run.Line);
    }
    Require(bank.PaletteCount() == palettes && BankPalettes(bank).size() == palettes);
}

// Read as art: refused with why, or a whole image of indices that its own
// table covers, which written and read again is the same.
void CheckArt(std::string_view file)
{
    const ArtRead read = LoadArt(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    if (!read.Problem.empty()) {
        Require(read.Failure == ImportFailure::MalformedPngFile && read.Art.Indices.empty());
        return;
    }
    const ArtImage& art = read.Art;
    Require(read.Failure == ImportFailure::None);
    Require(art.Width > 0 && art.Height > 0 && art.Width <= 4096 && art.Height <= 4096);
    Require(art.Indices.size() == static_cast<std::size_t>(art.Width) * static_cast<std::size_t>(art.Height));
    Require(art.TableSize >= 1 && art.TableSize <= 1 << art.BitDepth);
    for (const std::uint8_t index : art.Indices)
        Require(index < art.TableSize);
    Require(LoadArt(SaveArt(art, ArtColourTable{})).Art == art);
}

// Read as a document: 1 to 256 palettes, a label for each, Pals the first;
// a source's are its runs' palettes. Written by the writer, where it holds
// them, they read back as the same words.
void CheckBankRead(std::string_view file, const std::string& path, PaletteFormat writer)
{
    ReadOptions options;
    options.WholeBank = true;
    const PaletteFileRead read = ReadPaletteFile(path, options);
    if (read.Outcome != PaletteFileOutcome::Palette)
        return;
    Require(!read.Bank.empty() && read.Bank.size() <= MaxPaletteCount && read.Labels.size() == read.Bank.size()
            && read.Pals == read.Bank.front());
    const PaletteFormat format = read.Format;
    if (format == PaletteFormat::Source) {
        const std::vector<PaletteWords> palettes = BankPalettes(ReadSourceBank(file));
        Require(palettes.size() == read.Bank.size());
        for (std::size_t p = 0; p < palettes.size(); ++p)
            for (std::size_t k = 0; k < PalCount; ++k)
                Require(read.Bank[p][k] == WordEntry(palettes[p][k]));
    }
    // The window's conversion of RIFF and JASC colours gives no words back.
    if (format == PaletteFormat::Riff || format == PaletteFormat::Jasc)
        return;
    const BankSave saved = SaveBank(writer, read.Bank);
    if (!saved.Bytes)
        return;
    options.Nearest = true;
    const PaletteFileRead back = ReadPaletteBytes(
        writer, std::span(reinterpret_cast<const std::uint8_t*>(saved.Bytes->data()), saved.Bytes->size()),
        saved.Bytes->size(), options);
    Require(back.Outcome == PaletteFileOutcome::Palette && back.Bank.size() == read.Bank.size());
    for (std::size_t p = 0; p < read.Bank.size(); ++p)
        for (std::size_t k = 0; k < PalCount; ++k)
            Require(WordOfEntry(back.Bank[p][k]) == WordOfEntry(read.Bank[p][k]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const FuzzChoice choice = ChoiceOf(data[0]);
    ++data;
    --size;
    WriteFile(data, size);
    const std::string& path = TheFile().Paths[choice.Ending];

    RecordingControls controls;
    controls.ChosenFile = path;
    PaletteEditor editor(controls);
    editor.Load();
    // No import produces these entries, so a refusal is told from a replacement.
    Palette untouched;
    for (PalEntry& entry : untouched)
        entry = {0xFFFFFFFF, "untouched", -1, -1, -1, -1};
    editor.ReplacePals(untouched);

    ImportPalette(editor);

    const std::string_view file(reinterpret_cast<const char*>(data), size);
    CheckSourceWords(file);
    CheckSourceBank(file);
    const PaletteFormat format = FormatRead(file, path);
    CheckBankRead(file, path, choice.Writer);
    CheckArt(file);
    if (format != PaletteFormat::Riff && format != PaletteFormat::Jasc) {
        Require(controls.Messages.size() <= 1);
        if (!controls.Messages.empty()) {
            Require(editor.GetPals() == untouched);
            return 0;
        }
        // The hardware's own colours, which every writer gives back.
        for (const PalEntry& entry : editor.GetPals()) {
            const PalEntry word = WordEntry(WordOfEntry(entry));
            Require(entry == word || entry == PalEntry{0, "$0000", 0, 0, 0, 0});
        }
        const std::string written = SavePalette(choice.Writer, editor.GetPals());
        ReadOptions nearest;
        nearest.Nearest = true;
        const PaletteFileRead back = ReadPaletteBytes(
            choice.Writer, std::span(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()), written.size(),
            nearest);
        Require(back.Outcome == PaletteFileOutcome::Palette);
        for (std::size_t k = 0; k < PalCount; ++k)
            Require(WordOfEntry(back.Pals[k]) == WordOfEntry(editor.GetPals()[k]));
        return 0;
    }

    // A JASC file is read no further than its first 4 KiB.
    constexpr std::size_t readLimit = 4096;
    const std::optional<Expected> jasc = JascModel(file.substr(0, readLimit), size <= readLimit);
    const Expected expected = jasc ? *jasc : RiffModel(file);

    if (expected.Message) {
        Require(controls.Messages.size() == 1 && controls.Messages[0] == *expected.Message);
        Require(editor.GetPals() == untouched);
        return 0;
    }
    Require(controls.Messages.empty());
    for (std::size_t k = 0; k < 16; ++k)
        Require(editor.GetPals()[k] == ConvertEntry(expected.Colours[k]));

    // Every colour, as varnel-pal --all reads them: the first 16 are the window's.
    ReadOptions every;
    every.EveryColour = true;
    const PaletteFileRead all = ReadPaletteFile(path, every);
    if (all.Outcome == PaletteFileOutcome::Palette && jasc) {
        for (std::size_t k = 0; k < all.Entries.size() && k < PalCount; ++k)
            Require(all.Entries[k] == editor.GetPals()[k]);
    }
    return 0;
}
