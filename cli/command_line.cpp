/*
 * Turns argv into one Command: a conversion, a listing, help, version or the message of a usage
 * error. ParseCommandLine works in two stages. The loop over getopt_long stores what the options
 * say and refuses a value that cannot be read; the checks after it weigh the options against one
 * another, since their order on the line is free. TakeArt has to run before Disagreement there, as
 * it settles the format that the latter judges. The lists of formats in error messages come from
 * the format table, while the help text is written out by hand.
 */
#include "cli/command_line.h"

#include <getopt.h>
#include <utility>
#include <vector>

#include "cli/count_names.h"
#include "palette_files/format_table.h"

namespace {

// Values from 256 up lie above any character, so a long option cannot be mistaken for a short one.
// The tests of optopt against CrLfOption in ParseCommandLine rely on it being the lowest, so a new
// option belongs after it.
enum LongOnly {
    CrLfOption = 256,
    IndentOption,
    BinaryOption,
    ToOption,
    FromOption,
    FirstOption,
    AllOption,
    PaletteOption,
    LabelOption,
    RampOption,
    FadeOption,
    StepsOption,
    ListOption,
    NearestOption,
    AnyOption,
    ArtOption,
    PerRowOption,
    LightOption,
    HelpOption,
    VersionOption,
};

// With a null flag, getopt_long returns the last field, so --output arrives as 'o' and shares the
// case of -o. The row of nulls ends the table and has to stay last. Long names may be shortened
// while they stay unambiguous: --pal is --palette, but --f fits --from, --first and --fade. A new
// name can thus take away an abbreviation that worked before.
constexpr option LongOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"crlf", no_argument, nullptr, CrLfOption},
    {"indent", no_argument, nullptr, IndentOption},
    {"binary", no_argument, nullptr, BinaryOption},
    {"to", required_argument, nullptr, ToOption},
    {"from", required_argument, nullptr, FromOption},
    {"first", required_argument, nullptr, FirstOption},
    {"all", no_argument, nullptr, AllOption},
    {"palette", required_argument, nullptr, PaletteOption},
    {"label", required_argument, nullptr, LabelOption},
    {"ramp", required_argument, nullptr, RampOption},
    {"fade", required_argument, nullptr, FadeOption},
    {"steps", required_argument, nullptr, StepsOption},
    {"list", no_argument, nullptr, ListOption},
    {"nearest", no_argument, nullptr, NearestOption},
    {"any", no_argument, nullptr, AnyOption},
    {"art", required_argument, nullptr, ArtOption},
    {"per-row", no_argument, nullptr, PerRowOption},
    {"light", required_argument, nullptr, LightOption},
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, VersionOption},
    {nullptr, 0, nullptr, 0},
};

enum class Formats { Read, Written };

// "listing, binary, jasc, ...": the names of the formats that varnel-pal
// reads, or of those that it writes.
std::string NamesOf(Formats formats)
{
    std::string names;
    for (const FormatRow* row : RowsInOrder(&FormatRow::NamePlace)) {
        // A row with no Save can be read but not written, so it is left out of the names for --to.
        if (formats == Formats::Written && !row->Save)
            continue;
        names += (names.empty() ? "" : ", ") + std::string(row->Name);
    }
    return names;
}

// Whether the table lists this value with a required argument; false for a value that the table
// lacks. The leading :: is needed below, as the parameter hides getopt's struct of the same name.
bool TakesArgument(int option)
{
    for (const ::option& known : LongOptions)
        if (known.name && known.val == option)
            return known.has_arg == required_argument;
    return false;
}

// "--palette", for a message: the option's long name, "-o" for the output.
std::string OptionName(int option)
{
    // The name test passes over the closing row, whose null name could not be made into a string.
    // 'o' is kept out so that it ends at "-o", though the table names it output.
    for (const ::option& known : LongOptions)
        if (known.name && known.val == option && option != 'o')
            return "--" + std::string(known.name);
    return "-o";
}

