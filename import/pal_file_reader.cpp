#include "import/pal_file_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class OpenFile {
public:
    explicit OpenFile(int descriptor) : Descriptor(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { ::close(Descriptor); }

    int Get() const { return Descriptor; }

private:
    int Descriptor;
};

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

PalHeadRead ReadPalHead(const std::string& path)
{
    // Non-blocking, because opening a pipe with no writer would wait forever;
    // the pipe is then refused as not a regular file.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return {FailureOfOpen(errno), {}};
    const OpenFile file(descriptor);

    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        return {ImportFailure::ReadFailed, {}};
    if (!S_ISREG(status.st_mode))
        return {ImportFailure::NotARegularFile, {}};

    PalHeadRead read;  // zero-filled: whatever a short file lacks reads as 0
    std::size_t filled = 0;
    while (filled < read.Head.size()) {
        const ssize_t count = ::pread(file.Get(), read.Head.data() + filled,
                                      read.Head.size() - filled, static_cast<off_t>(filled));
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return {ImportFailure::ReadFailed, {}};
        }
        filled += static_cast<std::size_t>(count);
    }
    return read;
}
