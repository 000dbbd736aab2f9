#include "padplugin/core/ParamsDispatch.h"
#include "padplugin/core/CaptureEntry.h"

#include <gtest/gtest.h>

namespace lm::pad {
namespace {

TEST(ParamsDispatch, UnhandledCodesLeaveTheTextAlone) {
    for (std::int32_t code : {0, 2, 79, 98, 100, -1}) {
        AnsiString s = "Display=1\tx";
        EXPECT_EQ(DispatchParams(code, s), 0) << code;
        EXPECT_EQ(s, "Display=1\tx") << code;
    }
}

TEST(ParamsDispatch, DiagnosticsAndDeviceTextReplaceTheText) {
    AnsiString s = "old";
    EXPECT_EQ(DispatchParams(kParamsDiagnostics, s), 0);
    EXPECT_EQ(s, "");
    s = "old";
    EXPECT_EQ(DispatchParams(kParamsDeviceText, s), 0);
    EXPECT_EQ(s, GetPadDeviceText());
}

} // namespace
} // namespace lm::pad
