// The editor window's undo and redo commands over the card's selection.
#include "editor/card/Selection.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectFactory.h"
#include "editor/history/UndoHistory.h"
#include "editor/window/TMain.h"
#include "platform/text/Cp1252.h"

#include <QAction>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// A text record that differs just in its left edge, given in millimetres.
AnsiString Text(double left) {
    return "typftx\tlft" + MmText(left) +
           "\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\tcol0\tfxs0\tdatT";
}

// Goes through the window's own actions and buttons, so it covers the link from the history to the
// menus and the link from undo to the card's selection and frames.
TEST(WindowUndo, CommandsFollowTheHistoryAndRestoreThroughTheSelection) {
    TMain window;
    EXPECT_FALSE(window.Undo1->isEnabled());
    EXPECT_FALSE(window.Redo1->isEnabled());
    EXPECT_FALSE(window.btUndo->isEnabled());
    LayoutObject* a = CreateLayoutObject(window.document(), Text(1));
    LayoutObject* b = CreateLayoutObject(window.document(), Text(9));
    ASSERT_TRUE(a && b);
    window.selection().SelectObject(a);
    // Adds to the selection, so both objects belong to the entry.
    window.selection().SelectObject(b);

    // The window takes the kind of change as a number. Here 1 is a move, as the caption shows, and
    // 3 further down is a deletion.
    window.BeginUndo(1);
    for (LayoutObject* o : {a, b}) {
        MmGeometry g = o->Geometry();
        g.top += 4;
        window.document().SetGeometry(*o, g);
    }
    window.EndUndo(1);
    EXPECT_TRUE(window.Undo1->isEnabled());
    EXPECT_TRUE(window.btUndo->isEnabled());
    EXPECT_EQ(QStringToAnsi(window.Undo1->text()), "\xC5ngra flytta texter");
    EXPECT_EQ(QStringToAnsi(window.btUndo->toolTip()), "\xC5ngra flytta texter");

    // Undo is run from the menu and redo from the tool button, so both ways in are tried.
    window.Undo1->trigger();
    EXPECT_DOUBLE_EQ(a->Geometry().top, 2);
    EXPECT_DOUBLE_EQ(b->Geometry().top, 2);
    // The frames followed their objects.
    EXPECT_EQ(window.selection().FrameOfObject(a)->Top(), a->Control().Top());
    // The single entry is undone, so the undo command goes grey and its button loses the hint,
    // while redo takes over the caption.
    EXPECT_FALSE(window.Undo1->isEnabled());
    EXPECT_TRUE(window.btUndo->toolTip().isEmpty());
    EXPECT_EQ(QStringToAnsi(window.Redo1->text()), "G\xF6r om flytta texter");
    window.btRedo->click();
    // Back from 2 to the moved place, 4 mm further down.
    EXPECT_DOUBLE_EQ(a->Geometry().top, 6);

    // A deletion: undo selects the objects made again.
    window.EndUndo(3);
    // The entry was made by the EndUndo above while both objects were selected, so clearing the
    // selection now takes nothing away from it.
    window.selection().ClearSelection();
    window.document().Delete(a);
    window.document().Delete(b);
    window.PerformUndo();
    EXPECT_EQ(window.document().Count(), 2);
    // a and b are dead pointers from here on, so just the counts are checked.
    EXPECT_EQ(window.selection().Count(), 2);
    window.PerformRedo();
    EXPECT_EQ(window.document().Count(), 0);
    // Redo of the deletion must leave no deleted object selected or current.
    EXPECT_EQ(window.selection().Count(), 0);
    EXPECT_EQ(window.selection().CurrentObject(), nullptr);
}

} // namespace
} // namespace lm::editor
