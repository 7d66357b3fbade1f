#pragma once

#include <optional>
#include <string>

// The first argument that looks like an option but is neither the program's
// nor one that Qt takes (QGuiApplication's, QApplication's and the platform
// plugins', with one dash or two), or nothing. Checked before Qt starts, which
// on a machine without a display would end the program before it could say so.
std::optional<std::string> FirstUnknownOption(int argc, char* argv[]);
