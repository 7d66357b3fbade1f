#include "palette_files/input_file.h"

#include <windows.h>

#include <algorithm>

#include "palette_files/windows_text.h"

namespace {

HANDLE HandleOf(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

ImportFailure FailureOfOpen(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_DIRECTORY:
        return ImportFailure::FileNotFound;
    case ERROR_ACCESS_DENIED:
        return ImportFailure::PermissionDenied;
    case ERROR_PIPE_BUSY:
        return ImportFailure::NotARegularFile;
    default:
        return ImportFailure::OpenFailed;
    }
}

// A name longer than a folder can hold, which Windows may report as not
// found: refused as Linux refuses it, for its length.
bool HasOverlongName(const std::wstring& path)
{
    constexpr std::size_t NameLimit = 255;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of(L"\\/", start), path.size());
        if (end - start > NameLimit)
            return true;
        start = end + 1;
    }
    return false;
}

bool IsRegularFile(HANDLE handle)
{
    // A device (NUL, CON) or a pipe is not a disk file; a folder is one with
    // the folder attribute, opened because of FILE_FLAG_BACKUP_SEMANTICS.
    if (::GetFileType(handle) != FILE_TYPE_DISK)
        return false;
    BY_HANDLE_FILE_INFORMATION information{};
    return ::GetFileInformationByHandle(handle, &information) != 0
           && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

InputFile::InputFile(const std::string& path)
{
    // Every kind of sharing, so that a file another program holds open, even
    // one writing it, is read all the same. The folder flag lets a folder
    // open, to be refused as not a regular file rather than as denied.
    const std::wstring name = WideOf(path);
    if (HasOverlongName(name)) {
        Failure = ImportFailure::OpenFailed;
        return;
    }
    const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        Failure = FailureOfOpen(::GetLastError());
        return;
    }
    File = reinterpret_cast<std::intptr_t>(handle);
    LARGE_INTEGER size{};
    if (!IsRegularFile(handle))
        Failure = ImportFailure::NotARegularFile;
    else if (!::GetFileSizeEx(handle, &size))
        Failure = ImportFailure::ReadFailed;
    else
        FileSize = static_cast<std::uint64_t>(size.QuadPart);
}

InputFile::~InputFile()
{
    if (File != -1)
        ::CloseHandle(HandleOf(File));
}

InputFile::Read InputFile::ReadAt(std::size_t offset, std::span<std::uint8_t> bytes) const
{
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // An offset in the OVERLAPPED reads there on a handle opened for
        // plain, synchronous reads, like pread.
        const std::uint64_t at = offset + filled;
        OVERLAPPED position{};
        position.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
        position.OffsetHigh = static_cast<DWORD>(at >> 32);
        const std::size_t left = bytes.size() - filled;
        const DWORD asked = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
        DWORD count = 0;
        if (!::ReadFile(HandleOf(File), bytes.data() + filled, asked, &count, &position)) {
            if (::GetLastError() == ERROR_HANDLE_EOF)
                break;
            return {ImportFailure::ReadFailed, filled};
        }
        if (count == 0)
            break;
        filled += count;
    }
    return {ImportFailure::None, filled};
}
