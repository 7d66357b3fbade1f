#include "palette_files/file_output.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "tests/palette_files/as_ordinary_user.h"
#include "tests/palette_files/file_attributes.h"
#include "tests/palette_files/pal_files.h"

namespace {

namespace fs = std::filesystem;

const std::string OldContent = "; the user's own\n\tdc.w $0111\n";
const std::string NewContent = std::string(116, 'n');

std::string ContentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> FolderNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The moment before a replace's rename, given to a test while this lives.
class AtTheRename {
public:
    explicit AtTheRename(std::function<void(const std::string&)> change) { BeforeRenameForTests = std::move(change); }
    ~AtTheRename() { BeforeRenameForTests = nullptr; }
    AtTheRename(const AtTheRename&) = delete;
    AtTheRename& operator=(const AtTheRename&) = delete;
};

// Another program's work on the file while a replace writes: the replace
// must leave the file as that program left it, and no temporary file.
TEST(ReplaceWholeFile, AFileChangedDuringTheWriteIsLeftAsTheOtherProgramLeftIt)
{
    const TempFolder folder;
    const std::string path = (folder.Path / "palette.s").string();
    const struct {
        const char* What;
        bool Existing;
        std::function<void()> Change;
    } cases[] = {
        {"a line appended", true, [&] { std::ofstream(path, std::ios::binary | std::ios::app) << "\tdc.w $0222\n"; }},
        {"replaced by another program's save", true,
         [&] {
             folder.WriteText("theirs", "theirs\n");
             fs::rename(folder.Path / "theirs", path);
         }},
        {"made read-only", true, [&] { fs::permissions(path, fs::perms::owner_read); }},
        {"given a second name", true, [&] { fs::create_hard_link(path, folder.Path / "second.s"); }},
        {"removed", true, [&] { fs::remove(path); }},
        {"made where there was none", false, [&] { folder.WriteText("palette.s", "theirs\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove(folder.Path / "second.s");
        fs::remove(path);
        if (c.Existing)
            folder.WriteText("palette.s", OldContent);
        std::string changed;
        std::set<std::string> names;
        {
            const AtTheRename hook([&](const std::string& target) {
                EXPECT_EQ(target, path);
                c.Change();
                names = FolderNames(folder.Path);
                changed = fs::exists(path) ? ContentOf(path) : "";
            });
            EXPECT_EQ(ReplaceWholeFile(path, NewContent), ChangedReason);
        }
        EXPECT_EQ(fs::exists(path) ? ContentOf(path) : "", changed);
        EXPECT_NE(changed, NewContent);
        // Only the temporary file has gone.
        EXPECT_EQ(FolderNames(folder.Path).size() + 1, names.size());
        for (const std::string& name : FolderNames(folder.Path))
            EXPECT_TRUE(names.contains(name)) << name;
        if (fs::exists(path))
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    }
}

// The version that a save read the file as: a change since, made before the
// replace begins, is refused just the same.
TEST(ReplaceWholeFile, AFileChangedSinceItWasReadIsLeftAsItIs)
{
    const TempFolder folder;
    const std::string path = folder.WriteText("palette.s", OldContent);
    const std::optional<FileVersion> read = VersionAt(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(VersionAt(path), read);
    std::ofstream(path, std::ios::binary | std::ios::app) << "\tdc.w $0222\n";
    EXPECT_NE(VersionAt(path), read);
    EXPECT_EQ(ReplaceWholeFile(path, NewContent, ReadOnlyFile::Refused, read), ChangedReason);
    EXPECT_EQ(ContentOf(path), OldContent + "\tdc.w $0222\n");
    EXPECT_EQ(FolderNames(folder.Path), std::set<std::string>{"palette.s"});

    // Unchanged since the read, it is replaced.
    EXPECT_EQ(ReplaceWholeFile(path, NewContent, ReadOnlyFile::Refused, VersionAt(path)), "");
    EXPECT_EQ(ContentOf(path), NewContent);
    EXPECT_FALSE(VersionAt((folder.Path / "none").string()));
}

#ifndef _WIN32
// Each way that a replace can fail leaves the old file whole, with its
// attributes, and no temporary file.
TEST(ReplaceWholeFile, EveryFailureLeavesTheOldFileWhole)
{
    const TempFolder folder;
    const std::string path = (folder.Path / "palette.s").string();
    const uid_t nobody = 65534;
    const bool root = ::geteuid() == 0;
    enum class Saver { ThisUser, OrdinaryUser, WithinASizeLimit };
    struct Case {
        const char* What;
        std::string Reason;
        std::function<std::string()> Prepare;  // empty, or why the case cannot be shown here
        Saver By = Saver::ThisUser;
    };
    const Case cases[] = {
        {"a second name", HardLinkedReason,
         [&] {
             fs::create_hard_link(path, folder.Path / "second.s");
             return "";
         }},
        {"a full disk, as a file size limit shows it", "File too large", [] { return ""; }, Saver::WithinASizeLimit},
        {"a folder that this user may not write",
         "its folder is not writable, and a save writes the new file beside the old one before putting it in "
         "the old one's place",
         [&] {
             // Writable by the user who saves: nobody, where the tests run as root.
             if (root && ::chown(path.c_str(), nobody, nobody) != 0)
                 return "chown failed";
             fs::permissions(path, fs::perms::all);
             fs::permissions(folder.Path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                                              | fs::perms::group_exec | fs::perms::others_read
                                              | fs::perms::others_exec);
             return "";
         },
         Saver::OrdinaryUser},
        {"an owner that this user cannot give",
         "its owner, user 1234, cannot be kept: a save puts a new file in the old one's place, and only root may "
         "give a file to another user",
         [&] {
             if (!root)
                 return "only root can give a file to another user";
             fs::permissions(folder.Path, fs::perms::all);
             fs::permissions(path, fs::perms::all);
             return ::chown(path.c_str(), 1234, 4321) == 0 ? "" : "chown failed";
         },
         Saver::OrdinaryUser},
        {"a group that this user is not a member of",
         "its group, 4321, cannot be kept: a save puts a new file in the old one's place, and this user is not a "
         "member of that group",
         [&] {
             if (!root)
                 return "only root can give a file to a group of which this user is not a member";
             fs::permissions(folder.Path, fs::perms::all);
             fs::permissions(path, fs::perms::all);
             return ::chown(path.c_str(), nobody, 4321) == 0 ? "" : "chown failed";
         },
         Saver::OrdinaryUser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::permissions(folder.Path, fs::perms::owner_all);
        fs::remove(folder.Path / "second.s");
        folder.WriteText("palette.s", OldContent);
        ASSERT_EQ(::chown(path.c_str(), ::geteuid(), ::getegid()), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
        if (const std::string cannot = c.Prepare(); !cannot.empty()) {
            std::cout << "[  SKIPPED ] " << c.What << ": " << cannot << "\n";
            continue;
        }
        const std::set<std::string> names = FolderNames(folder.Path);
        const FileAttributes attributes = AttributesOf(path);
        if (c.By == Saver::OrdinaryUser) {
            EXPECT_TRUE(AsOrdinaryUser([&] { return ReplaceWholeFile(path, NewContent) == c.Reason; }));
        } else if (c.By == Saver::WithinASizeLimit) {
            // At most 10 bytes a file; the signal that would end the program is ignored.
            rlimit before{};
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
            const rlimit small{10, before.rlim_max};
            const auto signalBefore = ::signal(SIGXFSZ, SIG_IGN);
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
            const std::string reason = ReplaceWholeFile(path, NewContent);
            ::setrlimit(RLIMIT_FSIZE, &before);
            ::signal(SIGXFSZ, signalBefore);
            EXPECT_EQ(reason, c.Reason);
        } else {
            EXPECT_EQ(ReplaceWholeFile(path, NewContent), c.Reason);
        }
        EXPECT_EQ(ContentOf(path), OldContent);
        EXPECT_EQ(AttributesOf(path), attributes);
        EXPECT_EQ(FolderNames(folder.Path), names);
    }
    fs::permissions(folder.Path, fs::perms::owner_all);
}

// A file with more than one name is refused whatever the caller allows, and
// both names keep the old content.
TEST(ReplaceWholeFile, AFileWithMoreThanOneNameIsRefused)
{
    const TempFolder folder;
    const std::string path = folder.WriteText("palette.s", OldContent);
    fs::create_hard_link(path, folder.Path / "other.s");
    for (const ReadOnlyFile readOnly : {ReadOnlyFile::AsTheSystemAllows, ReadOnlyFile::Refused}) {
        EXPECT_EQ(ReplaceWholeFile(path, NewContent, readOnly), HardLinkedReason);
        EXPECT_EQ(ContentOf(path), OldContent);
        EXPECT_EQ(ContentOf(folder.Path / "other.s"), OldContent);
        EXPECT_EQ(fs::hard_link_count(path), 2u);
    }
    // Once it has one name, it is replaced.
    fs::remove(folder.Path / "other.s");
    EXPECT_EQ(ReplaceWholeFile(path, NewContent), "");
    EXPECT_EQ(ContentOf(path), NewContent);
}

// Owner, group, setuid and setgid, the ACL and the extended attributes: all
// of them come through a replace, as the file had them. The group does not
// gain the ACL's mask as its bits.
TEST(ReplaceWholeFile, TheNewFileHasEveryAttributeOfTheOld)
{
    const TempFolder folder;
    const std::string path = folder.WriteText("palette.s", OldContent);
    if (const std::string cannot = GiveEveryAttribute(path); !cannot.empty())
        GTEST_SKIP() << cannot;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), 1234, 4321), 0);
        ASSERT_EQ(::chmod(path.c_str(), 06664), 0);  // chown clears setuid and setgid
    }
    const FileAttributes before = AttributesOf(path);
    const std::optional<FileVersion> version = VersionAt(path);
    ASSERT_EQ(ReplaceWholeFile(path, NewContent), "");
    EXPECT_EQ(ContentOf(path), NewContent);
    EXPECT_EQ(AttributesOf(path), before);
    EXPECT_NE(VersionAt(path)->Index, version->Index);  // a new file, in the old one's place
    EXPECT_EQ(FolderNames(folder.Path), std::set<std::string>{"palette.s"});
}

// In a setgid folder a new file takes the folder's group: the file that
// replaces one keeps the group the old one had, and the folder stays as it is.
TEST(ReplaceWholeFile, ASetgidFolderGivesItsGroupOnlyToNewFiles)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder a group of its own choosing";
    const TempFolder folder;
    ASSERT_EQ(::chown(folder.Path.c_str(), 0, 4321), 0);
    ASSERT_EQ(::chmod(folder.Path.c_str(), 02775), 0);
    const std::string old = folder.WriteText("old.s", OldContent);
    ASSERT_EQ(::chown(old.c_str(), 1234, 1234), 0);
    ASSERT_EQ(::chmod(old.c_str(), 0640), 0);
    const FileAttributes before = AttributesOf(old);
    ASSERT_EQ(ReplaceWholeFile(old, NewContent), "");
    EXPECT_EQ(ContentOf(old), NewContent);
    EXPECT_EQ(AttributesOf(old), before);
    struct stat status {};
    ASSERT_EQ(::stat(folder.Path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 02775u);
    EXPECT_EQ(status.st_gid, 4321u);

    const std::string made = (folder.Path / "new.s").string();
    ASSERT_EQ(ReplaceWholeFile(made, NewContent), "");
    ASSERT_EQ(::stat(made.c_str(), &status), 0);
    EXPECT_EQ(status.st_gid, 4321u);
}

// The folder's default ACL goes to new files, not to one that replaces a
// file without an ACL.
TEST(ReplaceWholeFile, AFolderDefaultAclGoesOnlyToNewFiles)
{
    const TempFolder folder;
    const std::string old = folder.WriteText("old.s", OldContent);
    if (const std::string cannot = GiveDefaultAcl(folder.Path.string()); !cannot.empty())
        GTEST_SKIP() << cannot;
    ASSERT_FALSE(HasAcl(old));
    const FileAttributes before = AttributesOf(old);
    ASSERT_EQ(ReplaceWholeFile(old, NewContent), "");
    EXPECT_EQ(AttributesOf(old), before);

    const std::string made = (folder.Path / "new.s").string();
    ASSERT_EQ(ReplaceWholeFile(made, NewContent), "");
    EXPECT_TRUE(HasAcl(made));
}

// The host's name as a temporary file's name carries it.
std::string HostName()
{
    char name[256] = {};
    EXPECT_EQ(::gethostname(name, sizeof name - 1), 0);
    return name;
}

// A process that has ended, whose number no process has yet.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return child;
}

// A killed write's temporary file goes at the next write to the same file
// on this host by this user; anything else that looks like one stays.
TEST(ReplaceWholeFile, LeftoversOfKilledWritesToTheSameFileGo)
{
    const TempFolder folder;
    const std::string path = folder.WriteText("palette.s", OldContent);
    const std::string host = HostName();
    const std::string ours = ".palette.s.varnel-" + host + "-";

    // The temporary file's name: the file's, the host's, this process's.
    std::set<std::string> during;
    {
        const AtTheRename hook([&](const std::string&) { during = FolderNames(folder.Path); });
        ASSERT_EQ(ReplaceWholeFile(path, NewContent), "");
    }
    ASSERT_EQ(during.size(), 2u);
    const std::string temporary = *during.begin();
    const std::string self = ours + std::to_string(::getpid()) + "-";
    EXPECT_EQ(temporary.substr(0, self.size()), self);
    EXPECT_EQ(temporary.size(), self.size() + 6);

    const std::string ended = std::to_string(EndedProcess());
    const std::string live = std::to_string(::getppid());
    const std::vector<std::string> gone = {ours + ended + "-a1B2c3", ours + ended + "-zzzzzz"};
    std::vector<std::string> kept = {
        ours + live + "-a1B2c3",                               // its writer still runs
        ours + std::to_string(::getpid()) + "-a1B2c3",         // this process's own
        ".palette.s.varnel-another" + host + "-" + ended + "-a1B2c3",  // another host's
        ".other.s.varnel-" + host + "-" + ended + "-a1B2c3",   // another file's
        ours + ended + "-a1B2c",                               // not such a name
        ours + ended + "-a1B2c3.s",
        ours + "0" + ended + "-a1B2c3",
        ours + "-" + ended + "-a1B2c3",
        ".palette.s.varnel-" + host + ended + "-a1B2c3",
        "palette.s.varnel-" + host + "-" + ended + "-a1B2c3",
    };
    for (const std::string& name : gone)
        folder.WriteText(name, "left\n");
    for (const std::string& name : kept)
        folder.WriteText(name, "kept\n");
    // A folder of such a name, and another user's file.
    fs::create_directory(folder.Path / (ours + ended + "-f0lder"));
    kept.push_back(ours + ended + "-f0lder");
    if (::geteuid() == 0) {
        const std::string others = ours + ended + "-0ther5";
        ASSERT_EQ(::chown(folder.WriteText(others, "theirs\n").c_str(), 1234, 1234), 0);
        kept.push_back(others);
    }

    ASSERT_EQ(ReplaceWholeFile(path, OldContent), "");
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert("palette.s");
    EXPECT_EQ(FolderNames(folder.Path), expected);
    EXPECT_EQ(ContentOf(path), OldContent);
}

// Names too long for the temporary file's whole name are cut short there;
// two that begin alike still have leftovers of their own.
TEST(ReplaceWholeFile, LeftoversOfLongNamesThatBeginAlikeAreToldApart)
{
    const TempFolder folder;
    const long nameMax = ::pathconf(folder.Path.c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 100);
    const std::string stem(static_cast<std::size_t>(nameMax) - 2, 'p');
    const std::string first = folder.WriteText(stem + ".s", OldContent);
    const std::string second = folder.WriteText(stem + ".i", OldContent);

    // What a killed write to each would leave: its temporary file's name,
    // with a process that has ended.
    const std::string ended = std::to_string(EndedProcess());
    const std::string self = std::to_string(::getpid());
    auto leftoverOf = [&](const std::string& path) {
        std::string temporary;
        const AtTheRename hook([&](const std::string&) {
            for (const std::string& name : FolderNames(folder.Path))
                if (name.starts_with(".") && name.find("-" + self + "-") != std::string::npos)
                    temporary = name;
        });
        EXPECT_EQ(ReplaceWholeFile(path, NewContent), "");
        EXPECT_LE(temporary.size(), static_cast<std::size_t>(nameMax));
        const std::size_t writer = temporary.rfind("-" + self + "-");
        EXPECT_NE(writer, std::string::npos) << temporary;
        const std::string leftover = temporary.replace(writer + 1, self.size(), ended);
        folder.WriteText(leftover, "left\n");
        return leftover;
    };
    const std::string firstLeftover = leftoverOf(first);
    const std::string secondLeftover = leftoverOf(second);
    EXPECT_NE(firstLeftover.substr(0, firstLeftover.rfind('-')), secondLeftover.substr(0, secondLeftover.rfind('-')));

    ASSERT_EQ(ReplaceWholeFile(first, NewContent), "");
    EXPECT_EQ(FolderNames(folder.Path), (std::set<std::string>{stem + ".s", stem + ".i", secondLeftover}));
    ASSERT_EQ(ReplaceWholeFile(second, NewContent), "");
    EXPECT_EQ(FolderNames(folder.Path), (std::set<std::string>{stem + ".s", stem + ".i"}));
}
#endif

}  // namespace
