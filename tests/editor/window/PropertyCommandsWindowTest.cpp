/*
 * Builds a TMain window in each test and drives it through its selection and buttons. Objects are
 * made from tab-separated records in the window's document and then selected, because the commands
 * and the displays beside the pages follow the selection. One direction is checked through the
 * object's stored values after a click, the other through the state of the controls after a
 * selection.
 */
#include "editor/card/ObjectCommands.h"
#include "editor/card/Selection.h"
#include "editor/document/ObjectFactory.h"
#include "editor/properties/PropertyPageControls.h"
#include "editor/window/TMain.h"
#include "platform/text/Locale.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace lm::editor::test {
namespace {

TEST(PropertyCommandsWindow, NotPrintIsWrittenByAUserClickOnly) {
    TMain window;
    LayoutObject* shape = CreateLayoutObject(
        window.document(),
        "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\tprn1\t");
    ASSERT_NE(shape, nullptr);
    window.selection().SelectObject(shape);
    // A disabled button ignores click(), so the box is enabled before it is used.
    window.ckNotPrint->setEnabled(true);
    // setChecked emits toggled but not clicked; writing prn on toggled would already turn the 1
    // into 0 here.
    window.ckNotPrint->setChecked(true); // as the filling does
    EXPECT_EQ(shape->StoredValue("prn"), "1");
    window.ckNotPrint->click(); // the user's click unchecks it
    EXPECT_EQ(shape->StoredValue("prn"), "1");
    window.ckNotPrint->click();
    EXPECT_EQ(shape->StoredValue("prn"), "0");
    EXPECT_TRUE(window.Save1->isEnabled());
    EXPECT_TRUE(window.btSave->isEnabled());
}

TEST(PropertyCommandsWindow, TheSelectionsPrintStateAndOpacityAreShownBesideThePages) {
    TMain window;
    const AnsiString shape = "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\t"
                             "psz0.25\tknd0\t";
    LayoutObject* faint = CreateLayoutObject(window.document(), shape + "prn0\topa40\t");
    LayoutObject* plain = CreateLayoutObject(window.document(), shape);
    ASSERT_NE(faint, nullptr);
    ASSERT_NE(plain, nullptr);
    struct Case {
        std::vector<LayoutObject*> selected;
        Qt::CheckState notPrinted;
        const char* opacity;
    };
    // The record of plain has neither prn nor opa and is shown as printed at 100 %.
    const Case cases[] = {
        {{faint}, Qt::Checked, "40 %"},
        {{plain}, Qt::Unchecked, "100 %"},
        {{faint, plain}, Qt::PartiallyChecked, "40 %"}, // the first one's opacity
        {{plain, faint}, Qt::PartiallyChecked, "100 %"},
    };
    for (const Case& c : cases) {
        window.selection().ClearSelection();
        for (LayoutObject* o : c.selected)
            window.selection().SelectObject(o);
        EXPECT_EQ(window.ckNotPrint->checkState(), c.notPrinted) << c.opacity;
        EXPECT_EQ(window.laOpacity->text(), QString::fromLatin1(c.opacity));
        // atoi stops at the space, so "40 %" is compared as 40.
        EXPECT_EQ(ButtonTag(window.btOpacity), std::atoi(c.opacity));
    }
}

TEST(PropertyCommandsWindow, RotateButtonsTurnTheCurrentObject) {
    // The expected "2.00" needs a point, and the setting is not tied to the window, so the earlier
    // separator is kept and put back.
    const char separator = DecimalSeparator();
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
