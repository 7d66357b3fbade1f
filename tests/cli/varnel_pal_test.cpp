/*
 * Runs the built program as a user would and compares its exit status, its standard output and
 * error, and the files it leaves behind. Tables of cases go through one loop each, with
 * SCOPED_TRACE naming the case that failed, and files are written into a TempFolder of the test's
 * own. The program inherits the umask, resource limits and working folder of the test process, so
 * a test sets them here before a run and sets them back afterwards for the tests that follow.
 * Cases that rest on POSIX calls are skipped or left out on Windows.
 */
#ifdef _WIN32
#include <windows.h>

#include "palette_files/windows_text.h"
#else
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/arne_output.h"
#include "tests/cli/run_varnel_pal.h"
#include "tests/palette_files/file_attributes.h"
#include "tests/palette_files/pal_files.h"

namespace {

// The words of ArneListing with one more byte on each of the four lines, 120 bytes against 116.
const std::string ArneListingCrLf = "dc.w $0000,$0AAA,$7FFF,$2C23\r\n"
                                    "dc.w $1E78,$5442,$0A62,$6E83\r\n"
                                    "dc.w $5FE6,$2345,$3481,$1AD2\r\n"
                                    "dc.w $6123,$2058,$03AF,$0BEF\r\n";
// Puts a tab before each line. Lines are found by their LF alone, so a CR before it stays where it
// is and either line end will do. Precondition: a listing that is not empty ends in LF, since the
// search for the next one has to succeed for start to move forward.
std::string Indented(const std::string& listing)
{
    std::string indented;
    for (std::size_t start = 0; start < listing.size();) {
        // One past the LF, so that the piece copied keeps its line end: the first line of
        // ArneListing has its LF at 28, and the next piece starts at 29.
        const std::size_t end = listing.find('\n', start) + 1;
        indented += '\t' + listing.substr(start, end - start);
        start = end;
    }
    return indented;
}
// Read by the POSIX tests alone; the attribute keeps a Windows build from warning about it.
[[maybe_unused]] constexpr const char* Strace = "/usr/bin/strace";
// Follows each message about a wrong command line, the cases with status 2; a refusal of a file,
// whatever its status, comes without it.
const std::string Usage = "Usage: varnel-pal [OPTION]... FILE\n"
                          "Try 'varnel-pal --help' for more information.\n";

// The names directly in folder, without their path; subfolders are named but not entered. The set
// sorts them, so the order in which the system lists them does not matter, and a temporary file
// left behind shows up as one name too many.
std::set<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

#ifdef _WIN32
constexpr const char* NullDevice = "NUL";
// The program passes on the system's own wording, which on Windows depends on the system's
// language, so the expected text is asked of the system too.
const std::string NoSuchFolder = SystemMessage(ERROR_PATH_NOT_FOUND);
#else
constexpr const char* NullDevice = "/dev/null";
const std::string NoSuchFolder = "No such file or directory";

// The nine permission bits of path, or of its target when it is a link, as stat follows links.
// Setuid, setgid and the sticky bit are masked off. The number is octal: 0640 is read and write
// for the owner, read for the group and nothing for others.
mode_t PermissionsOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}
#endif

