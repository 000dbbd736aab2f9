// The pad stand-in's signing window as the user finds it, compared with its reference in
// widget-states/.
#include "padruntime/core/SigningWindow.h"
#include "tests/support/WidgetStates.h"

#include <gtest/gtest.h>

namespace lm::padrt {
namespace {

TEST(SigningWindowStates, Fresh) {
    SigningWindow window;
    EXPECT_TRUE(test::MatchesWidgetStates(window, "padruntime/widget-states/SigningWindow.txt"));
}

} // namespace
} // namespace lm::padrt
