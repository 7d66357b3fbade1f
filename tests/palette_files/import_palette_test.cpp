#include "palette_files/import_palette.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "core/listing.h"
#include "palette_files/colour_conversion.h"
#include "tests/core/editor_fixture.h"
#include "tests/core/shown_state.h"
#include "tests/palette_files/as_ordinary_user.h"
#include "tests/palette_files/pal_files.h"

namespace {

#ifdef _WIN32
// Counts the process's handles of every kind, not just files, so what matters is the difference
// between two calls.
int OpenDescriptorCount()
{
    DWORD count = 0;
    ::GetProcessHandleCount(::GetCurrentProcess(), &count);
    return static_cast<int>(count);
}
#else
// Listing the folder takes a descriptor of its own, which is counted too. Two calls are off by the
// same one, so comparing them still holds.
int OpenDescriptorCount()
{
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<int>(std::distance(begin(entries), end(entries)));
}
#endif

class ImportPaletteTest : public EditorFixture {
protected:
    // The snapshot comes last, so that it holds the edits: an import that fails but reloads or
    // resets entry 3 then differs from it.
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Something to lose: entry 3 edited and selected.
        Select(3);
        Controls.SetSliderValue(Channel::Red, 5);
        Controls.SetSliderValue(Channel::Green, 9);
        Controls.SetDarkChecked(true);
        Before = Snapshot();
        CalcsBefore = Controls.ChangeNotifications();
    }

    // Everything an import may or may not change, to compare before and after.
    ShownState Snapshot() const { return ShownBy(Editor, Controls); }

    // Every import, whatever its end, leaves no file open.
    void Import(const std::string& path)
    {
        Controls.ChosenFile = path;
        const int openBefore = OpenDescriptorCount();
        ImportPalette(Editor);
        EXPECT_EQ(OpenDescriptorCount(), openBefore) << path;
    }

    void ExpectNothingChanged()
    {
        // The state alone would miss an import that changes something and sets it back; the count
        // of notifications shows that as well.
        EXPECT_TRUE(Snapshot() == Before);
        EXPECT_EQ(Controls.ChangeNotifications(), CalcsBefore);
    }

    // The palette replaced, and the import ended as a selection of entry 3
    // does: the controls show the new entry 3, so the next step edits it.
    void ExpectLoadedIntoTheSelection()
    {
        EXPECT_TRUE(Controls.Messages.empty());
        EXPECT_EQ(Editor.GetCurPal(), 3);
        EXPECT_TRUE(Editor.GetStoreEdits());
        const PalEntry& entry = Entry(3);
        // An entry's channel can be 32, as 255 gives in a RIFF file, but a slider ends at 31.
        EXPECT_EQ(Controls.Sliders[0], std::min<int>(entry.Red, 31));
        EXPECT_EQ(Controls.Sliders[1], std::min<int>(entry.Green, 31));
        EXPECT_EQ(Controls.Sliders[2], std::min<int>(entry.Blue, 31));
        EXPECT_EQ(Controls.Dark, entry.Dark != 0);
        EXPECT_EQ(Controls.Listing, BuildListing(Editor.GetPals()));
        for (int i = 0; i < PalCount; ++i) {
            EXPECT_EQ(Controls.Swatches[static_cast<std::size_t>(i)].Colour, Entry(i).Color) << i;
            EXPECT_EQ(Controls.Digits[static_cast<std::size_t>(i)].Bold, i == 3) << i;
        }
    }

    // The state before the import, for the next case of a table.
    void PutBack()
    {
        // The notifications are counted anew after the load, so that none of its own is blamed on
        // the next import.
        Editor.LoadPalette(Before.Pals, 3);
        Controls.Messages.clear();
        CalcsBefore = Controls.ChangeNotifications();
    }

    void ExpectMessage(const std::string& text, MessageIcon icon)
    {
        ASSERT_EQ(Controls.Messages.size(), 1u);
        EXPECT_EQ(Controls.Messages[0].Text, text);
        EXPECT_EQ(Controls.Messages[0].Icon, icon);
    }

