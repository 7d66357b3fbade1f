#pragma once

#include <string>
#include <utility>

#include "core/pal_entry.h"
#include "palette_files/import_failure.h"

enum class PaletteFileOutcome {
    Palette,         // Pals holds the 16 new entries
    TooManyColours,  // a refusal, not a failure: ColourCount holds the count
    Failed,          // Failure says why
};

// What a palette file comes to for the import.
struct PaletteFileRead {
    PaletteFileOutcome Outcome = PaletteFileOutcome::Failed;
    Palette Pals{};
    std::string ColourCount;  // the file's count in decimal, over 16
    ImportFailure Failure = ImportFailure::None;

    static PaletteFileRead Replacing(const Palette& pals)
    {
        return {PaletteFileOutcome::Palette, pals, {}, ImportFailure::None};
    }
    static PaletteFileRead TooManyColours(std::string count)
    {
        return {PaletteFileOutcome::TooManyColours, {}, std::move(count), ImportFailure::None};
    }
    static PaletteFileRead Failing(ImportFailure failure)
    {
        return {PaletteFileOutcome::Failed, {}, {}, failure};
    }
};
