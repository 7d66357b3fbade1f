#pragma once

#include <string>
#include <string_view>

// What a replace does with an existing file that no one may write.
enum class ReadOnlyFile {
    AsTheSystemAllows,  // replaced where the folder may be written into
    Refused,            // left whole, with ReadOnlyReason, even for root
};

// Why a read-only file was refused.
inline constexpr const char* ReadOnlyReason = "the file is read-only";

// Writes all of bytes to the open descriptor: 0, or the errno of the failure.
int WriteAll(int descriptor, std::string_view bytes);

// Replaces the regular file at path (UTF-8), or creates it, with bytes, atomically:
// they go to a temporary file in the same folder, synced, then renamed over
// path. On any failure the temporary file is removed, path is left as it was
// and the reason is returned; empty means written. Anything else at path, a
// link, a device or a folder, is refused rather than replaced. The new file
// gets the old one's permissions and, where it may, its owner and group; or
// a new file's (0666 less the umask). A hangup, interrupt, quit or terminate
// signal that comes meanwhile takes effect once the temporary file is gone.
// On Windows (file_output_windows.cpp) the new file keeps the old one's hidden,
// system and archive marks instead, and a read-only file is refused, not
// replaced; Ctrl+C and a closing console wait as the signals do.
// With ReadOnlyFile::Refused, a file without a write permission bit for
// anyone, or one that this user may not write, is refused on POSIX too: a
// rename over it needs only the folder, and would lose the file.
std::string ReplaceWholeFile(const std::string& path, std::string_view bytes,
                             ReadOnlyFile readOnly = ReadOnlyFile::AsTheSystemAllows);

// The file that a write to path replaces: a link's final target, as a full
// path; path itself when that cannot be resolved (nothing there yet).
std::string LinkTargetOf(const std::string& path);
