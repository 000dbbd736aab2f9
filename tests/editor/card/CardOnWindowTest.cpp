// Real mouse and key events on the editor window's card: a click selects, a drag moves the
// object and its stored millimetres, a rubber band selects, an arrow key moves.
#include "editor/card/CardInput.h"
#include "editor/card/Selection.h"
#include "editor/card/Snapping.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/EditorState.h"
#include "editor/window/TMain.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/editor/window/ShownCard.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>

namespace lm::editor {
namespace {

// Members are built in this order, so the fake UI is in force before the window exists, and they
// are destroyed in reverse, so the window goes first. At four pixels per millimetre a covers 40,40
// to 80,80 and b covers 160,40 to 200,80; the points in the tests rely on this.
struct WindowFixture : ::testing::Test {
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
    TMain window;
    LayoutObject* a = nullptr;
    LayoutObject* b = nullptr;
    void SetUp() override {
        test::ShowCardOfFourPixelsPerMm(window);
        a = CreateLayoutObject(window.document(), "typshp\tlft10.00\ttop10.00\twid10.00\t"
                                                  "hei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
        b = CreateLayoutObject(window.document(), "typshp\tlft40.00\ttop10.00\twid10.00\t"
                                                  "hei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
    }
    QWidget* card() { return window.pCard; }
};

// The drag offset of 13 and 8 pixels takes the object from 40,40 to 53,48, and the four-pixel grid
// makes that 52,48.
TEST_F(WindowFixture, ClickAndDragMoveTheObjectOnTheGrid) {
    QTest::mouseClick(card(), Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_EQ(window.selection().Count(), 1);
    EXPECT_EQ(window.FCurrentObject(), a);
    EXPECT_TRUE(window.Copy1->isEnabled());
    QTest::mousePress(card(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(card(), QPoint(63, 58));
    QTest::mouseRelease(card(), Qt::LeftButton, {}, QPoint(63, 58));
    EXPECT_EQ(a->Control().Left(), 52); // 40 + 13 snapped to 52
    EXPECT_EQ(a->Control().Top(), 48);
    // 52 / 4 = 13.00 must reach both the stored item and the edit field, not just the control.
    EXPECT_EQ(a->StoredValue("lft"), "13.00");
    EXPECT_EQ(window.eLeft->text(), QStringLiteral("13.00"));
}

TEST_F(WindowFixture, RubberBandThenArrowKeys) {
    // The band starts on empty card, because a press on an object would drag it, and it encloses
    // both objects completely.
    QTest::mousePress(card(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(card(), QPoint(250, 90));
    QTest::mouseRelease(card(), Qt::LeftButton, {}, QPoint(250, 90));
    ASSERT_EQ(window.selection().Count(), 2);
    // Keys go to eTrap, not to the card. A plain arrow moves by a grid step of 4 pixels, Shift
    // makes it one pixel, and Ctrl with Shift resizes by one pixel: width 40 becomes 41, stored as
    // 41 / 4 = 10.25.
    QTest::keyClick(window.eTrap, Qt::Key_Right);
    EXPECT_EQ(a->Control().Left(), 44);
    EXPECT_EQ(b->Control().Left(), 164);
    QTest::keyClick(window.eTrap, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(b->Control().Top(), 41);
    QTest::keyClick(window.eTrap, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(b->Control().Width(), 41);
    EXPECT_EQ(b->StoredValue("wid"), "10.25");
}

// Shift adds b, which was not selected, and removes a, which was. The current object must then
// pass from a to b.
TEST_F(WindowFixture, ShiftClickOnAFrameDeselects) {
    QTest::mouseClick(card(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(card(), Qt::LeftButton, Qt::ShiftModifier, QPoint(170, 50));
    ASSERT_EQ(window.selection().Count(), 2);
    QTest::mouseClick(card(), Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 50));
    ASSERT_EQ(window.selection().Count(), 1);
    EXPECT_EQ(window.FCurrentObject(), b);
}

// A tool placed by real events on the card: a click, or a press, drag and release, leaves the
// new object visible with its default size, centred under the press.
struct Placing {
    const char* tool;
    bool drag;
    // Zero means that the size is not fixed in the table; the test then only asks for a size above
    // zero.
    int width, height;
};

class PlacingOnWindow : public WindowFixture, public ::testing::WithParamInterface<Placing> {};

TEST_P(PlacingOnWindow, LeavesAVisibleObjectOfItsDefaultSize) {
    const Placing p = GetParam();
    auto* button = window.findChild<QToolButton*>(QString::fromLatin1(p.tool));
    ASSERT_NE(button, nullptr);
    button->setVisible(true);
    QTest::mouseClick(button, Qt::LeftButton);
    const QPoint at(200, 200);
    const bool text = std::string(p.tool) == "tbFixedText";
    // The answer is queued before the mouse events, because the dialog opens while they are being
    // handled.
    if (text) // the text editor opens on the new text; cancelled, it keeps its caption
        fake.ExpectModal([](QDialog&) { return QDialog::Rejected; });
    if (p.drag) {
        // One pixel of movement is a real drag but must not become the size of the object.
        QTest::mousePress(card(), Qt::LeftButton, {}, at);
        QTest::mouseMove(card(), at + QPoint(1, 1));
        QTest::mouseRelease(card(), Qt::LeftButton, {}, at + QPoint(1, 1));
    } else {
        QTest::mouseClick(card(), Qt::LeftButton, {}, at);
    }
    // SetUp made two objects, so the new one is the third, at index 2.
    ASSERT_EQ(window.document().Count(), 3);
    LayoutObject& made = window.document().At(2);
    const ui::GraphicControl& c = made.Control();
    EXPECT_TRUE(c.Visible());
    if (p.width > 0) {
        EXPECT_EQ(c.Width(), p.width);
        EXPECT_EQ(c.Height(), p.height);
    }
    EXPECT_GT(c.Width(), 0);
    EXPECT_GT(c.Height(), 0);
    // A width of 65 gives 200 - 32 = 168, already on the grid; a width of 200 gives 100.
    EXPECT_EQ(c.Left(), SnapToGrid(4, at.x() - c.Width() / 2));
    EXPECT_EQ(c.Top(), SnapToGrid(4, at.y() - c.Height() / 2));
    EXPECT_NE(made.StoredValue("wid"), "0.00");
    EXPECT_NE(made.StoredValue("hei"), "0.00");
    EXPECT_EQ(made.StoredValue("lft"), PixelsToMmText(c.Left(), 1.0));
    EXPECT_EQ(window.selection().Count(), 1);
    // ToolButton1 must be checked once the object is placed, although another button was clicked
    // last.
    EXPECT_TRUE(window.ToolButton1->isChecked());
    fake.Verify();
}

INSTANTIATE_TEST_SUITE_P(
    Tools, PlacingOnWindow,
    ::testing::Values(Placing{"btShape", false, 65, 65}, Placing{"btShape", true, 65, 65},
                      Placing{"tbBarCodeM", false, 200, 40}, Placing{"tbBarCodeM", true, 200, 40},
                      Placing{"tbFixedText", false, 0, 0}, Placing{"tbFixedText", true, 0, 0}));

} // namespace
} // namespace lm::editor
