#include "palette_files/file_output.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

FileVersion VersionOf(const struct stat& status)
{
    constexpr std::int64_t Billion = 1'000'000'000;
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::uint64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * Billion + status.st_mtim.tv_nsec,
            static_cast<std::int64_t>(status.st_ctim.tv_sec) * Billion + status.st_ctim.tv_nsec,
            static_cast<std::uint32_t>(status.st_mode),
            static_cast<std::uint32_t>(status.st_nlink),
            static_cast<std::uint32_t>(status.st_uid),
            static_cast<std::uint32_t>(status.st_gid)};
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

// This host's name, with only the characters that are safe in a file name.
std::string HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    std::string host;
    for (const char* c = name; *c != '\0'; ++c) {
        const auto u = static_cast<unsigned char>(*c);
        host += std::isalnum(u) || u == '.' || u == '-' || u == '_' ? *c : '_';
    }
    return host;
}

// The letters of a temporary file's name that no other write picks.
constexpr char RandomLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t RandomLength = 6;
constexpr std::size_t ProcessDigits = 10;  // the most that a pid_t has

std::string HashOf(const std::string& text)
{
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char digits[9] = {};
    std::to_chars(digits, digits + 8, hash, 16);
    return digits;
}

// ".NAME.varnel-HOST-": what a temporary file's name starts with, for the
// file NAME and this host; the process and the random letters follow. Where
// the whole would be longer than the folder allows, NAME is cut short and
// told apart from others that begin alike by a hash of it.
std::string TemporaryPrefix(const std::string& folder, const std::string& name)
{
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t limit = longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
    const std::string mark = ".varnel-" + HostName() + "-";
    const std::size_t rest = 1 + mark.size() + ProcessDigits + 1 + RandomLength;
    if (rest + name.size() <= limit)
        return "." + name + mark;
    const std::string hash = "~" + HashOf(name);
    const std::size_t room = limit > rest + hash.size() ? limit - rest - hash.size() : 0;
    return "." + name.substr(0, room) + hash + mark;
}

// A new, empty temporary file of this process in folder, open for writing,
// or -1 with errno set.
int CreateTemporary(const std::string& folder, const std::string& prefix, mode_t mode, std::string& temporary)
{
    std::random_device randomness;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + "/" + prefix + std::to_string(::getpid()) + "-";
        for (std::size_t letter = 0; letter < RandomLength; ++letter)
            temporary += RandomLetters[randomness() % (sizeof RandomLetters - 1)];
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// The process that wrote the temporary file called name, when name is one
// of prefix's: the process's digits, "-" and the random letters, exactly.
std::optional<pid_t> WriterOf(std::string_view name, const std::string& prefix)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    name.remove_prefix(prefix.size());
    // Digits only, no sign: kill() takes a negative number as a process group.
    if (name.empty() || name.front() < '1' || name.front() > '9')
        return std::nullopt;
    pid_t writer = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), writer);
    const std::string_view rest(end, static_cast<std::size_t>(name.data() + name.size() - end));
    if (error != std::errc() || rest.size() != 1 + RandomLength || rest.front() != '-'
        || rest.find_first_not_of(RandomLetters, 1) != std::string_view::npos)
        return std::nullopt;
    return writer;
}

