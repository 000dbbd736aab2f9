// The floating slider of the tolerance and opacity buttons on the editor window, driven by real
// clicks and keys where the user would use them.
#include "editor/card/Selection.h"
#include "editor/document/ObjectFactory.h"
#include "editor/history/UndoHistory.h"
#include "editor/properties/FloatingSlider.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "engine/common/TabRecords.h"
#include "engine/images/ImageEffects.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

// Drives the one floating slider that the tolerance and opacity buttons share, and follows its
// steps into the object's record, the buttons, the labels and the undo history. The fixture
// supplies a shown, active window with one selected image; a test then opens the slider by a click
// or a handler, moves it, and leaves it by a focus change, a handler or the teardown. Because both
// settings use the same paFloating and tbFloating, opening one has to finish the other first. The
// opacity slider also holds a background cache that is reached without the window, so each way out
// has to release it.
struct SliderCase {
    QRect button;
    int panelWidth;
    int windowWidth;
    QPoint expected;
};

TEST(FloatingSliderPlace, UnderTheButtonWithRightEdgesAlignedAndInsideTheWindow) {
    // The left edge is the button's left plus its width minus the panel's width, kept within the
    // window: 400 + 24 - 180 = 244, while 10 + 24 - 180 = -146 becomes 0. In the last case 740 is
    // cut to 500 - 180 = 320. The top is the button's top plus its height, as in 30 + 22 = 52.
    const SliderCase cases[] = {
        {QRect(400, 30, 24, 22), 180, 1000, QPoint(244, 52)}, // right edges at 423
        {QRect(10, 30, 24, 22), 180, 1000, QPoint(0, 52)},    // would start left of the window
        {QRect(400, 0, 180, 20), 180, 1000, QPoint(400, 20)}, // as wide as the panel
        {QRect(900, 5, 20, 20), 180, 500, QPoint(320, 25)},   // the window ends before the button
    };
    for (const SliderCase& c : cases)
        EXPECT_EQ(FloatingSlider::PlaceUnder(c.button, c.panelWidth, c.windowWidth), c.expected)
            << c.button.x();
}

// The fake service is declared before the window, so the window is destroyed first and never
// outlives it.
struct SliderWindow : ::testing::Test {
    QTemporaryDir dir;
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    TMain window;

    void SetUp() override {
        const std::string bmp = dir.filePath("logo.bmp").toStdString();
        gfx::Bitmap picture(40, 20);
        picture.Fill(0x00FF00);
        const std::vector<std::uint8_t> bytes = gfx::WriteBmp(picture);
        WriteFileAtomically(bmp, std::string(bytes.begin(), bytes.end()));
        window.ShowCardArea();
        window.show();
        window.activateWindow();
        // Qt gives keyboard focus only to widgets of the active window, and the slider's closing
        // depends on focus, so the tests cannot start before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        image = CreateLayoutObject(window.document(),
                                   "typfim\tlft1.00\ttop1.00\twid20.00\thei10.00\ttrp7\tdat" + bmp);
        ASSERT_NE(image, nullptr);
        window.selection().SelectObject(image);
    }
    PropertyPageControls& C() { return window.propertyBar().Controls(); }
    // Reads the value from the record made for the object, not from a widget, so it shows what
    // would be stored. A key that is absent reads as an empty string.
    std::string Saved(const char* key) {
        return GetTabValue(key, window.document().ObjectRecord(*image));
    }
    bool Open() const { return window.paFloating->isVisible(); }

    // Not owned here. After an undo the tests fetch the object through document().At(0) and do not
    // rely on this pointer.
    LayoutObject* image = nullptr;
};