// Takes in the accepted forms of the command line, with status 0, and the refusals, each kind with
// its own status: 1 for too many colours, 2 for the command line, 3 for a malformed file, 4 for no
// such file and 5 for what is not a regular file. All three results are compared whole, so a
// refusal must also leave standard output empty.
TEST(VarnelPal, AnswersEachFileAndCommandLine)
{
    const TempFolder folder;
    const std::string arne = FixturePath("arne16.pal");
    const std::string system256 = FixturePath("system256.pal");
    const std::string malformed = folder.WriteText("bad.pal", JascText({"JASC-PAL", "0100", "1", "1 2"}));
    const std::string missing = (folder.Path / "missing.pal").string();
    const std::string folderPath = folder.Path.string();

    struct Case {
        const char* What;
        std::vector<std::string> Args;
        int Status;
        std::string Out, Err;
    };
    // Where a command line can be refused in more than one way, the expected message fixes which
    // comes first: --first, --label and --all together are told as --first and --label. --version
    // answers before the unknown option after it is looked at, with status 0.
    std::vector<Case> cases = {
        {"RIFF", {arne}, 0, ArneListing, ""},
        {"JASC CR LF", {FixturePath("arne16_jasc.pal")}, 0, ArneListing, ""},
        {"JASC LF alpha", {FixturePath("arne16_jasc_alpha.pal")}, 0, ArneListing, ""},
        {"--crlf", {"--crlf", arne}, 0, ArneListingCrLf, ""},
        {"option after the file", {arne, "--crlf"}, 0, ArneListingCrLf, ""},
        {"--indent", {"--indent", arne}, 0, Indented(ArneListing), ""},
        {"--indent --crlf", {"--crlf", "--indent", arne}, 0, Indented(ArneListingCrLf), ""},
        {"--binary", {"--binary", FixturePath("arne16_jasc.pal")}, 0, ArneWords, ""},
        {"-- before a file named like an option", {"--", arne}, 0, ArneListing, ""},
        {"more than 16 colours", {system256}, 1, "",
         "varnel-pal: " + system256 + ": More than 16 colors in palette: 256 (16 palettes: --palette N takes "
         "palette N, --all every one)\n"},
        {"malformed JASC", {malformed}, 3, "",
         "varnel-pal: " + malformed + ", line 4: expected three or four numbers from 0 to 255, found \"1 2\" (Error 321)\n"},
        {"missing", {missing}, 4, "", "varnel-pal: " + missing + ": no such file (Error 53)\n"},
        {"folder", {folderPath}, 5, "", "varnel-pal: " + folderPath + ": not a regular file (Error 75)\n"},
        {"device", {NullDevice}, 5, "", "varnel-pal: " + std::string(NullDevice) + ": not a regular file (Error 75)\n"},
        {"unknown option", {"--frob", arne}, 2, "", "varnel-pal: unrecognized option '--frob'\n" + Usage},
        {"unknown short option", {"-x", arne}, 2, "", "varnel-pal: invalid option -- 'x'\n" + Usage},
        {"argument to a switch", {"--crlf=yes", arne}, 2, "",
         "varnel-pal: option '--crlf' doesn't allow an argument\n" + Usage},
        {"no file", {"--crlf"}, 2, "", "varnel-pal: missing FILE operand\n" + Usage},
        {"two files", {arne, arne}, 2, "", "varnel-pal: extra operand '" + arne + "'\n" + Usage},
        {"-o without OUT", {arne, "-o"}, 2, "", "varnel-pal: option '-o' requires an argument\n" + Usage},
        {"--binary and --crlf", {"--binary", "--crlf", arne}, 2, "",
         "varnel-pal: --crlf applies to the listing, not to --binary\n" + Usage},
        {"--binary and --indent", {"--indent", "--binary", arne}, 2, "",
         "varnel-pal: --indent applies to the listing, not to --binary\n" + Usage},
        {"--crlf and --to hex", {"--crlf", "--to=hex", arne}, 2, "",
         "varnel-pal: --crlf applies to the listing, not to --to hex\n" + Usage},
        {"--binary and --to gpl", {"--binary", "--to", "gpl", arne}, 2, "", "varnel-pal: --binary and --to gpl disagree\n" + Usage},
        {"--to ase", {"--to", "ase", arne}, 2, "",
         "varnel-pal: invalid format 'ase' for --to; one of listing, binary, jasc, riff, gpl, hex, txt, act, png\n" + Usage},
        {"--from frob", {"--from", "frob", arne}, 2, "",
         "varnel-pal: invalid format 'frob' for --from; one of listing, binary, jasc, riff, gpl, hex, txt, act, png, "
         "ase\n" + Usage},
        {"--first x", {"--first", "x", arne}, 2, "", "varnel-pal: invalid colour number 'x' for --first\n" + Usage},
        {"--first -1", {"--first=-1", arne}, 2, "", "varnel-pal: invalid colour number '-1' for --first\n" + Usage},
        {"--all and --first", {"--all", "--first", "0", arne}, 2, "", "varnel-pal: --all and --first exclude each other\n" + Usage},
        {"--palette and --all", {"--palette", "1", arne, "--all"}, 2, "",
         "varnel-pal: --palette and --all exclude each other\n" + Usage},
        {"--label and --palette", {"--label=sky", "--palette=0", arne}, 2, "",
         "varnel-pal: --label and --palette exclude each other\n" + Usage},
        {"--first and --label", {"--first=16", "--label", "sky", "--all", arne}, 2, "",
         "varnel-pal: --first and --label exclude each other\n" + Usage},
        {"--palette x", {"--palette", "x", arne}, 2, "",
         "varnel-pal: invalid palette number 'x' for --palette; a number from 0, decimal or 0x and hexadecimal\n"
             + Usage},
        {"--palette 0x", {"--palette=0x", arne}, 2, "",
         "varnel-pal: invalid palette number '0x' for --palette; a number from 0, decimal or 0x and hexadecimal\n"
             + Usage},
        {"--palette -1", {"--palette=-1", arne}, 2, "",
         "varnel-pal: invalid palette number '-1' for --palette; a number from 0, decimal or 0x and hexadecimal\n"
             + Usage},
        {"--label without NAME", {arne, "--label"}, 2, "", "varnel-pal: option '--label' requires an argument\n" + Usage},
        {"--first without N", {arne, "--first"}, 2, "", "varnel-pal: option '--first' requires an argument\n" + Usage},
        {"--list and --crlf", {"--list", "--crlf", arne}, 2, "", "varnel-pal: --list takes no option but --from, not --crlf\n" + Usage},
        {"--list and -o", {"-o", "out.s", "--list", arne}, 2, "", "varnel-pal: --list takes no option but --from, not -o\n" + Usage},
        {"--list and --palette", {"--list", "--palette=0", arne}, 2, "",
         "varnel-pal: --list takes no option but --from, not --palette\n" + Usage},
        {"--list without FILE", {"--list"}, 2, "", "varnel-pal: missing FILE operand\n" + Usage},
        {"--version", {"--version"}, 0, "varnel-pal (Varnel) 0.1\n", ""},
        {"--version first", {"--version", "--frob"}, 0, "varnel-pal (Varnel) 0.1\n", ""},
    };
#ifndef _WIN32
    // Nothing ever writes to this pipe, so a plain open for reading would wait without end; the
    // run has to come back with the refusal instead.
    const std::string pipe = (folder.Path / "pipe.pal").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    cases.push_back({"pipe", {pipe}, 5, "", "varnel-pal: " + pipe + ": not a regular file (Error 75)\n"});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ProgramRun run = RunVarnelPal(c.Args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_EQ(run.Err, c.Err);
    }
}

