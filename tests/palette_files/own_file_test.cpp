#include "palette_files/own_file.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include "core/palette_edits.h"
#include "palette_files/file_output.h"
#include "palette_files/palette_format.h"
#include "tests/palette_files/as_ordinary_user.h"
#include "tests/palette_files/file_attributes.h"
#include "tests/palette_files/game_source.h"

namespace {

class OwnFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        Folder = std::filesystem::temp_directory_path() / ("varnel-own-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Write(const char* name, const std::string& bytes)
    {
        const std::string path = (Folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static Palette PaletteOf(const PaletteWords& words)
    {
        Palette pals;
        for (std::size_t i = 0; i < PalCount; ++i)
            pals[i] = EntryOfWord(words[i]);
        return pals;
    }
    // A document of one palette of these words.
    static PaletteBank BankOf(const PaletteWords& words) { return {PaletteOf(words)}; }

    // One save of each kind, each with the file it writes: back into a
    // source, into a .bin, and a listing over a file of someone else's.
    struct SaveCase {
        const char* What;
        std::string Path;
        std::function<SaveOutcome()> Save;
    };
    std::vector<SaveCase> EverySave()
    {
        Source = OwnFileAt(Write("game.s", GameSource));
        Bin = OwnFileAt(Write("palette.bin", std::string(32, '\0')));
        const std::string other = Write("other.s", "; mine\n");
        EXPECT_TRUE(Source && Bin);
        Changed = GameWords;
        Changed[1] = 0x0BBB;
        return {
            {"written back into", Source->Path, [this] { return SaveIntoOwnFile(*Source, BankOf(Changed)); }},
            {"a .bin", Bin->Path, [this] { return SaveIntoOwnFile(*Bin, BankOf(Changed)); }},
            {"replaced by a listing", other, [this, other] { return SaveListing(other, BankOf(Changed), Listing); }},
        };
    }
    std::optional<OwnFile> Source, Bin;
    OwnFile Listing;
    PaletteWords Changed{};

    std::filesystem::path Folder;
};

TEST_F(OwnFileTest, ASourceWithSixteenWordsIsSavedBackIntoAndRereadEachTime)
{
    const std::string path = Write("game.s", GameSource);
    std::optional<OwnFile> file = OwnFileAt(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Type, OwnFile::Kind::Source);
    EXPECT_EQ(file->Palettes, std::vector<PaletteWords>{GameWords});

    PaletteWords words = GameWords;
    words[1] = 0x0BBB;
    EXPECT_EQ(SaveIntoOwnFile(*file, BankOf(words)).Outcome, SaveOutcome::Result::Saved);
    std::string expected = GameSource;
    expected.replace(expected.find("$0aaa"), 5, "$0bbb");
    EXPECT_EQ(Read(path), expected);

    // The user edits the file; the next save keeps the edit.
    Write("game.s", "; mine\r\n" + expected);
    words[2] = 0x0001;
    EXPECT_EQ(SaveIntoOwnFile(*file, BankOf(words)).Outcome, SaveOutcome::Result::Saved);
    expected.replace(expected.find("0x7FFF"), 6, "0x0001");
    EXPECT_EQ(Read(path), "; mine\r\n" + expected);
}

TEST_F(OwnFileTest, AChangedRunIsRefusedAndTheFileLeftAsItIs)
{
    const std::string path = Write("game.s", GameSource);
    std::optional<OwnFile> file = OwnFileAt(path);
    ASSERT_TRUE(file);
    std::string edited = GameSource;
    edited.replace(edited.find("$0444"), 5, "$0445");
    Write("game.s", edited);
    const SaveOutcome outcome = SaveIntoOwnFile(*file, BankOf({}));
    EXPECT_EQ(outcome.Outcome, SaveOutcome::Result::Refused);
    EXPECT_EQ(Read(path), edited);
    EXPECT_EQ(file->Palettes, std::vector<PaletteWords>{GameWords});
}

TEST_F(OwnFileTest, OnlySixteenWordSourcesAndThirtyTwoByteBinsAreOwnFiles)
{
    EXPECT_FALSE(OwnFileAt(Write("short.s", "dc.w $0000,$0111\n")));
    EXPECT_FALSE(OwnFileAt(Write("long.inc", "dc.w 1,2,3,4\ndc.w 5,6,7,8\ndc.w 9,10,11,12\ndc.w 13,14,15,16\ndc.w 17\n")));
    EXPECT_FALSE(OwnFileAt(Write("colours.gpl", "GIMP Palette\n0 0 0\n")));
    EXPECT_FALSE(OwnFileAt(Write("short.bin", std::string(30, '\0'))));
    EXPECT_FALSE(OwnFileAt(Write("missing.s", "")));

    const std::optional<OwnFile> bin = OwnFileAt(Write("palette.bin", std::string("\x7F\xFF") + std::string(30, '\0')));
    ASSERT_TRUE(bin);
    EXPECT_EQ(bin->Type, OwnFile::Kind::Binary);
    EXPECT_EQ(bin->Palettes, std::vector<PaletteWords>{{0x7FFF}});
}

TEST_F(OwnFileTest, ABinGetsItsThirtyTwoBytesAndAListingIsIndented)
{
    std::optional<OwnFile> bin = OwnFileAt(Write("palette.bin", std::string(32, '\0')));
    ASSERT_TRUE(bin);
    PaletteWords words{};
    words[15] = 0x8667;
    ASSERT_EQ(SaveIntoOwnFile(*bin, BankOf(words)).Outcome, SaveOutcome::Result::Saved);
    EXPECT_EQ(Read(bin->Path), std::string(30, '\0') + "\x86\x67");

    OwnFile listing;
    const std::string path = (Folder / "new.s").string();
    ASSERT_EQ(SaveListing(path, BankOf(words), listing).Outcome, SaveOutcome::Result::Saved);
    EXPECT_EQ(Read(path), "\tdc.w $0000,$0000,$0000,$0000\n\tdc.w $0000,$0000,$0000,$0000\n"
                          "\tdc.w $0000,$0000,$0000,$0000\n\tdc.w $0000,$0000,$0000,$8667\n");
    EXPECT_EQ(listing.Path, path);
    EXPECT_EQ(listing.Palettes, std::vector<PaletteWords>{words});
}

TEST_F(OwnFileTest, AFailedWriteLeavesTheFileAndTellsWhy)
{
    std::optional<OwnFile> file = OwnFileAt(Write("game.s", GameSource));
    ASSERT_TRUE(file);
    std::filesystem::remove(file->Path);
    std::filesystem::create_directory(file->Path);  // a folder where the file was
    const SaveOutcome outcome = SaveIntoOwnFile(*file, BankOf(GameWords));
    EXPECT_EQ(outcome.Outcome, SaveOutcome::Result::Failed);
    EXPECT_FALSE(outcome.Reason.empty());
    EXPECT_TRUE(std::filesystem::is_directory(file->Path));
}

// A pipe put at the name with no writer behind it: the save must refuse it
// at once, not wait for a writer that never comes.
TEST_F(OwnFileTest, APipeAtTheNameIsRefusedNotWaitedOn)
{
#ifdef _WIN32
    GTEST_SKIP() << "named pipes of this kind are POSIX's";
#else
    std::optional<OwnFile> file = OwnFileAt(Write("game.s", GameSource));
    ASSERT_TRUE(file);
    std::filesystem::remove(file->Path);
    ASSERT_EQ(::mkfifo(file->Path.c_str(), 0600), 0);
    const SaveOutcome outcome = SaveIntoOwnFile(*file, BankOf(GameWords));
    EXPECT_EQ(outcome.Outcome, SaveOutcome::Result::Failed);
    EXPECT_EQ(outcome.Reason, "not a regular file");
    EXPECT_TRUE(std::filesystem::is_fifo(file->Path));
#endif
}

// A save must not take away a file that the user has made read-only: the
// rename that replaces it needs only the folder to be writable.
TEST_F(OwnFileTest, AReadOnlyFileIsRefusedAndLeftWhole)
{
    namespace fs = std::filesystem;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const SaveCase& c : EverySave()) {
        SCOPED_TRACE(c.What);
        const std::string before = Read(c.Path);
        fs::permissions(c.Path, readOnly);
        const SaveOutcome outcome = c.Save();
        EXPECT_EQ(outcome.Outcome, SaveOutcome::Result::Failed);
        EXPECT_EQ(outcome.Reason, ReadOnlyReason);
        EXPECT_EQ(Read(c.Path), before);
        EXPECT_EQ(fs::status(c.Path).permissions() & fs::perms::all, readOnly);
        fs::permissions(c.Path, fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_EQ(Source->Palettes, std::vector<PaletteWords>{GameWords});
    EXPECT_EQ(Bin->Palettes, std::vector<PaletteWords>(1));
    EXPECT_TRUE(Listing.Path.empty());
}

// A .bin that another program wrote since it was read is not written over,
// whatever its size: only one that still holds the words last read or
// written there is saved into.
TEST_F(OwnFileTest, ABinThatChangedIsRefusedAndLeftAsItIs)
{
    std::string words(32, '\0');
    words[1] = '\x11';
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"grown to 1 MiB", std::string(1 << 20, 'x')},
        {"grown by a byte", words + '\0'},
        {"other words", std::string(31, '\0') + '\x01'},
        {"shrunk", std::string(30, '\0')},
        {"emptied", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::optional<OwnFile> bin = OwnFileAt(Write("palette.bin", words));
        ASSERT_TRUE(bin);
        const std::vector<PaletteWords> read = bin->Palettes;
        Write("palette.bin", c.Bytes);
        PaletteWords changed = read[0];
        changed[0] = 0x7FFF;
        const SaveOutcome outcome = SaveIntoOwnFile(*bin, BankOf(changed));
        EXPECT_EQ(outcome.Outcome, SaveOutcome::Result::Refused);
        EXPECT_EQ(outcome.Reason, "its 32 bytes are no longer the 16 words last read or written there.");
        EXPECT_EQ(Read(bin->Path), c.Bytes);
        EXPECT_EQ(bin->Palettes, read);
    }
}

// Decimal words written longer must not take a source past the size that a
// read accepts: the saved file would no longer open.
// Seconds under the sanitizers: a long case.
using LongOwnFileTest = OwnFileTest;
TEST_F(LongOwnFileTest, ASaveThatWouldGrowPastTheSizeLimitIsRefused)
{
    std::string source = "\tdc.w 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
    source += std::string(TextSizeLimit - source.size() - 40, ';') + "\n";
    ASSERT_LE(source.size(), TextSizeLimit);
    std::optional<OwnFile> file = OwnFileAt(Write("big.s", source));
    ASSERT_TRUE(file);
    PaletteWords words{};
    words.fill(0xFFFF);  // each "0" becomes "65535"
    const SaveOutcome outcome = SaveIntoOwnFile(*file, BankOf(words));
    EXPECT_EQ(outcome.Outcome, SaveOutcome::Result::Refused);
    EXPECT_EQ(outcome.Reason, "it would grow to " + std::to_string(source.size() + 16 * 4)
                                  + " bytes, more than the 16 MiB that a source file may take, and Varnel would "
                                    "refuse to read it.");
    EXPECT_EQ(Read(file->Path), source);
}

// A line that the user's editor appends while the save syncs the new file
// stays: the save is not put in its place, and the next save keeps it.
TEST_F(OwnFileTest, AnEditMadeDuringTheSaveIsKept)
{
    std::optional<OwnFile> file = OwnFileAt(Write("game.s", GameSource));
    ASSERT_TRUE(file);
    PaletteWords words = GameWords;
    words[1] = 0x0BBB;
    BeforeRenameForTests = [](const std::string& path) {
        std::ofstream(path, std::ios::binary | std::ios::app) << "; mine\r\n";
    };
    const SaveOutcome outcome = SaveIntoOwnFile(*file, BankOf(words));
    BeforeRenameForTests = nullptr;
    EXPECT_EQ(outcome.Outcome, SaveOutcome::Result::Failed);
    EXPECT_EQ(outcome.Reason, ChangedReason);
    EXPECT_EQ(Read(file->Path), GameSource + "; mine\r\n");
    EXPECT_EQ(file->Palettes, std::vector<PaletteWords>{GameWords});

    EXPECT_EQ(SaveIntoOwnFile(*file, BankOf(words)).Outcome, SaveOutcome::Result::Saved);
    std::string expected = GameSource + "; mine\r\n";
    expected.replace(expected.find("$0aaa"), 5, "$0bbb");
    EXPECT_EQ(Read(file->Path), expected);
}

// Every save replaces the file whole, so none of them parts a file from its
// other names: each is refused, as a file that only another name can take,
// and both names keep the old content.
TEST_F(OwnFileTest, AFileWithAnotherNameIsRefusedByEverySave)
{
    for (const SaveCase& c : EverySave()) {
        SCOPED_TRACE(c.What);
        const std::string before = Read(c.Path);
        const std::string second = c.Path + ".second";
        std::filesystem::create_hard_link(c.Path, second);
        const SaveOutcome outcome = c.Save();
        EXPECT_EQ(outcome.Outcome, SaveOutcome::Result::Refused);
        EXPECT_EQ(outcome.Reason, std::string(HardLinkedReason) + ".");
        EXPECT_EQ(Read(c.Path), before);
        EXPECT_EQ(Read(second), before);
        EXPECT_TRUE(std::filesystem::equivalent(c.Path, second));
    }
    EXPECT_EQ(Source->Palettes, std::vector<PaletteWords>{GameWords});
    EXPECT_TRUE(Listing.Path.empty());
}

#ifdef __linux__
// The bytes that this process has read so far, as the kernel counts them.
std::uint64_t BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

// Whether a file opened is the palette's own is told as far as its read
// goes: a .pal is read no further than its RIFF head or its JASC front, as
// the README says, however large it is; only a source or a .bin is read whole.
TEST_F(OwnFileTest, APalIsReadNoFurtherThanItsFormatsRead)
{
    const std::size_t size = std::size_t{8} << 20;
    std::string jasc = "JASC-PAL\r\n0100\r\n16\r\n";
    for (int k = 0; k < 16; ++k)
        jasc += "0 0 0\r\n";
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"read at the RIFF positions", std::string(size, '\0')},
        {"a JASC-PAL palette", jasc + std::string(size - jasc.size(), ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string path = Write("big.pal", c.Bytes);
        const std::uint64_t before = BytesReadSoFar();
        EXPECT_FALSE(OwnFileAt(path));
        EXPECT_LT(BytesReadSoFar() - before, 64u << 10);
    }
}
#endif

#ifndef _WIN32
// The window's save of a source keeps all that the file had: an ACL,
// setuid and setgid, extended attributes, its owner and group.
TEST_F(OwnFileTest, ASaveIntoASourceKeepsEveryAttribute)
{
    const std::string path = Write("game.s", GameSource);
    if (const std::string cannot = GiveEveryAttribute(path); !cannot.empty())
        GTEST_SKIP() << cannot;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), 1234, 4321), 0);
        ASSERT_EQ(::chmod(path.c_str(), 06664), 0);  // chown clears setuid and setgid
    }
    const FileAttributes before = AttributesOf(path);
    std::optional<OwnFile> file = OwnFileAt(path);
    ASSERT_TRUE(file);
    PaletteWords words = GameWords;
    words[1] = 0x0BBB;
    ASSERT_EQ(SaveIntoOwnFile(*file, BankOf(words)).Outcome, SaveOutcome::Result::Saved);
    EXPECT_EQ(AttributesOf(path), before);
    std::string expected = GameSource;
    expected.replace(expected.find("$0aaa"), 5, "$0bbb");
    EXPECT_EQ(Read(path), expected);
}

