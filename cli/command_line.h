#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "cli/colour_step_options.h"
#include "core/art_colours.h"
#include "palette_files/palette_format.h"

// --art IMAGE: the indexed art coloured by FILE's palettes, written as a PNG.
struct ArtColouring {
    std::string Image;
    ArtPalettes Palettes = ArtPalettes::Current;  // --per-row: a palette per row of 16
    Light Shown = Light::Preview;                 // --light
};

// What varnel-pal was asked to do.
struct Conversion {
    std::string File;
    std::optional<std::string> Output;  // -o OUT; standard output when absent
    PaletteFormat To = PaletteFormat::Source;   // --to; --binary is --to binary
    std::optional<PaletteFormat> From;          // --from, instead of telling it from FILE
    // At most one of these four: the palette taken, or every one.
    std::optional<std::size_t> Palette;         // --palette N, from 0
    std::optional<std::string> Label;           // --label NAME: the first palette of the run NAME labels
    std::optional<std::size_t> First;           // --first N: colours N to N + 15
    bool All = false;                           // --all: every palette of the bank
    bool Nearest = false;                       // RIFF and JASC colours by the nearest word
    bool Any = false;                           // any file, as the window reads it
    bool CrLf = false;                          // the listing's lines end in CR LF
    bool Indent = false;                        // the listing's lines begin with a tab
    // The palette taken, or each of --all, ramped before it is written.
    std::optional<RampEnds> Ramp;               // --ramp FIRST-LAST
    // With Steps: the palette taken and the steps of its fade written as a bank.
    std::optional<FadeTarget> Fade;             // --fade TARGET
    std::optional<int> Steps;                   // --steps S
    std::optional<ArtColouring> Art;            // To is then png
};

// --list: a line for each run of dc.w lines of a source, or for each
// palette of another file.
struct ListBank {
    std::string File;
    std::optional<PaletteFormat> From;
};

struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
    std::string Message;
};

using Command = std::variant<Conversion, ListBank, ShowHelp, ShowVersion, UsageError>;

// Reads the arguments GNU-style: options anywhere, "--" ending them,
// "-o OUT", "-oOUT", "--output OUT" and "--output=OUT" alike. --help and
// --version answer as soon as they are met.
Command ParseCommandLine(int argc, char* argv[]);

constexpr std::string_view UsageLine = "Usage: varnel-pal [OPTION]... FILE\n";

// The --help text.
std::string UsageText();

// Whether the format is bytes rather than text, and so is never written to
// a terminal.
bool IsBinaryOutput(PaletteFormat format);
