#pragma once

#include <string>

#include "core/palette_editor.h"

// A paste of text onto the palette, as one step. Text holding "dc.w" is
// read as assembler source; any other as words ($hhhh, 0xhhhh, %binary)
// and colours (#rrggbb, the nearest word) separated by commas, blanks or
// line ends. One word is entered into the selected entry; 2 to 16 fill
// entries 0 onwards; more are refused with the import's warning, and
// anything else with a message that says why. True when the palette took
// the words.
bool PasteText(PaletteEditor& editor, const std::string& text);