// A write that was killed leaves its temporary file behind. Those of this
// target, host and user whose writer is no longer running are removed; a
// live writer's, or another host's on a shared folder, stay.
void RemoveLeftovers(const std::string& folder, const std::string& prefix)
{
    DIR* const listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    const int folderDescriptor = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<pid_t> writer = WriterOf(entry->d_name, prefix);
        struct stat status {};
        if (!writer || ::fstatat(folderDescriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        if (::kill(*writer, 0) != 0 && errno == ESRCH)
            ::unlinkat(folderDescriptor, entry->d_name, 0);
    }
    ::closedir(listing);
}

// The whole of what call(buffer, size) fills, as the xattr calls fill it:
// asked for its size first, and again if it grew meanwhile. Nothing, with
// errno set, when the call fails.
template <typename Call>
std::optional<std::string> Sized(Call call)
{
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string buffer(static_cast<std::size_t>(size), '\0');
        const ssize_t filled = call(buffer.data(), buffer.size());
        if (filled >= 0) {
            buffer.resize(static_cast<std::size_t>(filled));
            return buffer;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

std::vector<std::string> NamesIn(const std::string& list)
{
    std::vector<std::string> names;
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find('\0', start), list.size());
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

bool NoAttributesHere(int error) { return error == ENOTSUP || error == ENOSYS; }

// The old file's extended attributes on the new file, and no others: the
// ACL is one of them (system.posix_acl_access), and so is any that the
// folder's default ACL gave the new file. Empty, or what cannot be kept.
std::string CopyExtendedAttributes(int descriptor, const std::string& path)
{
    const std::optional<std::string> oldList =
        Sized([&](char* buffer, std::size_t size) { return ::llistxattr(path.c_str(), buffer, size); });
    if (!oldList && !NoAttributesHere(errno))
        return std::string("its extended attributes cannot be read: ") + std::strerror(errno);
    const std::optional<std::string> newList =
        Sized([&](char* buffer, std::size_t size) { return ::flistxattr(descriptor, buffer, size); });
    const std::vector<std::string> kept = NamesIn(oldList.value_or(""));
    for (const std::string& name : NamesIn(newList.value_or(""))) {
        if (std::find(kept.begin(), kept.end(), name) == kept.end() && ::fremovexattr(descriptor, name.c_str()) != 0
            && errno != ENODATA)
            return "the new file's extended attribute " + name + ", which the old one lacks, cannot be removed: "
                   + std::strerror(errno);
    }
    for (const std::string& name : kept) {
        const std::optional<std::string> value = Sized(
            [&](char* buffer, std::size_t size) { return ::lgetxattr(path.c_str(), name.c_str(), buffer, size); });
        if (!value)
            return "its extended attribute " + name + " cannot be read: " + std::strerror(errno);
        const std::optional<std::string> given = Sized(
            [&](char* buffer, std::size_t size) { return ::fgetxattr(descriptor, name.c_str(), buffer, size); });
        // Set only where it differs: a security label that new files get
        // already may be one that this user could not set.
        if (given == value)
            continue;
        if (::fsetxattr(descriptor, name.c_str(), value->data(), value->size(), 0) != 0)
            return "its extended attribute " + name + " cannot be kept: " + std::strerror(errno);
    }
    return {};
}

std::string UserName(uid_t user)
{
    const passwd* entry = ::getpwuid(user);
    return entry ? std::string(entry->pw_name) : std::to_string(user);
}

std::string GroupName(gid_t group)
{
    const struct group* entry = ::getgrgid(group);
    return entry ? std::string(entry->gr_name) : std::to_string(group);
}

// What the old file has, given to the new one: owner and group first, since
// a change of them clears setuid and setgid; then the extended attributes,
// the ACL among them, which set the group bits to its mask; then the mode
// bits, which agree with that mask. Empty, or what cannot be kept.
std::string KeepAttributes(int descriptor, const std::string& path, const struct stat& old)
{
    struct stat made {};
    if (::fstat(descriptor, &made) != 0)
        return std::strerror(errno);
    if (made.st_uid != old.st_uid && ::fchown(descriptor, old.st_uid, static_cast<gid_t>(-1)) != 0)
        return "its owner, user " + UserName(old.st_uid)
               + ", cannot be kept: a save puts a new file in the old one's place, and only root may give a "
                 "file to another user";
    if (made.st_gid != old.st_gid && ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) != 0)
        return "its group, " + GroupName(old.st_gid)
               + ", cannot be kept: a save puts a new file in the old one's place, and this user is not a "
                 "member of that group";
    if (std::string reason = CopyExtendedAttributes(descriptor, path); !reason.empty())
        return reason;
    const mode_t mode = old.st_mode & 07777;
    if (::fchmod(descriptor, mode) != 0 || ::fstat(descriptor, &made) != 0 || (made.st_mode & 07777) != mode)
        return "its permissions cannot be kept";
    return {};
}

// Why the temporary file could not be made.
std::string CreateFailure(int error, bool replacing)
{
    return error == EACCES || error == EPERM ? FolderNotWritableReason(replacing) : std::strerror(error);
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

// Whether what is at path is still the version found, or still nothing.
bool StillAt(const std::string& path, const std::optional<FileVersion>& found)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return !found && errno == ENOENT;
    return found && S_ISREG(status.st_mode) && VersionOf(status) == *found;
}

}  // namespace

std::optional<FileVersion> VersionAt(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return VersionOf(status);
}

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

std::string ReplaceWholeFile(const std::string& path, std::string_view bytes, ReadOnlyFile readOnly,
                             const std::optional<FileVersion>& read)
{
    // Renaming over a link or a device would put a file in its place.
    struct stat status {};
    const bool replacing = ::lstat(path.c_str(), &status) == 0;
    if (replacing && !S_ISREG(status.st_mode))
        return "not a regular file";
    const std::optional<FileVersion> found = replacing ? std::optional(VersionOf(status)) : std::nullopt;
    if (read && found != read)
        return ChangedReason;
    if (replacing && status.st_nlink > 1)
        return HardLinkedReason;
    // access() alone would let root through: the bits count for everyone.
    if (replacing && readOnly == ReadOnlyFile::Refused
        && ((status.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0))
        return ReadOnlyReason;

    const std::filesystem::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    const std::string prefix = TemporaryPrefix(folder, target.filename().string());
    RemoveLeftovers(folder, prefix);
    const SignalsHeldBack heldBack;
    std::string temporary;
    // A new file is made as any other in the folder: with the umask, or
    // the folder's default ACL. One that replaces a file stays the user's
    // own until it has the old one's attributes.
    const int descriptor = CreateTemporary(folder, prefix, replacing ? 0600 : 0666, temporary);
    if (descriptor < 0)
        return CreateFailure(errno, replacing);
    // The attributes after the bytes: a write by anyone but root clears
    // setuid and a file capability.
    int error = WriteAll(descriptor, bytes);
    std::string reason = replacing && error == 0 ? KeepAttributes(descriptor, path, status) : std::string();
    if (reason.empty() && error == 0 && ::fsync(descriptor) != 0)
        error = errno;
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (reason.empty() && error == 0) {
#ifdef VARNEL_TEST_HOOKS
        if (BeforeRenameForTests)
            BeforeRenameForTests(path);
#endif
        // Another program may have written the file while this one wrote and
        // synced; the rename would throw its work away.
        if (!StillAt(path, found))
            reason = ChangedReason;
        else if (::rename(temporary.c_str(), path.c_str()) != 0)
            error = errno;
    }
    if (!reason.empty() || error != 0) {
        ::unlink(temporary.c_str());
        return reason.empty() ? std::strerror(error) : reason;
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
