#include "palette_files/file_output.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <io.h>
#include <random>
#include <windows.h>

#include "palette_files/windows_text.h"

namespace {

std::uint64_t Joined(DWORD high, DWORD low) { return static_cast<std::uint64_t>(high) << 32 | low; }

// What is at the path now: nothing, a regular file with its attributes, or
// something else, which is not replaced.
struct Existing {
    bool Found = false;
    bool Regular = false;
    DWORD Attributes = 0;
    DWORD Links = 0;
    FileVersion Version;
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
    Existing existing;
    existing.Found = true;
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &information) != 0) {
        existing.Attributes = information.dwFileAttributes;
        existing.Regular = (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
        existing.Links = information.nNumberOfLinks;
        FILE_BASIC_INFO basic{};
        const bool changed = ::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) != 0;
        existing.Version = {information.dwVolumeSerialNumber,
                            Joined(information.nFileIndexHigh, information.nFileIndexLow),
                            Joined(information.nFileSizeHigh, information.nFileSizeLow),
                            static_cast<std::int64_t>(Joined(information.ftLastWriteTime.dwHighDateTime,
                                                             information.ftLastWriteTime.dwLowDateTime)),
                            changed ? basic.ChangeTime.QuadPart : 0,
                            information.dwFileAttributes,
                            information.nNumberOfLinks,
                            0,
                            0};
    }
    ::CloseHandle(handle);
    return existing;
}

std::optional<FileVersion> RegularVersion(const Existing& existing)
{
    return existing.Found && existing.Regular ? std::optional(existing.Version) : std::nullopt;
}

// This computer's name, with only the characters that are safe in a file name.
std::wstring HostName()
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    if (!::GetComputerNameW(name, &length) || length == 0)
        return L"localhost";
    std::wstring host;
    for (DWORD i = 0; i < length; ++i) {
        const wchar_t c = name[i];
        const bool safe = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')
                          || c == L'.' || c == L'-' || c == L'_';
        host += safe ? c : L'_';
    }
    return host;
}

std::wstring HashOf(const std::wstring& text)
{
    std::uint32_t hash = 2166136261u;  // FNV-1a, over the UTF-16 units
    for (const wchar_t c : text)
        hash = (hash ^ static_cast<std::uint16_t>(c)) * 16777619u;
    constexpr wchar_t Digits[] = L"0123456789abcdef";
    std::wstring digits;
    for (int shift = 28; shift >= 0; shift -= 4)
        digits += Digits[(hash >> shift) & 0xF];
    return digits;
}

// ".NAME.varnel-HOST-PID-" and six random letters or digits, with NAME cut
// short, and told apart by a hash of it, where the whole would pass the 255
// UTF-16 units that a name may have.
std::wstring TemporaryName(const std::wstring& name)
{
    static std::random_device randomness;
    constexpr std::size_t NameLimit = 255;
    constexpr wchar_t Letters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::wstring mark = L".varnel-" + HostName() + L"-";
    const std::wstring writer = std::to_wstring(::GetCurrentProcessId()) + L"-";
    const std::size_t rest = 1 + mark.size() + 10 + 1 + 6;  // a process id has up to 10 digits
    std::wstring kept = name;
    if (rest + name.size() > NameLimit) {
        const std::wstring hash = L"~" + HashOf(name);
        std::size_t room = NameLimit > rest + hash.size() ? NameLimit - rest - hash.size() : 0;
        if (room > 0 && name[room - 1] >= 0xD800 && name[room - 1] <= 0xDBFF)
            --room;  // never half of a character outside the basic plane
        kept = name.substr(0, room) + hash;
    }
    std::wstring temporary = L"." + kept + mark + writer;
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

std::optional<FileVersion> VersionAt(const std::string& path)
{
    return RegularVersion(WhatIsAt(WideOf(path)));
}

std::string ReplaceWholeFile(const std::string& path, std::string_view bytes, ReadOnlyFile readOnly,
                             const std::optional<FileVersion>& read)
{
    const std::wstring target = WideOf(path);
    const Existing existing = WhatIsAt(target);
    if (existing.Found && !existing.Regular)
        return "not a regular file";
    const std::optional<FileVersion> found = RegularVersion(existing);
    if (read && found != read)
        return ChangedReason;
    if (existing.Links > 1)
        return HardLinkedReason;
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
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_ACCESS_DENIED ? FolderNotWritableReason(existing.Found) : SystemMessage(error);
    }

    DWORD error = WriteWhole(file, bytes);
    if (error == ERROR_SUCCESS && !::FlushFileBuffers(file))
        error = ::GetLastError();
    if (!::CloseHandle(file) && error == ERROR_SUCCESS)
        error = ::GetLastError();
    std::string reason;
    if (error == ERROR_SUCCESS) {
#ifdef VARNEL_TEST_HOOKS
        if (BeforeRenameForTests)
            BeforeRenameForTests(path);
#endif
        // Another program may have written the file meanwhile; the rename
        // would throw its work away.
        const Existing now = WhatIsAt(target);
        if (now.Found != existing.Found || RegularVersion(now) != found) {
            reason = ChangedReason;
        // Not ReplaceFileW: where it fails to move the new file in, it may have
        // taken the old one away already. This rename leaves the old file whole
        // on failure: held open by another program, read-only, or a folder.
        } else if (!::MoveFileExW(temporary.c_str(), target.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            error = ::GetLastError();
            reason = RenameFailure(error, target);
        }
    }
    if (!reason.empty() || error != ERROR_SUCCESS) {
        ::DeleteFileW(temporary.c_str());
        return reason.empty() ? SystemMessage(error) : reason;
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
