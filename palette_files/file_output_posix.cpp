#include "palette_files/file_output.h"

#include <cerrno>
#include <climits>
#include <csignal>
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

// "." + name + ".XXXXXX", with the name cut short where the whole would be
// longer than the folder allows: OUT itself may be as long as that.
std::string TemporaryName(const std::string& folder, const std::string& name)
{
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t limit = longest > 8 ? static_cast<std::size_t>(longest) : NAME_MAX;
    return folder + "/." + name.substr(0, limit - 8) + ".XXXXXX";
}

// Holds back the signals that end a run from the terminal or from make, so
// that one arriving mid-write ends the program only after the temporary file
// has been renamed or removed.
class SignalsHeldBack {
public:
    SignalsHeldBack()
    {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
            sigaddset(&ending, signal);
        ::sigprocmask(SIG_BLOCK, &ending, &Before);
    }
    ~SignalsHeldBack() { ::sigprocmask(SIG_SETMASK, &Before, nullptr); }
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

private:
    sigset_t Before{};
};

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

std::string ReplaceWholeFile(const std::string& path, std::string_view bytes, ReadOnlyFile readOnly)
{
    // Renaming over a link or a device would put a file in its place.
    struct stat status {};
    const bool replacing = ::lstat(path.c_str(), &status) == 0;
    if (replacing && !S_ISREG(status.st_mode))
        return "not a regular file";
    // access() alone would let root through: the bits count for everyone.
    if (replacing && readOnly == ReadOnlyFile::Refused
        && ((status.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0))
        return ReadOnlyReason;
    const mode_t mode = replacing ? status.st_mode & 0777 : NewFileMode();

    const std::filesystem::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    std::string temporary = TemporaryName(folder, target.filename().string());
    const SignalsHeldBack heldBack;
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return std::strerror(errno);
    int error = 0;
    // The old file's owner and group are kept where this user may give them:
    // root may give both, a member of the file's group that group. Otherwise
    // the new file is the user's own, as any new file would be.
    if (replacing && ::fchown(descriptor, status.st_uid, status.st_gid) != 0)
        static_cast<void>(::fchown(descriptor, static_cast<uid_t>(-1), status.st_gid));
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

std::string LinkTargetOf(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}
