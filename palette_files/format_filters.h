#pragma once

#include <string>
#include <vector>

#include "core/editor_controls.h"
#include "palette_files/palette_format.h"

// The file dialogs' filters of the formats, from the table of formats.

// The format's name in the dialogs and the patterns of all its endings:
// "Assembler source", "*.s *.asm *.inc *.i".
FileFilter DialogFilterOf(PaletteFormat format);

// The formats that an export writes, in the export dialog's order.
std::vector<PaletteFormat> ExportFormats();

// The export dialog's filter of a format: the pattern of its first ending
// alone, since that is the ending an export adds to a name.
FileFilter ExportFilterOf(PaletteFormat format);

// The patterns of the endings of every format that is read, each once, in
// the open dialog's order: "*.pal *.gpl ...".
std::string ReadPatterns();
