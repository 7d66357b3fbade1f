/*
 * Writes JASC-PAL texts to a temporary folder, reads them back through ReadPaletteFile and
 * compares the whole result with an expected PaletteFileRead. The tests cover three outcomes: a
 * palette that replaces the entries, a refusal that carries the file's colour count, and a refusal
 * as malformed. Most are tables of a label, a text and, where it varies, the expected result. One
 * test compares fixture files with the RIFF fixture instead, and the last one moves line ends and
 * file ends across JascReadLimit.
 */
#include "palette_files/jasc_file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "palette_files/palette_file.h"
#include "tests/palette_files/pal_files.h"
#include "tests/palette_files/pal_reads.h"

namespace {

// JASC-PAL files as the import reads them.
class JascFile : public testing::Test {
protected:
    // Takes the file's exact bytes, so the line ends, byte-order marks and blanks that a case
    // spells out are what the reader meets.
    PaletteFileRead Read(const std::string& text) const
    {
        return ReadPaletteFile(Folder.WriteText("palette.pal", text));
    }

    // GoogleTest builds a new fixture object for each test, so tests don't share this folder; the
    // rows of one table do, and write to the same name in turn.
    TempFolder Folder;
};

TEST_F(JascFile, JascFixturesGiveTheEntriesOfTheRiffFixture)
{
    // The RIFF read serves as the expected value for both JASC files, so it has to be a palette
    // before anything is compared with it.
    const PaletteFileRead riff = ReadPaletteFile(FixturePath("arne16.pal"));
    ASSERT_EQ(riff.Outcome, PaletteFileOutcome::Palette);
    // One entry is pinned to a literal word; without it, reads that were all wrong in the same way
    // would still agree.
    EXPECT_EQ(riff.Pals[3].WordText, "$2C23");
    for (const char* jasc : {"arne16_jasc.pal", "arne16_jasc_alpha.pal"}) {
        SCOPED_TRACE(jasc);
        ExpectSameRead(ReadPaletteFile(FixturePath(jasc)), riff);
    }
}

TEST_F(JascFile, WellFormedJascFilesReplaceAllSixteenEntries)
{
    // Sixteen greys, then four colours that must not appear in the result: with a count of 16,
    // reading stops before the first {1, 2, 3}.
    std::vector<Rgb> twenty = Greys(16);
    for (int i = 0; i < 4; ++i)
        twenty.push_back({1, 2, 3});
    // The same colours as FourColours with four different alphas, 255, 0, 128 and 7. The row
    // expects plain FourColours, so alpha is accepted but has no effect on an entry.
    const std::string alpha = JascText({"JASC-PAL", "0100", "4", "0 0 0 255", "255 255 255 0",
                                        "190 38 51 128", "8 100 252 7"}, "\n");

    // Colours holds only what the file supplies. A count below the number of colour lines wins:
    // four lines under a count of 2 give the first two colours.
    const struct {
        const char* What;
        std::string Text;
        std::vector<Rgb> Colours;
    } cases[] = {
        {"count 0", JascText(JascLines({}, "0")), {}},
        {"count 4, black past it", JascText(JascLines(FourColours, "4")), FourColours},
        {"count 16", JascText(JascLines(Greys(16), "16")), Greys(16)},
        {"20 colours, count 16: the first 16", JascText(JascLines(twenty, "16")), Greys(16)},
        {"fewer colours than lines", JascText(JascLines(FourColours, "2")), {FourColours[0], FourColours[1]}},
        {"LF", JascText(JascLines(FourColours, "4"), "\n"), FourColours},
        {"CR only", JascText(JascLines(FourColours, "4"), "\r"), FourColours},
        {"mixed line ends", "JASC-PAL\r0100\n4\r\n0 0 0\n255 255 255\r190 38 51\r\n8 100 252", FourColours},
        {"alpha column", alpha, FourColours},
        {"byte-order mark", "\xEF\xBB\xBF" + JascText(JascLines(FourColours, "4")), FourColours},
        {"no line end after the last colour", "JASC-PAL\n0100\n1\n190 38 51", {FourColours[2]}},
        {"blank lines after the last colour", JascText(JascLines(FourColours, "4")) + "\r\n\r\n \t\r\n", FourColours},
        {"anything after the last colour", JascText(JascLines(FourColours, "4")) + "not a colour\n-1\n", FourColours},
        {"trailing blanks on every line", JascText({"JASC-PAL \t", "0100 ", "4\t", "0 0 0  ",
                                                    "255 255 255\t", "190 38 51 \t ", "8 100 252 255 "}),
         FourColours},
        {"tabs and runs of blanks between", JascText({"JASC-PAL", "0100", "1", "190\t38 \t 51"}), {FourColours[2]}},
        {"leading zeros", JascText({"JASC-PAL", "0100", "0002", "000 0 00", "0255 00255 255"}),
         {FourColours[0], FourColours[1]}},
        {"any version text", JascText({"JASC-PAL", "v2, whatever", "1", "8 100 252"}), {FourColours[3]}},
        {"empty version line", JascText({"JASC-PAL", "", "1", "8 100 252"}), {FourColours[3]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectSameRead(Read(c.Text), PaletteFileRead::Replacing(EntriesOf(c.Colours)));
    }
}

TEST_F(JascFile, JascCountsOverSixteenAreRefusedWithTheirCount)
{
    // Declared ahead of the table because a row keeps huge.c_str(), which is valid only while this
    // string lives unchanged.
    const std::string huge(60, '9');
    // The count alone decides here: 256 is reported whether its colours are present, absent or
    // malformed. It is expected back as digits without leading zeros, so "000300" gives "300", and
    // sixty nines come back in full although no built-in integer could hold them.
    const struct {
        const char* What;
        std::string Text;
        const char* Count;
    } cases[] = {
        {"17", JascText(JascLines(Greys(17), "17")), "17"},
        {"256", JascText(JascLines(Greys(256), "256")), "256"},
        {"256 without its colours", JascText({"JASC-PAL", "0100", "256"}), "256"},
        {"256 with colours that break the format", JascText({"JASC-PAL", "0100", "256", "-1 x"}), "256"},
        {"leading zeros", JascText({"JASC-PAL", "0100", "000300"}), "300"},
        {"more digits than any integer holds", JascText({"JASC-PAL", "0100", "00" + huge}), huge.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectSameRead(Read(c.Text), PaletteFileRead::TooManyColours(c.Count));
    }
}

TEST_F(JascFile, MalformedJascFilesAreRefusedWhole)
{
    // Puts the line under test second of two promised colours, after a good one, so a row also
    // shows that the colour already read doesn't turn the result into a partial palette.
    const auto withColour = [](const std::string& line) {
        return JascText({"JASC-PAL", "0100", "2", "1 2 3", line});
    };
    // One valid colour follows the count, which leaves the count line as the thing under test.
    const auto withCount = [](const std::string& line) {
        return JascText({"JASC-PAL", "0100", line, "1 2 3"});
    };
    // Blanks are judged by position: one before a count or a first component is malformed, while
    // the well-formed table accepts them between components and at line ends.
    const struct {
        const char* What;
        std::string Text;
    } cases[] = {
        {"signature only", "JASC-PAL"},
        {"no version", "JASC-PAL\r\n"},
        {"no count", "JASC-PAL\r\n0100\r\n"},
        {"empty count", withCount("")},
        {"count in words", withCount("sixteen")},
        {"signed count", withCount("+1")},
        {"negative count", withCount("-1")},
        {"count with a fraction", withCount("1.0")},
        {"count with a blank before it", withCount(" 1")},
        {"count in two pieces", withCount("1 6")},
        {"count in hexadecimal", withCount("0x1")},
        {"signed component", withColour("+1 2 3")},
        {"negative component", withColour("1 -2 3")},
        {"component with a fraction", withColour("1 2.5 3")},
        {"component in hexadecimal", withColour("0x1 2 3")},
        {"letters after a component", withColour("1 2 3a")},
        {"commas between", withColour("1,2,3")},
        {"blank before the first number", withColour(" 1 2 3")},
        {"component over 255", withColour("1 256 3")},
        {"alpha over 255", withColour("1 2 3 256")},
        {"component with more digits than any integer holds", withColour("1 2 " + std::string(40, '9'))},
        {"two numbers", withColour("1 2")},
        {"one number", withColour("1")},
        {"five numbers", withColour("1 2 3 4 5")},
        {"blank line among the colours", JascText({"JASC-PAL", "0100", "2", "", "1 2 3"})},
        {"ends before its colours", JascText(JascLines(Greys(15), "16"))},
        {"ends before its only colour", JascText(JascLines({}, "1"))},
        {"byte-order mark and ends before its colours", "\xEF\xBB\xBF" + JascText(JascLines(FourColours, "5"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectSameRead(Read(c.Text), PaletteFileRead::Failing(ImportFailure::MalformedJascFile));
    }
}

TEST_F(JascFile, ReadsAtMostTheReadLimit)
{
    // The 16th colour line ends in its LF at byte end - 1, its trailing blanks padding it out.
    const auto endingAt = [](std::size_t end, const std::string& after) {
        // Drops the final LF, pads with blanks to end - 1 bytes and puts the LF back, making end
        // bytes before the added text. With end 1000 and 200 bytes of text, 799 blanks go in and
        // the LF lands at index 999. end must exceed the unpadded length, or the unsigned
        // subtraction wraps.
        std::string text = JascText(JascLines(Greys(16), "16"), "\n");
        text.pop_back();
        text.append(end - 1 - text.size(), ' ');
        return text + "\n" + after;
    };
    // Gives a file of exactly size bytes whose last colour line has no line end, only tabs. At
    // JascReadLimit the end of the file closes that line; one byte more and the same colours are
    // expected to be malformed.
    const auto unterminatedOf = [](std::size_t size) {
        std::string text = JascText(JascLines(Greys(16), "16"), "\n");
        text.pop_back();
        return text + std::string(size - text.size(), '\t');
    };
    const std::string junk(1 << 20, 'x');
    const auto accepted = PaletteFileRead::Replacing(EntriesOf(Greys(16)));
    const auto malformed = PaletteFileRead::Failing(ImportFailure::MalformedJascFile);

    // The limit rows come in pairs one byte apart, to catch an off-by-one on either side. In the
    // signature row, substr(10) cuts off "JASC-PAL" and its CR LF, so that the padded signature of
    // 208 bytes takes their place. The last row is far over the limit yet still expects the count
    // refusal, since its count stands near the start.
    const struct {
        const char* What;
        std::string Text;
        PaletteFileRead Expected;
    } cases[] = {
        {"last line ends at the limit, junk after", endingAt(JascReadLimit, junk), accepted},
        {"last line ends past the limit", endingAt(JascReadLimit + 1, ""), malformed},
        {"file ends at the limit, in the last line", unterminatedOf(JascReadLimit), accepted},
        {"file ends past the limit, in the last line", unterminatedOf(JascReadLimit + 1), malformed},
        {"signature's blanks past the first 88 bytes",
         "JASC-PAL" + std::string(200, ' ') + "\n" + JascText(JascLines(FourColours, "4")).substr(10),
         PaletteFileRead::Replacing(EntriesOf(FourColours))},
        {"signature's blanks past the limit", "JASC-PAL" + std::string(JascReadLimit, ' ') + "\n", malformed},
        {"a megabyte of 256 colours", JascText(JascLines(Greys(256), "256")) + junk,
         PaletteFileRead::TooManyColours("256")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectSameRead(Read(c.Text), c.Expected);
    }
}

}  // namespace
