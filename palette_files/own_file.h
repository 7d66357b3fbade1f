#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/pal_entry.h"
#include "palette_files/source_write_back.h"

// The file that a save writes the palette into: assembler source whose
// palette run holds 16 words, rewritten in place, or the 32 bytes of a
// .bin file. Words are what the file held when it was last read or written.
struct OwnFile {
    enum class Kind { Source, Binary };
    std::string Path;
    Kind Type = Kind::Source;
    PaletteWords Words{};
};

// The file at path as a palette's own file, or nothing when it is neither.
std::optional<OwnFile> OwnFileAt(const std::string& path);

PaletteWords WordsOf(const Palette& pals);

struct SaveOutcome {
    enum class Result { Saved, Refused, Failed };
    Result Outcome = Result::Saved;
    std::string Reason;  // why not, for a message that names the file
};

// Writes pals into file, which is read again first: in a source, only the
// words that changed since file.Words are rewritten, each in its own
// notation, and every other byte stays; the save is refused when the run no
// longer holds file.Words, and a .bin's when its bytes are no longer
// file.Words' 32. A file that changes between that read and the rename is
// left as it is (ReplaceWholeFile). Once saved, file.Words are the new words.
// Neither save replaces a read-only file: the user has kept it from changes.
SaveOutcome SaveIntoOwnFile(OwnFile& file, const Palette& pals);

// Replaces the file at path with the listing, indented, in lines ended in
// LF; the file is then the palette's own.
SaveOutcome SaveListing(const std::string& path, const Palette& pals, OwnFile& file);
