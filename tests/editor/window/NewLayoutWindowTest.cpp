// A new layout of the kind an extension names, on the editor window: its kind, whether the
// properties dialog runs, the card and the object tools that follow the kind.
#include "editor/document/LayoutSettings.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/TMain.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// Whether the tool bar item of Button is shown.
bool Offered(TMain& window, QToolButton* button) {
    for (QToolBar* bar : {window.ToolBar1, window.ToolBar2})
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == button)
                return a->isVisible();
    ADD_FAILURE() << button->objectName().toStdString() << " is on no tool bar";
    return false;
}

struct NewLayoutWindow : ::testing::Test {
    void SetUp() override { ResetLayoutSettings(); }
    void TearDown() override {
        fake.Verify();
        ResetLayoutSettings();
    }
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
};

TEST_F(NewLayoutWindow, TheExtensionChoosesTheKindAndTheToolsAndOnlyATemplateSkipsTheDialog) {
    struct Case {
        const char* extension;
        bool pageTemplate, interface, list, label;
        bool asked; // the properties dialog runs
    };
    const Case cases[] = {
        {"lmc", false, false, false, false, true}, {"lmm", true, false, false, false, false},
        {"lmi", false, true, false, false, true},  {"lml", false, false, true, false, true},
        {"lme", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        TMain window;
        // What the layout before left.
        window.document().Header().FIsPageTemplate = !c.pageTemplate;
        MagStripe().MagTrack1 = "123";
        ASSERT_NE(CreateLayoutObject(window.document(), "typshp\tlft1.00\ttop1.00\twid20.00\t"
                                                        "hei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t"),
                  nullptr);
        int asked = 0;
        window.layoutPropertiesCommand = [&asked] {
            ++asked;
            return true;
        };
        window.NewLayoutForExtension(c.extension);
        const LayoutHeaderValues& h = window.document().Header();
        EXPECT_EQ(h.FIsPageTemplate, c.pageTemplate);
        EXPECT_EQ(h.IsInterfaceLayout, c.interface);
        EXPECT_EQ(h.IsListLayout, c.list);
        EXPECT_EQ(h.IsLabelLayout, c.label);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        EXPECT_TRUE(window.FPropertiesAccepted);
        EXPECT_FALSE(window.FNewLayoutPending);
        EXPECT_TRUE(window.CardAreaVisible());
        EXPECT_EQ(MagStripe().MagTrack1, "");
        EXPECT_EQ(Offered(window, window.toCard), c.pageTemplate);
        EXPECT_EQ(Offered(window, window.toDataField), c.interface);
        EXPECT_EQ(Offered(window, window.tbBarCodeM), !c.interface);
        EXPECT_EQ(Offered(window, window.toPhoto), !c.interface);
        if (c.pageTemplate) {
            // An A4 page at once, with nothing on it.
            EXPECT_EQ(window.document().Count(), 0);
            EXPECT_EQ(window.pCard->width(), 840);
            EXPECT_EQ(window.pCard->height(), 1188);
        }
    }
}

TEST_F(NewLayoutWindow, NewTextsOfAnInterfaceLayoutAreInMsSansSerif8) {
    TMain window;
    gfx::Font& font = window.document().DefaultTextFont();
    font.SetName("Courier New"); // what the layout before left
    font.SetSize(20);
    window.layoutPropertiesCommand = [] { return true; };
    window.NewLayoutForExtension("lmi");
    EXPECT_EQ(window.document().DefaultTextFont().Name(), "Ms Sans Serif");
    EXPECT_EQ(window.document().DefaultTextFont().Size(), 8);
}

TEST_F(NewLayoutWindow, ACancelledDialogLeavesTheNewLayoutPendingAndTheCardHidden) {
    for (const char* extension : {"lmc", "lmi"}) {
        SCOPED_TRACE(extension);
        TMain window;
        window.layoutPropertiesCommand = [] { return false; };
        window.NewLayoutForExtension(extension);
        EXPECT_FALSE(window.FPropertiesAccepted);
        EXPECT_TRUE(window.FNewLayoutPending);
        EXPECT_FALSE(window.CardAreaVisible());
    }
}

} // namespace
} // namespace lm::editor
