#pragma once

#include <optional>
#include <string>

#include "core/pal_entry.h"
#include "core/palette_bank.h"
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

// A bank written in a format, or why the format cannot hold it.
struct BankSave {
    std::optional<std::string> Bytes;
    std::string Refusal;  // "a Paint.NET palette holds at most 96 colours, not the 112 of 7 palettes"
};

// Every palette of bank, in order, as one file of the format, as SavePalette
// writes one: the listing's palettes each after a comment line naming it,
// the words one palette after another, the colours of the colour formats
// 16 a palette, a PNG a row of 16 a palette. Refused, with nothing written,
// where the bank holds more colours than the format's MostColours.
// Precondition: format is not Ase; the bank holds 1 to 256 palettes.
BankSave SaveBank(PaletteFormat format, const PaletteBank& bank, const SaveOptions& options = {});
