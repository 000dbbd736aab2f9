// No exception leaves an export: a failing body gives the export's failure result and one line
// on standard error naming the export and the failure.
#include "padplugin/core/ExportGuard.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace lm::pad {
namespace {

TEST(ExportGuard, AFailingBodyGivesTheFailureResultAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<int()> body;
        int result;
        std::string reported;
    } cases[] = {
        {"a result", [] { return 7; }, 7, ""},
        {"a runtime error", []() -> int { throw std::runtime_error("no pad"); }, -1,
         "lmPlugin_vEza: Dll_Test failed: no pad\n"},
        {"something else", []() -> int { throw 42; }, -1,
         "lmPlugin_vEza: Dll_Test failed: unknown error\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const int result = GuardExport<int>("Dll_Test", -1, c.body);
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(reported, c.reported) << c.what;
    }
}

} // namespace
} // namespace lm::pad
