/*
 * Sends request codes through DispatchParams, where one string carries the request in and the
 * answer out. The return value is 0 for handled and unknown codes alike and -1 for a failed
 * registration, so the tests check the text as well.
 */
#include "padplugin/core/ParamsDispatch.h"

#include "engine/common/TabRecords.h"
#include "padplugin/core/SdkRegistration.h"
#include "platform/ui/FakeUi.h"
#include "tests/support/TestSupport.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace lm::pad {
namespace {

class ParamsDispatch : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    test::ScopedEnv mode{"LM_PAD_MODE", std::nullopt};
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};

    void SetUp() override { ResetSdkRegisteredForTests(); }
    void TearDown() override { ResetSdkRegisteredForTests(); }
};

TEST_F(ParamsDispatch, UnhandledCodesLeaveTheTextAlone) {
    // Includes the neighbours of handled codes and a negative one.
    for (std::int32_t code : {0, 2, 79, 98, 100, -1}) {
        AnsiString s = "Display=1\tx";
        EXPECT_EQ(DispatchParams(code, s), 0) << code;
        EXPECT_EQ(s, "Display=1\tx") << code;
    }
}

TEST_F(ParamsDispatch, DeviceTextComesFromThePadAndIsEmptyWithoutOne) {
    AnsiString s = "old";
    EXPECT_EQ(DispatchParams(kParamsDeviceText, s), 0);
    EXPECT_EQ(s, "vEza stand-in pad (replay)");
    // Hides the pad from here to the end of the test; the old text must then be emptied, not kept.
    test::ScopedEnv none{"LM_PAD_MODE", "none"};
    s = "old";
    EXPECT_EQ(DispatchParams(kParamsDeviceText, s), 0);
    EXPECT_EQ(s, "");
    fake.Verify();
}

TEST_F(ParamsDispatch, VersionRequestHandsOutTheListWithoutTheWindowUnlessAsked) {
    // Only the value 1 asks for the window; "true" does not. No modal is scripted for these
    // rounds.
    for (const char* incoming : {"", "Display=0\t", "Display=true\t"}) {
        AnsiString s = incoming;
        EXPECT_EQ(DispatchParams(kParamsVersionInfo, s), 0);
        EXPECT_EQ(GetNthName(0, s), "Version") << incoming;
        EXPECT_EQ(GetNameValue("Version", s), "2.01");
    }
    // Display=1 shows the information window modally.
    bool shown = false;
    // Scripted before the call, because DispatchParams does not return until the window is
    // answered.
    fake.ExpectModal([&](QDialog& dialog) {
        shown = dialog.windowTitle() == "Plugin-vEza information";
        return 1;
    });
    AnsiString s = "Display=1\t";
    EXPECT_EQ(DispatchParams(kParamsVersionInfo, s), 0);
    EXPECT_TRUE(shown);
    // The list is handed out after the window too, replacing the request text.
    EXPECT_EQ(GetNameValue("Version", s), "2.01");
    fake.Verify();
}

TEST_F(ParamsDispatch, RegistrationReturnsMinusOneWithTheFilesTried) {
    test::TempFolder module;
    // The file exists under the expected name but its content cannot be loaded as a library.
    module.write(std::string(kRuntimeFolderName) + "/vzW25COM.ocx", "broken");
    test::ScopedEnv moduleDir{"LM_LIBRARY_DIR", module.path().string()};
    AnsiString s = "caller's text";
    EXPECT_EQ(DispatchParams(kParamsRegister, s), -1);
    // On failure the caller's text is replaced by the file name, so the host can report it.
    EXPECT_EQ(s, "vzW25COM.ocx");
}

TEST_F(ParamsDispatch, RegistrationLeavesTheTextWhenItSucceeds) {
    AnsiString s = "caller's text";
    EXPECT_EQ(DispatchParams(kParamsRegister, s), 0);
    EXPECT_EQ(s, "caller's text");
}

} // namespace
} // namespace lm::pad
