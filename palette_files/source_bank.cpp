/*
 * Groups the dc.w lines of a source text into runs and settles for each whether it is whole
 * palettes. RoleOf classifies a line by itself; BankReader turns the sequence of roles into runs,
 * carrying a waiting label and a running palette count from line to line, and judges a run's word
 * count when the run ends. A bad layout of operands abandons the whole bank and leaves just the
 * problem, while a word that is no value costs its own run alone. The functions after the reader
 * work on the finished bank and rely on the palette numbers set at the end of each run.
 */
#include "palette_files/source_bank.h"

#include <optional>

#include "palette_files/source_syntax.h"
#include "palette_files/text_lines.h"

namespace {

constexpr std::size_t RunsNamed = 3;

// What a line is to a run.
enum class LineKind { Blank, Comment, Label, Words, Other };

struct LineRole {
    LineKind Kind = LineKind::Other;
    std::string_view Label;    // a label line's, or a dc.w line's when it has one
    std::size_t Operands = 0;  // a dc.w line's: just past its directive
};

LineRole RoleOf(std::string_view line)
{
    const std::size_t first = SkipBlanks(line, 0);
    if (first == line.size())
        return {LineKind::Blank, {}, 0};
    // A line with no characters has already returned as Blank, so line[0] exists here.
    if (line[0] == '*' || line[first] == ';')
        return {LineKind::Comment, {}, 0};
    LineRole role;
    std::size_t end = TokenEnd(line, first);
    std::string_view token = line.substr(first, end - first);
    if (IsWordDirective(token))
        return {LineKind::Words, {}, end};
    // A label: any word in column 1, up to its ':' or a blank; after blanks,
    // only a word with its ':'.
    const std::size_t colon = token.find(':');
    // A lone ':' is refused because an empty label means no label to the reader.
    if (colon == 0 || (first != 0 && colon == std::string_view::npos))
        return {LineKind::Other, {}, 0};
    role.Label = token.substr(0, colon);
    // In "level2: dc.w $0000" the colon is at 6, the directive is found at 8 and Operands becomes
    // 12. Going on from the colon rather than the token's end also finds the directive in
    // "level2:dc.w".
    const std::size_t at = SkipBlanks(line, colon == std::string_view::npos ? end : first + colon + 1);
    if (at == line.size() || line[at] == ';') {
        role.Kind = LineKind::Label;
        return role;
    }
    end = TokenEnd(line, at);
    token = line.substr(at, end - at);
    // "NPAL equ 2" ends here: NPAL looked like a label until the next word proved to be no dc.w,
    // so a fresh role without the label is returned.
    if (!IsWordDirective(token))
        return {LineKind::Other, {}, 0};
    role.Kind = LineKind::Words;
    role.Operands = end;
    return role;
}

std::string WordsText(std::size_t count) { return std::to_string(count) + (count == 1 ? " word" : " words"); }

// Reads the runs line by line. A label waits for the run that it names.
class BankReader {
public:
    // The limit saturates, since EveryPalette times PalCount would wrap round to a small number.
    BankReader(std::string_view text, std::size_t palettesKept)
        : Text(text), WordsKept(palettesKept > EveryPalette / PalCount ? EveryPalette : palettesKept * PalCount)
    {
    }

    SourceBank Read()
    {
        TextLines lines(Text);
        TextLines::Line line;
        while (lines.Next(line)) {
            const LineRole role = RoleOf(line.Text);
            switch (role.Kind) {
            case LineKind::Blank:
                // The waiting label is left alone here, so it still names a run that follows the
                // blank line.
                EndRun();
                break;
            case LineKind::Comment:
                break;
            case LineKind::Label:
                EndRun();
                Label = role.Label;
                break;
            case LineKind::Other:
                EndRun();
                Label = {};
                break;
            case LineKind::Words:
                if (!role.Label.empty()) {
                    // A label on the dc.w line itself closes the run before it, even on the very
                    // next line, and replaces any label still waiting.
                    EndRun();
                    Label = role.Label;
                }
                if (!InRun)
                    StartRun(line.Number);
                if (!ReadOperands(line, role.Operands))
                    return {{}, std::move(Problem)};
                break;
            }
        }
        EndRun();
        return std::move(Bank);
    }

private:
    void StartRun(int number)
    {
        SourceRun& run = Bank.Runs.emplace_back();
        run.Line = number;
        run.Label = Label;
        Label = {};
        InRun = true;
    }

    // Does nothing outside a run, so that Read can call it for any line that might end one.
    // FirstPalette is set before the run's own palettes are added: runs of 32, 1 and 16 words get
    // first palettes 0, 2 and 2, and the total becomes 3.
    void EndRun()
    {
        if (!InRun)
            return;
        InRun = false;
        SourceRun& run = Bank.Runs.back();
        run.FirstPalette = Palettes;
        if (!run.NoPalette.empty()) {
            // The words before the first one that is no value were already kept; they go, because
            // the list would otherwise pass for a complete one.
            run.Words.clear();
        } else if (run.WordCount % PalCount != 0) {
            run.NoPalette = "not a multiple of 16";
        } else {
            run.Palettes = run.WordCount / PalCount;
            Palettes += run.Palettes;
        }
    }