// Looks for pieces of the help rather than its whole text: the wording may change, but each status
// from 0 to 6 and each option listed here has to stay described.
TEST(VarnelPal, HelpGivesTheUsageAndEveryExitStatus)
{
    const ProgramRun run = RunVarnelPal({"--help"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_TRUE(run.Out.starts_with("Usage: varnel-pal [OPTION]... FILE\n")) << run.Out;
    // The line break and the space before the digit tie it to the start of a line of the status
    // table; a digit elsewhere in the help does not pass for it.
    for (const char* status : {"\n 0  ", "\n 1  ", "\n 2  ", "\n 3  ", "\n 4  ", "\n 5  ", "\n 6  "})
        EXPECT_NE(run.Out.find(status), std::string::npos) << status;
    for (const char* option : {"-o, --output=OUT", "--to=FORMAT", "--from=FORMAT", "--palette=N", "--label=NAME",
                               "--first=N", "--all", "--list", "--nearest", "--any", "--crlf", "--indent", "--binary",
                               "--help", "--version"})
        EXPECT_NE(run.Out.find(option), std::string::npos) << option;
    // What the user copies from the window carries LF.
    EXPECT_EQ(run.Out.find("CR LF, as the window"), std::string::npos);
}

// Two failures of standard output that a pipe cannot bring about, both with status 6: bytes that
// are no text meant for a terminal, and a device that takes no more.
TEST(VarnelPal, RefusesBinaryToATerminalAndReportsAFullOutput)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: a pseudo-terminal and /dev/full; Windows has its own cases";
#else
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. O_NONBLOCK
    // makes the read below return -1 at once when nothing was written, where it would otherwise
    // wait.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(terminal, 0);
    // The terminal's other side, whose path ptsname gives, can be opened only after grantpt and
    // unlockpt, in this order.
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const std::string arne = FixturePath("arne16.pal");

    // With a path for standard output RunProgram captures none of it, so run.Out stays empty
    // whatever happens; what reached the terminal is read from this side of it.
    ProgramRun run = RunVarnelPal({"--binary", arne}, ::ptsname(terminal));
    EXPECT_EQ(run.Status, 6);
    EXPECT_EQ(run.Err, "varnel-pal: refusing to write binary to a terminal; redirect standard output or use -o OUT\n");
    char written;
    EXPECT_EQ(::read(terminal, &written, 1), -1);  // nothing came to the terminal
    ::close(terminal);

    // This device opens like any other and fails at the write, so the error shows only if the
    // program checks that its output was really written.
    run = RunVarnelPal({arne}, "/dev/full");
    EXPECT_EQ(run.Status, 6);
    EXPECT_EQ(run.Err, "varnel-pal: cannot write standard output: No space left on device\n");
#endif
}

// Goes through the spellings of the output option, before and after FILE. A run that writes OUT
// says nothing on either stream and leaves no other file beside it.
TEST(VarnelPal, OutputFileIsWrittenWholeWithTheUsualPermissions)
{
    const TempFolder folder;
    const std::string arne = FixturePath("arne16_jasc.pal");
    const std::string out = (folder.Path / "palette.s").string();
#ifndef _WIN32
    // A new file is usually asked for with 0666, from which a umask of 027 leaves 0640. Fixing the
    // umask here makes the expected permissions the same whatever the user's own setting is.
    const mode_t umaskBefore = ::umask(027);
#endif

    const struct {
        const char* What;
        std::vector<std::string> Args;
        std::string Written;
    } cases[] = {
        {"-o OUT", {arne, "-o", out}, ArneListing},
        {"-oOUT", {"-o" + out, "--crlf", arne}, ArneListingCrLf},
        {"--output OUT", {"--output", out, arne}, ArneListing},
        {"--output=OUT", {"--binary", "--output=" + out, arne}, ArneWords},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts without the file: one left by the case before would bring its own
        // permissions along. Removing a file that is not there is no error, as in the first round.
        std::filesystem::remove(out);
        const ProgramRun run = RunVarnelPal(c.Args);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(Contents(out), c.Written);
#ifndef _WIN32
        EXPECT_EQ(PermissionsOf(out), 0640u);  // as any file made under umask 027
#endif
        // Whatever file the write went through on its way, palette.s alone is left.
        EXPECT_EQ(NamesIn(folder.Path), std::set<std::string>{"palette.s"});
    }

#ifndef _WIN32
    // A file already there keeps its permissions.
    ASSERT_EQ(::chmod(out.c_str(), 0604), 0);
    EXPECT_EQ(RunVarnelPal({arne, "-o", out}).Status, 0);
    // A new file under this umask would have 0640, so 0604 can only have been carried over from
    // the file replaced.
    EXPECT_EQ(PermissionsOf(out), 0604u);
    EXPECT_EQ(Contents(out), ArneListing);
#endif

    // Relative to the working folder.
    const auto workingFolder = std::filesystem::current_path();
    // The program starts in the folder that is current here. The old one is set back before
    // anything is compared, and the file is then looked for by its full path.
    std::filesystem::current_path(folder.Path);
    EXPECT_EQ(RunVarnelPal({arne, "-o", "here.s"}).Status, 0);
    std::filesystem::current_path(workingFolder);
    EXPECT_EQ(Contents(folder.Path / "here.s"), ArneListing);
#ifndef _WIN32
    ::umask(umaskBefore);
#endif
}

// The temporary file's name is longer than OUT's, yet any name that the
// folder can hold is written, the longest too.
TEST(VarnelPal, OutputNameOfEveryLengthIsWritten)
{
    const TempFolder folder;
#ifdef _WIN32
    const long nameMax = 255;  // UTF-16 units, on every Windows file system
#else
    const long nameMax = ::pathconf(folder.Path.c_str(), _PC_NAME_MAX);
#endif
    // Keeps the shortest length tried, nameMax - 8, above zero, and stops at the -1 that pathconf
    // gives when it knows no limit.
    ASSERT_GT(nameMax, 8);
    // For a limit of 255 these are 247, 248 and 255. A leftover temporary file is named with a dot
    // before OUT's name and ".varnel-" after it, 9 characters more: that alone would take 247 to
    // 256, so a long name cannot be used whole in it.
    for (const long length : {nameMax - 8, nameMax - 7, nameMax}) {
        SCOPED_TRACE(length);
        const std::string out = (folder.Path / std::string(static_cast<std::size_t>(length), 'p')).string();
        const ProgramRun run = RunVarnelPal({FixturePath("arne16.pal"), "-o", out});
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(Contents(out), ArneListing);
        std::filesystem::remove(out);
    }
}

// A save puts a new file in the old one's place, and a new file belongs to whoever made it, here
// root. Owner and group therefore have to be given back, and both are checked.
TEST(VarnelPal, ReplacedFileKeepsItsOwnerWhereThatIsAllowed)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: Windows files have no owner that chown sets";
#else
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const TempFolder folder;
    const std::string old = folder.WriteText("palette.s", "old\n");
    // Any number but root's would do: chown takes it as it is, without looking up a name. It
    // serves as the user and as the group.
    const uid_t nobody = 65534;
    ASSERT_EQ(::chown(old.c_str(), nobody, nobody), 0);
    EXPECT_EQ(RunVarnelPal({FixturePath("arne16.pal"), "-o", old}).Status, 0);
    struct stat status {};
    ASSERT_EQ(::stat(old.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, nobody);
    EXPECT_EQ(status.st_gid, nobody);
    EXPECT_EQ(Contents(old), ArneListing);
#endif
}

// Wherever a run stops, at reading, at choosing a palette or at writing, palette.s keeps its
// content and the folder its names. The status tells the stage: 1, 3 or 4 when the input gives no
// palette to write, 6 when the output cannot be made.
TEST(VarnelPal, FailedOutputLeavesTheOldFileAndNoTemporaryFile)
{
    const TempFolder folder;
    const std::string old = folder.WriteText("palette.s", "old\n");
    const std::string arne = FixturePath("arne16.pal");
    struct Case {
        const char* What;
        std::vector<std::string> Args;
        int Status;
        std::string Err;
    };
    std::vector<Case> cases = {
        {"more than 16 colours", {FixturePath("system256.pal"), "-o", old}, 1,
         "varnel-pal: " + FixturePath("system256.pal") + ": More than 16 colors in palette: 256 (16 palettes: "
         "--palette N takes palette N, --all every one)\n"},
        {"a palette past the last", {"--palette=16", FixturePath("system256.pal"), "-o", old}, 3,
         "varnel-pal: " + FixturePath("system256.pal") + ": --palette 16 is past its last palette: it holds 16 "
         "palettes\n"},
        {"more palettes than a format holds", {"--all", "--to=txt", FixturePath("system256.pal"), "-o", old}, 6,
         "varnel-pal: cannot write every palette of " + FixturePath("system256.pal") + " as txt: a Paint.NET "
         "palette holds at most 96 colours, not the 256 of 16 palettes\n"},
        {"missing palette", {(folder.Path / "none.pal").string(), "-o", old}, 4,
         "varnel-pal: " + (folder.Path / "none.pal").string() + ": no such file (Error 53)\n"},
        {"a folder in OUT's place", {arne, "-o", folder.Path.string()}, 6,
         "varnel-pal: cannot write " + folder.Path.string() + ": not a regular file\n"},
        {"no such folder", {arne, "-o", (folder.Path / "none" / "palette.s").string()}, 6,
         "varnel-pal: cannot write " + (folder.Path / "none" / "palette.s").string() + ": " + NoSuchFolder + "\n"},
    };
#ifndef _WIN32
    // Nobody reads from this pipe, so a plain open for writing would wait; the run has to refuse
    // it without getting stuck there.
    const std::string pipe = (folder.Path / "pipe.s").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A link is written through only to a regular file, as a save writes.
    std::vector<std::string> links;
    // The targets are relative to the folder that the links are in: a name that does not exist,
    // the pipe above and the folder itself. All three are told as not a regular file, under the
    // link's name and not the target's.
    for (const auto& [name, target] : {std::pair{"dangling.s", "none.s"}, {"to_pipe.s", "pipe.s"}, {"to_folder.s", "."}}) {
        links.push_back((folder.Path / name).string());
        ASSERT_EQ(::symlink(target, links.back().c_str()), 0);
        cases.push_back({name, {arne, "-o", links.back()}, 6, "varnel-pal: cannot write " + links.back() + ": not a regular file\n"});
    }
    cases.push_back({"a pipe in OUT's place", {arne, "-o", pipe}, 6, "varnel-pal: cannot write " + pipe + ": not a regular file\n"});
#endif
    // Taken once the links and the pipe are made, so they belong to what has to be there after
    // each run.
    const std::set<std::string> names = NamesIn(folder.Path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ProgramRun run = RunVarnelPal(c.Args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, c.Err);
        EXPECT_EQ(Contents(old), "old\n");
        EXPECT_EQ(NamesIn(folder.Path), names);
#ifndef _WIN32
        // A file renamed over a link would take its name and leave the set of names as it was, so
        // the kind of each entry is checked as well.
        for (const std::string& link : links)
            EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
        EXPECT_TRUE(std::filesystem::is_fifo(pipe));
#endif
    }
}

// A replace would leave OUT's other names with the old content.
TEST(VarnelPal, OutputWithAnotherNameIsRefused)
{
    const TempFolder folder;
    const std::string out = folder.WriteText("palette.s", "old\n");
    const std::filesystem::path other = folder.Path / "other.s";
    // A hard link is a second name for the same file, with neither of them the original. A rename
    // onto palette.s would change what that name leads to and leave other.s with the old file.
    std::filesystem::create_hard_link(out, other);
    const ProgramRun run = RunVarnelPal({FixturePath("arne16.pal"), "-o", out});
    EXPECT_EQ(run.Status, 6);
    EXPECT_EQ(run.Err, "varnel-pal: cannot write " + out
                           + ": the file has more than one name (hard links), and a save would leave the other "
                             "names with the old content, since it puts a new file in the old one's place\n");
    // Both names are read: after a replace palette.s alone would differ, and after a write in
    // place both would.
    EXPECT_EQ(Contents(out), "old\n");
    EXPECT_EQ(Contents(other), "old\n");
    EXPECT_EQ(NamesIn(folder.Path), (std::set<std::string>{"palette.s", "other.s"}));
}

// OUT reached through a link is written as a save writes it: into the file
// that the link leads to, in that file's folder, and the link stays.
TEST(VarnelPal, OutputThroughALinkReplacesItsTarget)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: symbolic links, which Windows makes only with a privilege";
#else
    const TempFolder folder;
    std::filesystem::create_directory(folder.Path / "palettes");
    const std::string target = folder.WriteText("palettes/palette.s", "old\n");
    // The permissions belong to the target, and 0604 is not what a usual umask of 022 gives a new
    // file, 0644, so finding it again shows that it was kept.
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    const std::string link = (folder.Path / "link.s").string();
    const std::string linkToLink = (folder.Path / "link_to_link.s").string();
    ASSERT_EQ(::symlink("palettes/palette.s", link.c_str()), 0);
    // A link to a link: following one step would end at link.s, which is no regular file itself,
    // so the whole chain has to be followed.
    ASSERT_EQ(::symlink("link.s", linkToLink.c_str()), 0);

    for (const std::string& out : {link, linkToLink}) {
        SCOPED_TRACE(out);
        // Puts the old content back, or the second round would find the listing of the first and
        // pass without a write.
        folder.WriteText("palettes/palette.s", "old\n");
        const ProgramRun run = RunVarnelPal({FixturePath("arne16.pal"), "-o", out});
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(Contents(target), ArneListing);
        EXPECT_EQ(PermissionsOf(target), 0604u);
        // read_symlink gives the text stored in the link, not the place where it ends, so a link
        // made anew with a full path would fail here too.
        EXPECT_EQ(std::filesystem::read_symlink(link), "palettes/palette.s");
        EXPECT_EQ(std::filesystem::read_symlink(linkToLink), "link.s");
        // Both folders are looked at, as a temporary file could be left beside the link or beside
        // its target.
        EXPECT_EQ(NamesIn(folder.Path), (std::set<std::string>{"link.s", "link_to_link.s", "palettes"}));
        EXPECT_EQ(NamesIn(folder.Path / "palettes"), std::set<std::string>{"palette.s"});
    }
#endif
}

