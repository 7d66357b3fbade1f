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

// Why a file that breaks no format could not be read.
inline std::string FailureReason(ImportFailure failure)
{
    switch (failure) {
    case ImportFailure::FileNotFound:
        return "no such file";
    case ImportFailure::PermissionDenied:
        return "permission denied";
    case ImportFailure::NotARegularFile:
        return "not a regular file";
    case ImportFailure::ReadFailed:
        return "read error";
    default:
        return "cannot be opened";
    }
}

// What is wrong with a file and where: "palette.gpl, line 7: ...".
inline std::string ProblemMessage(const std::string& name, const std::string& problem)
{
    return name + ", " + problem;
}

// A file named by the user that is not there.
inline std::string MissingFileMessage(const std::string& path)
{
    return path + ": no such file";
}

// Below the refusal of a file read at the RIFF positions for want of any
// other format in its name or its first bytes.
inline std::string NotRiffMessage(const std::string& name)
{
    return name + " is no RIFF palette, and neither its name nor its content tells another format.";
}

// The way to read a file whose name hides its format.
inline std::string OpenAsHint()
{
    return "Open As\u2026 in the window's menu reads a file as the format you choose, whatever its name.";
}
