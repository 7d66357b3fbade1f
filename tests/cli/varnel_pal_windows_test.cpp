// What varnel-pal does on Windows alone: sharing, Unicode names, devices,
// standard output's line ends and read-only files.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "palette_files/windows_text.h"
#include "tests/cli/arne_output.h"
#include "tests/cli/run_varnel_pal.h"
#include "tests/palette_files/pal_files.h"

namespace {

// A set makes the comparison independent of the order in which the iterator returns entries, which
// the library leaves open. The whole folder counts, so a file left beside the expected ones shows
// up as an extra name.
std::set<std::wstring> WideNamesIn(const std::filesystem::path& folder)
{
    std::set<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().wstring());
    return names;
}

// Goes by the wide name rather than path.string(), whose narrow encoding need not be UTF-8.
// Arguments and expected messages are both built from this text.
std::string Utf8(const std::filesystem::path& path) { return Utf8Of(path.wstring()); }

// The file at path held open, as another program would hold it, until this goes.
class HeldOpen {
public:
    // OPEN_EXISTING creates nothing, so a wrong path fails at the check below instead of leaving
    // an empty file for the test to find.
    HeldOpen(const std::filesystem::path& path, DWORD access, DWORD sharing)
        : Handle(::CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, 0, nullptr))
    {
        // A fatal assertion returns from its function, which a constructor does not allow, so this
        // check only records the failure and the test goes on.
        EXPECT_NE(Handle, INVALID_HANDLE_VALUE) << Utf8(path);
    }
    ~HeldOpen() { ::CloseHandle(Handle); }
    // A copy would close the same handle a second time.
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

private:
    HANDLE Handle;
};

TEST(VarnelPalWindows, ReadsAPaletteThatAnotherProgramHoldsOpenForWriting)
{
    const TempFolder folder;
    const std::filesystem::path palette = folder.Path / "arne16.pal";
    std::filesystem::copy_file(FixturePath("arne16.pal"), palette);
    // A writer that lets others read and write, but not delete: the reader
    // must share writing, or its open fails.
    const HeldOpen writer(palette, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    const ProgramRun run = RunVarnelPal({Utf8(palette)});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, ArneListing);
}