// OUT replaces its file whole, so an OUT that is FILE under any name would
// put the listing where the palette was read from.
TEST(VarnelPal, OutputThatIsTheFileReadIsRefused)
{
    const TempFolder folder;
    std::filesystem::copy_file(FixturePath("arne16_game.s"), folder.Path / "game.s");
    const std::string game = (folder.Path / "game.s").string();
    // Kept to compare with after each run, since the file is at stake here: a write that went
    // through would replace the source with a listing of its palette.
    const std::string source = Contents(game);
    const std::string hardLink = (folder.Path / "other.s").string();
    std::filesystem::create_hard_link(game, hardLink);
    struct Case {
        const char* What;
        std::string File, Out;
    };
    // Each pair leads to one file. Comparing the two paths as text would catch the first case
    // alone, so the program has to compare the files that they lead to.
    std::vector<Case> cases = {
        {"the same name", game, game},
        {"another spelling", game, (folder.Path / "." / "game.s").string()},
        {"a hard link", game, hardLink},
        {"read through the hard link", hardLink, game},
    };
#ifndef _WIN32
    const std::string link = (folder.Path / "link.s").string();
    ASSERT_EQ(::symlink("game.s", link.c_str()), 0);
    cases.push_back({"a link to FILE", game, link});
    cases.push_back({"read through the link", link, game});
#endif
    const std::set<std::string> names = NamesIn(folder.Path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The refusal must not depend on the format written, text or binary.
        for (const char* to : {"listing", "binary"}) {
            const ProgramRun run = RunVarnelPal({"--to", to, c.File, "-o", c.Out});
            EXPECT_EQ(run.Status, 6);
            EXPECT_EQ(run.Out, "");
            EXPECT_EQ(run.Err, "varnel-pal: cannot write " + c.Out + ": it is " + c.File + ", the file being converted\n");
            EXPECT_EQ(Contents(game), source);
            EXPECT_EQ(NamesIn(folder.Path), names);
        }
    }
    // Another file is written, a copy of FILE too.
    std::filesystem::copy_file(game, folder.Path / "copy.s");
    // Equal content does not make it the same file: copy.s starts out with the bytes of game.s and
    // is replaced all the same.
    EXPECT_EQ(RunVarnelPal({game, "-o", (folder.Path / "copy.s").string()}).Status, 0);
    // A second run without -o gives the expected text, so the file and standard output are also
    // held to the same bytes.
    EXPECT_EQ(Contents(folder.Path / "copy.s"), RunVarnelPal({game}).Out);
}

