#include "palette_files/file_output.h"

#include <cerrno>
#include <filesystem>
#include <io.h>
#include <random>
#include <windows.h>

#include "palette_files/windows_text.h"

namespace {

// What is at the path now: nothing, a regular file with its attributes, or
// something else, which is not replaced.
struct Existing {
    bool Found = false;
    bool Regular = false;
    DWORD Attributes = 0;
};

Existing WhatIsAt(const std::wstring& path)
{
    // The name itself, not what a link leads to; a folder opens with the
    // folder flag, a device (NUL, CON) as a device.
    const HANDLE handle = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                       nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    Existing existing{true, false, 0};
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &information) != 0) {
        existing.Attributes = information.dwFileAttributes;
        existing.Regular = (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    }
    ::CloseHandle(handle);
    return existing;
}

// "." + name + "." + six random letters or digits, with the name cut short
// where the whole would pass the 255 UTF-16 units that a name may have.
std::wstring TemporaryName(const std::wstring& name)
{
    static std::random_device randomness;
    constexpr std::size_t NameLimit = 255;
    constexpr wchar_t Letters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::size_t kept = std::min(name.size(), NameLimit - 8);
    if (kept > 0 && kept < name.size() && name[kept - 1] >= 0xD800 && name[kept - 1] <= 0xDBFF)
        --kept;  // never half of a character outside the basic plane
    std::wstring temporary = L"." + name.substr(0, kept) + L".";
    for (int letter = 0; letter < 6; ++letter)
        temporary += Letters[randomness() % (std::size(Letters) - 1)];
    return temporary;
}

// A Ctrl+C, Ctrl+Break or a closing console mid-write waits here until the
// temporary file has been renamed or removed; then the system's own handler
// ends the program, as it would have at once.
SRWLOCK WriteUnderway = SRWLOCK_INIT;

BOOL WINAPI WaitForTheWrite(DWORD)
{
    ::AcquireSRWLockExclusive(&WriteUnderway);
    ::ReleaseSRWLockExclusive(&WriteUnderway);
    return FALSE;
}

class ConsoleEndsHeldBack {
public:
    ConsoleEndsHeldBack()
    {
        ::AcquireSRWLockExclusive(&WriteUnderway);
        ::SetConsoleCtrlHandler(WaitForTheWrite, TRUE);
    }
    ~ConsoleEndsHeldBack()
    {
        ::ReleaseSRWLockExclusive(&WriteUnderway);
        ::SetConsoleCtrlHandler(WaitForTheWrite, FALSE);
    }
    ConsoleEndsHeldBack(const ConsoleEndsHeldBack&) = delete;
    ConsoleEndsHeldBack& operator=(const ConsoleEndsHeldBack&) = delete;
};

// Whether another program holds the file at path open: an open for deletion
// that shares nothing then meets a sharing violation. Asked once a rename
// over the file has failed, since the rename's own error, access denied,
// is the same for a file that this user may not replace.
bool HeldOpenElsewhere(const std::wstring& path)
{
    const HANDLE handle = ::CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// Why the rename of the new file over the target failed.
std::string RenameFailure(DWORD error, const std::wstring& target)
{
    if ((error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) && HeldOpenElsewhere(target))
        return "the file is in use by another program";
    return SystemMessage(error);
}

DWORD WriteWhole(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD asked = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        DWORD count = 0;
        if (!::WriteFile(file, bytes.data(), asked, &count, nullptr))
            return ::GetLastError();
        bytes.remove_prefix(count);
    }
    return ERROR_SUCCESS;
}

}  // namespace

int WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const unsigned asked = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<unsigned>(bytes.size());
        const int count = ::_write(descriptor, bytes.data(), asked);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

std::string ReplaceWholeFile(const std::string& path, std::string_view bytes, ReadOnlyFile readOnly)
{
    const std::wstring target = WideOf(path);
    const Existing existing = WhatIsAt(target);
    if (existing.Found && !existing.Regular)
        return "not a regular file";
    // A read-only file is not replaced, as Windows' own rename refuses it,
    // with the system's message; it is asked before any temporary file is made.
    if (existing.Attributes & FILE_ATTRIBUTE_READONLY)
        return readOnly == ReadOnlyFile::Refused ? std::string(ReadOnlyReason) : SystemMessage(ERROR_ACCESS_DENIED);
    // The old file's hidden, system and archive marks stay.
    const DWORD kept = existing.Attributes
                       & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
                          | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);

    const std::filesystem::path targetPath(target);
    const std::filesystem::path folder = targetPath.has_parent_path() ? targetPath.parent_path()
                                                                      : std::filesystem::path(L".");
    const ConsoleEndsHeldBack heldBack;
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = (folder / TemporaryName(targetPath.filename().wstring())).wstring();
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE)
        return SystemMessage(::GetLastError());

    DWORD error = WriteWhole(file, bytes);
    if (error == ERROR_SUCCESS && !::FlushFileBuffers(file))
        error = ::GetLastError();
    if (!::CloseHandle(file) && error == ERROR_SUCCESS)
        error = ::GetLastError();
    if (error != ERROR_SUCCESS) {
        ::DeleteFileW(temporary.c_str());
        return SystemMessage(error);
    }
    // Not ReplaceFileW: where it fails to move the new file in, it may have
    // taken the old one away already. This rename leaves the old file whole
    // on failure: held open by another program, read-only, or a folder.
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return RenameFailure(error, target);
    }
    return {};
}

std::string LinkTargetOf(const std::string& path)
{
    // Opened through every link, then named as the system names it.
    const HANDLE handle = ::CreateFileW(WideOf(path).c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return path;
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
    if (length >= name.size()) {
        name.resize(length);
        length = ::GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
    }
    ::CloseHandle(handle);
    if (length == 0 || length >= name.size())
        return path;
    name.resize(length);
    // "\\?\C:\..." and "\\?\UNC\server\...": the prefix that lifts the length limit.
    if (name.starts_with(L"\\\\?\\UNC\\"))
        name = L"\\\\" + name.substr(8);
    else if (name.starts_with(L"\\\\?\\"))
        name = name.substr(4);
    return Utf8Of(name);
}
