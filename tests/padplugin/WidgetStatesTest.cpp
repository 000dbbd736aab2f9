// The plug-in's windows as the user finds them: the settings window fresh and filled, the
// information window, and the capture window while it starts and while it captures. Each
// state is compared with its reference in widget-states/.
#include "tests/support/WidgetStates.h"
#include "engine/layout/PackedLayout.h"
#include "padplugin/core/CaptureEntry.h"
#include "padplugin/core/ImageStream.h"
#include "padplugin/core/PadSettings.h"
#include "padplugin/core/SdkRegistration.h"
#include "padplugin/core/dlgGetVezaSign.h"
#include "padplugin/core/dlgInfo.h"
#include "padplugin/core/dlgvEzaSettings.h"
#include "platform/ui/FakeUi.h"
#include "tests/padplugin/PluginWindowTest.h"
#include "tests/support/TestSupport.h"

#include <QDialog>
#include <QDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace lm::pad {
namespace {

using lm::test::MatchesWidgetStates;

class PluginWindowStates : public testing::PluginWindowTest {};

TEST_F(PluginWindowStates, SettingsWindow) {
    // A runtime folder of the test's own: the background layout is there only when written.
    test::ScopedEnv library{"LM_LIBRARY_DIR", folder.path().string()};
    std::filesystem::create_directories(folder / "Direzivav_redist");
    for (const testing::SettingsWindowCase& c : testing::kSettingsWindowCases) {
        if (c.backgroundLayout)
            testing::WriteBackgroundLayout(folder);
        TdlgvEzaSettings d(nullptr);
        d.FillFromSettings(c.settings);
        EXPECT_TRUE(MatchesWidgetStates(d, std::string("padplugin/widget-states/dlgvEzaSettings-") +
                                               c.name + ".txt"));
    }
    fake.Verify();
}

TEST_F(PluginWindowStates, SettingsWindowAsTheExportRunsIt) {
    test::ScopedEnv library{"LM_LIBRARY_DIR", folder.path().string()};
    fake.ExpectModal([](QDialog& dialog) {
        EXPECT_TRUE(MatchesWidgetStates(dialog, "padplugin/widget-states/dlgvEzaSettings-run.txt"));
        return int(QDialog::Rejected);
    });
    AnsiString settings;
    bool changed = true;
    EXPECT_FALSE(RunPadSettings(0, settings, changed));
    fake.Verify();
}

TEST_F(PluginWindowStates, InformationWindow) {
    TdlgInfo d(nullptr);
    EXPECT_TRUE(MatchesWidgetStates(d, "padplugin/widget-states/dlgInfo-fresh.txt"));
    d.ShowSdkInfo();
    // The program's folder and the files' dates differ from build to build.
    const std::vector<test::Substitution> volatileParts = {
        {test::LiteralPattern(
             QDir(QString::fromStdString(test::BinDir().string())).absolutePath().toStdString()),
         "<bin>"},
        {R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)", "<date>"},
        // The location column widens past its 350 to the length of the program's folder.
        {R"(Location:(3[5-9]\d|[4-9]\d\d|\d{4,}))", "Location:350+"},
    };
    EXPECT_TRUE(MatchesWidgetStates(d, "padplugin/widget-states/dlgInfo-shown.txt", volatileParts));
    fake.Verify();
}

TEST_F(PluginWindowStates, CaptureWindow) {
    fake.ExpectModal([](QDialog& dialog) {
        auto& window = dynamic_cast<TdlgGetVezaSign&>(dialog);
        EXPECT_TRUE(
            MatchesWidgetStates(window, "padplugin/widget-states/dlgGetVezaSign-opened.txt"));
        window.FormShow();
        window.Timer1Timer();
        EXPECT_TRUE(
            MatchesWidgetStates(window, "padplugin/widget-states/dlgGetVezaSign-captured.txt"));
        return window.result();
    });
    EXPECT_GT(CaptureImageStream("bmp"), 0);
    fake.Verify();
}

} // namespace
} // namespace lm::pad
