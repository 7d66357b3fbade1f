#pragma once

#include "core/palette_editor.h"

// The "Open .PAL" command: asks for a palette file and replaces all 16
// entries with its first 16 colours, or refuses it with a message. The
// selection and the editor's controls are left as they are.
void ImportPalette(PaletteEditor& editor);
