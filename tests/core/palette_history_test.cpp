/*
 * Checks undo and redo at two levels. Through the editor and its fake controls, a table of actions
 * is run, undone and redone, with snapshots compared at each stage, and longer tests walk back and
 * forth over many steps, one of them in a pseudo-random order with saves in between. Below that,
 * PaletteHistory is driven alone with hand-made snapshots, to check its byte limit, the room a
 * step takes and how many steps it keeps. In both, a step must give back the entries as well as
 * the selection that went with them.
 */
#include "core/palette_history.h"

#include <algorithm>
#include <cctype>
#include <random>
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
        // Set after the assignment from EntryOfWord, which replaces the whole entry. Entry 0 thus
        // has the word 0x0000 but not that word's colour, so writing the same word over it is
        // still a change.
        entry.Color = 0x00102030u + static_cast<ColourValue>(i);
    }
    pals[15].Red = 32;  // bytes 252-255
    return pals;
}

using Step = void (*)(PaletteEditor&, FakeEditorControls&);

struct HistoryCase {
    const char* Name;
    // May be null, in which case the action starts from the fixture's fresh editor.
    Step Prepare;  // run first, so that the action starts from there
    Step Action;
    bool MakesStep;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// HistoryCase; without it a failing case would be printed as raw bytes.
void PrintTo(const HistoryCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Cases that expect a step must really change the bank, or the test stops. That is why slider
// cases in a distinct bank pick 7, or 8 if the slider already shows 7. Cases without a step are
// either refused, write what is already there, or move only the selection.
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
         // Gives neighbouring entries different contents: 4 and 5 hold the words 0x0444 and
         // 0x0555, so exchanging them changes the palette.
         e.ReplacePals(Imported());
         e.SelectAt(4 * 32);
     },
     [](PaletteEditor& e, FakeEditorControls&) { MoveSelected(e, 1); }, true},
    {"move left from entry 0", [](PaletteEditor& e, FakeEditorControls&) { e.ReplacePals(Imported()); },
     [](PaletteEditor& e, FakeEditorControls&) { MoveSelected(e, -1); }, false},

    // In a bank of palettes.
    {"slider step in palette 2 of 4", [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 2, 5); },
     [](PaletteEditor&, FakeEditorControls& c) { c.SetSliderValue(Channel::Green, c.Sliders[1] == 7 ? 8 : 7); }, true},
    {"slider step on the last entry of 256 palettes",
     [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(256), 255, 15); },
     [](PaletteEditor&, FakeEditorControls& c) { c.SetSliderValue(Channel::Red, c.Sliders[0] == 7 ? 8 : 7); }, true},
    {"paste of 16 words into palette 1 of 3",
     [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(3), 1, 4); },
     [](PaletteEditor& e, FakeEditorControls&) { FillEntries(e, std::vector<std::uint16_t>(16, 0x0F0F)); }, true},
    {"move of an entry in palette 3 of 4",
     [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 3, 6); },
     [](PaletteEditor& e, FakeEditorControls&) { MoveSelected(e, 1); }, true},
    {"load of a bank over one palette", nullptr,
     [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 3, 9); }, true},
    {"load of one palette over a bank",
     [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 2, 0); },
     [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank({Imported()}, 0, 4); }, true},
    {"load of the bank it holds", [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(3), 1, 1); },
     [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(3), 1, 1); }, false},
    {"load of no palette", nullptr, [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank({}, 0, 0); }, false},
    {"load of 257 palettes", nullptr,
     [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(PaletteBank(257, Imported()), 0, 0); }, false},
    {"choice of the next palette", [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 0, 3); },
     [](PaletteEditor& e, FakeEditorControls&) { e.ChoosePalette(1); }, false},
    {"click on an entry of another palette",
     [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 0, 3); },
     [](PaletteEditor& e, FakeEditorControls&) { e.ChoosePalette(3, 11); }, false},
    {"edits of two palettes as one step",
     [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 0, 3); },
     [](PaletteEditor& e, FakeEditorControls& c) {
         // Two slider changes in palettes 0 and 2 must count as one step. Undo then has to restore
         // both palettes and go back to palette 0, entry 3, while redo has to end at palette 2,
         // entry 6.
         e.AsOneStep([&] {
             c.SetSliderValue(Channel::Blue, c.Sliders[2] == 9 ? 10 : 9);
             e.ChoosePalette(2, 6);
             // The slider is read again because the choice above loaded another entry; the value
             // that differed from the first entry's blue may equal this one's.
             c.SetSliderValue(Channel::Blue, c.Sliders[2] == 9 ? 10 : 9);
         });
     },
     true},
    {"move of a palette down", [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 1, 2); },
     [](PaletteEditor& e, FakeEditorControls&) { MoveCurrentPalette(e, 1); }, true},
    {"move of a palette up", [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 3, 2); },
     [](PaletteEditor& e, FakeEditorControls&) { MoveCurrentPalette(e, -1); }, true},
    {"move of the first palette up", [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 0, 2); },
     [](PaletteEditor& e, FakeEditorControls&) { MoveCurrentPalette(e, -1); }, false},
    {"move of the last palette down", [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 3, 2); },
     [](PaletteEditor& e, FakeEditorControls&) { MoveCurrentPalette(e, 1); }, false},
    {"palette added in the middle", [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(5), 1, 7); },
     [](PaletteEditor& e, FakeEditorControls&) { AddPalette(e); }, true},
    {"palette added after the last", [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 3, 0); },
     [](PaletteEditor& e, FakeEditorControls&) { AddPalette(e); }, true},
    {"palette added to one", nullptr, [](PaletteEditor& e, FakeEditorControls&) { AddPalette(e); }, true},
    {"palette added to 256", [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(256), 100, 0); },
     [](PaletteEditor& e, FakeEditorControls&) { AddPalette(e); }, false},
    {"palette removed in the middle", [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(5), 2, 4); },
     [](PaletteEditor& e, FakeEditorControls&) { RemovePalette(e); }, true},
    {"last palette removed", [](PaletteEditor& e, FakeEditorControls&) { e.LoadBank(DistinctBank(4), 3, 4); },
     [](PaletteEditor& e, FakeEditorControls&) { RemovePalette(e); }, true},
    {"only palette removed", nullptr, [](PaletteEditor& e, FakeEditorControls&) { RemovePalette(e); }, false},
};

