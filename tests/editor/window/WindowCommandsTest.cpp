// The main tool bar's window commands: coding, object list, layout properties, zoom and the
// double click on the card.
#include "editor/card/CardInput.h"
#include "editor/document/LayoutSettings.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/Glyphs.h"
#include "editor/window/TMain.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// Drives the main window's commands by clicking buttons, triggering actions and sending double
// clicks, then checks button states, the Modified flag, the current tool and the card's width.
// Dialogs are answered by the fake: a test queues a handler with ExpectModal, and the click that
// follows runs it, so the handler has to be queued first. Layout settings outlive a window, so
// they are reset before and after each test. Each test builds its own TMain, which is gone before
// TearDown verifies the fake.
class WindowCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetLayoutSettings(); }
    void TearDown() override {
        fake.Verify();
        ResetLayoutSettings();
    }
    // Delivers just the double-click event, with no press or release before it. sendEvent returns
    // after the handlers have run, so the caller can check the result at once and the event may
    // live on the stack.
    static void DoubleClick(QWidget* target, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
    }
    // Members are destroyed in reverse order, so the folder outlives the two variables that point
    // into it, and the fake outlives the scope that holds it.
    lm::test::TempFolder host;
    lm::test::ScopedEnv hostDir{"LM_HOST_DIR", host.path().string()};
    lm::test::ScopedEnv hostIni{"LM_HOST_INI", (host / "host.ini").string()};
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
};

TEST_F(WindowCommandsTest, CodingMarksTheLayoutChangedOnlyOnOkAndAlwaysRefreshesTheButton) {
    TMain w;
    EXPECT_EQ(w.windowCommands().EncodingImage(), 24);
    fake.ExpectModal([](QDialog&) {
        MagStripe().MagTrack1 = "123"; // as if typed, then cancelled: the button still follows
        return int(QDialog::Rejected);
    });
    w.btMag->click();
    EXPECT_FALSE(w.btSave->isEnabled());
    EXPECT_EQ(w.windowCommands().EncodingImage(), 4);
    // The button shows the glyph of a layout with coding.
    EXPECT_EQ(w.btMag->icon().pixmap(16).toImage(), Glyph("encodingset").pixmap(16).toImage());
    // Guards the comparison above: if both glyphs drew the same picture, it would also pass with
    // an icon that never changed.
    EXPECT_NE(w.btMag->icon().pixmap(16).toImage(), Glyph("encoding").pixmap(16).toImage());

    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "dlgMag");
        return int(QDialog::Accepted);
    });
    w.btMag->click();
    EXPECT_TRUE(w.btSave->isEnabled());
    EXPECT_TRUE(w.Save1->isEnabled());
}

TEST_F(WindowCommandsTest, OnlyAnAcceptedCodingCountsAsAChangeOfTheLayout) {
    for (const int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        SCOPED_TRACE(answer);
        // A new window for each answer, so that both passes start from an unmodified document.
        TMain w;
        ASSERT_FALSE(w.document().Modified());
        fake.ExpectModal([answer](QDialog&) { return answer; });
        w.btMag->click();
        EXPECT_EQ(w.document().Modified(), answer == QDialog::Accepted);
    }
}

TEST_F(WindowCommandsTest, ToolButtonsRunTheObjectListAndTheLayoutProperties) {
    TMain w;
    w.ShowCardArea(); // layout properties need a card
    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "TdlgObjectList");
        return int(QDialog::Rejected);
    });
    w.btObjectList->click();
    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "TdlgCardSize");
        return int(QDialog::Rejected);
    });
    w.btLayoutProperties->click();
}

TEST_F(WindowCommandsTest, AnObjectToolStaysPressedUntilThePointerIsChosen) {
    TMain w;
    w.ShowCardArea();
    w.tbFixedText->click();
    EXPECT_TRUE(w.tbFixedText->isChecked());
    EXPECT_FALSE(w.ToolButton1->isChecked());
    EXPECT_NE(w.input().FCurrentTool, kPointerTool);
    w.ToolButton1->click();
    EXPECT_TRUE(w.ToolButton1->isChecked());
    EXPECT_FALSE(w.tbFixedText->isChecked());
    EXPECT_EQ(w.input().FCurrentTool, kPointerTool);
}

TEST_F(WindowCommandsTest, ZoomItemsStayCheckedAndScaleTheCard) {
    TMain w;
    const int width = w.pCard->width();
    // The second pass triggers an item that is already checked: it must neither uncheck nor scale
    // again, so a width of 400 gives 800 both times, not 1600.
    for (int i = 0; i < 2; ++i) {
        w.N2001->trigger();
        EXPECT_TRUE(w.N2001->isChecked());
        EXPECT_FALSE(w.N1001->isChecked());
        EXPECT_EQ(w.pCard->width(), 2 * width);
    }
    w.N1001->trigger();
    EXPECT_TRUE(w.N1001->isChecked());
    EXPECT_FALSE(w.N2001->isChecked());
    EXPECT_EQ(w.pCard->width(), width);
}

TEST_F(WindowCommandsTest, DoubleClickOnAnEmptyPartOfTheCardOpensTheLayoutProperties) {
    TMain w;
    w.input().FCurrentTool = 106;
    // The shape covers the card's top left 10 x 10 mm, 40 x 40 pixels at 4 pixels per mm: (5, 5)
    // hits it and (200, 150) misses it.
    ASSERT_NE(CreateLayoutObject(w.document(), "typshp\tlft0\ttop0\twid10\thei10\tbcl-1\tpcl0\t"
                                               "psz0.25\tknd0\t"),
              nullptr);
    // On an object: the object's own double click, no dialog.
    DoubleClick(w.pCard, QPoint(5, 5));
    // No dialog is queued for this first double click; the flag is set only by the one on the
    // empty part.
    EXPECT_FALSE(w.input().FIgnoreMouseMove);

    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "TdlgCardSize");
        return int(QDialog::Rejected);
    });
    DoubleClick(w.pCard, QPoint(200, 150));
    EXPECT_TRUE(w.input().FIgnoreMouseMove);
    EXPECT_EQ(w.input().FCurrentTool, kPointerTool);
    EXPECT_TRUE(w.ToolButton1->isChecked());
}

} // namespace
} // namespace lm::editor
