#include "cli/varnel_pal.h"

#include <cstring>
#include <string>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/palette_output.h"
#include "cli/standard_streams.h"
#include "palette_files/file_output.h"
#include "palette_files/import_messages.h"
#include "palette_files/palette_file.h"

namespace {

// The standard streams' descriptors, the same on every system.
constexpr int StandardOutput = 1;
constexpr int StandardError = 2;

int Exit(ExitStatus status) { return static_cast<int>(status); }

void Tell(const std::string& message)
{
    WriteAll(StandardError, "varnel-pal: " + message + "\n");
}

ExitStatus StatusOf(ImportFailure failure)
{
    switch (failure) {
    case ImportFailure::MalformedJascFile:
        return ExitStatus::MalformedFile;
    case ImportFailure::FileNotFound:
        return ExitStatus::FileNotFound;
    default:
        return ExitStatus::FileUnreadable;
    }
}

std::string FailureText(ImportFailure failure)
{
    switch (failure) {
    case ImportFailure::MalformedJascFile:
        return "not a valid JASC-PAL palette";
    case ImportFailure::FileNotFound:
        return "no such file";
    case ImportFailure::PermissionDenied:
        return "permission denied";
    case ImportFailure::NotARegularFile:
        return "not a regular file";
    case ImportFailure::ReadFailed:
        return "read error";
    default:
        return "cannot be opened";
    }
}

int WriteOut(const std::string& bytes)
{
    if (const int error = WriteAll(StandardOutput, bytes)) {
        Tell(std::string("cannot write standard output: ") + std::strerror(error));
        return Exit(ExitStatus::OutputFailed);
    }
    return Exit(ExitStatus::Written);
}

int Convert(const Conversion& conversion)
{
    if (conversion.Binary && !conversion.Output && IsTerminal(StandardOutput)) {
        Tell("refusing to write binary to a terminal; redirect standard output or use -o OUT");
        return Exit(ExitStatus::OutputFailed);
    }

    const PaletteFileRead read = ReadPaletteFile(conversion.File);
    switch (read.Outcome) {
    case PaletteFileOutcome::TooManyColours:
        Tell(conversion.File + ": " + TooManyColoursMessage(read.ColourCount));
        return Exit(ExitStatus::TooManyColours);
    case PaletteFileOutcome::Failed:
        // The window's "Error N" as well, except where the window says nothing.
        Tell(conversion.File + ": " + FailureText(read.Failure)
             + (IsSilent(read.Failure) ? "" : " (" + FailureMessage(read.Failure) + ")"));
        return Exit(StatusOf(read.Failure));
    case PaletteFileOutcome::Palette:
        break;
    }

    const std::string bytes = conversion.Binary
                                  ? BinaryOutput(read.Pals)
                                  : ListingOutput(read.Pals, conversion.CrLf, conversion.Indent);
    if (!conversion.Output)
        return WriteOut(bytes);
    if (const std::string reason = ReplaceWholeFile(*conversion.Output, bytes); !reason.empty()) {
        Tell("cannot write " + *conversion.Output + ": " + reason);
        return Exit(ExitStatus::OutputFailed);
    }
    return Exit(ExitStatus::Written);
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
    WriteAll(StandardError, std::string(UsageLine) + "Try 'varnel-pal --help' for more information.\n");
    return Exit(ExitStatus::BadUsage);
}