// WithParamInterface adds GetParam() without a second testing::Test base, which the fixture
// already brings.
class HistoryTest : public EditorFixture, public testing::WithParamInterface<HistoryCase> {
protected:
    // The controls show entry CurPal, as after a selection.
    void ExpectControlsShowSelection()
    {
        const PalEntry& entry = Entry(Editor.GetCurPal());
        // A red of 32, as in entry 15 of Imported(), is beyond the slider's end and must show as
        // 31.
        EXPECT_EQ(Controls.Sliders[0], std::min<int>(entry.Red, 31));
        EXPECT_EQ(Controls.Sliders[1], entry.Green);
        EXPECT_EQ(Controls.Sliders[2], entry.Blue);
        EXPECT_EQ(Controls.Dark, entry.Dark != 0);
        // The expected texts are built from the sliders and the dark bit rather than from the
        // entry, so with a clamped red they follow the 31 shown and not the 32 stored.
        const WordForms forms = AssembleWord(Controls.Sliders[0], Controls.Sliders[1], Controls.Sliders[2],
                                             Controls.Dark);
        EXPECT_EQ(Controls.Bits, forms.BitString);
        EXPECT_EQ(Controls.Word, forms.WordText);
        EXPECT_EQ(Controls.Listing, BuildListing(Editor.GetPals()));
    }

    // Going from one state to the other redrew the bank's rows if they
    // changed, and exactly the swatches of the entries that changed.
    void ExpectBankRedrawn(const EditorSnapshot& from, const EditorSnapshot& to)
    {
        std::vector<FakeEditorControls::BankRows> rows;
        // One rows call covers a change of size, of the current palette or of both; if neither
        // changed, no call at all is allowed.
        if (from.Bank.size() != to.Bank.size() || from.CurrentPalette != to.CurrentPalette)
            rows.push_back({static_cast<int>(to.Bank.size()), to.CurrentPalette});
        EXPECT_EQ(Controls.BankRowCalls, rows);
        std::vector<FakeEditorControls::BankSwatch> swatches;
        // The comparison below includes the order of calls: palette by palette, entries ascending.
        // Palettes that are new in the larger bank count as changed in all 16 entries, and the
        // size test comes first so that the old bank is not indexed past its end. Going from 1
        // palette to 4 expects 48 swatches for the new ones, plus those that differ in palette 0.
        // Palettes that went away expect none.
        for (std::size_t palette = 0; palette < to.Bank.size(); ++palette)
            for (std::size_t entry = 0; entry < PalCount; ++entry)
                if (palette >= from.Bank.size() || from.Bank[palette][entry] != to.Bank[palette][entry])
                    swatches.push_back({static_cast<int>(palette), static_cast<int>(entry),
                                        to.Bank[palette][entry].Color});
        EXPECT_EQ(Controls.BankSwatchCalls, swatches);
        ExpectBankShown();
        // Leaves the record empty, so that the next check sees the draws of its own transition
        // alone.
        ClearBankCalls();
    }
};

