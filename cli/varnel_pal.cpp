#include "cli/varnel_pal.h"

#include <cstring>
#include <string>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/other_formats.h"
#include "cli/same_file.h"
#include "cli/standard_streams.h"
#include "palette_files/colour_conversion.h"
#include "palette_files/file_names.h"
#include "palette_files/file_output.h"
#include "palette_files/import_messages.h"
#include "palette_files/palette_file.h"
#include "palette_files/palette_save.h"
#include "palette_files/size_limit.h"

namespace {

int Exit(ExitStatus status) { return static_cast<int>(status); }

void Tell(const std::string& message)
{
    WriteMessage("varnel-pal: " + message + "\n");
}

ExitStatus StatusOf(ImportFailure failure)
{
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
    for (std::size_t k = 0; k < pals.size(); ++k)
        pals[k] = first < entries.size() && k < entries.size() - first ? entries[first + k] : black;
    return pals;
}

std::string Written(const Conversion& conversion, const PaletteFileRead& read)
{
    SaveOptions options;
    options.CrLf = conversion.CrLf;
    options.Indent = conversion.Indent;
    if (conversion.Output)
        options.Name = StemOf(*conversion.Output);
    if (conversion.First)
        return SavePalette(conversion.To, PaletteFrom(read.Entries, *conversion.First), options);
    if (!conversion.All)
        return SavePalette(conversion.To, read.Pals, options);
    std::string bytes;
    for (std::size_t first = 0; first == 0 || first < read.Entries.size(); first += PalCount) {
        if (first > 0 && conversion.To == PaletteFormat::Source)
            bytes += conversion.CrLf ? "\r\n" : "\n";
        bytes += SavePalette(conversion.To, PaletteFrom(read.Entries, first), options);
    }
    return bytes;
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

// Why a build should not go on with what was read; empty when it may.
std::string Refusal(const Conversion& conversion, const PaletteFileRead& read)
{
    if (conversion.Any)
        return {};
    if (read.Loose)
        return "not a palette file: none of the formats read, nor a RIFF palette holding every entry "
               "of its count (" + OtherFormatsHint(conversion.File)
               + "--any reads it at the RIFF positions, as the window does)";
    if (read.Outcome == PaletteFileOutcome::Palette && read.NoColours)
        return "holds no colours (--any reads it as 16 entries $0000, as the window does)";
    return {};
}

// Writes OUT whole, as a save does: through a link into the file that it
// leads to, the link kept. A file that Varnel would refuse by its size is
// not made.
int WriteFile(const std::string& out, const std::string& bytes)
{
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
    if (IsBinaryOutput(conversion.To) && !conversion.Output && StandardOutputIsTerminal()) {
        Tell("refusing to write binary to a terminal; redirect standard output or use -o OUT");
        return Exit(ExitStatus::OutputFailed);
    }
    // The output replaces its file whole: over FILE, the palette read would go.
    if (conversion.Output && IsSameFile(conversion.File, *conversion.Output)) {
        Tell("cannot write " + *conversion.Output + ": it is " + conversion.File + ", the file being converted");
        return Exit(ExitStatus::OutputFailed);
    }

    ReadOptions options;
    options.Format = conversion.From;
    options.Nearest = conversion.Nearest;
    options.EveryColour = conversion.First || conversion.All;
    const PaletteFileRead read = ReadPaletteFile(conversion.File, options);
    if (read.Outcome == PaletteFileOutcome::Failed) {
        if (!read.Problem.empty())
            Tell(ProblemMessage(conversion.File, read.Problem) + " (" + FailureMessage(read.Failure) + ")");
        else
            // The window's "Error N" as well: a missing file named on its
            // command line is Error 53 there too.
            Tell(conversion.File + ": " + FailureReason(read.Failure) + " (" + FailureMessage(read.Failure) + ")");
        return Exit(StatusOf(read.Failure));
    }
    if (const std::string refusal = Refusal(conversion, read); !refusal.empty()) {
        Tell(conversion.File + ": " + refusal);
        return Exit(ExitStatus::MalformedFile);
    }
    if (read.Outcome == PaletteFileOutcome::TooManyColours) {
        Tell(conversion.File + ": " + TooManyColoursMessage(read.ColourCountText));
        return Exit(ExitStatus::TooManyColours);
    }

    const std::string bytes = Written(conversion, read);
    if (!conversion.Output)
        return WriteOut(bytes);
    return WriteFile(*conversion.Output, bytes);
}

}  // namespace

int RunVarnelPal(int argc, char* argv[])
{
    PrepareStandardStreams();
    const Command command = ParseCommandLine(argc, argv);
    if (const auto* conversion = std::get_if<Conversion>(&command))
        return Convert(*conversion);
    if (std::holds_alternative<ShowHelp>(command))
        return WriteOut(UsageText());
    if (std::holds_alternative<ShowVersion>(command))
        return WriteOut("varnel-pal (Varnel) " VARNEL_VERSION "\n");
    Tell(std::get<UsageError>(command).Message);
    WriteMessage(std::string(UsageLine) + "Try 'varnel-pal --help' for more information.\n");
    return Exit(ExitStatus::BadUsage);
}
