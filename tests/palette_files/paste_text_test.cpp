/*
 * Checks that PasteText turns clipboard text into palette words, and that a text it cannot use
 * leaves the editor alone. One word goes to the selected entry, while several fill the palette
 * from entry 0 and keep the selection. The tests drive an editor through fake controls and then
 * read back entries, sliders, history steps and messages. An accepted paste is one step to undo; a
 * refused one returns false, shows one message and records nothing.
 */
#include "palette_files/paste_text.h"

#include <gtest/gtest.h>

#include "core/palette_edits.h"
#include "tests/core/editor_fixture.h"
#include "tests/core/shown_state.h"

namespace {

using PasteTextTest = EditorFixture;

TEST_F(PasteTextTest, OneWordIsEnteredIntoTheSelectedEntry)
{
    Select(5);
    ASSERT_TRUE(PasteText(Editor, "$0666\n"));
    EXPECT_EQ(Entry(5), EntryOfWord(0x0666));
    EXPECT_EQ(Controls.Word, "$0666");
    EXPECT_EQ(Controls.Sliders[0], 12);
    EXPECT_EQ(Editor.GetHistory().StepCount(), 1u);
}

struct NotationCase {
    const char* Text;
    std::vector<std::uint16_t> Words;
};

// Words written as a source writes them, and colours.
const NotationCase Notations[] = {
    {"%0111101111011110", {0x7BDE}},
    {"%1\n", {0x0001}},
    {"0x4f00", {0x4F00}},
    {"%1 $0666, 0x4F00\r\n%0111101111011110 #0c0404", {0x0001, 0x0666, 0x4F00, 0x7BDE, 0x4000}},
    {"dc.w %0111101111011110,$0666", {0x7BDE, 0x0666}},
};

TEST_F(PasteTextTest, ReadsEveryNotationOfAWord)
{
    for (const NotationCase& c : Notations) {
        SCOPED_TRACE(c.Text);
        Editor.Load();
        Select(5);
        ASSERT_TRUE(PasteText(Editor, c.Text));
        // The number of words decides where to look: one lands in the selected entry 5, several in
        // entries 0 onwards whatever is selected. The fourth text holds five words, split by
        // blanks, a comma and a CR LF, so it is looked for in entries 0 to 4.
        if (c.Words.size() == 1) {
            EXPECT_EQ(Entry(5), EntryOfWord(c.Words[0]));
            continue;
        }
        for (std::size_t i = 0; i < c.Words.size(); ++i)
            EXPECT_EQ(Entry(static_cast<int>(i)), EntryOfWord(c.Words[i])) << i;
    }
}

TEST_F(PasteTextTest, SeveralFillTheFirstEntriesAsOneStep)
{
    // Two edits come before the paste: red 1 makes entry 0 $4000, and blue 3 changes entry 9. With
    // the paste they make the three steps expected below.
    Controls.SetSliderValue(Channel::Red, 1);
    Select(9);
    Controls.SetSliderValue(Channel::Blue, 3);
    const PalEntry ninth = Entry(9);
    ASSERT_TRUE(PasteText(Editor, "$4F00, 0x0666 #0c0404"));
    EXPECT_EQ(Entry(0), EntryOfWord(0x4F00));
    EXPECT_EQ(Entry(1), EntryOfWord(0x0666));
    EXPECT_EQ(Entry(2), EntryOfWord(0x4000));
    EXPECT_EQ(Entry(9), ninth);
    EXPECT_EQ(Editor.GetCurPal(), 9);
    EXPECT_EQ(Editor.GetHistory().StepCount(), 3u);
    // One undo must take back the paste and no earlier step, so entry 0 returns to the $4000 of
    // the first edit, not to its loaded value.
    ASSERT_TRUE(Editor.Undo());
    EXPECT_EQ(Entry(0).WordText, "$4000");
}

// Prepare runs once on each of two editors and must bring both to the same state.
struct SelectionCase {
    const char* Name;
    void (*Prepare)(PaletteEditor&, FakeEditorControls&);
    const char* Text;
};

// SelectAt takes a position along the palette, 32 to an entry, so 5 * 32 selects entry 5.
const SelectionCase SelectionCases[] = {
    {"selected entry among the pasted",
     [](PaletteEditor& e, FakeEditorControls&) { e.SelectAt(1 * 32); }, "$4F00 $0666 $8000"},
    {"selected entry beyond them, the controls showing it already",
     [](PaletteEditor& e, FakeEditorControls&) { e.SelectAt(5 * 32); }, "$4F00 $0666"},
    {"selected entry beyond them, another entry edited",
     [](PaletteEditor& e, FakeEditorControls& c) {
         c.SetSliderValue(Channel::Red, 7);
         e.SelectAt(9 * 32);
     },
     "$4F00,$0666"},
};

// Many words end as a selection of the selected entry does, in the new
// palette: the controls show that entry, and nothing more is recomputed.
TEST_F(PasteTextTest, SeveralEndAsASelectionOfTheSelectedEntry)
{
    for (const SelectionCase& c : SelectionCases) {
        SCOPED_TRACE(c.Name);
        FakeEditorControls pastedControls, selectedControls;
        PaletteEditor pasted(pastedControls), selected(selectedControls);
        pastedControls.Editor = &pasted;
        selectedControls.Editor = &selected;
        for (PaletteEditor* editor : {&pasted, &selected}) {
            editor->Load();
            c.Prepare(*editor, editor == &pasted ? pastedControls : selectedControls);
        }

        const int pasteChangesBefore = pastedControls.ChangeNotifications();
        ASSERT_TRUE(PasteText(pasted, c.Text));
        // The second editor is given the finished palette and then selects the same entry by
        // itself, which makes it the model for how the first must look after its paste.
        selected.ReplacePals(pasted.GetPals());
        // Counted after ReplacePals, so that the difference covers SelectAt alone; the paste's
        // difference covers the whole of PasteText.
        const int selectChangesBefore = selectedControls.ChangeNotifications();
        selected.SelectAt(static_cast<float>(32 * pasted.GetCurPal()));

        EXPECT_TRUE(ShownBy(pasted, pastedControls) == ShownBy(selected, selectedControls));
        EXPECT_EQ(pastedControls.ChangeNotifications() - pasteChangesBefore,
                  selectedControls.ChangeNotifications() - selectChangesBefore);
        EXPECT_TRUE(pasted.GetStoreEdits());
    }
}

TEST_F(PasteTextTest, ACopiedListingIsReadAsSource)
{
    const std::string listing = "dc.w $0111,$0222,$0333,$0444\r\n\tdc.w $0555,$0666,$0777,$0888\r\n"
                                "dc.w $0999,$0AAA,$0BBB,$0CCC\r\ndc.w $0DDD,$0EEE,$0FFF,$8000";
    ASSERT_TRUE(PasteText(Editor, listing));
    // The first fifteen words are multiples of $0111, up to 0x0111 * 15 = $0FFF in entry 14. The
    // sixteenth breaks the pattern and is checked apart.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Entry(i), EntryOfWord(static_cast<std::uint16_t>(0x0111 * (i + 1)))) << i;
    EXPECT_EQ(Entry(15).WordText, "$8000");
    EXPECT_EQ(Editor.GetHistory().StepCount(), 1u);
}

struct RefusedCase {
    const char* Name;
    std::string Text;
    const char* Message;
    MessageIcon Icon;
};

TEST_F(PasteTextTest, RefusesWhatIsNotOneToSixteenWords)
{
    std::string seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen += "$0111 ";
    // The binary text of 17 digits has the value 1, so it is refused for its digit count, not for
    // its value.
    const RefusedCase cases[] = {
        {"empty", "", "Nothing pasted: the clipboard holds no colour words.", MessageIcon::None},
        {"blanks", " \n,", "Nothing pasted: the clipboard holds no colour words.", MessageIcon::None},
        {"prose", "$0666 is grey",
         "Nothing pasted: \"is\" is not a colour word ($hhhh, 0xhhhh, %binary) or a colour (#rrggbb).",
         MessageIcon::None},
        {"a % alone", "$0666 %", "Nothing pasted: \"%\" is not a colour word", MessageIcon::None},
        {"17 binary digits", "%00000000000000001", "Nothing pasted: \"%00000000000000001\" is not",
         MessageIcon::None},
        {"a digit that is not binary", "%2 $0666", "Nothing pasted: \"%2\" is not", MessageIcon::None},
        {"decimal", "1234 $0666", "Nothing pasted: \"1234\" is not", MessageIcon::None},
        {"dc.w with a label among the values", "dc.w $0111,start",
         "Nothing pasted: the dc.w lines break the source format: ", MessageIcon::None},
        {"17 words", seventeen, "More than 16 colors in palette: 17", MessageIcon::Warning},
    };
    for (const RefusedCase& c : cases) {
        Controls.Messages.clear();
        EXPECT_FALSE(PasteText(Editor, c.Text)) << c.Name;
        ASSERT_EQ(Controls.Messages.size(), 1u) << c.Name;
        // rfind from position 0 can match only at the start, so Message needs to hold just the
        // beginning of the text shown.
        EXPECT_EQ(Controls.Messages[0].Text.rfind(c.Message, 0), 0u) << c.Name << ": " << Controls.Messages[0].Text;
        EXPECT_EQ(Controls.Messages[0].Icon, c.Icon) << c.Name;
    }
    EXPECT_EQ(Editor.GetHistory().StepCount(), 0u);
    EXPECT_FALSE(Editor.IsUnsaved());
}

}  // namespace
