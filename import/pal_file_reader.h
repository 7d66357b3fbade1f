#pragma once

#include <string>

#include "import/import_failure.h"
#include "import/pal_head.h"

struct PalHeadRead {
    ImportFailure Failure = ImportFailure::None;
    PalHead Head{};
};

// Reads the first 88 bytes of the regular file at path; a shorter file reads
// as zero bytes past its end. The file is closed before this returns.
PalHeadRead ReadPalHead(const std::string& path);
