// The plug-in's windows as a user sees them: the settings window in each state of the reference
// cases and the open list of its pen colours, the information window, and the capture window
// while it starts. Each picture is compared with its reference in image-references/.
#include "tests/support/ImageReferences.h"
#include "editor/properties/ColorCombo.h"
#include "engine/layout/PackedLayout.h"
#include "padplugin/core/CaptureEntry.h"
#include "padplugin/core/PadBackground.h"
#include "padplugin/core/dlgGetVezaSign.h"
#include "padplugin/core/dlgInfo.h"
#include "padplugin/core/dlgvEzaSettings.h"
#include "tests/padplugin/PluginWindowTest.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace lm::pad {
namespace {

using lm::test::MatchesImageReference;

class PluginWindowImages : public testing::PluginWindowTest {
protected:
    void SetUp() override {
        PluginWindowTest::SetUp();
        lm::test::SteadyScreen();
    }
    static QImage Shown(QWidget& window) { return lm::test::ShownPicture(window); }
    static std::string Reference(const std::string& name) {
        return "padplugin/image-references/" + name + ".png";
    }
};

TEST_F(PluginWindowImages, SettingsWindow) {
    test::ScopedEnv library{"LM_LIBRARY_DIR", folder.path().string()};
    std::filesystem::create_directories(folder / "Direzivav_redist");
    for (const testing::SettingsWindowCase& c : testing::kSettingsWindowCases) {
        SCOPED_TRACE(c.name);
        if (c.backgroundLayout)
            testing::WriteBackgroundLayout(folder);
        TdlgvEzaSettings d(nullptr);
        d.FillFromSettings(c.settings);
        EXPECT_TRUE(
            MatchesImageReference(Shown(d), Reference(std::string("dlgvEzaSettings-") + c.name)));
    }
    fake.Verify();
}

// The preview shows back.bmp as the pad gets it: a card half black, half white.
TEST_F(PluginWindowImages, SettingsWindowWithPreview) {
    test::ScopedEnv library{"LM_LIBRARY_DIR", folder.path().string()};
    testing::WriteHalfBlackBackground(folder);
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("Size=Large\tPenSize=Bold\tPenColor=0000FF\t");
    EXPECT_TRUE(MatchesImageReference(Shown(d), Reference("dlgvEzaSettings-preview")));
    fake.Verify();
}

TEST_F(PluginWindowImages, OpenPenColourList) {
    test::ScopedEnv library{"LM_LIBRARY_DIR", folder.path().string()};
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("PenColor=0000FF\t");
    const QImage list = lm::test::OpenListPicture(*d.cbPenColor);
    EXPECT_TRUE(MatchesImageReference(list, Reference("dlgvEzaSettings-pen-colours")));
    fake.Verify();
}

TEST_F(PluginWindowImages, InformationWindow) {
    // The pad runtime in a folder of the test's own, whose name is as long on every run; its
    // name and the files' dates are masked.
    test::ScopedEnv library{"LM_LIBRARY_DIR", folder.path().string()};
    test::CopyPadRuntime(folder / "Direzivav_redist");
    TdlgInfo d(nullptr);
    d.ShowSdkInfo();
    QImage image = Shown(d);
    for (const char* name : {"laDate", "laLocation"})
        test::MaskWidget(image, d, *d.findChild<QLabel*>(name));
    QTreeWidget* files = d.lvVEzaFiles;
    for (const int column : {2, 4}) {
        const QRect cells(files->header()->sectionViewportPosition(column), 0,
                          files->header()->sectionSize(column), files->viewport()->height());
        test::MaskWidget(image, d, *files->viewport(), cells);
    }
    EXPECT_TRUE(MatchesImageReference(image, Reference("dlgInfo-shown")));
    fake.Verify();
}

TEST_F(PluginWindowImages, CaptureWindowAsItStarts) {
    fake.ExpectModal([this](QDialog& dialog) {
        auto& window = dynamic_cast<TdlgGetVezaSign&>(dialog);
        EXPECT_TRUE(MatchesImageReference(Shown(window), Reference("dlgGetVezaSign-opened")));
        window.Timer1Timer();
        return window.result();
    });
    EXPECT_GT(CaptureImageStream("bmp"), 0);
    fake.Verify();
}

} // namespace
} // namespace lm::pad
