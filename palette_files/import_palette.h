#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/palette_editor.h"
#include "palette_files/palette_format.h"

// The "Open .PAL" command: asks for a palette file and replaces all 16
// entries with its first 16 colours, or refuses it with a message; then the
// controls show the selected entry's new word. A file that breaks its
// format is refused with "Error N" and, below it, what is wrong and where.
// Gives the file's path when its colours replaced the palette.
std::optional<std::string> ImportPalette(PaletteEditor& editor);

// A file that is not there: silent where a dialog chose it, since it has
// just vanished; reported where the user typed its name.
enum class MissingFile { Silent, Reported };

// How the window reads a palette file: in the format told from the file,
// or in the one the user chose.
struct WindowRead {
    MissingFile Missing = MissingFile::Silent;
    std::optional<PaletteFormat> Format;
};

// The 16 entries of the palette file at path, or nothing once the file is
// refused with its message. A reported missing file gets "Error 53" with
// "PATH: no such file" below it. A file refused for its count, where
// neither its name nor its content told a format, is told that Open As...
// reads it as the format the user chooses.
std::optional<Palette> ReadPaletteForWindow(EditorControls& controls, const std::string& path,
                                            const WindowRead& how = {});

// The palettes of the file at path as a document opens them, every one of
// them, with the labels that name them in a source ("" where none does, one
// a palette); or nothing once the file is refused with its message, as
// ReadPaletteForWindow refuses it.
struct DocumentRead {
    PaletteBank Bank;
    std::vector<std::string> Labels;
};
std::optional<DocumentRead> ReadDocumentForWindow(EditorControls& controls, const std::string& path,
                                                  const WindowRead& how = {});

// The import of a file already chosen; true when it replaced the palette.
bool ImportPaletteFile(PaletteEditor& editor, const std::string& path, MissingFile missing = MissingFile::Silent);

// Whether nothing is at path to import, as the import finds it.
bool IsMissingFile(const std::string& path);

// The dialog's filters: .pal files first and chosen, then every palette
// file that is read, then all files.
std::vector<FileFilter> OpenPaletteFilters();

// The formats that a file can be read as whatever its name, in the order
// offered, each with its text for a list: "GIMP palette (gpl)".
struct FormatChoice {
    PaletteFormat Format;
    std::string Text;
};
std::vector<FormatChoice> FormatsToOpenAs();