TEST_F(SliderWindow, ToleranceSliderOpensUnderItsButtonAndOneDragIsOneUndoEntry) {
    ASSERT_TRUE(C().btTolerance->isEnabled());
    window.MoveDirect1->setChecked(false);
    // Noted because the arrow keys could also move the object: if the slider lacked the focus,
    // this position would change.
    const int left = image->Control().Left();
    const int entries = window.history().Count();
    QTest::mouseClick(C().btTolerance, Qt::LeftButton);
    ASSERT_TRUE(Open());
    EXPECT_EQ(window.FloatingSliderButton(), C().btTolerance);
    EXPECT_EQ(window.tbFloating->minimum(), 0);
    EXPECT_EQ(window.tbFloating->maximum(), 255);
    EXPECT_EQ(window.tbFloating->tickInterval(), 16);
    EXPECT_EQ(window.tbFloating->value(), 0);
    EXPECT_TRUE(window.tbFloating->hasFocus());
    // The button sits inside nested parents, so its corner is mapped to the window. QRect's
    // bottom() is the last row inside the rectangle, hence the + 1 for the panel's top, while the
    // two right() values compare directly.
    const QRect button(C().btTolerance->mapTo(&window, QPoint(0, 0)), C().btTolerance->size());
    EXPECT_EQ(window.paFloating->y(), button.bottom() + 1);
    EXPECT_EQ(window.paFloating->geometry().right(), button.right());

    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window.tbFloating, Qt::Key_Right);
    // Three single steps give 3, and the page step adds more. The test reads the result back and
    // does not depend on the page step's size.
    QTest::keyClick(window.tbFloating, Qt::Key_PageUp);
    const int value = window.tbFloating->value();
    EXPECT_GT(value, 3);
    EXPECT_EQ(Saved("tpt"), std::to_string(value));
    EXPECT_EQ(ButtonTag(C().btTolerance), value);
    EXPECT_EQ(QStringToAnsi(C().laTolerance->text()), "Tolerans: " + std::to_string(value));
    EXPECT_EQ(image->Control().Left(), left); // the keys were the slider's, not the card's
    // Four key presses changed the value, yet they share a single undo entry because the slider
    // stayed open throughout.
    EXPECT_EQ(window.history().Count(), entries + 1);

    // Another control takes the focus: the slider closes.
    window.eTrap->setFocus();
    EXPECT_FALSE(Open());
    EXPECT_EQ(window.FloatingSliderButton(), nullptr);
    window.PerformUndo();
    EXPECT_EQ(GetTabValue("tpt", window.document().ObjectRecord(window.document().At(0))), "");
    // The undone entry still counts: undo steps back past it and does not remove it.
    EXPECT_EQ(window.history().Count(), entries + 1);
}

TEST_F(SliderWindow, LabelClickOpensTheToleranceSliderAndABarClickClosesIt) {
    QTest::mouseClick(C().laTolerance, Qt::LeftButton);
    ASSERT_TRUE(Open());
    // The click fell on the label, but the slider belongs to the button, which also decides where
    // it is placed.
    EXPECT_EQ(window.FloatingSliderButton(), C().btTolerance);
    // Free space at the end of the main tool bar.
    QToolBar* bar = window.ToolBar1;
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
    EXPECT_FALSE(Open());
    EXPECT_FALSE(window.tbFloating->hasFocus());
    EXPECT_TRUE(window.eTrap->hasFocus()); // the keys are the card's again
}

TEST_F(SliderWindow, OpacitySliderKeepsTheBackgroundUntilTheOtherSliderOpens) {
    // The slider takes its starting value from the button's tag, so the tag is set before the
    // opening.
    SetButtonTag(window.btOpacity, 100);
    window.btOpacityClick();
    ASSERT_TRUE(Open());
    EXPECT_NE(BackgroundCache(), nullptr);
    EXPECT_EQ(window.tbFloating->minimum(), 1);
    EXPECT_EQ(window.tbFloating->maximum(), 100);
    EXPECT_EQ(window.tbFloating->tickInterval(), 10);
    EXPECT_EQ(window.tbFloating->value(), 100);
    const int entries = window.history().Count();
    // Each setValue() sends a change signal just as a drag does, so three values pass through the
    // handler and only the last, 40, remains in the record.
    for (int value : {90, 70, 40})
        window.tbFloating->setValue(value); // the steps of a drag
    EXPECT_EQ(Saved("opa"), "40");
    EXPECT_EQ(QStringToAnsi(window.laOpacity->text()), "40 %");
    EXPECT_EQ(window.history().Count(), entries + 1);

    // Opened with no exit call in between. The new range and value make the shared slider send
    // changes of its own, which must not be taken for opacity steps.
    window.btToleranceClick();
    EXPECT_TRUE(Open());
    EXPECT_EQ(window.FloatingSliderButton(), C().btTolerance);
    EXPECT_EQ(BackgroundCache(), nullptr);
    EXPECT_EQ(window.tbFloating->maximum(), 255);
    EXPECT_EQ(Saved("opa"), "40"); // filling the other slider applied nothing
    window.tbFloatingExit();
    window.PerformUndo();
    // A single undo takes the opacity back, so opening and leaving the tolerance slider without
    // moving it added no entry on top.
    EXPECT_EQ(GetTabValue("opa", window.document().ObjectRecord(window.document().At(0))), "");
}

