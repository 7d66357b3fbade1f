#include "cli/file_output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);  // read only by setting; put straight back
    ::umask(mask);
    return 0666 & ~mask;
}

// The rename survives a crash once the folder is synced; not every file
// system can sync a folder, and the file is in place either way.
void SyncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

int WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

std::string ReplaceFile(const std::string& path, std::string_view bytes)
{
    // Renaming over a link or a device would put a file in its place.
    struct stat status {};
    mode_t mode = NewFileMode();
    if (::lstat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return "not a regular file";
        mode = status.st_mode & 0777;
    }

    const std::filesystem::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    std::string temporary = folder + "/." + target.filename().string() + ".XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return std::strerror(errno);
    int error = 0;
    if (::fchmod(descriptor, mode) != 0)
        error = errno;
    if (error == 0)
        error = WriteAll(descriptor, bytes);
    if (error == 0 && ::fsync(descriptor) != 0)
        error = errno;
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return std::strerror(error);
    }
    SyncFolder(folder);
    return {};
}
