#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/pal_entry.h"
#include "core/palette_bank.h"
#include "palette_files/palette_format.h"
#include "palette_files/source_write_back.h"

// The file that a save writes the bank into: assembler source that holds 1
// to 256 palettes, whose words are rewritten in place, or a .bin of 32 bytes
// a palette, 1 to 256 of them. Palettes are what the file held when it was
// last read or written.
struct OwnFile {
    enum class Kind { Source, Binary };
    std::string Path;
    Kind Type = Kind::Source;
    std::vector<PaletteWords> Palettes;
};

// The file at path as a bank's own file, or nothing when it is neither: a
// source read as a bank (source_bank.h) with at least one palette, or a .bin
// whose size is a multiple of 32.
std::optional<OwnFile> OwnFileAt(const std::string& path);

PaletteWords WordsOf(const Palette& pals);
std::vector<PaletteWords> WordsOf(const PaletteBank& bank);

struct SaveOutcome {
    enum class Result { Saved, Refused, Failed };
    Result Outcome = Result::Saved;
    std::string Reason;  // why not, for a message that names the file
};

// Writes every palette of bank into file, which is read again first. In a
// source, only the words that changed since file.Palettes are rewritten,
// each in its own notation, and every other byte stays; the save is refused
// when the source no longer holds file.Palettes, each palette its 16 words,
// or when the bank holds another number of palettes, since a source's
// palettes keep their places. A .bin is refused when its bytes are no longer
// file.Palettes', and is then written whole, 32 bytes a palette of the bank.
// A file that changes between that read and the rename is left as it is
// (ReplaceWholeFile). Once saved, file.Palettes are the bank's words.
// Neither save replaces a read-only file: the user has kept it from changes.
SaveOutcome SaveIntoOwnFile(OwnFile& file, const PaletteBank& bank);

// Replaces the file at path with the bank's listing, indented, in lines
// ended in LF (SaveSource); the file is then the bank's own.
SaveOutcome SaveListing(const std::string& path, const PaletteBank& bank, OwnFile& file);

// A new file at path for the bank, as its format asks: the listing for a
// source, 32 bytes a palette for a .bin. The file is then the bank's own.
// Precondition: format is Source or Bin.
SaveOutcome SaveNewFile(const std::string& path, PaletteFormat format, const PaletteBank& bank, OwnFile& file);
