/*
 * Drives the editor window's own buttons and checks the values stored for the selected shape. A
 * click runs the command on the selection and marks the layout as changed, while setting a control
 * from code must leave the object alone.
 */
#include "editor/card/ObjectCommands.h"
#include "editor/card/Selection.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/TMain.h"
#include "platform/text/Locale.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

TEST(PropertyCommandsWindow, NotPrintIsWrittenByAUserClickOnly) {
    TMain window;
    LayoutObject* shape = CreateLayoutObject(
        window.document(),
        "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\tprn1\t");
    ASSERT_NE(shape, nullptr);
    window.selection().SelectObject(shape);
    window.ckNotPrint->setEnabled(true);
    window.ckNotPrint->setChecked(true); // as the filling does
    EXPECT_EQ(shape->StoredValue("prn"), "1");
    window.ckNotPrint->click(); // the user's click unchecks it
    EXPECT_EQ(shape->StoredValue("prn"), "1");
    // The box and the stored value are opposites: checked, the object gets prn 0 and is not
    // printed.
    window.ckNotPrint->click();
    EXPECT_EQ(shape->StoredValue("prn"), "0");
    EXPECT_TRUE(window.Save1->isEnabled());
    EXPECT_TRUE(window.btSave->isEnabled());
}

TEST(PropertyCommandsWindow, RotateButtonsTurnTheCurrentObject) {
    const char separator = DecimalSeparator();
    // The sizes are compared as text, so the separator is pinned and restored at the end.
    SetDecimalSeparator('.');
    TMain window;
    LayoutObject* shape = CreateLayoutObject(
        window.document(),
        "typshp\tlft10.00\ttop10.00\twid20.00\thei2.00\tbcl-1\tpcl0\tpsz0.25\tknd2\t");
    ASSERT_NE(shape, nullptr);
    window.selection().SelectObject(shape);
    window.btRotLeft->click();
    // A quarter turn swaps the sides: 20 by 2 becomes 2 by 20.
    EXPECT_EQ(shape->StoredValue("wid"), "2.00");
    EXPECT_EQ(shape->StoredValue("hei"), "20.00");
    SetDecimalSeparator(separator);
}

} // namespace
} // namespace lm::editor::test