// What the options given together cannot mean; empty when they agree.
std::string Disagreement(const Conversion& conversion, bool binary, bool to)
{
    const std::string output = binary ? "--binary" : "--to " + std::string(NameOf(conversion.To));
    // To holds the format of --to here in either order: "--to jasc --binary" leaves jasc alone and
    // "--binary --to jasc" overwrites Bin, so both are refused alike. "--binary --to binary"
    // agrees.
    if (binary && to && conversion.To != PaletteFormat::Bin)
        return "--binary and --to " + std::string(NameOf(conversion.To)) + " disagree";
    if (conversion.To != PaletteFormat::Source && (conversion.CrLf || conversion.Indent))
        return std::string(conversion.CrLf ? "--crlf" : "--indent") + " applies to the listing, not to " + output;
    return {};
}

// The options that only art takes, as given.
struct ArtChoices {
    std::optional<std::string> Image;
    bool PerRow = false;
    // Left empty rather than set to Preview, so that --light without --art is noticed even when it
    // names the default.
    std::optional<Light> Shown;
};

std::optional<Light> LightNamed(std::string_view name)
{
    if (name == "preview")
        return Light::Preview;
    if (name == "hardware")
        return Light::Hardware;
    if (name == "shadow")
        return Light::Shadow;
    return std::nullopt;
}

// The art's colouring, into conversion; what the options given with it
// cannot mean, when they disagree. Art is written as a PNG only, with one
// palette or a palette per row of every one.
std::string TakeArt(Conversion& conversion, const ArtChoices& art, bool binary, bool to)
{
    // Without an image nothing is changed, but the two options that have a meaning only with one
    // are refused.
    if (!art.Image) {
        if (art.PerRow || art.Shown)
            return std::string(art.PerRow ? "--per-row" : "--light") + " applies to --art only";
        return {};
    }
    // To is compared only when --to was given: otherwise it still holds the default, the listing,
    // which the user did not ask for.
    if (binary || (to && conversion.To != PaletteFormat::Png))
        return "--art writes png only, not " + std::string(binary ? "--binary" : "--to " + std::string(NameOf(conversion.To)));
    // The first pair fixes the element type for the braced ones after it. Their order decides the
    // message: with --all and --crlf both given, --all is named.
    for (const auto& [given, name] : {std::pair{conversion.All, "--all"}, {conversion.First.has_value(), "--first"},
                                      {conversion.CrLf, "--crlf"}, {conversion.Indent, "--indent"},
                                      {conversion.Ramp.has_value(), "--ramp"}, {conversion.Fade.has_value(), "--fade"}})
        if (given)
            return std::string(name) + " does not apply to --art";
    // --palette and --label remain allowed for art in one palette. Per row, index 18 takes entry 2
    // of palette 1, so choosing a single palette would contradict it.
    if (art.PerRow && (conversion.Palette || conversion.Label))
        return std::string("--per-row takes every palette of FILE; ") + (conversion.Palette ? "--palette" : "--label")
               + " takes one";
    // Reached once nothing disagrees, so a refusal leaves conversion untouched. Setting Png here
    // means that art needs no --to; as --binary, --crlf and --indent were refused above,
    // Disagreement then has nothing to object to.
    conversion.To = PaletteFormat::Png;
    conversion.Art = ArtColouring{*art.Image, art.PerRow ? ArtPalettes::PerRow : ArtPalettes::Current,
                                  art.Shown.value_or(Light::Preview)};
    return {};
}

}  // namespace

bool IsBinaryOutput(PaletteFormat format)
{
    // A format whose table row is not marked as text counts as binary.
    return !RowOf(format).Text;
}