// Writable by its owner but not by this user, in a folder open to all.
TEST_F(OwnFileTest, AFileThisUserMayNotWriteIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can leave a file that another user may read but not write";
    std::filesystem::permissions(Folder, std::filesystem::perms::all);
    const std::string path = Write("game.s", GameSource);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read
                                           | std::filesystem::perms::others_read);
    PaletteWords words = GameWords;
    words[1] = 0x0BBB;
    EXPECT_TRUE(AsOrdinaryUser([&] {
        std::optional<OwnFile> file = OwnFileAt(path);
        if (!file)
            return false;
        const SaveOutcome outcome = SaveIntoOwnFile(*file, BankOf(words));
        return outcome.Outcome == SaveOutcome::Result::Failed && outcome.Reason == ReadOnlyReason;
    }));
    EXPECT_EQ(Read(path), GameSource);
}
#endif

// A link to the user's source: the save goes into the file it leads to.
TEST_F(OwnFileTest, ALinkLeadsToItsTargetAndStaysALink)
{
    const std::string target = Write("game.s", GameSource);
    const std::filesystem::path link = Folder / "link.s";
    try {
        std::filesystem::create_symlink(target, link);
    } catch (const std::filesystem::filesystem_error& error) {
        GTEST_SKIP() << "no links here: " << error.what();
    }
    const std::string resolved = LinkTargetOf(link.string());
    EXPECT_TRUE(std::filesystem::equivalent(resolved, target));
    EXPECT_FALSE(std::filesystem::is_symlink(resolved));
    std::optional<OwnFile> file = OwnFileAt(resolved);
    ASSERT_TRUE(file);
    PaletteWords words = GameWords;
    words[1] = 0x0BBB;
    EXPECT_EQ(SaveIntoOwnFile(*file, BankOf(words)).Outcome, SaveOutcome::Result::Saved);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    std::string expected = GameSource;
    expected.replace(expected.find("$0aaa"), 5, "$0bbb");
    EXPECT_EQ(Read(link.string()), expected);

    // Nothing there yet: the name as it is.
    const std::string missing = (Folder / "new.s").string();
    EXPECT_EQ(LinkTargetOf(missing), missing);
}

}  // namespace
