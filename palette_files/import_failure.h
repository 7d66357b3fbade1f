#pragma once

// How an import can fail, numbered as the message "Error N" shows it.
enum class ImportFailure {
    None = 0,
    DialogCancelled = 32755,   // silent
    FileNotFound = 53,         // silent: also a path through something not a folder
    OpenFailed = 52,           // any other refusal to open: name too long, link loop, ...
    PermissionDenied = 70,
    NotARegularFile = 75,      // a folder, a pipe, a device, a socket
    ReadFailed = 57,
    // A file that breaks its format, one number for each format.
    MalformedJascFile = 321,
    MalformedGplFile = 322,
    MalformedHexFile = 323,
    MalformedPaintNetFile = 324,
    MalformedActFile = 325,
    MalformedPngFile = 326,
    MalformedAseFile = 327,
    MalformedSourceFile = 328,
    MalformedBinFile = 329,
    FileTooLarge = 330,        // by its size alone, before any of it is read
};

// The user cancelled or the file vanished: nothing worth a message.
constexpr bool IsSilent(ImportFailure failure)
{
    return failure == ImportFailure::DialogCancelled || failure == ImportFailure::FileNotFound;
}
