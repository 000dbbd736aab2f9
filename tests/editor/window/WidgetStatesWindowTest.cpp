// The editor window's widgets, menus and property pages as a user finds them: fresh, with a
// layout open, after each kind of selection, a mouse selection on the card, undo and redo, and
// a save. Each state is compared with its reference in widget-states/.
#include "editor/card/Selection.h"
#include "editor/document/LayoutSettings.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/EditorState.h"
#include "editor/window/TMain.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/editor/document/DocumentFixtures.h"
#include "tests/editor/window/WindowStatesFixture.h"
#include "tests/support/PointSeparator.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetStates.h"

#include <QApplication>
#include <QFrame>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace lm::editor {
namespace {

using lm::test::MatchesWidgetStates;

using states::Index;
using states::WindowStates;
using enum states::Index;

TEST_F(WindowStates, Fresh) {
    EXPECT_TRUE(MatchesWidgetStates(window, "editor/widget-states/TMain-fresh.txt"));
}

TEST_F(WindowStates, LayoutOpened) {
    Open();
    EXPECT_TRUE(MatchesWidgetStates(window, "editor/widget-states/TMain-opened.txt"));
}

TEST_F(WindowStates, EachSelection) {
    Open();
    // The picture's file lies in the test's folder, whose name differs from run to run; the
    // file name box shows that path shortened to its width.
    const std::vector<lm::test::Substitution> folderName = {
        {lm::test::LiteralPattern(folder.path().string()), "<folder>"},
        {R"(text="[^"]*bild\.bmp")", R"(text="<shortened path>")"},
    };
    for (const states::SelectionCase& c : states::kSelectionCases) {
        Select(c.selected);
        EXPECT_TRUE(MatchesWidgetStates(
            window, std::string("editor/widget-states/TMain-select-") + c.name + ".txt",
            folderName))
            << c.name;
    }
}

TEST_F(WindowStates, UndoRedoAndSave) {
    Open();
    Select({Shape});
    // A key step on the card moves the shape 1 mm down.
    ASSERT_TRUE(window.eTrapKeyDown(Qt::Key_Down, Qt::NoModifier));
    ASSERT_DOUBLE_EQ(Object(Shape)->Geometry().top, 6.0);
    EXPECT_TRUE(MatchesWidgetStates(window, "editor/widget-states/TMain-moved.txt"));
    window.Undo1->trigger();
    EXPECT_TRUE(MatchesWidgetStates(window, "editor/widget-states/TMain-undone.txt"));
    window.Redo1->trigger();
    EXPECT_TRUE(MatchesWidgetStates(window, "editor/widget-states/TMain-redone.txt"));
    ASSERT_TRUE(window.SaveLayout(Utf8ToAnsi((folder / "sparad.lma").string())).ok);
    EXPECT_TRUE(MatchesWidgetStates(window, "editor/widget-states/TMain-saved.txt"));
}

TEST_F(WindowStates, MouseOnTheCard) {
    Open();
    window.resize(1800, 1000);
    window.show();
    QApplication::processEvents();
    const auto centre = [this](Index index) {
        const ui::GraphicControl& c = Object(index)->Control();
        return QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2);
    };
    const auto states = [this](const char* name) {
        return MatchesWidgetStates(window, std::string("editor/widget-states/TMain-mouse-") + name +
                                               ".txt");
    };
    QTest::mouseClick(window.pCard, Qt::LeftButton, {}, centre(FilledShape));
    ASSERT_EQ(window.FCurrentObject(), Object(FilledShape));
    EXPECT_TRUE(states("click"));
    QTest::mouseClick(window.pCard, Qt::LeftButton, Qt::ShiftModifier, centre(Barcode));
    ASSERT_EQ(window.selection().Count(), 2);
    EXPECT_TRUE(states("shift-click"));
    QTest::mouseClick(window.pCard, Qt::LeftButton, Qt::ShiftModifier, centre(FilledShape));
    ASSERT_EQ(window.selection().Count(), 1);
    EXPECT_TRUE(states("deselect"));
    const QPoint from = centre(Barcode);
    QTest::mousePress(window.pCard, Qt::LeftButton, {}, from);
    QTest::mouseMove(window.pCard, from + QPoint(8, 8));
    QTest::mouseRelease(window.pCard, Qt::LeftButton, {}, from + QPoint(8, 8));
    EXPECT_TRUE(states("drag"));
    // A rubber band around both texts of the group.
    const ui::GraphicControl& a = Object(GroupA)->Control();
    const ui::GraphicControl& b = Object(GroupB)->Control();
    QTest::mousePress(window.pCard, Qt::LeftButton, {}, QPoint(a.Left() - 4, a.Top() - 4));
    QTest::mouseMove(window.pCard, QPoint(b.Left() + b.Width() + 4, b.Top() + b.Height() + 4));
    QTest::mouseRelease(window.pCard, Qt::LeftButton, {},
                        QPoint(b.Left() + b.Width() + 4, b.Top() + b.Height() + 4));
    ASSERT_EQ(window.selection().Count(), 2);
    EXPECT_TRUE(states("band"));
    window.hide();
}

// A new layout of each kind: the card and the tools that follow the kind.
TEST_F(WindowStates, NewLayoutOfEachKind) {
    for (const char* extension : {"lmc", "lmm", "lmi", "lml", "lme"}) {
        SCOPED_TRACE(extension);
        ResetLayoutSettings();
        TMain fresh;
        fresh.layoutPropertiesCommand = [] { return true; };
        fresh.NewLayoutForExtension(extension);
        EXPECT_TRUE(MatchesWidgetStates(fresh, std::string("editor/widget-states/TMain-new-") +
                                                   extension + ".txt"));
    }
    ResetLayoutSettings();
}

TEST_F(WindowStates, FloatingSlider) {
    Open();
    window.resize(1800, 1000);
    window.show();
    QApplication::processEvents();
    Select({Photo});
    window.btToleranceClick();
    ASSERT_TRUE(window.paFloating->isVisible());
    EXPECT_TRUE(MatchesWidgetStates(*window.paFloating,
                                    "editor/widget-states/FloatingSlider-tolerance.txt"));
    window.tbFloatingExit();
    Select({FilledShape});
    window.btOpacityClick();
    ASSERT_TRUE(window.paFloating->isVisible());
    EXPECT_TRUE(
        MatchesWidgetStates(*window.paFloating, "editor/widget-states/FloatingSlider-opacity.txt"));
    window.tbFloatingExit();
    EXPECT_FALSE(window.paFloating->isVisible());
    window.hide();
}

} // namespace
} // namespace lm::editor
