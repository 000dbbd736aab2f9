/*
 * Checks how the changes made between BeginRun and EndRun are gathered into one undo entry. Step
 * makes an ordinary recorded change, and inside a run it is joined to the run's entry as long as
 * that entry is the newest one and covers the same object. The joined entry keeps the state from
 * before its first step and takes the state after its last.
 */
#include "engine/controls/TjuRotateLabel.h"
#include "tests/editor/history/HistoryFixture.h"

#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

// One step of a run: the selected text's opa becomes Value.
void Step(HistoryFixture& f, int value) {
    // Needs a selection, as the first selected object is the one changed.
    f.history.BeginUndo(ChangeKind::Change);
    f.selection.objects.front()->SetStoredValue("opa", std::to_string(value));
    f.history.EndUndo(ChangeKind::Change);
}

// The move and the run make two entries, the four steps counting as one. Undo goes from 60 past
// 70, 80 and 90 to the state with no opa at all, and two later steps outside the run bring Count
// from 2 to 4.
TEST(UndoRun, TheStepsOfARunAreOneEntryThatUndoesToWhereTheRunBegan) {
    HistoryFixture f;
    LayoutObject& text = f.Add(TextRecord(1));
    f.Select({&text});
    f.MoveSelection(1);
    f.history.BeginRun();
    for (int value : {90, 80, 70, 60})
        Step(f, value);
    f.history.EndRun();
    EXPECT_EQ(f.history.Count(), 2);
    EXPECT_EQ(text.StoredValue("opa"), "60");
    f.history.PerformUndo();
    EXPECT_FALSE(text.HasStoredValue("opa"));
    EXPECT_DOUBLE_EQ(text.Geometry().left, 2); // the move before the run stays
    f.history.PerformRedo();
    EXPECT_EQ(text.StoredValue("opa"), "60");
    // After the run every step is its own entry again.
    Step(f, 50);
    Step(f, 40);
    EXPECT_EQ(f.history.Count(), 4);
}

TEST(UndoRun, TheEntryOfARunIsNamedAgainByItsLaterSteps) {
    HistoryFixture f;
    LayoutObject& text = f.Add(TextRecord(1));
    f.Select({&text});
    auto* label = text.ControlAs<TjuRotateLabel>();
    f.history.BeginRun();
    f.history.BeginUndo(ChangeKind::Change);
    gfx::Font font = label->Font();
    font.SetName("Courier New");
    label->SetFont(font);
    f.history.EndUndo(ChangeKind::Change);
    EXPECT_EQ(f.history.UndoCaption(), "\xC5ngra \xE4ndra text typsnitt");
    f.history.BeginUndo(ChangeKind::Change);
    // The font still has the new name from the first step, so bold is all that this step changes,
    // and the caption goes from "typsnitt" to "fetstil".
    font.SetStyle(gfx::FontBold);
    label->SetFont(font);
    f.history.EndUndo(ChangeKind::Change);
    f.history.EndRun();
    ASSERT_EQ(f.history.Count(), 1);
    EXPECT_EQ(f.history.UndoCaption(), "\xC5ngra \xE4ndra text fetstil");
}

// The value goes from 100 to 90 and back to 100. The joined entry then begins and ends in the same
// state and is removed, and the repeated 100 adds nothing either.
TEST(UndoRun, ARunThatComesBackToItsStartLeavesNoEntry) {
    HistoryFixture f;
    LayoutObject& text = f.Add(TextRecord(1));
    f.Select({&text});
    text.SetStoredValue("opa", "100");
    f.history.BeginRun();
    Step(f, 90);
    Step(f, 100);
    Step(f, 100);
    f.history.EndRun();
    EXPECT_EQ(f.history.Count(), 0);
    EXPECT_FALSE(f.history.CanUndo());
}

// The entries are the step to 90, the move, and the steps to 80 and 70 joined, since the move in
// between keeps them from the first one. One undo takes back both joined steps.
TEST(UndoRun, AnEntryInBetweenOrAnUndoStartsANewEntryForTheRun) {
    HistoryFixture f;
    LayoutObject& text = f.Add(TextRecord(1));
    LayoutObject& other = f.Add(TextRecord(30));
    f.Select({&text});
    f.history.BeginRun();
    Step(f, 90);
    f.MoveSelection(1); // another command while the run is open
    Step(f, 80);
    Step(f, 70);
    EXPECT_EQ(f.history.Count(), 3);
    f.history.PerformUndo(); // back to 90
    EXPECT_EQ(text.StoredValue("opa"), "90");
    Step(f, 60);
    EXPECT_EQ(f.history.Count(), 3); // the undone entry was replaced, not joined
    EXPECT_FALSE(f.history.CanRedo());
    // Another object's change never joins the run's entry.
    f.Select({&other});
    Step(f, 50);
    f.history.EndRun();
    EXPECT_EQ(f.history.Count(), 4);
    f.history.PerformUndo();
    EXPECT_FALSE(other.HasStoredValue("opa"));
    EXPECT_EQ(text.StoredValue("opa"), "60");
}

} // namespace
} // namespace lm::editor::test
