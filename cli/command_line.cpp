#include "cli/command_line.h"

#include <getopt.h>

namespace {

enum LongOnly { CrLfOption = 256, IndentOption, BinaryOption, HelpOption, VersionOption };

constexpr option LongOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"crlf", no_argument, nullptr, CrLfOption},
    {"indent", no_argument, nullptr, IndentOption},
    {"binary", no_argument, nullptr, BinaryOption},
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, VersionOption},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

Command ParseCommandLine(int argc, char* argv[])
{
    Conversion conversion;
    opterr = 0;  // the messages are ours
    optind = 0;  // from the start, whatever an earlier parse left
    // The leading ':' tells a missing argument from an unknown option.
    int option;
    while ((option = ::getopt_long(argc, argv, ":o:", LongOptions, nullptr)) != -1) {
        switch (option) {
        case 'o':
            conversion.Output = optarg;
            break;
        case CrLfOption:
            conversion.CrLf = true;
            break;
        case IndentOption:
            conversion.Indent = true;
            break;
        case BinaryOption:
            conversion.Binary = true;
            break;
        case HelpOption:
            return ShowHelp{};
        case VersionOption:
            return ShowVersion{};
        case ':':
            // MinGW's getopt_long answers an argument to a switch this way too.
            if (optopt < CrLfOption)
                return UsageError{"option '" + std::string(argv[optind - 1]) + "' requires an argument"};
            [[fallthrough]];
        default:
            if (optopt >= CrLfOption) {
                const std::string given = argv[optind - 1];
                return UsageError{"option '" + given.substr(0, given.find('=')) + "' doesn't allow an argument"};
            }
            if (optopt != 0)
                return UsageError{"invalid option -- '" + std::string(1, static_cast<char>(optopt)) + "'"};
            return UsageError{"unrecognized option '" + std::string(argv[optind - 1]) + "'"};
        }
    }
    if (optind == argc)
        return UsageError{"missing FILE operand"};
    if (argc - optind > 1)
        return UsageError{"extra operand '" + std::string(argv[optind + 1]) + "'"};
    if (conversion.Binary && (conversion.CrLf || conversion.Indent))
        return UsageError{std::string(conversion.CrLf ? "--crlf" : "--indent") + " applies to the listing, not to --binary"};
    conversion.File = argv[optind];
    return conversion;
}

std::string UsageText()
{
    return std::string(UsageLine) +
           "Convert the RIFF or JASC-PAL palette FILE to Varnel's 16 colour words,\n"
           "exactly as the window's import does, and write them as the listing of\n"
           "four dc.w lines.\n"
           "\n"
           "  -o, --output=OUT  write to OUT instead of standard output; OUT is\n"
           "                    replaced whole, or left as it was on any failure\n"
           "      --crlf        end the listing's lines in CR LF, as the window does\n"
           "      --indent      begin each line of the listing with a tab, so that\n"
           "                    an assembler can include it as source\n"
           "      --binary      write the 16 words as 32 bytes, big-endian\n"
           "      --help        display this help and exit\n"
           "      --version     output version information and exit\n"
           "\n"
           "Exit status:\n"
           " 0  the palette was written\n"
           " 1  FILE holds more than 16 colours\n"
           " 2  bad command line\n"
           " 3  FILE is a JASC-PAL palette that breaks the format\n"
           " 4  FILE does not exist\n"
           " 5  FILE cannot be read: a folder, a pipe, a device, no permission\n"
           " 6  the output cannot be written, or --binary would go to a terminal\n";
}
