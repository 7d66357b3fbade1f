#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/pal_entry.h"
#include "palette_files/import_failure.h"
#include "palette_files/palette_format.h"
#include "palette_files/source_bank.h"

enum class PaletteFileOutcome {
    Palette,         // Pals holds the 16 new entries, Bank every palette
    TooManyColours,  // a refusal, not a failure: ColourCountText holds the count
    Failed,          // Failure says why
};

// What a palette file comes to for the import.
struct PaletteFileRead {
    PaletteFileOutcome Outcome = PaletteFileOutcome::Failed;
    Palette Pals{};
    // Every palette of the file, in its order, Pals first: one for a file of
    // up to 16 colours, and up to 256 when read as a whole bank.
    std::vector<Palette> Bank;
    // The label that names each palette of Bank in a source: the first
    // palette of each labelled run; empty where none does, and for every
    // other format.
    std::vector<std::string> Labels;
    // A source's runs of dc.w lines, without their words, in the text's
    // order; also when they hold no palette. Empty for every other format.
    std::vector<SourceRun> Runs;
    // A source refused because no run of it is a palette (Runs says why).
    bool NoPalette = false;
    std::string ColourCountText;  // the file's count in decimal, over 16
    ImportFailure Failure = ImportFailure::None;
    // For a file that breaks its format or is too large: what is wrong and
    // where, without the file's name, as "line 7: ..." or "byte 768: ...".
    std::string Problem;

    // The file's colours as entries, in the file's order: every one when all
    // were asked for, otherwise those of Pals (for RIFF the 16 at the fixed
    // positions, whatever the count).
    std::vector<PalEntry> Entries;
    // The file holds no colours at all: a count of 0, or none found.
    bool NoColours = false;
    // Read at the RIFF positions, but not a RIFF "PAL " file that holds all
    // the entries its count says: an empty, truncated or foreign file.
    bool Loose = false;
    PaletteFormat Format = PaletteFormat::Riff;

    static PaletteFileRead Replacing(const Palette& pals)
    {
        PaletteFileRead read;
        read.Outcome = PaletteFileOutcome::Palette;
        read.Pals = pals;
        return read;
    }
    static PaletteFileRead TooManyColours(std::string count)
    {
        PaletteFileRead read;
        read.Outcome = PaletteFileOutcome::TooManyColours;
        read.ColourCountText = std::move(count);
        return read;
    }
    static PaletteFileRead Failing(ImportFailure failure, std::string problem = {})
    {
        PaletteFileRead read;
        read.Failure = failure;
        read.Problem = std::move(problem);
        return read;
    }
};