Command ParseCommandLine(int argc, char* argv[])
{
    Conversion conversion;
    ArtChoices art;
    bool binary = false, to = false, list = false;
    std::vector<int> choices;  // --palette, --label, --first and --all, as given
    std::string other;         // the first option given that --list does not take, by its name
    opterr = 0;  // the messages are ours
    optind = 0;  // from the start, whatever an earlier parse left
    // The leading ':' tells a missing argument from an unknown option.
    int option;
    // getopt_long moves operands behind the options as it goes, so argv is reordered and optind
    // stands at the first operand once it returns -1. A bad option or value leaves the function at
    // once, so the first one on the line is the one reported.
    while ((option = ::getopt_long(argc, argv, ":o:", LongOptions, nullptr)) != -1) {
        // Judged after the loop, as --list may come last: "--nearest --any --list FILE" is refused
        // with --nearest named.
        if (other.empty() && option != FromOption && option != ListOption && option != ':' && option != '?')
            other = OptionName(option);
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
            binary = true;
            // An earlier --to keeps its format, so that Disagreement can compare the two; a later
            // one overwrites Bin.
            if (!to)
                conversion.To = PaletteFormat::Bin;
            break;
        case ToOption: {
            const std::optional<PaletteFormat> format = FormatNamed(optarg);
            // A known format that has no Save is refused like an unknown name, and the message
            // lists those that can be written.
            if (!format || !RowOf(*format).Save)
                return UsageError{"invalid format '" + std::string(optarg) + "' for --to; one of "
                                  + NamesOf(Formats::Written)};
            conversion.To = *format;
            to = true;
            break;
        }
        case FromOption:
            conversion.From = FormatNamed(optarg);
            if (!conversion.From)
                return UsageError{"invalid format '" + std::string(optarg) + "' for --from; one of "
                                  + NamesOf(Formats::Read)};
            break;
        case PaletteOption:
            // An empty result means unreadable text; whether the file has such a palette is not
            // checked here.
            conversion.Palette = CountNamed(optarg, true);
            if (!conversion.Palette)
                return UsageError{"invalid palette number '" + std::string(optarg)
                                  + "' for --palette; a number from 0, decimal or 0x and hexadecimal"};
            // Noted on each use, so "--palette 1 --palette 2" also counts as two choices and is
            // refused after the loop.
            choices.push_back(option);
            break;
        case LabelOption:
            conversion.Label = optarg;
            choices.push_back(option);
            break;
        case FirstOption:
            // Decimal alone, unlike --palette: "0x10" is refused.
            conversion.First = CountNamed(optarg);
            if (!conversion.First)
                return UsageError{"invalid colour number '" + std::string(optarg) + "' for --first"};
            choices.push_back(option);
            break;
        case AllOption:
            conversion.All = true;
            choices.push_back(option);
            break;
        case RampOption:
            // One ramp a run: a second would be taken for both.
            if (conversion.Ramp)
                return UsageError{"--ramp is given twice; one range a run"};
            conversion.Ramp = RampEndsNamed(optarg);
            if (!conversion.Ramp)
                return UsageError{"invalid entries '" + std::string(optarg)
                                  + "' for --ramp; FIRST-LAST, entries 0 to 15 in decimal at least two apart"};
            break;
        case FadeOption:
            conversion.Fade = FadeTargetNamed(optarg);
            if (!conversion.Fade)
                return UsageError{"invalid target '" + std::string(optarg)
                                  + "' for --fade; black, white or a palette number"};
            break;
        case StepsOption:
            conversion.Steps = FadeStepsNamed(optarg);
            // The message writes its range out, so it has to follow FewestFadeSteps and
            // MostFadeSteps when they change.
            if (!conversion.Steps)
                return UsageError{"invalid number of steps '" + std::string(optarg) + "' for --steps; 2 to 64"};
            break;
        case ListOption:
            list = true;
            break;
        case NearestOption:
            conversion.Nearest = true;
            break;
        case AnyOption:
            conversion.Any = true;
            break;
        case ArtOption:
            art.Image = optarg;
            break;
        case PerRowOption:
            art.PerRow = true;
            break;
        case LightOption:
            art.Shown = LightNamed(optarg);
            if (!art.Shown)
                return UsageError{"invalid light '" + std::string(optarg)
                                  + "' for --light; one of preview, hardware, shadow"};
            break;
        case HelpOption:
            // Anything wrong further along goes unnoticed, and FILE is not needed; a bad option
            // before --help is still reported.
            return ShowHelp{};
        case VersionOption:
            return ShowVersion{};
        case ':':
            // MinGW's getopt_long answers an argument to a switch this way too.
            if (optopt < CrLfOption || TakesArgument(optopt))
                return UsageError{"option '" + std::string(argv[optind - 1]) + "' requires an argument"};
            [[fallthrough]];
        default:
            // optopt tells the remaining mistakes apart. A known switch given a value, such as
            // "--all=3", leaves its number from 256 up, and the text is cut at '=' to name
            // "--all".
            if (optopt >= CrLfOption) {
                const std::string given = argv[optind - 1];
                return UsageError{"option '" + given.substr(0, given.find('=')) + "' doesn't allow an argument"};
            }
            // An unknown short option leaves its character, as "-x" does 'x'. An unknown long one
            // leaves 0 and is named whole from argv, where optind is already past it.
            if (optopt != 0)
                return UsageError{"invalid option -- '" + std::string(1, static_cast<char>(optopt)) + "'"};
            return UsageError{"unrecognized option '" + std::string(argv[optind - 1]) + "'"};
        }
    }
    // What is left from optind on are operands, and exactly one is wanted; with more, the message
    // names the second.
    if (optind == argc)
        return UsageError{"missing FILE operand"};
    if (argc - optind > 1)
        return UsageError{"extra operand '" + std::string(argv[optind + 1]) + "'"};
    // Comes ahead of the checks on conversions, which a listing has no use for: an option that
    // they would judge is refused here by name.
    if (list) {
        if (!other.empty())
            return UsageError{"--list takes no option but --from, not " + other};
        return ListBank{argv[optind], conversion.From};
    }
    // The first two are named in the order given; a third is not mentioned.
    if (choices.size() > 1)
        return UsageError{OptionName(choices[0]) + " and " + OptionName(choices[1]) + " exclude each other"};
    // Compares whether the two are present, not what they hold: both or neither pass.
    if (conversion.Fade.has_value() != conversion.Steps.has_value())
        return UsageError{conversion.Fade ? "--fade needs --steps" : "--steps needs --fade"};
    // --palette or --label may still choose the palette to fade.
    if (conversion.Fade && (conversion.All || conversion.First))
        return UsageError{std::string("--fade and ") + (conversion.All ? "--all" : "--first") + " exclude each other"};
    if (const std::string refusal = TakeArt(conversion, art, binary, to); !refusal.empty())
        return UsageError{refusal};
    if (const std::string disagreement = Disagreement(conversion, binary, to); !disagreement.empty())
        return UsageError{disagreement};
    conversion.File = argv[optind];
    return conversion;
}

