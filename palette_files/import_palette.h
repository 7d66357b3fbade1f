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

// The same import of a file already chosen; true when it replaced the palette.
bool ImportPaletteFile(PaletteEditor& editor, const std::string& path);

// The dialog's filters: .pal files first and chosen, then every palette
// file that is read, then all files.
std::vector<FileFilter> OpenPaletteFilters();
