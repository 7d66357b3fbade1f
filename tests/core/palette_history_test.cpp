#include "core/palette_history.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "core/listing.h"
#include "core/palette_edits.h"
#include "tests/core/editor_fixture.h"

namespace {

// A palette unlike the start one, as an import of a colour file gives it:
// colours that are not the words' preview colours.
Palette Imported()
{
    Palette pals;
    for (int i = 0; i < PalCount; ++i) {
        PalEntry& entry = pals[static_cast<std::size_t>(i)];
        entry = EntryOfWord(static_cast<std::uint16_t>(0x0111 * i));
        entry.Color = 0x00102030u + static_cast<ColourValue>(i);
    }
    pals[15].Red = 32;  // bytes 252-255
    return pals;
}

using Step = void (*)(PaletteEditor&, FakeEditorControls&);

struct HistoryCase {
    const char* Name;
    Step Prepare;  // run first, so that the action starts from there
    Step Action;
    bool MakesStep;
};

const HistoryCase HistoryCases[] = {
    {"slider step", nullptr,
     [](PaletteEditor&, FakeEditorControls& c) { c.SetSliderValue(Channel::Green, 7); }, true},
    {"dark bit click", nullptr,
     [](PaletteEditor&, FakeEditorControls& c) { c.SetDarkChecked(true); }, true},
    {"slider step on entry 9",
     [](PaletteEditor& e, FakeEditorControls&) { e.SelectAt(9 * 32 + 3); },
     [](PaletteEditor&, FakeEditorControls& c) { c.SetSliderValue(Channel::Blue, 31); }, true},
    {"blue level click over an imported entry",
     [](PaletteEditor& e, FakeEditorControls&) { e.ReplacePals(Imported()); },
     [](PaletteEditor& e, FakeEditorControls&) { e.Calc(); }, true},
    {"Calc that writes what the entry holds",
     [](PaletteEditor&, FakeEditorControls& c) { c.SetSliderValue(Channel::Red, 4); },
     [](PaletteEditor& e, FakeEditorControls&) { e.Calc(); }, false},
    {"selection", [](PaletteEditor& e, FakeEditorControls&) { e.ReplacePals(Imported()); },
     [](PaletteEditor& e, FakeEditorControls&) { e.SelectAt(5 * 32); }, false},
    {"import", [](PaletteEditor& e, FakeEditorControls&) { e.SelectAt(3 * 32); },
     [](PaletteEditor& e, FakeEditorControls&) { e.ReplacePals(Imported()); }, true},
    {"import of the palette it holds", [](PaletteEditor& e, FakeEditorControls&) { e.ReplacePals(Imported()); },
     [](PaletteEditor& e, FakeEditorControls&) { e.ReplacePals(Imported()); }, false},
    {"entered word changing all four controls", nullptr,
     [](PaletteEditor& e, FakeEditorControls&) { EnterWord(e, 0xFFFF); }, true},
    {"entered word the controls already show, over an imported entry",
     [](PaletteEditor& e, FakeEditorControls&) { e.ReplacePals(Imported()); },
     [](PaletteEditor& e, FakeEditorControls&) { EnterWord(e, 0x0000); }, true},
    {"paste of three words",
     [](PaletteEditor& e, FakeEditorControls&) { e.SelectAt(7 * 32); },
     [](PaletteEditor& e, FakeEditorControls&) { FillEntries(e, {0x4F00, 0x0666, 0x8000}); }, true},
    {"paste of 16 words into the selected entry too",
     [](PaletteEditor& e, FakeEditorControls&) { e.SelectAt(2 * 32); },
     [](PaletteEditor& e, FakeEditorControls&) { FillEntries(e, std::vector<std::uint16_t>(16, 0x7FFF)); }, true},
    {"move right",
     [](PaletteEditor& e, FakeEditorControls&) {
         e.ReplacePals(Imported());
         e.SelectAt(4 * 32);
     },
     [](PaletteEditor& e, FakeEditorControls&) { MoveSelected(e, 1); }, true},
    {"move left from entry 0", [](PaletteEditor& e, FakeEditorControls&) { e.ReplacePals(Imported()); },
     [](PaletteEditor& e, FakeEditorControls&) { MoveSelected(e, -1); }, false},
};

class HistoryTest : public EditorFixture, public testing::WithParamInterface<HistoryCase> {
protected:
    // The controls show entry CurPal, as after a selection.
    void ExpectControlsShowSelection()
    {
        const PalEntry& entry = Entry(Editor.GetCurPal());
        EXPECT_EQ(Controls.Sliders[0], std::min<int>(entry.Red, 31));
        EXPECT_EQ(Controls.Sliders[1], entry.Green);
        EXPECT_EQ(Controls.Sliders[2], entry.Blue);
        EXPECT_EQ(Controls.Dark, entry.Dark != 0);
        const WordForms forms = AssembleWord(Controls.Sliders[0], Controls.Sliders[1], Controls.Sliders[2],
                                             Controls.Dark);
        EXPECT_EQ(Controls.Bits, forms.BitString);
        EXPECT_EQ(Controls.Word, forms.WordText);
        EXPECT_EQ(Controls.Listing, BuildListing(Editor.GetPals()));
    }
};

TEST_P(HistoryTest, UndoAndRedoGiveBackEntriesAndSelection)
{
    const HistoryCase& c = GetParam();
    if (c.Prepare)
        c.Prepare(Editor, Controls);
    const std::size_t stepsBefore = Editor.GetHistory().StepCount();
    const EditorSnapshot before = Editor.Snapshot();
    c.Action(Editor, Controls);
    const EditorSnapshot after = Editor.Snapshot();

    ASSERT_EQ(Editor.GetHistory().StepCount(), stepsBefore + (c.MakesStep ? 1 : 0));
    if (!c.MakesStep) {
        EXPECT_EQ(after.Pals, before.Pals);
        return;
    }
    ASSERT_NE(after.Pals, before.Pals);

    const int notificationsBefore = Controls.ChangeNotifications();
    ASSERT_TRUE(Editor.Undo());
    EXPECT_EQ(Editor.Snapshot(), before);
    EXPECT_TRUE(Editor.GetStoreEdits());
    ExpectControlsShowSelection();
    // Loading the controls ran Calc with StoreEdits off only.
    for (int i = notificationsBefore; i < Controls.ChangeNotifications(); ++i)
        EXPECT_FALSE(Controls.StoreEditsAtChange[static_cast<std::size_t>(i)]);

    ASSERT_TRUE(Editor.Redo());
    EXPECT_EQ(Editor.Snapshot(), after);
    ExpectControlsShowSelection();
    EXPECT_FALSE(Editor.Redo());
    EXPECT_EQ(Editor.GetHistory().StepCount(), stepsBefore + 1) << "undo and redo made steps";
}

INSTANTIATE_TEST_SUITE_P(EveryChange, HistoryTest, testing::ValuesIn(HistoryCases),
                         [](const testing::TestParamInfo<HistoryCase>& info) {
                             std::string name;
                             for (const char* p = info.param.Name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

using PaletteHistoryTest = EditorFixture;

TEST_F(PaletteHistoryTest, UndoesStepByStepBackToTheStartAndRedoesForward)
{
    std::vector<EditorSnapshot> states{Editor.Snapshot()};
    Controls.SetSliderValue(Channel::Red, 3);
    states.push_back(Editor.Snapshot());
    Select(6);
    Controls.SetDarkChecked(true);
    states.push_back(Editor.Snapshot());
    EnterWord(Editor, 0x8667);
    states.push_back(Editor.Snapshot());

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(Editor.Undo());
        EXPECT_EQ(Editor.GetPals(), states[i - 1].Pals) << i;
    }
    EXPECT_EQ(Editor.GetCurPal(), 0);
    EXPECT_FALSE(Editor.Undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(Editor.Redo());
        EXPECT_EQ(Editor.Snapshot(), states[i]) << i;
    }
}

TEST_F(PaletteHistoryTest, UndoShowsTheEntryWhereTheChangeWas)
{
    Select(6);
    Controls.SetSliderValue(Channel::Red, 9);
    Select(2);
    ASSERT_TRUE(Editor.Undo());
    EXPECT_EQ(Editor.GetCurPal(), 6);
    EXPECT_EQ(Entry(6).Red, 0);
    EXPECT_EQ(Controls.Sliders[0], 0);
}

TEST_F(PaletteHistoryTest, ANewChangeDropsWhatCouldBeRedone)
{
    Controls.SetSliderValue(Channel::Red, 3);
    ASSERT_TRUE(Editor.Undo());
    Controls.SetSliderValue(Channel::Blue, 2);
    EXPECT_FALSE(Editor.GetHistory().CanRedo());
    EXPECT_FALSE(Editor.Redo());
    EXPECT_EQ(Entry(0).Red, 0);
    EXPECT_EQ(Entry(0).Blue, 2);
}

// Slider steps over every entry and channel, each one a change, all undone
// back to the start and redone.
TEST_F(PaletteHistoryTest, UndoesThousandsOfSliderStepsBackToTheStart)
{
    const EditorSnapshot start = Editor.Snapshot();
    constexpr int StepsMade = 2'000;
    for (int i = 0; i < StepsMade; ++i) {
        if (i % 50 == 0)
            Select(i / 50 % PalCount);
        const int value = Controls.Sliders[i % 3];
        Controls.SetSliderValue(static_cast<Channel>(i % 3), value == MaxChannel ? 0 : value + 1);
    }
    ASSERT_EQ(Editor.GetHistory().StepCount(), static_cast<std::size_t>(StepsMade));
    const EditorSnapshot end = Editor.Snapshot();

    int undone = 0;
    while (Editor.Undo())
        ++undone;
    EXPECT_EQ(undone, StepsMade);
    EXPECT_EQ(Editor.Snapshot(), start);
    int redone = 0;
    while (Editor.Redo())
        ++redone;
    EXPECT_EQ(redone, StepsMade);
    EXPECT_EQ(Editor.Snapshot(), end);
}

TEST_F(PaletteHistoryTest, UnsavedWhileThePaletteDiffersFromTheSavedOne)
{
    EXPECT_FALSE(Editor.IsUnsaved());
    Select(3);
    EXPECT_FALSE(Editor.IsUnsaved()) << "a selection changes nothing";
    Controls.SetSliderValue(Channel::Red, 5);
    EXPECT_TRUE(Editor.IsUnsaved());
    ASSERT_TRUE(Editor.Undo());
    EXPECT_FALSE(Editor.IsUnsaved()) << "back to the start palette";
    ASSERT_TRUE(Editor.Redo());
    Editor.MarkSaved();
    EXPECT_FALSE(Editor.IsUnsaved());
    ASSERT_TRUE(Editor.Undo());
    EXPECT_TRUE(Editor.IsUnsaved()) << "the saved palette is the one with red 5";
}

// A palette of black entries but entry 0, which is word.
Palette WithFirstWord(std::uint16_t word)
{
    Palette pals;
    pals.fill(EntryOfWord(0));
    pals[0] = EntryOfWord(word);
    return pals;
}

// The bytes that one step of one entry takes.
std::size_t BytesOfOneEntryStep()
{
    PaletteHistory history;
    history.Record({WithFirstWord(0), 0}, {WithFirstWord(1), 0});
    return history.ByteCount();
}

TEST(PaletteHistoryLimit, DropsTheOldestStepsBeyondTheByteLimit)
{
    PaletteHistory history(2 * BytesOfOneEntryStep());
    const Palette a = WithFirstWord(0), b = WithFirstWord(1), c = WithFirstWord(2), d = WithFirstWord(3);
    history.Reset(a);
    history.Record({a, 0}, {b, 0});
    history.Record({b, 0}, {c, 1});
    history.Record({c, 1}, {d, 2});
    EXPECT_EQ(history.StepCount(), 2u);
    EditorSnapshot state{d, 2};
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(state, (EditorSnapshot{c, 1}));
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(state, (EditorSnapshot{b, 0}));
    EXPECT_FALSE(history.Undo(state));
    EXPECT_EQ(state, (EditorSnapshot{b, 0}));
    ASSERT_TRUE(history.Redo(state));
    EXPECT_EQ(state, (EditorSnapshot{c, 1}));
}

// The history as the editor has it keeps 100,000 steps and more, and undoes
// them all back to the start.
TEST(PaletteHistoryLimit, KeepsAHundredThousandStepsOfOneEntry)
{
    constexpr int StepsMade = 100'000;
    // Step i changes entry i % 16 to a word unlike the one it held, and
    // selects entry i / 16 % 16.
    std::vector<PalEntry> words;
    for (std::uint16_t word = 0; word < 64; ++word)
        words.push_back(EntryOfWord(static_cast<std::uint16_t>(word * 0x0421)));
    const auto step = [&](EditorSnapshot& state, int i) {
        state.Pals[static_cast<std::size_t>(i % PalCount)] = words[static_cast<std::size_t>(i / PalCount % 63 + 1)];
        state.CurPal = static_cast<std::int16_t>(i / PalCount % PalCount);
    };
    EditorSnapshot state;
    state.Pals.fill(words[0]);
    const EditorSnapshot start = state;
    PaletteHistory history;
    history.Reset(start.Pals);
    std::vector<EditorSnapshot> checked;  // the state before every 10,000th step
    for (int i = 0; i < StepsMade; ++i) {
        if (i % 10'000 == 0)
            checked.push_back(state);
        EditorSnapshot next = state;
        step(next, i);
        history.Record(state, next);
        state = next;
    }
    ASSERT_EQ(history.StepCount(), static_cast<std::size_t>(StepsMade));
    const EditorSnapshot end = state;

    for (int i = StepsMade - 1; i >= 0; --i) {
        ASSERT_TRUE(history.Undo(state)) << i;
        if (i % 10'000 == 0) {
            ASSERT_EQ(state, checked[static_cast<std::size_t>(i / 10'000)]) << i;
        }
    }
    EXPECT_EQ(state, start);
    EXPECT_FALSE(history.Undo(state));
    for (int i = 0; i < StepsMade; ++i)
        ASSERT_TRUE(history.Redo(state)) << i;
    EXPECT_EQ(state, end);
}

// A step of many entries takes more of the memory than one of a single
// entry, and goes as a whole; the newest step stays, whatever its size.
TEST(PaletteHistoryLimit, AStepOfEveryEntryTakesTheRoomOfMany)
{
    PaletteHistory history(3 * BytesOfOneEntryStep());
    const Palette a = WithFirstWord(0), b = WithFirstWord(1);
    Palette c;
    c.fill(EntryOfWord(0x7FFF));
    history.Reset(a);
    history.Record({a, 0}, {b, 0});
    history.Record({b, 0}, {c, 4});
    EXPECT_EQ(history.StepCount(), 1u);
    EXPECT_GT(history.ByteCount(), 3 * BytesOfOneEntryStep());
    EditorSnapshot state{c, 4};
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(state, (EditorSnapshot{b, 0}));
    EXPECT_FALSE(history.CanUndo());
}

}  // namespace