TEST_P(HistoryTest, UndoAndRedoGiveBackEntriesAndSelection)
{
    const HistoryCase& c = GetParam();
    if (c.Prepare)
        c.Prepare(Editor, Controls);
    // Prepare may have made steps itself, as a load of a bank does, so the test counts from here
    // rather than from zero.
    const std::size_t stepsBefore = Editor.GetHistory().StepCount();
    const EditorSnapshot before = Editor.Snapshot();
    // Drops the draws made by Prepare, which are no part of the transition from before to after.
    ClearBankCalls();
    c.Action(Editor, Controls);
    const EditorSnapshot after = Editor.Snapshot();
    ExpectBankRedrawn(before, after);

    ASSERT_EQ(Editor.GetHistory().StepCount(), stepsBefore + (c.MakesStep ? 1 : 0));
    if (!c.MakesStep) {
        // Only the bank is compared, because a selection or a choice of palette makes no step and
        // yet changes the snapshot.
        EXPECT_EQ(after.Bank, before.Bank);
        return;
    }
    ASSERT_NE(after.Bank, before.Bank);

    // Marks where the notifications of the undo begin: with 5 before and 9 after, the loop below
    // looks at numbers 5 to 8. Had one of them come with StoreEdits on, Calc could have written
    // half-loaded controls into the entry.
    const int notificationsBefore = Controls.ChangeNotifications();
    ASSERT_TRUE(Editor.Undo());
    EXPECT_EQ(Editor.Snapshot(), before);
    // Undo has to turn storing on again, or later slider steps would not reach the palette.
    EXPECT_TRUE(Editor.GetStoreEdits());
    ExpectControlsShowSelection();
    ExpectBankRedrawn(after, before);
    // Loading the controls ran Calc with StoreEdits off only.
    for (int i = notificationsBefore; i < Controls.ChangeNotifications(); ++i)
        EXPECT_FALSE(Controls.StoreEditsAtChange[static_cast<std::size_t>(i)]);

    ASSERT_TRUE(Editor.Redo());
    EXPECT_EQ(Editor.Snapshot(), after);
    ExpectControlsShowSelection();
    ExpectBankRedrawn(before, after);
    // Just one step was undone, so a single redo uses up all there is.
    EXPECT_FALSE(Editor.Redo());
    EXPECT_EQ(Editor.GetHistory().StepCount(), stepsBefore + 1) << "undo and redo made steps";
}

// Test names may hold only letters, digits and underscores, so all else is dropped: "move left
// from entry 0" becomes "moveleftfromentry0". Names in the table must still differ after this,
// since GoogleTest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(EveryChange, HistoryTest, testing::ValuesIn(HistoryCases),
                         [](const testing::TestParamInfo<HistoryCase>& info) {
                             std::string name;
                             // The cast matters because std::isalnum is undefined for negative
                             // values, which a plain char can have.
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

    // Undo is compared by palette alone. The state after the red step was taken with entry 0
    // selected, but undoing the dark bit step returns to entry 6, where that step began. Redo ends
    // at the selection each state was taken with, so there the whole snapshot is compared.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(Editor.Undo());
        EXPECT_EQ(Editor.GetPals(), states[i - 1].Pals()) << i;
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
    // The selection of entry 2 made no step, so this undoes the slider step and has to bring entry
    // 6 back into the controls.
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
    // The new blue step replaces the undone red one. Entry 0 ends with red 0 and blue 2, so
    // nothing of the dropped step is left.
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
    // A new entry is selected every 50 steps: 40 selections run through entries 0 to 15 twice and
    // then 0 to 7. The value goes up by one, or from MaxChannel to 0, so it differs from the one
    // shown and each pass makes a step.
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
    // This includes the selection: the first step was made on entry 0, which was selected at the
    // start.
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
    // From here on the palette with red 5 is the measure, so the undo that follows leads away from
    // the saved state although it restores the palette first opened.
    Editor.MarkSaved();
    EXPECT_FALSE(Editor.IsUnsaved());
    ASSERT_TRUE(Editor.Undo());
    EXPECT_TRUE(Editor.IsUnsaved()) << "the saved palette is the one with red 5";
}

