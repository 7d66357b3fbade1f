#pragma once

#include <string>

#include "core/pal_entry.h"

// The window's listing with every line, the last one too, ended in LF, or
// in CR LF as the window separates them; indented, each line begins with a
// tab, so that an assembler reads dc.w as a directive and not as a label.
std::string ListingOutput(const Palette& pals, bool crLf, bool indent);

// The 16 words as 32 bytes, each word high byte first, as the machine reads them.
std::string BinaryOutput(const Palette& pals);
