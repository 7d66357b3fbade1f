#pragma once

#include <string>

#include "palette_files/import_failure.h"

// The refusal of a file with more colours than the palette holds.
inline std::string TooManyColoursMessage(const std::string& count)
{
    return "More than 16 colors in palette: " + count;
}

// A failure worth a message, by its number.
inline std::string FailureMessage(ImportFailure failure)
{
    return "Error " + std::to_string(static_cast<int>(failure));
}
