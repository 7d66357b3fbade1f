#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "palette_files/import_failure.h"

// A file open for reading, closed when this goes: every file that the
// programs read, a palette file or the palette's own file. Only a regular
// file opens: a folder, a pipe or a device is refused as NotARegularFile.
// The path is UTF-8. input_file_posix.cpp and input_file_windows.cpp hold
// the two systems' ways.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // None once the file is open.
    ImportFailure OpenFailure() const { return Failure; }

    // The file's size when it was opened. Precondition: the file is open.
    std::uint64_t Size() const { return FileSize; }

    struct Read {
        ImportFailure Failure = ImportFailure::None;
        std::size_t Count = 0;  // fewer than asked only at the end of the file
    };
    // Fills bytes from offset on. Precondition: the file is open.
    Read ReadAt(std::size_t offset, std::span<std::uint8_t> bytes) const;

private:
    std::intptr_t File = -1;  // a descriptor, or a Windows HANDLE; -1 is neither
    std::uint64_t FileSize = 0;
    ImportFailure Failure = ImportFailure::None;
};