// Edits, choices, moves, additions and removals of palettes, undos, redos
// and saves in a bank, in an order of their own: after each, the editor
// tells unsaved exactly when the bank differs from the one last saved, the
// window's image of the bank is whole, and every step undoes back to the
// bank as opened.
TEST_F(PaletteHistoryTest, UnsavedAndTheBankFollowEveryChangeOfABank)
{
    const PaletteBank opened = DistinctBank(6);
    ASSERT_TRUE(Editor.LoadBank(opened, 2, 3));
    // Makes the loaded bank the saved one and forgets the step of the load; without this the undo
    // loop at the end would go back past the opened bank.
    Editor.StartHistory();
    PaletteBank saved = opened;
    // The fixed seed lets one build repeat the same changes, so the number in a failure message
    // can be reached again.
    std::mt19937 random(23);
    // Gives 0 to n - 1, so n must be above zero. Bank sizes passed in meet this, since the removal
    // of the only palette is refused.
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < 3'000; ++i) {
        switch (below(10)) {
        case 0:
        case 1:
            Controls.SetSliderValue(static_cast<Channel>(below(3)), below(32));
            break;
        case 2:
            Editor.ChoosePalette(below(static_cast<int>(Editor.GetBank().size())), below(PalCount));
            break;
        case 3:
            MoveCurrentPalette(Editor, below(2) == 0 ? -1 : 1);
            break;
        case 4:
            // Together with that refusal this keeps the bank between 1 and 10 palettes, small
            // enough for moves and removals to meet its ends often.
            if (Editor.GetBank().size() < 10)
                AddPalette(Editor);
            break;
        case 5:
            RemovePalette(Editor);
            break;
        case 6:
        case 7:
            // The result is ignored: with nothing to undo the call changes nothing, and the checks
            // after the switch must hold all the same. This goes for Redo and for refused moves
            // too.
            Editor.Undo();
            break;
        case 8:
            Editor.Redo();
            break;
        case 9:
            // One change in 40 is a save, about 75 in the whole run; saved is a copy of its own,
            // kept apart from what the editor remembers.
            if (below(4) == 0) {
                Editor.MarkSaved();
                saved = Editor.GetBank();
            } else {
                FillEntries(Editor, {static_cast<std::uint16_t>(below(0x10000)), 0});
            }
            break;
        }
        // Compares whole banks, so a series of edits that ends at the saved contents has to count
        // as saved.
        ASSERT_EQ(Editor.IsUnsaved(), Editor.GetBank() != saved) << "change " << i;
        // A fatal failure inside a helper leaves only that helper; the macro makes it end the test
        // as well.
        ASSERT_NO_FATAL_FAILURE(ExpectBankShown()) << "change " << i;
        ClearBankCalls();
    }
    while (Editor.Undo()) {
    }
    EXPECT_EQ(Editor.GetBank(), opened);
    // The last save may have been of a changed bank, in which case the opened one is now the
    // unsaved one.
    EXPECT_EQ(Editor.IsUnsaved(), opened != saved);
}

// A palette of black entries but entry 0, which is word.
Palette WithFirstWord(std::uint16_t word)
{
    // Palettes made from different words differ in entry 0 alone, so a step between two of them
    // changes exactly one entry.
    Palette pals;
    pals.fill(EntryOfWord(0));
    pals[0] = EntryOfWord(word);
    return pals;
}

// A document of the one palette pals, with entry curPal selected.
EditorSnapshot OnePalette(const Palette& pals, int curPal)
{
    return {PaletteBank{pals}, 0, static_cast<std::int16_t>(curPal)};
}

// A step that changes words of the current palette alone, as a slider step does.
void RecordStep(PaletteHistory& history, const EditorSnapshot& before, const EditorSnapshot& after)
{
    history.Record(StepStart(before), after);
}

// The bytes that one step of one entry takes.
std::size_t BytesOfOneEntryStep()
{
    // Measured instead of written down, so that the limits below can be given in steps and stay
    // right if the size of a step changes.
    PaletteHistory history;
    RecordStep(history, OnePalette(WithFirstWord(0), 0), OnePalette(WithFirstWord(1), 0));
    return history.ByteCount();
}

TEST(PaletteHistoryLimit, DropsTheOldestStepsBeyondTheByteLimit)
{
    // Room for two steps, while three are recorded: the one from a to b goes, and undo reaches b
    // but not a.
    PaletteHistory history(2 * BytesOfOneEntryStep());
    const Palette a = WithFirstWord(0), b = WithFirstWord(1), c = WithFirstWord(2), d = WithFirstWord(3);
    history.Reset({a});
    RecordStep(history, OnePalette(a, 0), OnePalette(b, 0));
    RecordStep(history, OnePalette(b, 0), OnePalette(c, 1));
    RecordStep(history, OnePalette(c, 1), OnePalette(d, 2));
    EXPECT_EQ(history.StepCount(), 2u);
    EditorSnapshot state = OnePalette(d, 2);
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(state, OnePalette(c, 1));
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(state, OnePalette(b, 0));
    // A refused undo must also leave the state as it is, which the next line checks.
    EXPECT_FALSE(history.Undo(state));
    EXPECT_EQ(state, OnePalette(b, 0));
    ASSERT_TRUE(history.Redo(state));
    EXPECT_EQ(state, OnePalette(c, 1));
}

