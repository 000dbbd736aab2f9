// The editor window fills its property bar from the selection's change notice.
#include "editor/card/Selection.h"
#include "editor/document/ObjectFactory.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"

#include <QStackedWidget>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// Checks which property page shows as objects are selected, deselected, deleted and brought back
// by undo. A text alone gives page 1, a shape alone gives page 3, and page 0 stands for an empty
// selection or a text together with a shape.
TEST(WindowPropertyPage, TheSelectionChoosesThePage) {
    TMain window;
    EXPECT_EQ(window.nbObjVal->currentIndex(), 0);
    LayoutObject* text = CreateLayoutObject(
        window.document(), "typftx\tlft1.00\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\t"
                           "fsz2.67\tfsp8\tfst1\tcol0\tfxs0\tdatT");
    LayoutObject* shape = CreateLayoutObject(
        window.document(),
        "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
    window.selection().SelectObject(text);
    EXPECT_EQ(window.nbObjVal->currentIndex(), 1);
    EXPECT_TRUE(window.propertyBar().Controls().toBold->isChecked());
    // SelectObject adds to the selection, so text and shape are now both in it and neither one's
    // own page shows.
    window.selection().SelectObject(shape);
    EXPECT_EQ(window.nbObjVal->currentIndex(), 0);
    window.selection().ClearSelection();
    window.selection().SelectObject(shape);
    EXPECT_EQ(window.nbObjVal->currentIndex(), 3);
    EXPECT_FALSE(window.FUpdating());
    // Undo of a deletion selects the object again and the page follows.
    window.EndUndo(3);
    window.selection().ClearSelection();
    // Deleting also takes the shape out of the selection, which drops the page back to 0.
    window.document().Delete(shape);
    EXPECT_EQ(window.nbObjVal->currentIndex(), 0);
    window.PerformUndo();
    EXPECT_EQ(window.nbObjVal->currentIndex(), 3);
}

} // namespace
} // namespace lm::editor
