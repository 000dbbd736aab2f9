// The status and progress windows as long operations show them. Each state is compared with
// its reference in widget-states/.
#include "engine/common/DispStatus.h"
#include "engine/common/ProgressWindow.h"
#include "platform/text/Cp1252.h"
#include "tests/support/WidgetStates.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

using test::MatchesWidgetStates;

TEST(StatusWindowStates, StatusWindowWithItsText) {
    HideDispStatus(); // a window of its own, as created
    ShowDispStatus("Registrerar vEza...", true);
    ASSERT_NE(DispStatusWindow(), nullptr);
    EXPECT_TRUE(MatchesWidgetStates(*DispStatusWindow(), "engine/widget-states/dlgDispStatus.txt"));
    HideDispStatus();
}

TEST(StatusWindowStates, ProgressWindowStartedAndAtItsEnd) {
    HideProgress(); // a window of its own, as created
    ShowProgress(Utf8ToAnsi("Öppnar"), 4);
    TdlgProgress* window = ProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(MatchesWidgetStates(*window, "engine/widget-states/dlgProgress-started.txt"));
    // The last step always moves the bar; earlier ones only now and then.
    for (int i = 0; i < 4; ++i)
        StepProgressText("Layout");
    EXPECT_TRUE(MatchesWidgetStates(*window, "engine/widget-states/dlgProgress-done.txt"));
    HideProgress();
}

} // namespace
} // namespace lm