// Under wine, a rename over a file that another program holds open fails
// whatever that program shares, deletion too.
TEST(VarnelPalWindows, TargetHeldOpenByAnotherProgramIsRefusedWhole)
{
    // The rows run from a reader that shares nothing to a writer that shares everything. The
    // outcome must be the same for each, even where deletion is shared.
    const struct {
        DWORD Access;
        DWORD Sharing;
    } holders[] = {
        {GENERIC_READ, 0},
        {GENERIC_READ, FILE_SHARE_READ},
        {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE},
        {GENERIC_READ, FILE_SHARE_DELETE},
        {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
        {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ},
        {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
    };
    for (const auto& holder : holders) {
        SCOPED_TRACE(testing::Message() << "access " << std::hex << holder.Access << ", sharing " << holder.Sharing);
        const TempFolder folder;
        const std::string old = folder.WriteText("palette.s", "old\n");
        {
            // The inner block ends the hold before the file is read back: under the first row,
            // which shares nothing, Contents could not open it.
            const HeldOpen other(old, holder.Access, holder.Sharing);
            const ProgramRun run = RunVarnelPal({FixturePath("arne16.pal"), "-o", old});
            EXPECT_EQ(run.Status, 6);
            EXPECT_EQ(run.Out, "");
            EXPECT_EQ(run.Err, "varnel-pal: cannot write " + old + ": the file is in use by another program\n");
            // The old name stands alone, so the refused write has left no partial or temporary
            // file beside it.
            EXPECT_EQ(WideNamesIn(folder.Path), std::set<std::wstring>{L"palette.s"});
        }
        EXPECT_EQ(Contents(old), "old\n");
        // Once it is closed, the same write goes through.
        const ProgramRun run = RunVarnelPal({FixturePath("arne16.pal"), "-o", old});
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(Contents(old), ArneListing);
    }
}

TEST(VarnelPalWindows, NamesOutsideTheAnsiCodePageAreReadAndWritten)
{
    const TempFolder folder;
    const std::filesystem::path palette = folder.Path / L"\u65E5\u672C.pal";
    // Japanese letters beside an accented Latin one; the space means that the name must also
    // arrive as a single argument.
    const std::filesystem::path out = folder.Path / L"\u30D1\u30EC\u30C3\u30C8 \u00E9.s";
    std::filesystem::copy_file(FixturePath("arne16.pal"), palette);

    ProgramRun run = RunVarnelPal({Utf8(palette)});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, ArneListing);

    run = RunVarnelPal({Utf8(palette), "-o", Utf8(out)});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(Contents(out), ArneListing);
    EXPECT_EQ(WideNamesIn(folder.Path), (std::set<std::wstring>{palette.filename().wstring(), out.filename().wstring()}));

    // The message names the file as it was given.
    const std::filesystem::path missing = folder.Path / L"\u65E5.pal";
    run = RunVarnelPal({Utf8(missing)});
    EXPECT_EQ(run.Status, 4);
    EXPECT_EQ(run.Err, "varnel-pal: " + Utf8(missing) + ": no such file (Error 53)\n");
}

TEST(VarnelPalWindows, TheNullDeviceIsRefusedAsOutAndTakesBinaryOutput)
{
    const std::string arne = FixturePath("arne16.pal");
    ProgramRun run = RunVarnelPal({arne, "-o", "NUL"});
    EXPECT_EQ(run.Status, 6);
    EXPECT_EQ(run.Err, "varnel-pal: cannot write NUL: not a regular file\n");

    // NUL is a character device, but no console: binary output goes there.
    run = RunVarnelPal({"--binary", arne}, "NUL");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
}

TEST(VarnelPalWindows, StandardOutputCarriesTheBytesAsTheyAre)
{
    const TempFolder folder;
    const std::string arne = FixturePath("arne16.pal");
    // One run writes text and one writes words, because a stream in text mode harms both: it would
    // write any byte 0x0A as 0x0D 0x0A.
    for (const auto& [args, written] : {std::pair{std::vector<std::string>{arne}, ArneListing},
                                        std::pair{std::vector<std::string>{"--binary", arne}, ArneWords}}) {
        SCOPED_TRACE(args.front());
        // Both runs use the same name, so the file is emptied first; what the listing run wrote
        // cannot pass for the binary run's output.
        const std::string out = folder.WriteText("out", "");
        const ProgramRun run = RunVarnelPal(args, out);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(Contents(out), written);  // LF alone, never CR LF
    }
}

TEST(VarnelPalWindows, ReadOnlyTargetIsRefusedWithTheSystemsMessage)
{
    const TempFolder folder;
    const std::string old = folder.WriteText("palette.s", "old\n");
    // Fatal on failure: without the attribute the write would go through, and the checks below
    // would say nothing about read-only files.
    ASSERT_TRUE(::SetFileAttributesW(WideOf(old).c_str(), FILE_ATTRIBUTE_READONLY));
    // The attribute is cleared right after the run, before any check, because Windows does not
    // delete a read-only file and the folder is temporary.
    const ProgramRun run = RunVarnelPal({FixturePath("arne16.pal"), "-o", old});
    ::SetFileAttributesW(WideOf(old).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(run.Status, 6);
    // The text is looked up rather than written out, as Windows words its errors in the language
    // of the system.
    EXPECT_EQ(run.Err, "varnel-pal: cannot write " + old + ": " + SystemMessage(ERROR_ACCESS_DENIED) + "\n");
    EXPECT_EQ(Contents(old), "old\n");
    EXPECT_EQ(WideNamesIn(folder.Path), std::set<std::wstring>{L"palette.s"});
}

}  // namespace