    TempFolder Folder;
    ShownState Before;
    int CalcsBefore = 0;
};

// The list of patterns is written out here, not built from the format table, so a new ending or
// another order has to be entered by hand.
TEST_F(ImportPaletteTest, AsksForAPalFile)
{
    Import(Folder.Write("a.pal", RiffPalette(Greys(16), 16)));

    ASSERT_EQ(Controls.Dialogs.size(), 1u);
    EXPECT_EQ(Controls.Dialogs[0].Title, "Open palette file");
    const std::vector<FileFilter>& filters = Controls.Dialogs[0].Filters;
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].Description, "PAL files");
    EXPECT_EQ(filters[0].Pattern, "*.pal");
    EXPECT_EQ(filters[1].Description, "All palette files");
    EXPECT_EQ(filters[1].Pattern, "*.pal *.gpl *.hex *.txt *.act *.png *.ase *.s *.asm *.inc *.i *.bin");
    EXPECT_EQ(filters[2].Description, "All files");
    EXPECT_EQ(filters[2].Pattern, "*");
}

TEST_F(ImportPaletteTest, RealSixteenColourFileReplacesEveryEntry)
{
    Import(FixturePath("arne16.pal"));

    ExpectLoadedIntoTheSelection();
    EXPECT_EQ(Controls.Listing,
              "dc.w $0000,$0AAA,$7FFF,$2C23\r\n"
              "dc.w $1E78,$5442,$0A62,$6E83\r\n"
              "dc.w $5FE6,$2345,$3481,$1AD2\r\n"
              "dc.w $6123,$2058,$03AF,$0BEF");
    // be2633: bytes with their low bits cleared, rounded channels.
    EXPECT_EQ(Entry(3), (PalEntry{0x003024BC, "$2C23", 24, 5, 6, 0}));
    // White rounds up to 32 in its channels, while the word has room for 31 at most, so it is
    // $7FFF.
    EXPECT_EQ(Entry(2), (PalEntry{0x00FCFCFC, "$7FFF", 32, 32, 32, 0}));
    // Color has red in its lowest byte: B0 is red, DC green and EC blue.
    EXPECT_EQ(Entry(15).Color, 0x00ECDCB0u);
}

TEST_F(ImportPaletteTest, BuiltSixteenColourFile)
{
    std::vector<Rgb> colours = Greys(16);
    colours[0] = {255, 128, 0};
    colours[1] = {100, 100, 100};
    colours[2] = {108, 108, 108};
    Import(Folder.Write("built.pal", RiffPalette(colours, 16)));

    ExpectLoadedIntoTheSelection();
    EXPECT_EQ(Entry(0), (PalEntry{0x000080FC, "$4F80", 32, 16, 0, 0}));
    EXPECT_EQ(Entry(1).WordText, "$0666");
    EXPECT_EQ(Entry(2), (PalEntry{0x006C6C6C, "$0777", 14, 14, 14, 0}));
    for (int i = 3; i < PalCount; ++i) {
        const auto grey = static_cast<std::uint8_t>(16 * i + 8);
        EXPECT_EQ(Entry(i), ConvertEntry({grey, grey, grey, 0})) << i;
    }
}

// The file holds sixteen colours in each case; just the count in its header differs. Counts of 0
// and 1 still fill entry 15, so the count serves to refuse a file and not to limit what is read.
// 65535 would pass as -1 if the count were taken as signed.
TEST_F(ImportPaletteTest, CountsOverSixteenAreRefusedWithAWarning)
{
    const struct {
        std::uint16_t Count;
        bool Accepted;
    } cases[] = {{0, true}, {1, true}, {16, true}, {17, false}, {256, false}, {65535, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Count);
        // An accepted count has replaced the palette, so the next refusal could not be compared
        // with Before without this.
        PutBack();
        Import(Folder.Write("count.pal", RiffPalette(Greys(16), c.Count)));
        if (c.Accepted) {
            EXPECT_TRUE(Controls.Messages.empty());
            EXPECT_EQ(Entry(15), ConvertEntry({248, 248, 248, 0}));
        } else {
            ExpectMessage("More than 16 colors in palette: " + std::to_string(c.Count),
                          MessageIcon::Warning);
            ExpectNothingChanged();
        }
    }
}

