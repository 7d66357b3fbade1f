/*
 * Turns a parsed command line into one run of the tool: a conversion, a listing, the help or
 * version text, or a usage refusal, each ending in an exit status. A conversion passes through
 * stages: checks on where the output goes, one read of the palette file, a refusal of what may not
 * be used, building the output bytes in memory, then writing them. Stages that can refuse return
 * either their result or a status, and the message has already been told by the time a status
 * comes back, so callers just pass it on. Messages go to standard error, which leaves standard
 * output to the converted bytes or the listing.
 */
#include "cli/varnel_pal.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/colour_step_options.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/other_formats.h"
#include "cli/same_file.h"
#include "cli/standard_streams.h"
#include "core/colour_steps.h"
#include "core/art_colours.h"
#include "palette_files/art_file.h"
#include "palette_files/colour_conversion.h"
#include "palette_files/file_names.h"
#include "palette_files/file_output.h"
#include "palette_files/import_messages.h"
#include "palette_files/palette_file.h"
#include "palette_files/palette_names.h"
#include "palette_files/palette_save.h"
#include "palette_files/source_bank.h"
#include "palette_files/size_limit.h"

namespace {

int Exit(ExitStatus status) { return static_cast<int>(status); }

void Tell(const std::string& message)
{
    WriteMessage("varnel-pal: " + message + "\n");
}

ExitStatus StatusOf(ImportFailure failure)
{
    // A missing file has a status of its own, and failures to get at the bytes share
    // FileUnreadable. Whatever remains is taken as a fault in the contents, so a failure added to
    // the enum becomes MalformedFile here unless it is given a case.
    switch (failure) {
    case ImportFailure::FileNotFound:
        return ExitStatus::FileNotFound;
    case ImportFailure::DialogCancelled:
    case ImportFailure::OpenFailed:
    case ImportFailure::PermissionDenied:
    case ImportFailure::NotARegularFile:
    case ImportFailure::ReadFailed:
    case ImportFailure::None:
        return ExitStatus::FileUnreadable;
    default:
        return ExitStatus::MalformedFile;
    }
}

int WriteOut(const std::string& bytes)
{
    // WriteStandardOutput gives 0 on success and otherwise an error number, which strerror puts
    // into words.
    if (const int error = WriteStandardOutput(bytes)) {
        Tell(std::string("cannot write standard output: ") + std::strerror(error));
        return Exit(ExitStatus::OutputFailed);
    }
    return Exit(ExitStatus::Written);
}

// Colours first to first + 15 of entries; black past their end.
Palette PaletteFrom(const std::vector<PalEntry>& entries, std::size_t first)
{
    Palette pals;
    const PalEntry black = ConvertEntry({0, 0, 0, 0});
    // The test of first comes before the subtraction because the sizes are unsigned: a first past
    // the end would wrap entries.size() - first to a huge number. With 20 entries and first 16,
    // places 0 to 3 take entries 16 to 19 and places 4 to 15 are black.
    for (std::size_t k = 0; k < pals.size(); ++k)
        pals[k] = first < entries.size() && k < entries.size() - first ? entries[first + k] : black;
    return pals;
}

SaveOptions SaveOptionsOf(const Conversion& conversion)
{
    SaveOptions options;
    options.CrLf = conversion.CrLf;
    options.Indent = conversion.Indent;
    // Standard output has no file name to take a stem from, so Name then keeps its default.
    if (conversion.Output)
        options.Name = StemOf(*conversion.Output);
    return options;
}

// "it can be read with --from binary or --from act; ", for a file that is
// no RIFF palette; empty when it reads as no other format.
std::string OtherFormatsHint(const std::string& path)
{
    const std::vector<PaletteFormat> formats = FormatsThatRead(path);
    if (formats.empty())
        return {};
    std::string hint = "it can be read with";
    for (std::size_t k = 0; k < formats.size(); ++k)
        hint += std::string(k == 0 ? " " : " or ") + "--from " + std::string(NameOf(formats[k]));
    return hint + "; ";
}

// What a conversion takes of a file of more than 16 colours: palettes
// where the file reads as a bank of them, colours otherwise; art takes
// palettes only.
std::string ChoiceHint(const std::string& path, ReadOptions options, bool art)
{
    // options is this function's own copy, so these changes do not reach the caller. The file is
    // read a second time, now as a bank, to learn whether the palette options would work on it
    // before they are suggested.
    options.WholeBank = true;
    options.EveryColour = false;
    const PaletteFileRead bank = ReadPaletteFile(path, options);
    if (bank.Outcome != PaletteFileOutcome::Palette)
        return art ? "it reads as no palettes of 16 for --art" : "--first N takes colours N to N + 15";
    return PalettesText(bank.Bank.size()) + ": --palette N takes palette N, "
           + (art ? "--per-row one for each row of 16 indices" : "--all every one");
}

// The refusal of a file read at the RIFF positions that is no RIFF palette.
int RefuseLoose(const std::string& file, bool anyReads)
{
    std::string hints = OtherFormatsHint(file) + (anyReads ? "--any reads it at the RIFF positions, as the window does" : "");
    // With --any in the message the "; " joins the two hints; without it nothing follows, so it is
    // cut. A hint that is not empty always ends in those two characters, which keeps the
    // subtraction from wrapping.
    if (!anyReads && !hints.empty())
        hints.resize(hints.size() - 2);  // its "; "
    Tell(file + ": not a palette file: none of the formats read, nor a RIFF palette holding every entry of its count"
         + (hints.empty() ? "" : " (" + hints + ")"));
    return Exit(ExitStatus::MalformedFile);
}

// The message of a file that could not be read: what is wrong, or why it
// would not open, with the window's "Error N" as well: a missing file named
// on its command line is Error 53 there too.
void TellFailure(const std::string& file, ImportFailure failure, const std::string& problem)
{
    // A problem found in the file is told in its own words; without one, the general reason for
    // the failure stands in.
    if (!problem.empty())
        Tell(ProblemMessage(file, problem) + " (" + FailureMessage(failure) + ")");
    else
        Tell(file + ": " + FailureReason(failure) + " (" + FailureMessage(failure) + ")");
}

// The refusal of what was read, with its status; nothing when a build may
// go on with it. any reads what the window reads as black entries; art
// colours art with what was read.
std::optional<int> Refused(const std::string& file, bool any, const PaletteFileRead& read, const ReadOptions& options,
                           bool art = false)
{
    // Looseness is tested before the outcome, so a loose read is refused even where it gave a
    // palette. When any lets it through, the outcome is still judged below: any lifts this refusal
    // and the one for no colours, but not those for a failed read or too many colours.
    if (read.Loose && !any)
        return RefuseLoose(file, true);
    if (read.Outcome == PaletteFileOutcome::Failed) {
        if (read.NoPalette)
            Tell(ProblemMessage(file, read.Problem) + " (" + FailureMessage(read.Failure)
                 + "); --list shows each run of dc.w lines and why it is no palette");
        else
            TellFailure(file, read.Failure, read.Problem);
        return Exit(StatusOf(read.Failure));
    }
    if (read.Outcome == PaletteFileOutcome::Palette && read.NoColours && !any) {
        Tell(file + ": holds no colours (--any reads it as 16 entries $0000, as the window does)");
        return Exit(ExitStatus::MalformedFile);
    }
    if (read.Outcome == PaletteFileOutcome::TooManyColours) {
        Tell(file + ": " + TooManyColoursMessage(read.ColourCountText) + " (" + ChoiceHint(file, options, art) + ")");
        return Exit(ExitStatus::TooManyColours);
    }
    return std::nullopt;
}

// "on lines 5 and 40", "on lines 5, 40 and 70".
std::string OnLines(const std::vector<const SourceRun*>& runs)
{
    // For three runs the separators are "", ", " and " and ", chosen by whether the run is the
    // first, the last or between.
    std::string lines = "on lines ";
    for (std::size_t k = 0; k < runs.size(); ++k)
        lines += (k == 0 ? "" : k + 1 == runs.size() ? " and " : ", ") + std::to_string(runs[k]->Line);
    return lines;
}

// The palette of a source that a label names; why not, in a message.
std::variant<std::size_t, std::string> LabelledPalette(const PaletteFileRead& read, const std::string& label)
{
    if (read.Format != PaletteFormat::Source)
        return "it is a " + std::string(DescriptionOf(read.Format)) + ": only the palettes of a source have labels";
    // The pointers lead into read.Runs, so they are good only while read lives. Matches are
    // gathered in full, not stopped at the first, because a label found twice is refused rather
    // than settled by order. Labels must match exactly, case included.
    std::vector<const SourceRun*> runs;
    for (const SourceRun& run : read.Runs)
        if (run.Label == label)
            runs.push_back(&run);
    if (runs.empty())
        return "no run of dc.w lines is labelled " + label + " (--list shows every run)";
    if (runs.size() > 1)
        return label + " labels " + std::to_string(runs.size()) + " runs of dc.w lines, " + OnLines(runs);
    if (runs[0]->Palettes == 0)
        return label + " labels no palette: " + NoPaletteReason(*runs[0]);
    // A run may hold several palettes; its label then stands for the first of them.
    return runs[0]->FirstPalette;
}

// The palette of the bank that --palette or --label chooses, else its
// first, or the refusal's status.
std::variant<std::size_t, int> ChosenPalette(const Conversion& conversion, const PaletteFileRead& read)
{
    const std::string& file = conversion.File;
    // A label is looked at first, and Palette is not consulted when there is one.
    if (conversion.Label) {
        const std::variant<std::size_t, std::string> found = LabelledPalette(read, *conversion.Label);
        if (const auto* why = std::get_if<std::string>(&found)) {
            Tell(file + ": " + *why);
            return Exit(ExitStatus::MalformedFile);
        }
        return std::get<std::size_t>(found);
    }
    // Palettes count from 0, so a bank of 5 takes 0 to 4 and refuses 5.
    if (conversion.Palette && *conversion.Palette >= read.Bank.size()) {
        Tell(file + ": --palette " + std::to_string(*conversion.Palette) + " is past its last palette: it holds "
             + PalettesText(read.Bank.size()));
        return Exit(ExitStatus::MalformedFile);
    }
    return conversion.Palette.value_or(0);
}

// The art in the colours of the chosen palette, or of a palette per row of
// the bank, as a PNG; or the refusal's status.
std::variant<std::string, int> ColouredArt(const Conversion& conversion, const PaletteFileRead& read)
{
    const ArtColouring& art = *conversion.Art;
    std::size_t current = 0;
    // Only this mode needs a choice. With a palette per row, current stays 0 and ArtColoursOf does
    // not use it; rows past the bank come out transparent black, so a bank of 5 palettes colours
    // indices 0 to 79.
    if (art.Palettes == ArtPalettes::Current) {
        const std::variant<std::size_t, int> palette = ChosenPalette(conversion, read);
        if (const int* status = std::get_if<int>(&palette))
            return *status;
        current = std::get<std::size_t>(palette);
    }
    const ArtRead image = ReadArtFile(art.Image);
    // The messages name the art's file here, not the palette file, since two inputs are in play.
    if (image.Failure != ImportFailure::None) {
        TellFailure(art.Image, image.Failure, image.Problem);
        return Exit(StatusOf(image.Failure));
    }
    const ArtColourTable colours = ArtColoursOf(read.Bank, static_cast<int>(current), art.Palettes, art.Shown);
    const std::vector<std::uint8_t> png = SaveArt(image.Art, colours);
    return std::string(png.begin(), png.end());
}

// What the conversion writes of what was read, or the refusal's status.
std::variant<std::string, int> Written(const Conversion& conversion, const PaletteFileRead& read)
{
    if (conversion.Art)
        return ColouredArt(conversion, read);
    const SaveOptions options = SaveOptionsOf(conversion);
    const std::string& file = conversion.File;
    // Takes its palette by value, so what was read stays unchanged, and gives it back as it came
    // when no ramp is asked for. Every path below passes its palettes through here before they are
    // saved or faded.
    const auto ramped = [&conversion](Palette pals) {
        return conversion.Ramp ? RampedPalette(pals, conversion.Ramp->First, conversion.Ramp->Last) : pals;
    };
    // Unlike SavePalette, saving a bank can be refused, when Bytes is empty and Refusal says why.
    // what names the thing being written in that message.
    const auto bankWritten = [&](const PaletteBank& bank, const std::string& what) -> std::variant<std::string, int> {
        const BankSave saved = SaveBank(conversion.To, bank, options);
        if (!saved.Bytes) {
            Tell("cannot write " + what + " as " + std::string(NameOf(conversion.To)) + ": " + saved.Refusal);
            return Exit(ExitStatus::OutputFailed);
        }
        return *saved.Bytes;
    };
    // The choices are tried in a fixed order: First, then All, then a single palette, faded or
    // not. The ones tried earlier return, so a fade is not reached from them.
    if (conversion.First) {
        if (*conversion.First >= read.Entries.size()) {
            Tell(file + ": --first " + std::to_string(*conversion.First) + " is past its last colour: it holds "
                 + std::to_string(read.Entries.size()) + (read.Entries.size() == 1 ? " colour" : " colours"));
            return Exit(ExitStatus::MalformedFile);
        }
        // The ramp is applied after the 16 colours are taken, so its ends count from First: with
        // First 16, ramp place 2 is colour 18 of the file.
        return SavePalette(conversion.To, ramped(PaletteFrom(read.Entries, *conversion.First)), options);
    }
    if (conversion.All) {
        PaletteBank bank = read.Bank;
        for (Palette& pals : bank)
            pals = ramped(pals);
        return bankWritten(bank, "every palette of " + file);
    }
    const std::variant<std::size_t, int> palette = ChosenPalette(conversion, read);
    if (const int* status = std::get_if<int>(&palette))
        return *status;
    const Palette pals = ramped(read.Bank[std::get<std::size_t>(palette)]);
    // Steps must hold a value whenever Fade does, as it is dereferenced along with it. The fade
    // starts from the ramped palette, while read.Bank is handed over as it was read, without the
    // ramp.
    if (conversion.Fade) {
        const std::variant<PaletteBank, std::string> fade =
            FadeBankOf(pals, *conversion.Fade, *conversion.Steps, read.Bank);
        if (const auto* why = std::get_if<std::string>(&fade)) {
            Tell(file + ": " + *why);
            return Exit(ExitStatus::MalformedFile);
        }
        return bankWritten(std::get<PaletteBank>(fade), "the fade of " + file);
    }
    return SavePalette(conversion.To, pals, options);
}

// Writes OUT whole, as a save does: through a link into the file that it
// leads to, the link kept. A file that Varnel would refuse by its size is
// not made.
int WriteFile(const std::string& out, const std::string& bytes)
{
    // The size is checked before anything is replaced, so a refusal here leaves a file already at
    // OUT as it was.
    if (const std::string problem = WrittenTooLargeProblem(bytes, out); !problem.empty()) {
        Tell("cannot write " + out + ": " + problem + ", and Varnel would refuse to read it");
        return Exit(ExitStatus::OutputFailed);
    }
    if (const std::string reason = ReplaceWholeFile(LinkTargetOf(out), bytes); !reason.empty()) {
        Tell("cannot write " + out + ": " + reason);
        return Exit(ExitStatus::OutputFailed);
    }
    return Exit(ExitStatus::Written);
}

int Convert(const Conversion& conversion)
{
    // These refusals come before any reading, as they depend only on the command line and on where
    // the output leads.
    if (IsBinaryOutput(conversion.To) && !conversion.Output && StandardOutputIsTerminal()) {
        Tell("refusing to write binary to a terminal; redirect standard output or use -o OUT");
        return Exit(ExitStatus::OutputFailed);
    }
    // The output replaces its file whole: over FILE, the palette read would go.
    if (conversion.Output && IsSameFile(conversion.File, *conversion.Output)) {
        Tell("cannot write " + *conversion.Output + ": it is " + conversion.File + ", the file being converted");
        return Exit(ExitStatus::OutputFailed);
    }
    if (conversion.Art && conversion.Output && IsSameFile(conversion.Art->Image, *conversion.Output)) {
        Tell("cannot write " + *conversion.Output + ": it is " + conversion.Art->Image + ", the art being coloured");
        return Exit(ExitStatus::OutputFailed);
    }

    ReadOptions options;
    options.Format = conversion.From;
    options.Nearest = conversion.Nearest;
    options.EveryColour = conversion.First.has_value();
    // Each option that picks by palette needs the file read as a bank, as does art with a palette
    // per row. With none of them, a file of more than 16 colours is refused, with a hint at these
    // options. First asks for every colour instead.
    options.WholeBank = conversion.Palette || conversion.Label || conversion.All
                        || (conversion.Art && conversion.Art->Palettes == ArtPalettes::PerRow);
    const PaletteFileRead read = ReadPaletteFile(conversion.File, options);
    if (const std::optional<int> status =
            Refused(conversion.File, conversion.Any, read, options, conversion.Art.has_value()))
        return *status;

    // The whole output exists in memory before any of it is written, so a refusal up to here
    // leaves OUT untouched and standard output empty.
    const std::variant<std::string, int> written = Written(conversion, read);
    if (const int* status = std::get_if<int>(&written))
        return *status;
    const std::string& bytes = std::get<std::string>(written);
    if (!conversion.Output)
        return WriteOut(bytes);
    return WriteFile(*conversion.Output, bytes);
}

// "line 7, paletteData: 80 words, palettes 0 to 4 ($00 to $04)".
std::string RunLine(const SourceRun& run)
{
    if (run.Palettes == 0)
        return NoPaletteReason(run);
    std::string line = "line " + std::to_string(run.Line) + (run.Label.empty() ? "" : ", " + run.Label) + ": "
                       + std::to_string(run.WordCount) + " words, ";
    if (run.Palettes == 1)
        return line + PaletteName(run.FirstPalette);
    // Two 64-bit numbers in decimal and again in hexadecimal, with the words around them, come to
    // under 100 characters, so 128 hold the longest range. Palettes is at least 2 here: first 3
    // with 2 palettes gives "palettes 3 to 4 ($03 to $04)".
    char range[128];
    const std::size_t last = run.FirstPalette + run.Palettes - 1;
    std::snprintf(range, sizeof range, "palettes %zu to %zu ($%02zX to $%02zX)", run.FirstPalette, last,
                  run.FirstPalette, last);
    return line + range;
}

// "palette 1 ($01): $0000,$0FFF,...".
std::string PaletteLine(std::size_t number, const Palette& pals)
{
    std::string line = PaletteName(number) + ":";
    for (std::size_t k = 0; k < pals.size(); ++k)
        line += (k == 0 ? " " : ",") + pals[k].WordText;
    return line;
}

// A source without a palette is listed, to show why; any other refusal
// lists nothing.
int List(const ListBank& list)
{
    ReadOptions options;
    options.Format = list.From;
    options.WholeBank = true;
    const PaletteFileRead read = ReadPaletteFile(list.File, options);
    // Passing false leaves --any out of the hint, since it is offered for conversions and not for
    // a listing.
    if (read.Loose)
        return RefuseLoose(list.File, false);
    // Refused must give a status for each outcome other than Palette, because its result is
    // dereferenced without a test.
    if (read.Outcome != PaletteFileOutcome::Palette && !read.NoPalette)
        return *Refused(list.File, false, read, options);
    std::string lines;
    if (read.Format == PaletteFormat::Source) {
        for (const SourceRun& run : read.Runs)
            lines += RunLine(run) + "\n";
    } else if (!read.NoColours) {
        for (std::size_t p = 0; p < read.Bank.size(); ++p)
            lines += PaletteLine(p, read.Bank[p]) + "\n";
    }
    const bool none = read.NoPalette || read.NoColours;
    lines += PalettesText(none ? 0 : read.Bank.size()) + "\n";
    // The listing and its count of 0 are written before the refusal below, so the reasons are seen
    // even when the status is MalformedFile. A failed write takes precedence over that status.
    if (const int status = WriteOut(lines); status != Exit(ExitStatus::Written))
        return status;
    if (none) {
        Tell(list.File + (read.NoPalette ? ": holds no palette" : ": holds no colours"));
        return Exit(ExitStatus::MalformedFile);
    }
    return Exit(ExitStatus::Written);
}

}  // namespace

int RunVarnelPal(int argc, char* argv[])
{
    // Must come before anything is written: on Windows it stops line ends being changed in the
    // output, and on POSIX it makes a write past a size limit return an error that can be told.
    PrepareStandardStreams();
    const Command command = ParseCommandLine(argc, argv);
    if (const auto* conversion = std::get_if<Conversion>(&command))
        return Convert(*conversion);
    if (const auto* list = std::get_if<ListBank>(&command))
        return List(*list);
    if (std::holds_alternative<ShowHelp>(command))
        return WriteOut(UsageText());
    if (std::holds_alternative<ShowVersion>(command))
        return WriteOut("varnel-pal (Varnel) " VARNEL_VERSION "\n");
    // UsageError is the alternative left once the others are ruled out; a new kind of command
    // needs its own branch above, or std::get throws here. The usage text goes through
    // WriteMessage directly, so it lacks the "varnel-pal: " prefix.
    Tell(std::get<UsageError>(command).Message);
    WriteMessage(std::string(UsageLine) + "Try 'varnel-pal --help' for more information.\n");
    return Exit(ExitStatus::BadUsage);
}