// --all writes every palette of a document, which holds no more than 256;
// of a file of more, nothing is written, and OUT is left as it was. (A
// document's output comes nowhere near the size that Varnel reads to.)
TEST(VarnelPal, AllOfMorePalettesThanADocumentHoldsIsRefused)
{
    const TempFolder folder;
    // At 32 bytes each they take 4,608,000 bytes, and at 16 colours each they hold 2,304,000, the
    // number that the message has to give.
    const std::size_t palettes = 144'000;
    const std::string words = folder.WriteText("words.bin", "");
    // Grows the empty file to its full size with zero bytes, which are the words $0000, without
    // building them in memory.
    std::filesystem::resize_file(words, palettes * 32);
    const std::string out = folder.WriteText("palette.s", "old\n");

    const ProgramRun run = RunVarnelPal({"--all", words, "-o", out});
    EXPECT_EQ(run.Status, 3);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "varnel-pal: " + words + ", " + std::to_string(palettes * 16)
                           + " colours, more than the 4096 of the 256 palettes that a document holds (Error 330)\n");
    EXPECT_EQ(Contents(out), "old\n");
    EXPECT_EQ(NamesIn(folder.Path), (std::set<std::string>{"palette.s", "words.bin"}));
}

TEST(VarnelPal, OutputThatFailsHalfWrittenLeavesTheOldFileAndNoTemporaryFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: a file size limit, setrlimit";
#else
    const TempFolder folder;
    const std::string old = folder.WriteText("palette.s", "old\n");

    // Files of at most 10 bytes: the 116-byte listing fails part-way. The
    // limit passes on to the program, and so does the file size signal's
    // disposition; left to its default, it would end the program unannounced.
    rlimit limitBefore {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limitBefore), 0);
    // Only the soft limit is lowered. A process without privileges cannot raise its hard limit
    // again, and the old limit has to come back after the run.
    const rlimit small{10, limitBefore.rlim_max};
    for (const auto disposition : {SIG_IGN, SIG_DFL}) {
        SCOPED_TRACE(disposition == SIG_IGN ? "ignored" : "default");
        const auto signalBefore = ::signal(SIGXFSZ, disposition);
        // The limit holds for the test process as well, whose own log may be a file, so it is set
        // right before the run and lifted right after it, ahead of any check.
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const ProgramRun run = RunVarnelPal({FixturePath("arne16.pal"), "-o", old});
        ::setrlimit(RLIMIT_FSIZE, &limitBefore);
        ::signal(SIGXFSZ, signalBefore);

        // A status at all shows that the program handled the failed write and exited by itself:
        // had the signal ended it, run.Status would still be -1.
        EXPECT_EQ(run.Status, 6);
        EXPECT_EQ(run.Err, "varnel-pal: cannot write " + old + ": File too large\n");
        EXPECT_EQ(Contents(old), "old\n");
        EXPECT_EQ(NamesIn(folder.Path), std::set<std::string>{"palette.s"});
    }
#endif
}

#ifndef _WIN32
// strace, when it is there and may trace, can stop a run at a chosen call.
bool CanTrace()
{
    // The file may be there and tracing still be forbidden, as in some containers, so a trial run
    // on the command true has to succeed too. The && keeps it from being tried where strace cannot
    // be executed.
    return ::access(Strace, X_OK) == 0 && RunProgram(Strace, {"-o", "/dev/null", "true"}).Status == 0;
}
#endif

// An interrupt or a terminate signal mid-write, as Ctrl+C or make's own
// would send, ends the program only once OUT is whole and the temporary file
// gone. strace sends each signal as the listing is being synced.
TEST(VarnelPal, SignalMidWriteLeavesAWholeFileAndNoTemporaryFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: signals sent with strace";
#else
    if (!CanTrace())
        GTEST_SKIP() << Strace << " cannot trace here";
    const TempFolder folder;
    const std::string out = folder.WriteText("palette.s", "old\n");
    // A quit signal dumps core where that is allowed; here it is not wanted.
    rlimit coreBefore {};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &coreBefore), 0);
    // The soft limit alone, so that the old one can be put back after the loop.
    const rlimit noCore{0, coreBefore.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &noCore), 0);
    // By default each of these ends a process at once, which in the middle of a write would leave
    // the temporary file behind.
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        SCOPED_TRACE(signal);
        folder.WriteText("palette.s", "old\n");
        // Sends the signal at the first fsync of the run; for SIGTERM the text is
        // fsync:signal=15:when=1. The call itself still goes ahead.
        const std::string inject = "fsync:signal=" + std::to_string(signal) + ":when=1";
        // strace is the program run here and varnel-pal its argument. Its trace goes to /dev/null,
        // as it would otherwise mix with the program's messages on standard error.
        const ProgramRun run = RunProgram(
            Strace, {"-o", "/dev/null", "-e", "trace=fsync", "-e", "inject=" + inject, VARNEL_PAL,
                     FixturePath("arne16.pal"), "-o", out});
        // strace ends by the signal that ended the program it ran, so this tells that varnel-pal
        // died of the signal itself and did not exit with a status. A shell or make can then see
        // that it was interrupted.
        EXPECT_EQ(run.Signal, signal);
        // The new listing, not the old content: the write under way is finished, not given up.
        EXPECT_EQ(Contents(out), ArneListing);
        EXPECT_EQ(NamesIn(folder.Path), std::set<std::string>{"palette.s"});
    }
    ::setrlimit(RLIMIT_CORE, &coreBefore);
