// The editor window as a user sees it: fresh, with a layout open, with a selection and zoomed;
// the property page of each kind of selection, the floating slider, the font-colour menu and the
// open lists of the colour boxes. Each picture is compared with its reference in
// image-references/.
#include "editor/properties/FontColorMenu.h"
#include "editor/properties/PropertyBar.h"
#include "tests/editor/window/WindowStatesFixture.h"
#include "tests/support/ImageReferences.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>

namespace lm::editor {
namespace {

using lm::test::MatchesImageReference;
using states::Index;
using enum states::Index;

class WindowImages : public states::WindowStates {
protected:
    void SetUp() override {
        WindowStates::SetUp();
        lm::test::SteadyScreen();
        window.resize(1000, 700);
    }
    void TearDown() override {
        window.hide();
        WindowStates::TearDown();
    }
    // The window shown with its start timers run out and everything drawn.
    void Show() {
        window.show();
        QApplication::processEvents();
        if (window.timStart->isActive())
            window.timStartTimer();
        if (window.timReOpen->isActive())
            window.timReOpenTimer();
        QApplication::processEvents();
    }
    // Masked: widgets whose text differs from run to run.
    ::testing::AssertionResult Matches(QWidget& widget, const std::string& name,
                                       std::initializer_list<const QWidget*> masked = {}) {
        Show();
        QImage image = widget.grab().toImage();
        for (const QWidget* part : masked)
            lm::test::MaskWidget(image, widget, *part);
        return MatchesImageReference(image, "editor/image-references/" + name + ".png");
    }
    PropertyPageControls& C() { return window.propertyBar().Controls(); }
    // The open list of Box, drawn as it drops down.
    ::testing::AssertionResult MatchesOpenList(QComboBox& box, const std::string& name) {
        Show();
        return MatchesImageReference(lm::test::OpenListPicture(box),
                                     "editor/image-references/" + name + ".png");
    }
};

TEST_F(WindowImages, Fresh) {
    window.MakeEditingDialog();
    EXPECT_TRUE(Matches(window, "TMain-fresh"));
}

TEST_F(WindowImages, LayoutOpened) {
    Open();
    EXPECT_TRUE(Matches(window, "TMain-opened"));
}

TEST_F(WindowImages, SelectionFramesAndNumbers) {
    Open();
    Select({FixedText, Shape, Barcode});
    EXPECT_TRUE(Matches(window, "TMain-selection"));
}

TEST_F(WindowImages, Zoomed) {
    Open();
    Select({FilledShape});
    for (QAction* item : window.pmZoom->actions()) {
        if (item->data().toInt() == 200)
            window.N1001Click(item);
    }
    ASSERT_EQ(window.document().ZoomPercent(), 200);
    EXPECT_TRUE(Matches(window, "TMain-zoomed"));
}

TEST_F(WindowImages, PropertyPageOfEachSelection) {
    Open();
    for (const states::SelectionCase& c : states::kSelectionCases) {
        Select(c.selected);
        // The picture's file lies in the test's folder, whose name differs from run to run.
        EXPECT_TRUE(Matches(*window.nbObjVal, std::string("page-") + c.name, {C().eFileName}))
            << c.name;
    }
}

TEST_F(WindowImages, FloatingSlider) {
    Open();
    Show();
    Select({Photo});
    window.btToleranceClick();
    ASSERT_TRUE(window.paFloating->isVisible());
    EXPECT_TRUE(Matches(*window.paFloating, "FloatingSlider-tolerance"));
    window.tbFloatingExit();
    Select({FilledShape});
    window.btOpacityClick();
    ASSERT_TRUE(window.paFloating->isVisible());
    EXPECT_TRUE(Matches(*window.paFloating, "FloatingSlider-opacity"));
    window.tbFloatingExit();
}

TEST_F(WindowImages, FontColourMenu) {
    Open();
    Show();
    Select({FixedText});
    C().btFontColor->click();
    QMenu* menu = window.fontColorMenu().pmFontColor;
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(Matches(*menu, "FontColorMenu"));
    menu->close();
}

TEST_F(WindowImages, OpenColourLists) {
    Open();
    Select({FilledShape});
    EXPECT_TRUE(MatchesOpenList(*C().cbShapePenColor, "list-shape-pen-colour"));
    EXPECT_TRUE(MatchesOpenList(*C().cbShapeBrushColor, "list-shape-brush-colour"));
    Select({Picture});
    EXPECT_TRUE(MatchesOpenList(*C().cbTransparentColor, "list-transparent-colour"));
}

} // namespace
} // namespace lm::editor
