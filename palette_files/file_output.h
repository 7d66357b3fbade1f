#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#ifdef VARNEL_TEST_HOOKS
#include <functional>
#endif

// What a replace does with an existing file that no one may write.
enum class ReadOnlyFile {
    AsTheSystemAllows,  // replaced where the folder may be written into
    Refused,            // left whole, with ReadOnlyReason, even for root
};

// Why a read-only file was refused.
inline constexpr const char* ReadOnlyReason = "the file is read-only";
// Why a file with more than one name was refused: a replace puts a new file
// at one of its names, and the others would keep the old content.
inline constexpr const char* HardLinkedReason =
    "the file has more than one name (hard links), and a save would leave the other names with the old "
    "content, since it puts a new file in the old one's place";
// Why a file that someone wrote meanwhile was not replaced.
inline constexpr const char* ChangedReason =
    "another program changed the file during the save, so it is left as that program wrote it";

// Why a file could not be written in a folder that this user may not
// write into, though the file itself may well be writable.
inline std::string FolderNotWritableReason(bool replacing)
{
    return replacing ? "its folder is not writable, and a save writes the new file beside the old one before "
                       "putting it in the old one's place"
                     : "its folder is not writable";
}

// Which file is at a name, and which version of it: writing it, replacing
// it, giving it another name or changing its permissions makes another.
// Times alone would miss a change made within the clock's last tick.
struct FileVersion {
    std::uint64_t Device = 0;
    std::uint64_t Index = 0;    // the inode; on Windows, the file's index in its volume
    std::uint64_t Size = 0;
    std::int64_t Modified = 0;  // nanoseconds on POSIX, 100 ns units on Windows
    std::int64_t Changed = 0;   // the last change of its content or its attributes
    std::uint32_t Mode = 0;     // on Windows, the file's attributes
    std::uint32_t Links = 0;    // its names
    std::uint32_t Owner = 0;    // 0 on Windows
    std::uint32_t Group = 0;    // 0 on Windows
    bool operator==(const FileVersion&) const = default;
};

// The version of the regular file at path (UTF-8) itself, a link not
// followed; nothing when no regular file is there.
std::optional<FileVersion> VersionAt(const std::string& path);

// Writes all of bytes to the open descriptor: 0, or the errno of the failure.
int WriteAll(int descriptor, std::string_view bytes);

// Replaces the regular file at path (UTF-8), or creates it, with bytes, atomically:
// they go to a temporary file in the same folder, synced, then renamed over
// path. On any failure the temporary file is removed, path is left as it was
// and the reason is returned; empty means written. Anything else at path, a
// link, a device or a folder, is refused rather than replaced, and so is a
// file with more than one name (HardLinkedReason).
//
// The file must still be the version read, when given, or else the one found
// when the replace starts: just before the rename it is looked at again, and
// a file that changed meanwhile is left to whoever changed it (ChangedReason).
//
// The new file gets the old one's owner, group, mode bits (setuid and setgid
// too), ACL and extended attributes before it takes the old one's place;
// where this user cannot give it them, the file is refused, with a reason that
// says what cannot be kept. A new file gets what any new file in the folder
// gets: 0666 less the umask, or the folder's default ACL. A hangup, interrupt,
// quit or terminate signal that comes meanwhile takes effect once the
// temporary file is gone.
//
// The temporary file is named after path's file, this host and this process:
// ".NAME.varnel-HOST-PID-XXXXXX". A write removes those that earlier writes
// to the same path left behind on this host, as this user, when they were
// killed: those whose process is no longer running.
//
// On Windows (file_output_windows.cpp) the new file keeps the old one's hidden,
// system and archive marks instead, and a read-only file is refused, not
// replaced; Ctrl+C and a closing console wait as the signals do. Leftover
// temporary files are not removed there.
// With ReadOnlyFile::Refused, a file without a write permission bit for
// anyone, or one that this user may not write, is refused on POSIX too: a
// rename over it needs only the folder, and would lose the file.
std::string ReplaceWholeFile(const std::string& path, std::string_view bytes,
                             ReadOnlyFile readOnly = ReadOnlyFile::AsTheSystemAllows,
                             const std::optional<FileVersion>& read = std::nullopt);

// The file that a write to path replaces: a link's final target, as a full
// path; path itself when that cannot be resolved (nothing there yet).
std::string LinkTargetOf(const std::string& path);

#ifdef VARNEL_TEST_HOOKS
// Only in the tests' build: called with the path just before the check that
// precedes the rename, so that a test may change the file at that moment.
inline std::function<void(const std::string&)> BeforeRenameForTests;
#endif