TEST_F(ImportPaletteTest, RealTwoHundredFiftySixColourFileIsRefused)
{
    Import(FixturePath("system256.pal"));

    ExpectMessage("More than 16 colors in palette: 256", MessageIcon::Warning);
    ExpectNothingChanged();
}

// Entries 4 to 15 lie past the end of the file, where bytes read as zero, which gives black and
// not the colours that the editor held before.
TEST_F(ImportPaletteTest, FourColourFileFillsTheRestFromPastItsEnd)
{
    Import(Folder.Write("four.pal", RiffPalette(Greys(4), 4)));

    ExpectLoadedIntoTheSelection();
    EXPECT_EQ(Entry(3), ConvertEntry({56, 56, 56, 0}));
    for (int i = 4; i < PalCount; ++i)
        EXPECT_EQ(Entry(i), (PalEntry{0, "$0000", 0, 0, 0, 0})) << i;
}

TEST_F(ImportPaletteTest, ShortFilesReadAsZerosPastTheirEnd)
{
    std::vector<std::uint8_t> bytes = RiffPalette({{200, 100, 60}}, 1);
    // The colours begin at byte 24, so bytes 24 and 25 are red and green, and the missing blue
    // reads as 0.
    bytes.resize(26);  // ends after entry 0's green
    Import(Folder.Write("short.pal", bytes));

    ExpectLoadedIntoTheSelection();
    EXPECT_EQ(Entry(0), ConvertEntry({200, 100, 0, 0}));
    EXPECT_EQ(Entry(1), (PalEntry{0, "$0000", 0, 0, 0, 0}));
}

// With no bytes at all the count reads as 0 too, which is accepted, so an empty file is an import
// and not an error.
TEST_F(ImportPaletteTest, EmptyFileReadsAsSixteenBlackEntries)
{
    Import(Folder.Write("empty.pal", {}));

    ExpectLoadedIntoTheSelection();
    for (int i = 0; i < PalCount; ++i)
        EXPECT_EQ(Entry(i), (PalEntry{0, "$0000", 0, 0, 0, 0})) << i;
}

TEST_F(ImportPaletteTest, CancelledDialogChangesNothing)
{
    // The import is called directly here, because the fixture's Import would set a chosen file
    // again.
    Controls.ChosenFile.reset();
    ImportPalette(Editor);

    EXPECT_EQ(Controls.Dialogs.size(), 1u);
    EXPECT_TRUE(Controls.Messages.empty());
    ExpectNothingChanged();
}

TEST_F(ImportPaletteTest, FailuresLeaveEverythingAsItWas)
{
    // A file that exists, so that a path going through it as if it were a folder can be tried.
    const std::string inFile = Folder.Write("file.pal", RiffPalette(Greys(16), 16));

    struct Case {
        const char* What;
        std::string Path;
        const char* Message;  // nullptr: silent
        std::string Detail;   // the name and the reason, below the message
    };
    const std::string folderName = Folder.Path.filename().string();
    std::vector<Case> cases = {
        {"missing", (Folder.Path / "missing.pal").string(), nullptr, {}},
        {"empty name", "", nullptr, {}},
        {"through a file", inFile + "/inner.pal", nullptr, {}},
        {"folder", Folder.Path.string(), "Error 75", folderName + ": not a regular file"},
        {"name too long", Folder.Path.string() + "/" + std::string(300, 'n'), "Error 52",
         std::string(300, 'n') + ": cannot be opened"},
    };
#ifdef _WIN32
    cases.push_back({"device", "NUL", "Error 75", "NUL: not a regular file"});
#else
    // Opening a pipe for reading normally waits for a writer. None comes here, so an import that
    // opened it that way would hang the test instead of failing it.
    const std::string fifo = (Folder.Path / "pipe.pal").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({"pipe with no writer", fifo, "Error 75", "pipe.pal: not a regular file"});
    cases.push_back({"device", "/dev/null", "Error 75", "null: not a regular file"});
    // The link must be judged by what it leads to, as /dev/zero has no end to read up to. The
    // message still names the link, not the device.
    const std::string link = (Folder.Path / "x.bin").string();
    ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
    cases.push_back({"link to a device", link, "Error 75", "x.bin: not a regular file"});
    // This one passes as a regular file and opens, but reading it from the start fails, as nothing
    // is mapped at address 0. It reaches the error of the read itself.
    cases.push_back({"read error", "/proc/self/mem", "Error 57", "mem: read error"});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Controls.Messages.clear();
        Import(c.Path);
        if (c.Message) {
            ExpectMessage(c.Message, MessageIcon::None);
            EXPECT_EQ(Controls.Messages[0].Detail, c.Detail);
        } else {
            EXPECT_TRUE(Controls.Messages.empty());
        }
        // Checked after each case, so a palette damaged by one failure is not put down to a later
        // one.
        ExpectNothingChanged();
    }
}

