#pragma once

#include <string>

#include "core/pal_entry.h"
#include "palette_files/palette_format.h"

struct SaveOptions {
    bool CrLf = false;    // listing: lines end in CR LF
    bool Indent = false;  // listing: each line begins with a tab
    std::string Name = "Varnel";  // GIMP palette: its name
};

// The 16 words of pals as a file of the format. The colour formats hold the
// words' preview colours, which read back to the same words by the nearest
// rule. Precondition: format is not Ase, which is read only.
std::string SavePalette(PaletteFormat format, const Palette& pals, const SaveOptions& options = {});