#endif
}

// A killed write leaves its temporary file; the next write to the same OUT
// removes it, as its writer no longer runs.
TEST(VarnelPal, KilledWritesLeftoverGoesAtTheNextWrite)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: a kill sent with strace";
#else
    if (!CanTrace())
        GTEST_SKIP() << Strace << " cannot trace here";
    const TempFolder folder;
    const std::string out = folder.WriteText("palette.s", "old\n");
    // No program can catch SIGKILL, so nothing is tidied up. It strikes at the first fsync, when
    // the new bytes are in the temporary file and OUT still leads to the old one.
    const ProgramRun killed = RunProgram(
        Strace, {"-o", "/dev/null", "-e", "trace=fsync", "-e", "inject=fsync:signal=KILL:when=1", VARNEL_PAL,
                 FixturePath("arne16.pal"), "-o", out});
    EXPECT_EQ(killed.Signal, SIGKILL);
    EXPECT_EQ(Contents(out), "old\n");
    const std::set<std::string> left = NamesIn(folder.Path);
    // The old file and the leftover. ASSERT, since the next line looks at the first name of the
    // set.
    ASSERT_EQ(left.size(), 2u);
    // A dot sorts before the p of palette.s, so the leftover comes first. Its name holds OUT's, by
    // which a later write can tell whose leftover it is.
    EXPECT_TRUE(left.begin()->starts_with(".palette.s.varnel-")) << *left.begin();

    EXPECT_EQ(RunVarnelPal({FixturePath("arne16.pal"), "-o", out}).Status, 0);
    EXPECT_EQ(Contents(out), ArneListing);
    EXPECT_EQ(NamesIn(folder.Path), std::set<std::string>{"palette.s"});
#endif
}

// OUT keeps what it had: an ACL, setuid and setgid, extended attributes,
// its owner and group.
TEST(VarnelPal, ReplacedFileKeepsEveryAttribute)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: ACLs, modes and extended attributes";
#else
    const TempFolder folder;
    const std::string out = folder.WriteText("palette.s", "old\n");
    // An empty answer means that the attributes are set; any other text is the reason they cannot
    // be had here, and is shown for the skip.
    if (const std::string cannot = GiveEveryAttribute(out); !cannot.empty())
        GTEST_SKIP() << cannot;
    // Only root can give the file to another user. For anyone else the owner is still compared,
    // but it is the tester, whom a new file would have anyway.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(out.c_str(), 1234, 4321), 0);
        // 06664 is setuid (04000) and setgid (02000) on top of 0664; the order of the two calls
        // matters.
        ASSERT_EQ(::chmod(out.c_str(), 06664), 0);  // chown clears setuid and setgid
    }
    // Read after the last change to the file, so that the comparison below holds the new file to
    // all that was set up.
    const FileAttributes before = AttributesOf(out);
    const ProgramRun run = RunVarnelPal({FixturePath("arne16.pal"), "-o", out});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(Contents(out), ArneListing);
    EXPECT_EQ(AttributesOf(out), before);
#endif
}

// A member of the file's group may write it, but cannot give the new file
// that a save makes its owner: the file is refused and left as it was, not
// handed to the saver.
TEST(VarnelPal, ReplacedFileIsRefusedWhenItsOwnerCannotBeKept)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: owners and groups, fork and setuid";
#else
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can set up a file of another owner and group";
    const TempFolder folder;
    // The program will run as another user and may need to make files here. With the folder open
    // to all, the owner of palette.s is what stands in the way, not the folder.
    ASSERT_EQ(::chmod(folder.Path.c_str(), 0777), 0);
    const std::string old = folder.WriteText("palette.s", "old\n");
    // The child's way of saying that the program could not be started. It lies outside the
    // program's own statuses, 0 to 6, and differs from the 127 of a failed set-up.
    constexpr int CannotRun = 77;
    const uid_t owner = 1234;
    const gid_t group = 4321, nobody = 65534;
    ASSERT_EQ(::chown(old.c_str(), owner, group), 0);
    // Group 4321 may write the file. The child joins that group and is neither user 1234 nor root,
    // so it may change the content but may not give a file to the owner.
    ASSERT_EQ(::chmod(old.c_str(), 0664), 0);
    // The program and the palette where nobody can reach them.
    const std::string palette = (folder.Path / "arne16.pal").string();
    // Copies, since the originals may lie in folders that this user cannot enter.
    const std::string program = (folder.Path / "varnel-pal").string();
    std::filesystem::copy_file(FixturePath("arne16.pal"), palette);
    std::filesystem::copy_file(VARNEL_PAL, program);
    ASSERT_EQ(::chmod(palette.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    // Its messages into a file that nobody may write.
    const std::string messages = folder.WriteText("messages", "");
    ASSERT_EQ(::chmod(messages.c_str(), 0666), 0);
    const std::set<std::string> names = NamesIn(folder.Path);
    // RunProgram cannot be used, as the user has to change between the fork and the start of the
    // program.
    const pid_t child = ::fork();
    // The child either becomes the program or leaves through _exit. Returning from here would run
    // the remaining tests a second time in it, and a plain exit would flush the buffers that it
    // shares with the parent's copy.
    if (child == 0) {
        const int err = ::open(messages.c_str(), O_WRONLY);
        // The order counts: setgroups and setgid need root's rights, which setuid gives up, so it
        // comes last. The && stops at the first failure, and the program is never started with
        // more rights than intended.
        if (err >= 0 && ::dup2(err, 2) == 2 && ::setgroups(1, &group) == 0 && ::setgid(nobody) == 0
            && ::setuid(nobody) == 0) {
            const char* argv[] = {program.c_str(), palette.c_str(), "-o", old.c_str(), nullptr};
            ::execv(program.c_str(), const_cast<char**>(argv));
            // A temporary folder closed to others, or mounted noexec.
            if (errno == EACCES)
                ::_exit(CannotRun);
        }
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == CannotRun)
        GTEST_SKIP() << "nobody cannot run a program in " << folder.Path;
    // 6 is the refusal to write. A child whose set-up failed ends with 127 and fails here, so it
    // is not taken for a refusal.
    EXPECT_EQ(WEXITSTATUS(status), 6);
    EXPECT_EQ(Contents(messages), "varnel-pal: cannot write " + old
                                      + ": its owner, user 1234, cannot be kept: a save puts a new file in the "
                                        "old one's place, and only root may give a file to another user\n");
    struct stat kept {};
    ASSERT_EQ(::stat(old.c_str(), &kept), 0);
    EXPECT_EQ(kept.st_uid, owner);
    EXPECT_EQ(kept.st_gid, group);
    // With owner, group and mode unchanged, the content and the folder's names are checked as
    // well: neither a write in place nor a temporary file may be left.
    EXPECT_EQ(kept.st_mode & 0777, 0664u);
    EXPECT_EQ(Contents(old), "old\n");
    EXPECT_EQ(NamesIn(folder.Path), names);
#endif
}

}  // namespace

