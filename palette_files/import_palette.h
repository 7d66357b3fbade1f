#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/palette_editor.h"

// The "Open .PAL" command: asks for a palette file and replaces all 16
// entries with its first 16 colours, or refuses it with a message. The
// selection and the editor's controls are left as they are. A file that
// breaks its format is refused with "Error N" and, below it, what is wrong
// and where. Gives the file's path when its colours replaced the palette.
std::optional<std::string> ImportPalette(PaletteEditor& editor);

// A file that is not there: silent where a dialog chose it, since it has
// just vanished; reported where the user typed its name.
enum class MissingFile { Silent, Reported };

// The same import of a file already chosen; true when it replaced the palette.
// A reported missing file gets "Error 53" with "PATH: no such file" below it.
bool ImportPaletteFile(PaletteEditor& editor, const std::string& path, MissingFile missing = MissingFile::Silent);

// Whether nothing is at path to import, as the import finds it.
bool IsMissingFile(const std::string& path);

// The dialog's filters: .pal files first and chosen, then every palette
// file that is read, then all files.
std::vector<FileFilter> OpenPaletteFilters();