// A step keeps the entries it changed, wherever they are in a bank: one of
// the last entry of 256 palettes takes the room of one in a single palette,
// and undoes back to the bank it changed.
TEST(PaletteHistoryLimit, AStepInABankOf256TakesTheRoomOfItsEntries)
{
    PaletteHistory history;
    EditorSnapshot before{DistinctBank(256), 255, 15};
    history.Reset(before.Bank);
    EditorSnapshot after = before;
    // Pals() is the current palette, here number 255, so this changes the very last entry of the
    // bank.
    after.Pals()[15] = EntryOfWord(0x7FFF);
    const PlaceList places = history.Record(StepStart(before), after);
    EXPECT_EQ(places, PlaceList{PlaceOf(255, 15)});
    EXPECT_EQ(history.ByteCount(), BytesOfOneEntryStep());
    EditorSnapshot state = after;
    // Undo hands back the places it changed, which must be the same list that Record returned.
    ASSERT_EQ(history.Undo(state), places);
    EXPECT_EQ(state, before);
}

// The history as the editor has it keeps 100,000 steps and more, and undoes
// them all back to the start.
TEST(PaletteHistoryLimit, KeepsAHundredThousandStepsOfOneEntry)
{
    constexpr int StepsMade = 100'000;
    // Step i changes entry i % 16 to a word unlike the one it held, and
    // selects entry i / 16 % 16.
    std::vector<PalEntry> words;
    // The products stay within 16 bits up to 62 * 0x0421 = 0xFFFE; the last, 0x1041F, is cut to
    // 0x041F by the cast. All 64 words are therefore different.
    for (std::uint16_t word = 0; word < 64; ++word)
        words.push_back(EntryOfWord(static_cast<std::uint16_t>(word * 0x0421)));
    const auto step = [&](EditorSnapshot& state, int i) {
        // The index runs from 1 to 63 and moves on with each round of 16 steps, so an entry always
        // gets another word than it had. The start word, index 0, is not used again: step 1008 is
        // in round 63, 63 % 63 + 1 gives 1, and entry 0 held word 63 until then.
        state.Pals()[static_cast<std::size_t>(i % PalCount)] = words[static_cast<std::size_t>(i / PalCount % 63 + 1)];
        state.CurPal = static_cast<std::int16_t>(i / PalCount % PalCount);
    };
    EditorSnapshot state;
    state.Pals().fill(words[0]);
    const EditorSnapshot start = state;
    PaletteHistory history;
    history.Reset(start.Bank);
    std::vector<EditorSnapshot> checked;  // the state before every 10,000th step
    for (int i = 0; i < StepsMade; ++i) {
        if (i % 10'000 == 0)
            checked.push_back(state);
        // The step needs both sides, so the change is made on a copy while state still holds what
        // came before.
        EditorSnapshot next = state;
        step(next, i);
        RecordStep(history, state, next);
        state = next;
    }
    ASSERT_EQ(history.StepCount(), static_cast<std::size_t>(StepsMade));
    const EditorSnapshot end = state;

    // Once step i is undone, state is what it was before that step, so i = 30,000 is compared with
    // checked[3]. Ten kept snapshots are enough for this, in place of one for each step.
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
    // The second step changes all 16 entries and is by itself larger than this limit. The older
    // step is dropped, yet the new one stays, which leaves one step and a byte count above the
    // limit.
    PaletteHistory history(3 * BytesOfOneEntryStep());
    const Palette a = WithFirstWord(0), b = WithFirstWord(1);
    Palette c;
    c.fill(EntryOfWord(0x7FFF));
    history.Reset({a});
    RecordStep(history, OnePalette(a, 0), OnePalette(b, 0));
    RecordStep(history, OnePalette(b, 0), OnePalette(c, 4));
    EXPECT_EQ(history.StepCount(), 1u);
    EXPECT_GT(history.ByteCount(), 3 * BytesOfOneEntryStep());
    EditorSnapshot state = OnePalette(c, 4);
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(state, OnePalette(b, 0));
    // The state is back at b, and the step from a to b is gone.
    EXPECT_FALSE(history.CanUndo());
}

}  // namespace