TEST_F(ImportPaletteTest, UnreadableFileIsRefused)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: a file's mode, and a run as another user";
#else
    const std::string path = Folder.Write("locked.pal", RiffPalette(Greys(16), 16));
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // Only the file's own mode refuses it: its folder is open to everyone.
    ASSERT_EQ(::chmod(Folder.Path.c_str(), 0755), 0);

    // Root may read a file whatever its mode, so the import has to run as another user. The
    // callback gives its findings back as one bool, which covers the message, its detail and icon,
    // and the untouched state.
    const bool refused = AsOrdinaryUser([&] {
        Import(path);
        return Controls.Messages.size() == 1 && Controls.Messages[0].Text == "Error 70"
               && Controls.Messages[0].Detail == "locked.pal: permission denied"
               && Controls.Messages[0].Icon == MessageIcon::None && Snapshot() == Before
               && Controls.ChangeNotifications() == CalcsBefore;
    });
    EXPECT_TRUE(refused);
#endif
}

TEST_F(ImportPaletteTest, JascFilesGiveTheEntriesOfTheMatchingRiffFile)
{
    Import(FixturePath("arne16.pal"));
    const Palette riff = Editor.GetPals();

    for (const char* jasc : {"arne16_jasc.pal", "arne16_jasc_alpha.pal"}) {
        SCOPED_TRACE(jasc);
        // Without this the entries of the RIFF file, or of the Jasc file before, would still be
        // there, and an import that did nothing would pass as equal.
        PutBack();
        Import(FixturePath(jasc));
        ExpectLoadedIntoTheSelection();
        EXPECT_TRUE(Editor.GetPals() == riff);
    }
}