// UsageLine is made a std::string first so that + can append the literals, which join into one.
// Formats, the limits of --ramp and --steps and the exit statuses are spelled out here, so a
// change to any of them needs one in this text too.
std::string UsageText()
{
    return std::string(UsageLine) + "   or: varnel-pal --list [--from=FORMAT] FILE\n"
           "   or: varnel-pal --art=IMAGE [--palette=N | --label=NAME | --per-row]\n"
           "                  [--light=LIGHT] [-o OUT.png] FILE\n"
           "Convert the palette FILE to Varnel's 16 colour words and write them as\n"
           "the listing of four dc.w lines, or as another palette file.\n"
           "\n"
           "FILE's format is told from its first bytes (JASC-PAL, GIMP Palette, PNG,\n"
           "ASEF, a RIFF PAL header), else from its name's ending (.hex, .txt, .act,\n"
           ".s, .asm, .inc, .i, .bin); any other file is read as RIFF. Words of\n"
           "dc.w source and .bin files are taken exactly. Colours of GPL, HEX, TXT,\n"
           "ACT, PNG and ASE files become the word that the hardware shows nearest.\n"
           "RIFF and JASC .pal colours get the window's conversion (byte / 8, the\n"
           "dark bit clear), or the nearest word with --nearest.\n"
           "\n"
           "A file may hold a bank of palettes of 16 colours, numbered from 0. In a\n"
           "source, each run of dc.w lines (with only comment lines between them) of\n"
           "16 x N words is N palettes; any other run, such as a header's word, is\n"
           "skipped. A .bin of 32 x N bytes is N palettes; any other file of n\n"
           "colours is ceil(n / 16) palettes, the last padded with $0000.\n"
           "\n"
           "  -o, --output=OUT  write to OUT instead of standard output; OUT is\n"
           "                    replaced whole, or left as it was on any failure;\n"
           "                    through a link, the file that it leads to\n"
           "      --to=FORMAT   write FORMAT: listing (the default), binary, jasc,\n"
           "                    riff, gpl, hex, txt, act or png, with the words'\n"
           "                    preview colours; each reads back to the same words\n"
           "                    (jasc and riff with --nearest)\n"
           "      --from=FORMAT read FILE as FORMAT, one of those or ase\n"
           "      --palette=N   take palette N of the file (from 0), N in decimal\n"
           "                    or 0x and hexadecimal\n"
           "      --label=NAME  take the first palette of the run of a source that\n"
           "                    the label NAME names\n"
           "      --first=N     take colours N to N+15 (from 0) of a larger file;\n"
           "                    those past its end are $0000\n"
           "      --all         write every palette of the file, as the window's\n"
           "                    export writes them; only one of --palette, --label,\n"
           "                    --first and --all\n"
           "      --ramp=FIRST-LAST\n"
           "                    fill the entries between FIRST and LAST (0 to 15 in\n"
           "                    either order, at least two apart) of the palette\n"
           "                    taken, or of each with --all, with the nearest\n"
           "                    words on the way from FIRST's colour to LAST's\n"
           "      --fade=TARGET write the palette taken and the S palettes after it\n"
           "                    that fade it to TARGET, black, white or a palette\n"
           "                    number of the file, as --all writes a bank; entry 0\n"
           "                    stays; not with --all or --first\n"
           "      --steps=S     the steps of --fade, 2 to 64\n"
           "      --list        list each run of dc.w lines of a source, with its\n"
           "                    palettes or why it is none, or each palette of\n"
           "                    another file, then their number\n"
           "      --art=IMAGE   write the indexed PNG IMAGE (1, 2, 4 or 8 bits a\n"
           "                    pixel) in the colours of FILE's palette instead:\n"
           "                    index i takes entry i mod 16, and entry 0 is\n"
           "                    transparent; the pixels keep their indices. A PNG\n"
           "                    only, to OUT or to standard output that is no\n"
           "                    terminal; --all, --first, --list and other --to are\n"
           "                    refused\n"
           "      --per-row     with --art, index i takes entry i mod 16 of palette\n"
           "                    i / 16 of FILE, transparent past its last palette\n"
           "      --light=LIGHT with --art, the colours of the words: preview (the\n"
           "                    default, as every conversion writes them), hardware\n"
           "                    (as the machine's DAC puts them out) or shadow (the\n"
           "                    DAC in shadow mode)\n"
           "      --nearest     read RIFF and JASC colours by the nearest word\n"
           "      --any         read any file as the window does, a broken or empty\n"
           "                    one too, instead of refusing it\n"
           "      --crlf        end the listing's lines in CR LF instead of LF\n"
           "      --indent      begin each line of the listing with a tab, so that\n"
           "                    an assembler can include it as source\n"
           "      --binary      write the 16 words as 32 bytes, big-endian; the\n"
           "                    same as --to binary\n"
           "      --help        display this help and exit\n"
           "      --version     output version information and exit\n"
           "\n"
           "Exit status:\n"
           " 0  the palette was written\n"
           " 1  FILE holds more than 16 colours, or more than one palette, and none\n"
           "    was chosen\n"
           " 2  bad command line\n"
           " 3  FILE breaks its format, is too large, holds no colours or no palette,\n"
           "    or is no palette file (an empty or truncated .pal among them); or\n"
           "    the palette or colour chosen is past its last, or the label names\n"
           "    no palette or two, or the palette of --fade is past its last; or\n"
           "    IMAGE is broken or no indexed PNG\n"
           " 4  FILE or IMAGE does not exist (Error 53)\n"
           " 5  FILE or IMAGE cannot be read: a folder, a pipe, a device, no\n"
           "    permission\n"
           " 6  the output cannot be written, is FILE or IMAGE itself, or would be\n"
           "    too large for Varnel to read back; its format cannot hold every\n"
           "    palette of --all or --fade; or binary would go to a terminal\n";
}
