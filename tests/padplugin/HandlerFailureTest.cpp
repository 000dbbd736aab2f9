// A handler of each of the plug-in's windows fails (the helper it calls throws): the event
// barrier shows the failure's own text, and the window stays open.
#include "CaptureControlDouble.h"
#include "editor/properties/ColorCombo.h"
#include "padplugin/core/ImageStream.h"
#include "padplugin/core/PadSettings.h"
#include "padplugin/core/SdkRegistration.h"
#include "padplugin/core/TvzCapture.h"
#include "padplugin/core/dlgGetVezaSign.h"
#include "padplugin/core/dlgInfo.h"
#include "padplugin/core/dlgvEzaSettings.h"
#include "platform/ui/EventBarrier.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/support/FailingUi.h"
#include "tests/support/RealWindow.h"
#include "tests/support/SkippedQtFrames.h"
#include "tests/support/TestSupport.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace lm::pad {
namespace {

class HandlerFailure : public ::testing::Test {
protected:
    test::SkippedQtFrames skipped; // the escapes leave what Qt's frames held
    test::TempFolder folder;
    test::ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    test::ScopedEnv library{"LM_LIBRARY_DIR", folder.path().string()};
    test::ScopedEnv mode{"LM_PAD_MODE", std::nullopt};
    test::ScopedEnv fail{"LM_PAD_FAIL", std::nullopt};
    test::FailingUi failing{"the pad helper failed"};
    ui::ScopedUi scoped{failing};

    // The plug-in's process-wide state, as a test finds and leaves it.
    static void Reset() {
        ResetSdkRegisteredForTests();
        ResetPadSettingsState();
        FreeImageStream();
    }
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
};

// The capture's own failure (a folder is no target) is to be shown, and showing it fails.
TEST_F(HandlerFailure, TheCaptureWindow) {
    testing::CaptureControlDouble control;
    control.AddRef();
    TdlgGetVezaSign window(nullptr, std::make_unique<TvzCapture>(&control));
    window.FFileName = folder.path().string();
    window.show(); // the capture starts from the window's timer
    ASSERT_TRUE(test::RunEventsUntil([&] { return !failing.shown().empty(); }));
    test::ExpectReportedAndAlive(failing, window);
    EXPECT_EQ(window.result(), 0);
}

TEST_F(HandlerFailure, TheSettingsDialog) {
    TdlgvEzaSettings dialog(nullptr);
    dialog.show();
    // The last item of the pen colours asks for a colour: the colour dialog fails.
    dialog.cbPenColor->setFocus();
    QTest::keyClick(dialog.cbPenColor, Qt::Key_End);
    test::ExpectReportedAndAlive(failing, dialog);
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(HandlerFailure, TheInformationWindow) {
    TdlgInfo dialog(nullptr);
    dialog.ShowSdkInfo();
    dialog.show();
    // The registration's report fails.
    QTest::mouseClick(dialog.btRegister, Qt::LeftButton);
    test::ExpectReportedAndAlive(failing, dialog);
    EXPECT_EQ(dialog.result(), 0);
}

} // namespace
} // namespace lm::pad
