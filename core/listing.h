#pragma once

#include <string>

#include "core/pal_entry.h"

// Four lines "dc.w $xxxx,$xxxx,$xxxx,$xxxx", entries 0-3 on the first line,
// separated by CR LF, with no line break after the last.
std::string BuildListing(const Palette& pals);