namespace {

// The words nearest to Arne's colours, as the colour formats read them.
const std::string ArneNearest = "dc.w $8000,$7999,$7FFF,$4B23\n"
                                "dc.w $9E78,$7432,$0A62,$EE83\n"
                                "dc.w $1FE6,$A345,$3481,$2AC2\n"
                                "dc.w $4123,$A058,$83AF,$3BDE\n";
// Four words, one line of a listing; four such lines are a whole palette of $0000.
const std::string BlackLine = "dc.w $0000,$0000,$0000,$0000\n";

// One palette in many formats. RIFF and JASC files have a rule of their own and follow the nearest
// words only with --nearest, so arne16_jasc.pal is here twice with two results. The source and the
// .bin hold words already and give them as they are. The 768-byte act holds 256 colours, so it
// needs --first to say where to start.
TEST(VarnelPal, ReadsEveryFormatByItsRule)
{
    const struct {
        std::vector<std::string> Args;
        std::string Out;
    } cases[] = {
        {{FixturePath("arne16_gimp.gpl")}, ArneNearest},
        {{FixturePath("arne16.hex")}, ArneNearest},
        {{FixturePath("arne16_paintnet.txt")}, ArneNearest},
        {{FixturePath("arne16_772.act")}, ArneNearest},
        {{FixturePath("arne16_game.s")}, ArneNearest},
        {{FixturePath("arne16.bin")}, ArneNearest},
        {{"--nearest", FixturePath("arne16.pal")}, ArneNearest},
        {{"--nearest", FixturePath("arne16_jasc.pal")}, ArneNearest},
        {{FixturePath("arne16_jasc.pal")}, ArneListing},
        {{"--first", "0", FixturePath("arne16_768.act")}, ArneNearest},
        {{"--from", "hex", FixturePath("arne16.hex")}, ArneNearest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.back());
        const ProgramRun run = RunVarnelPal(c.Args);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_EQ(run.Err, "");
    }
}

TEST(VarnelPal, FirstAndAllTakeTheRowsOfALargerFile)
{
    // The file has 23 colours, so three are left from colour 20 on: 20, 21 and 22. The other
    // thirteen words are filled up with $0000.
    ProgramRun run = RunVarnelPal({"--first", "20", FixturePath("gimp_default.gpl")});
    EXPECT_EQ(run.Status, 0);
    // Grey 80%, 90%, white, then past the end.
    EXPECT_EQ(run.Out, "dc.w $7CCC,$0EEE,$7FFF,$0000\n" + BlackLine + BlackLine + BlackLine);

    run = RunVarnelPal({"--all", "--indent", FixturePath("gimp_default.gpl")});
    EXPECT_EQ(run.Status, 0);
    // With --all a comment line with the number, decimal and hexadecimal, goes before each
    // palette, and --indent puts its tab before that line too.
    const std::size_t second = run.Out.find("\t; palette 1 ($01)\n");
    // ASSERT, as substr throws when it is given npos for a start.
    ASSERT_NE(second, std::string::npos);
    EXPECT_TRUE(run.Out.starts_with("\t; palette 0 ($00)\n\tdc.w $4F00,")) << run.Out;
    EXPECT_EQ(run.Out.substr(second), "\t; palette 1 ($01)\n\tdc.w $0666,$8888,$F999,$0BBB\n\tdc.w $7CCC,$0EEE,$7FFF,$0000\n\t" + BlackLine + "\t" + BlackLine);

    run = RunVarnelPal({"--all", "--binary", FixturePath("system256.pal")});
    EXPECT_EQ(run.Status, 0);
    // 256 words of two bytes: the binary form has nothing between the palettes.
    EXPECT_EQ(run.Out.size(), 512u);
}

// Writes the palette of a source in each format and reads the file back in a second run. The
// second listing has to match the first words, so a format that lost or shifted a colour would
// show.
TEST(VarnelPal, WritesEveryFormatThatReadsBackToTheSameWords)
{
    const TempFolder folder;
    const struct {
        const char* To;
        const char* Name;
        bool Nearest;
    } cases[] = {
        {"listing", "p.s", false}, {"binary", "p.bin", false}, {"gpl", "p.gpl", false},
        {"hex", "p.hex", false}, {"txt", "p.txt", false}, {"act", "p.act", false},
        {"png", "p.png", false}, {"jasc", "p.pal", true}, {"riff", "p.pal", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.To);
        const std::string out = (folder.Path / c.Name).string();
        EXPECT_EQ(RunVarnelPal({"--to", c.To, FixturePath("arne16_game.s"), "-o", out}).Status, 0);
        // A .pal file is read by the rule of RIFF and JASC unless --nearest is given, and that
        // rule would give other words for the same colours.
        const ProgramRun back = c.Nearest ? RunVarnelPal({"--nearest", out}) : RunVarnelPal({out});
        EXPECT_EQ(back.Status, 0);
        EXPECT_EQ(back.Out, ArneNearest);
    }
    // The name stored in the palette is OUT's without folder and extension, its space kept.
    // Standard output has no file name to take, and the palette is then called Varnel.
    const std::string gpl = (folder.Path / "level 1.gpl").string();
    ASSERT_EQ(RunVarnelPal({"--to=gpl", FixturePath("arne16.bin"), "-o", gpl}).Status, 0);
    EXPECT_TRUE(Contents(gpl).starts_with("GIMP Palette\nName: level 1\nColumns: 16\n#\n  0   0   0\t$8000\n"));
    EXPECT_TRUE(RunVarnelPal({"--to=gpl", FixturePath("arne16.bin")}).Out.starts_with("GIMP Palette\nName: Varnel\n"));
}

TEST(VarnelPal, RefusesBrokenForeignAndEmptyFilesUnlessAnyIsGiven)
{
    const TempFolder folder;
    const std::string empty = folder.WriteText("palette.pal", "");
    std::vector<std::uint8_t> riff = RiffPalette(Greys(16), 16);
    // In a RIFF palette the entries start after 24 bytes and take 4 each, so 60 bytes hold (60 -
    // 24) / 4 = 9 of the 16 that it counts.
    riff.resize(60);
    const std::string truncated = folder.Write("truncated.pal", riff);
    const std::string foreign = folder.WriteText("notes.pal", std::string(100, 'x'));
    const std::string noColours = folder.WriteText("none.gpl", "GIMP Palette\n# nothing yet\n");
    const std::string broken = folder.WriteText("broken.gpl", "GIMP Palette\n1 2 3\n4 5\n");
    const std::string large = folder.WriteText("large.hex", "");
    // 16 << 20 is 16 MiB, 16,777,216 bytes; one byte more is the smallest size that is refused.
    // The file is grown, not written byte by byte.
    std::filesystem::resize_file(large, (16u << 20) + 1);
    const std::string notPalette = ": not a palette file: none of the formats read, nor a RIFF palette holding every "
                                   "entry of its count (--any reads it at the RIFF positions, as the window does)\n";

    const struct {
        std::string File;
        std::string Err;
        // Whether --any gets a palette out of the file. It helps where no format fits or there are
        // no colours; a hex file over the limit and a gpl with a wrong line stay refused.
        bool AnyReads;
    } cases[] = {
        {empty, "varnel-pal: " + empty + notPalette, true},
        {truncated, "varnel-pal: " + truncated + notPalette, true},
        {foreign, "varnel-pal: " + foreign + notPalette, false},
        {noColours, "varnel-pal: " + noColours + ": holds no colours (--any reads it as 16 entries $0000, as the "
                    "window does)\n", true},
        {broken, "varnel-pal: " + broken + ", line 3: expected three numbers from 0 to 255, found \"4 5\" (Error 322)\n",
         false},
        {large, "varnel-pal: " + large + ", 16777217 bytes, more than the 16 MiB that a hex palette may take (Error 330)\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        ProgramRun run = RunVarnelPal({c.File});
        EXPECT_EQ(run.Status, 3);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, c.Err);
        run = RunVarnelPal({"--any", c.File});
        // The file of 100 x's is no longer refused for its format with --any, but ends with status
        // 1, that of more than 16 colours; the two that --any does not help keep 3.
        EXPECT_EQ(run.Status, c.AnyReads ? 0 : foreign == c.File ? 1 : 3);
    }
    // An empty file has no byte at any of the positions read, and gives 16 entries of $0000.
    EXPECT_EQ(RunVarnelPal({"--any", empty}).Out, BlackLine + BlackLine + BlackLine + BlackLine);
}

// A file whose name hides its format is read at the RIFF positions, and
// refused; the refusal names the formats that read it, with --from.
TEST(VarnelPal, RefusalOfAFileThatIsNoRiffPaletteNamesTheFormatsThatReadIt)
{
    const TempFolder folder;
    // 24 times 32 bytes are 768: the length of an act file, 256 colours of three bytes, and also
    // 384 whole words. Nothing in the bytes decides between the two, so the hint names both.
    std::string table;
    for (int k = 0; k < 24; ++k)
        table += ArneWords;
    const struct {
        const char* Name;
        std::string Bytes;
        // The middle of the message, empty when no format reads the bytes: odd.pal has 33 of them,
        // which is no whole number of words.
        std::string Hint;
    } cases[] = {
        {"level.pl", ArneWords, "it can be read with --from binary; "},  // a game's palette of words
        {"levels.pal", ArneWords + ArneWords, "it can be read with --from binary; "},
        {"table.pal", table, "it can be read with --from binary or --from act; "},
        {"colours.pal", "ff8000\n0080ff\n", "it can be read with --from hex; "},
        {"palette.dat", "\tdc.w $0000,$0AAA,1,2,3,4,5,6,7,8,9,10,11,12,13,14\n", "it can be read with --from listing; "},
        {"odd.pal", ArneWords + "x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder.WriteText(c.Name, c.Bytes);
        const ProgramRun run = RunVarnelPal({path});
        EXPECT_EQ(run.Status, 3);
        EXPECT_EQ(run.Err, "varnel-pal: " + path + ": not a palette file: none of the formats read, nor a RIFF "
                           "palette holding every entry of its count (" + c.Hint + "--any reads it at the RIFF "
                           "positions, as the window does)\n");
    }
    // Follows the hint given for level.pl, which the loop above left in the folder, and gets the
    // listing of the same words.
    const ProgramRun words = RunVarnelPal({"--from", "binary", (folder.Path / "level.pl").string()});
    EXPECT_EQ(words.Status, 0);
    EXPECT_EQ(words.Out, ArneListing);
}

// Extends the refusal to each format that is not text, and shows that the text formats do go to a
// terminal, so it is the format that decides and not the terminal alone.
TEST(VarnelPal, RefusesEveryBinaryFormatToATerminal)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: a pseudo-terminal";
#else
    // Opened without blocking, so that the loop that empties it at the end stops once there is
    // nothing more to read.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    for (const char* format : {"binary", "riff", "act", "png"}) {
        SCOPED_TRACE(format);
        const ProgramRun run = RunVarnelPal({"--to", format, FixturePath("arne16.pal")}, ::ptsname(terminal));
        EXPECT_EQ(run.Status, 6);
    }
    for (const char* format : {"listing", "jasc", "gpl", "hex", "txt"})
        EXPECT_EQ(RunVarnelPal({"--to", format, FixturePath("arne16.pal")}, ::ptsname(terminal)).Status, 0) << format;
    // Takes what the text runs wrote out of the terminal before it is closed; the content itself
    // is not compared.
    char written[4096];
    while (::read(terminal, written, sizeof written) > 0) {
    }
    ::close(terminal);
#endif
}

}  // namespace
