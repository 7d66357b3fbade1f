#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "palette_files/import_failure.h"

// A palette file open for reading, closed when this goes. Only a regular
// file opens: a folder, a pipe or a device is refused as NotARegularFile.
// The path is UTF-8. pal_file_reader_posix.cpp and pal_file_reader_windows.cpp
// hold the two systems' ways.
class PalFileReader {
public:
    explicit PalFileReader(const std::string& path);
    PalFileReader(const PalFileReader&) = delete;
    PalFileReader& operator=(const PalFileReader&) = delete;
    ~PalFileReader();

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
