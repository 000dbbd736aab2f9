// Real mouse and key events on the editor window's card: a click selects, a drag moves the
// object and its stored millimetres, a rubber band selects, an arrow key moves.
#include "editor/card/CardInput.h"
#include "editor/card/Selection.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/EditorState.h"
#include "editor/window/TMain.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

struct WindowFixture : ::testing::Test {
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
    TMain window;
    LayoutObject* a = nullptr;
    LayoutObject* b = nullptr;
    void SetUp() override {
        GridStepX = 1.0;
        GridStepY = 1.0;
        window.ShowCardArea();
        window.document().SetCardSizeMm("100", "80");
        window.SetCardPixelSize(400, 320);
        window.show();
        a = CreateLayoutObject(window.document(), "typshp\tlft10.00\ttop10.00\twid10.00\t"
                                                  "hei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
        b = CreateLayoutObject(window.document(), "typshp\tlft40.00\ttop10.00\twid10.00\t"
                                                  "hei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
    }
    QWidget* card() { return window.pCard; }
};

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
    EXPECT_EQ(a->StoredValue("lft"), "13.00");
    EXPECT_EQ(window.eLeft->text(), QStringLiteral("13.00"));
}

TEST_F(WindowFixture, RubberBandThenArrowKeys) {
    QTest::mousePress(card(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(card(), QPoint(250, 90));
    QTest::mouseRelease(card(), Qt::LeftButton, {}, QPoint(250, 90));
    ASSERT_EQ(window.selection().Count(), 2);
    QTest::keyClick(window.eTrap, Qt::Key_Right);
    EXPECT_EQ(a->Control().Left(), 44);
    EXPECT_EQ(b->Control().Left(), 164);
    QTest::keyClick(window.eTrap, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(b->Control().Top(), 41);
    QTest::keyClick(window.eTrap, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(b->Control().Width(), 41);
    EXPECT_EQ(b->StoredValue("wid"), "10.25");
}

TEST_F(WindowFixture, ShiftClickOnAFrameDeselects) {
    QTest::mouseClick(card(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(card(), Qt::LeftButton, Qt::ShiftModifier, QPoint(170, 50));
    ASSERT_EQ(window.selection().Count(), 2);
    QTest::mouseClick(card(), Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 50));
    ASSERT_EQ(window.selection().Count(), 1);
    EXPECT_EQ(window.FCurrentObject(), b);
}

} // namespace
} // namespace lm::editor