    // The values of a dc.w line, its operands from start on, as the run's
    // words; false, with the problem, for a line that the assembler reads
    // otherwise than it looks.
    bool ReadOperands(const TextLines::Line& line, std::size_t start)
    {
        const std::string_view text = line.Text;
        const std::size_t begin = SkipBlanks(text, start);
        if (begin == text.size() || text[begin] == ';')
            return Refuse(line, "dc.w without a value");
        std::size_t end = begin;
        while (end < text.size() && !IsBlank(text[end]) && text[end] != ';')
            ++end;
        const std::size_t rest = SkipBlanks(text, end);
        const bool restIsComment = rest == text.size() || text[rest] == ';';
        // The character at begin is neither a blank nor ';', so end is past begin and text[end -
        // 1] exists. For "$0000, $0AAA" it is the comma, and rest is at the second value.
        if (text[end - 1] == ',')
            return Refuse(line, restIsComment ? "a comma at the end of the values: the assembler builds $0000 "
                                                "for the missing one"
                                              : "a blank after a comma: the assembler ends the values at the "
                                                "blank, builds $0000 for the missing one and takes "
                                                    + Quoted(text.substr(rest)) + " for a comment");
        if (!restIsComment && text[rest] == ',')
            return Refuse(line, "a blank before a comma: the assembler ends the values at the blank and takes "
                                    + Quoted(text.substr(rest)) + " for a comment");

        SourceRun& run = Bank.Runs.back();
        // For "$1,$2" begin is 0 and end is 5: the commas are found at 2 and at end, and at goes
        // 0, 3, 6. A value missing between commas is refused even in a run that is already no
        // palette.
        for (std::size_t at = begin; at <= end;) {
            // A loop rather than a search: most values are a few characters
            // long, and a call for each cost a third of a file of data words.
            std::size_t comma = at;
            while (comma < end && text[comma] != ',')
                ++comma;
            const std::string_view value = text.substr(at, comma - at);
            if (value.empty())
                return Refuse(line, "a value missing between commas: the assembler builds $0000 for it");
            // Counted before it is parsed, so that the run's total includes symbols and words that
            // are not kept.
            ++run.WordCount;
            if (run.NoPalette.empty()) {
                if (std::optional<SourceWord> word = SourceValue(value)) {
                    word->Offset = line.Offset + at;
                    word->Line = line.Number;
                    // Palettes counts those of the runs already ended, so the sum is this word's
                    // place in the bank if its run proves to be palettes. A run that proves to be
                    // none uses up nothing of the limit, as Palettes does not grow. The limit is a
                    // multiple of 16 or no limit in practice, so a run of palettes keeps whole
                    // ones.
                    if (Palettes * PalCount + run.Words.size() < WordsKept)
                        run.Words.push_back(*word);
                } else {
                    run.NoPalette = Quoted(value) + " on line " + std::to_string(line.Number)
                                    + " is not a value: $hhhh, 0xhhhh, %binary or decimal, 0-65535";
                }
            }
            at = comma + 1;
        }
        return true;
    }

    bool Refuse(const TextLines::Line& line, const std::string& why)
    {
        Problem = LineProblem(line.Number, why);
        return false;
    }

    std::string_view Text;
    // The words of palettes past these are counted, not kept.
    std::size_t WordsKept;
    SourceBank Bank;
    // A view into Text, which must outlive the reader; StartRun copies it into the run.
    std::string_view Label;  // waiting for its run
    bool InRun = false;
    std::size_t Palettes = 0;
    std::string Problem;
};

}  // namespace

std::size_t SourceBank::PaletteCount() const
{
    // The last run is enough, even when it is no palette, because its FirstPalette counts all the
    // palettes before it.
    return Runs.empty() ? 0 : Runs.back().FirstPalette + Runs.back().Palettes;
}

SourceBank ReadSourceBank(std::string_view text, std::size_t palettesKept)
{
    return BankReader(text, palettesKept).Read();
}

std::vector<PaletteWords> BankPalettes(const SourceBank& bank)
{
    std::vector<PaletteWords> palettes;
    for (const SourceRun& run : bank.Runs) {
        // A run of three plain values still has its words, and must not be taken for the start of
        // a palette.
        if (run.Palettes == 0)
            continue;
        // The words kept are whole palettes: the bank's first ones.
        for (std::size_t i = 0; i < run.Words.size(); ++i) {
            if (i % PalCount == 0)
                palettes.emplace_back();
            palettes.back()[i % PalCount] = run.Words[i].Value;
        }
    }
    return palettes;
}

std::string NoPaletteReason(const SourceRun& run)
{
    std::string where = "line " + std::to_string(run.Line);
    if (!run.Label.empty())
        where += ", " + run.Label;
    return where + ": " + WordsText(run.WordCount) + ", " + run.NoPalette;
}

std::string NoPaletteSummary(const SourceBank& bank)
{
    if (bank.Runs.empty())
        return "no dc.w line";
    std::string summary;
    std::size_t named = 0, more = 0;
    for (const SourceRun& run : bank.Runs) {
        if (run.Palettes != 0)
            continue;
        // With five runs that are no palette, three are spelled out and the text ends in "; and 2
        // more runs".
        if (named == RunsNamed) {
            ++more;
            continue;
        }
        summary += (named++ == 0 ? "" : "; ") + NoPaletteReason(run);
    }
    if (more != 0)
        summary += "; and " + std::to_string(more) + (more == 1 ? " more run" : " more runs");
    return summary;
}
