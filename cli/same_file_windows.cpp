/*
 * Opens each path just long enough to take its volume serial number and file index, then compares
 * the two; a path that cannot be opened or queried has no identity.
 */
#include "cli/same_file.h"

#include <optional>
#include <windows.h>

#include "palette_files/windows_text.h"

namespace {

struct FileIdentity {
    DWORD Volume;
    DWORD IndexHigh;
    DWORD IndexLow;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Opened through every link, for its attributes only, whoever else holds it.
std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a folder as well as a file.
    const HANDLE handle = ::CreateFileW(WideOf(path).c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(handle, &information) != 0;
    ::CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

}  // namespace

bool IsSameFile(const std::string& one, const std::string& other)
{
    const std::optional<FileIdentity> first = IdentityOf(one);
    // first is tested on its own because two empty optionals compare equal, and two missing files
    // would then pass for one.
    return first && first == IdentityOf(other);
}
