#pragma once
// A fixture for tests of the plug-in's windows: a registry file and the pad runtime's settings
// of the test's own, the strict UI fake, and the plug-in's process-wide state reset around
// each test.
#include "padplugin/core/ImageStream.h"
#include "padplugin/core/PadSettings.h"
#include "padplugin/core/SdkRegistration.h"
#include "platform/ui/FakeUi.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <optional>

namespace lm::pad::testing {

class PluginWindowTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    test::ScopedEnv mode{"LM_PAD_MODE", std::nullopt};
    test::ScopedEnv fail{"LM_PAD_FAIL", std::nullopt};
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};

    void SetUp() override { ResetState(); }
    void TearDown() override { ResetState(); }

private:
    static void ResetState() {
        ResetSdkRegisteredForTests();
        ResetPadSettingsState();
        FreeImageStream();
    }
};

} // namespace lm::pad::testing
