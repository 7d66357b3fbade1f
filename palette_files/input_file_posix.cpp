/*
 * Opens a path as a read-only descriptor, accepts it only if it is a regular file, and reads from
 * it at given offsets. The constructor records any failure instead of throwing it, so OpenFailure
 * must be asked before Size or ReadAt is used.
 */
#include "palette_files/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ImportFailure FailureOfOpen(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ImportFailure::FileNotFound;
    case EACCES:
    case EPERM:
        return ImportFailure::PermissionDenied;
    case EISDIR:
    case ENXIO:  // a socket, or a device with nothing behind it
        return ImportFailure::NotARegularFile;
    default:
        return ImportFailure::OpenFailed;
    }
}

}  // namespace

InputFile::InputFile(const std::string& path)
{
    // Non-blocking, because opening a pipe with no writer would wait forever;
    // the pipe is then refused as not a regular file.
    File = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (File < 0) {
        Failure = FailureOfOpen(errno);
        return;
    }
    struct stat status {};
    // A refusal from here on leaves the descriptor open; the destructor closes it, as File is
    // already set.
    if (::fstat(static_cast<int>(File), &status) != 0)
        Failure = ImportFailure::ReadFailed;
    else if (!S_ISREG(status.st_mode))
        Failure = ImportFailure::NotARegularFile;
    else
        FileSize = static_cast<std::uint64_t>(status.st_size);
}

InputFile::~InputFile()
{
    if (File >= 0)
        ::close(static_cast<int>(File));
}

InputFile::Read InputFile::ReadAt(std::size_t offset, std::span<std::uint8_t> bytes) const
{
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // pread may give fewer bytes than asked, so the loop asks for the remainder; only a count
        // of zero means the end of the file.
        const ssize_t count = ::pread(static_cast<int>(File), bytes.data() + filled, bytes.size() - filled,
                                      static_cast<off_t>(offset + filled));
        if (count == 0)
            break;
        if (count < 0) {
            // A signal interrupted the call before it read anything, so the same range is asked
            // for again.
            if (errno == EINTR)
                continue;
            return {ImportFailure::ReadFailed, filled};
        }
        filled += static_cast<std::size_t>(count);
    }
    return {ImportFailure::None, filled};
}