// Too many colours is the same warning as for a RIFF file, while a line that breaks the format is
// an error with a number.
TEST_F(ImportPaletteTest, JascFilesAreRefusedWithTheWarningOrTheirError)
{
    const struct {
        const char* What;
        std::string Text;
        const char* Message;
        MessageIcon Icon;
    } cases[] = {
        {"256 colours", JascText(JascLines(Greys(256), "256")), "More than 16 colors in palette: 256",
         MessageIcon::Warning},
        {"malformed", JascText({"JASC-PAL", "0100", "2", "1 2 3", "1 2 300"}), "Error 321",
         MessageIcon::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Controls.Messages.clear();
        Import(Folder.WriteText("jasc.pal", c.Text));
        ExpectMessage(c.Message, c.Icon);
        ExpectNothingChanged();
    }
}

TEST_F(ImportPaletteTest, BrokenFilesOfEveryFormatTellWhatIsWrongAndWhere)
{
    const struct {
        const char* Name;
        std::string Text;
        const char* Message;
        const char* Detail;
    } cases[] = {
        {"jasc.pal", JascText({"JASC-PAL", "0100", "2", "1 2 3", "1 2 300"}), "Error 321",
         "jasc.pal, line 5: expected three or four numbers from 0 to 255, found \"1 2 300\""},
        {"p.gpl", "GIMP Palette\n1 2 3 4\n1 2\n", "Error 322",
         "p.gpl, line 3: expected three numbers from 0 to 255, found \"1 2\""},
        {"p.hex", "#12345\n", "Error 323", "p.hex, line 1: expected RRGGBB or RRGGBBAA in hexadecimal, found \"#12345\""},
        {"p.txt", "FF123456\n123456\n", "Error 324", "p.txt, line 2: expected AARRGGBB in hexadecimal, found \"123456\""},
        {"p.act", std::string(769, '\0'), "Error 325", "p.act, 769 bytes: a colour table has 768 or 772"},
        {"p.inc", "\tdc.w $1\n\tdc.w $1,-2\n", "Error 328",
         "p.inc, no palette: line 1: 3 words, \"-2\" on line 2 is not a value: $hhhh, 0xhhhh, %binary or "
         "decimal, 0-65535"},
        {"p.bin", "x", "Error 329", "p.bin, an odd number of bytes (1), where each word takes two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Controls.Messages.clear();
        Import(Folder.WriteText(c.Name, c.Text));
        ASSERT_EQ(Controls.Messages.size(), 1u);
        EXPECT_EQ(Controls.Messages[0].Text, c.Message);
        EXPECT_EQ(Controls.Messages[0].Icon, MessageIcon::None);
        EXPECT_EQ(Controls.Messages[0].Detail, c.Detail);
        ExpectNothingChanged();
    }
}

TEST_F(ImportPaletteTest, ColourFilesOfNoneSixteenOrSeventeenColours)
{
    std::string sixteen = "GIMP Palette\n";
    for (int k = 0; k < 16; ++k)
        sixteen += "252 252 252\n";
    // A GIMP palette has no count in it, so the 17 in the warning comes from the colours that were
    // read.
    const std::string seventeen = sixteen + "0 0 0\n";

    Import(Folder.WriteText("sixteen.gpl", sixteen));
    ExpectLoadedIntoTheSelection();
    // 252 gives channels of 31 here, where 255 in a RIFF file gives 32. The word is $7FFF for
    // both.
    for (int i = 0; i < PalCount; ++i)
        EXPECT_EQ(Entry(i), (PalEntry{0xFCFCFC, "$7FFF", 31, 31, 31, 0})) << i;

    PutBack();
    Import(Folder.WriteText("seventeen.gpl", seventeen));
    ExpectMessage("More than 16 colors in palette: 17", MessageIcon::Warning);
    ExpectNothingChanged();

    // A list without colours is accepted and gives sixteen black entries, as an empty RIFF file
    // does.
    Controls.Messages.clear();
    Import(Folder.WriteText("none.gpl", "GIMP Palette\nName: new\n"));
    ExpectLoadedIntoTheSelection();
    for (int i = 0; i < PalCount; ++i)
        EXPECT_EQ(Entry(i), (PalEntry{0, "$0000", 0, 0, 0, 0})) << i;
}

TEST_F(ImportPaletteTest, ChannelOf32IsShownAs31AndOverwrittenByTheNextCommit)
{
    std::vector<Rgb> colours = Greys(16);
    colours[6] = {255, 128, 0};
    Import(Folder.Write("bright.pal", RiffPalette(colours, 16)));

    Select(6);
    EXPECT_EQ(Controls.Sliders[0], 31);
    EXPECT_EQ(Controls.Sliders[1], 16);
    EXPECT_EQ(Controls.Sliders[2], 0);
    EXPECT_FALSE(Controls.Dark);
    // Selecting the entry must not store it: the slider shows 31, but the entry keeps its 32 until
    // a commit.
    EXPECT_EQ(Entry(6), (PalEntry{0x000080FC, "$4F80", 32, 16, 0, 0}));
    EXPECT_EQ(Controls.Word, "$4F80");

    // The commit takes red from the slider, so 32 becomes 31 and the colour is worked out from
    // that. The word stays $4F80, since it held 31 for red already.
    Editor.Calc();  // a click on the blue level
    EXPECT_EQ(Entry(6), (PalEntry{PreviewColour(31, 16, 0, false), "$4F80", 31, 16, 0, 0}));
}

}  // namespace