TEST_F(SliderWindow, TheSelectionFrameIsShownAgainOnceTheOpacitySliderOpens) {
    window.selection().SetCurrentObject(image);
    // The same frame is checked after the opening, after a step and after the exit, so a frame
    // left hidden at any of these points is noticed.
    const TExShapeAtt* frame = window.selection().FrameOfObject(image);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->Visible());
    SetButtonTag(window.btOpacity, 100);
    window.btOpacityClick();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(frame->Visible());
    window.tbFloating->setValue(70);
    EXPECT_TRUE(frame->Visible());
    window.tbFloatingExit();
    EXPECT_TRUE(frame->Visible());
}

TEST_F(SliderWindow, TheOtherSliderOpenedWithoutTheFocusOnTheFirstStillClosesTheFirst) {
    SetButtonTag(window.btOpacity, 100);
    window.btOpacityClick();
    ASSERT_TRUE(Open());
    window.tbFloating->setValue(50);
    ASSERT_NE(BackgroundCache(), nullptr);
    // Another window becomes active: the slider stays open without the focus.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_TRUE(Open());
    ASSERT_FALSE(window.tbFloating->hasFocus());
    // The slider has already lost the focus, so this opening causes no focus loss that could close
    // the first one. The handler has to finish the opacity itself, releasing the cache and keeping
    // the 50.
    window.btToleranceClick();
    EXPECT_TRUE(Open());
    EXPECT_EQ(window.FloatingSliderButton(), C().btTolerance);
    EXPECT_EQ(BackgroundCache(), nullptr);
    EXPECT_EQ(Saved("opa"), "50");
    window.tbFloatingExit();
}

TEST_F(SliderWindow, ASliderLeftOpenAtTheTeardownTakesNoMoreStepsOrExits) {
    SetButtonTag(window.btOpacity, 100);
    window.btOpacityClick();
    ASSERT_TRUE(Open());
    window.tbFloating->setValue(60);
    ASSERT_EQ(Saved("opa"), "60");
    const int entries = window.history().Count();
    // Runs the teardown while the widgets still exist, which allows late signals to be sent to the
    // window.
    window.FormDestroy();
    // What the half-gone window's slider still sends is ignored.
    window.tbFloating->setValue(30);
    // The setValue() above came in through the signal; these two calls reach the handlers
    // directly, so the refusal has to be in the handlers and not just in a cut connection.
    window.tbFloatingChange();
    window.tbFloatingExit();
    EXPECT_EQ(Saved("opa"), "60");
    EXPECT_EQ(window.history().Count(), entries);
}

TEST_F(SliderWindow, ATeardownWithTheOpacitySliderOpenLeavesNoBackgroundForTheNextWindow) {
    SetButtonTag(window.btOpacity, 100);
    window.btOpacityClick();
    ASSERT_TRUE(Open());
    ASSERT_NE(BackgroundCache(), nullptr);
    window.FormDestroy();
    // A cache that survived here would still be found by the next window, since it does not go
    // away with this one.
    EXPECT_EQ(BackgroundCache(), nullptr);
}

} // namespace
} // namespace lm::editor::test
