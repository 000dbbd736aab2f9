#pragma once
// A fixture for tests of the plug-in's windows: a registry file and the pad runtime's settings
// of the test's own, the strict UI fake, and the plug-in's process-wide state reset around
// each test.
#include "engine/layout/PackedLayout.h"
#include "padplugin/core/ImageStream.h"
#include "padplugin/core/PadBackground.h"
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

// The settings window's cases of the reference tests: the settings text it is filled from, and
// whether the pad runtime's folder holds a background layout.
struct SettingsWindowCase {
    const char* name;
    AnsiString settings;
    bool backgroundLayout;
};

inline const SettingsWindowCase kSettingsWindowCases[] = {
    {"fresh", "", false},
    {"large-fine-red", "Size=Large\tPenSize=Fine\tPenColor=FF0000\t", false},
    {"own-colour", "PenSize=Bold\tPenColor=123456\t", false},
    {"background-layout", "", true},
};

// The background layout in the pad runtime's folder under Folder (LM_LIBRARY_DIR).
inline void WriteBackgroundLayout(const test::TempFolder& folder) {
    folder.write("Direzivav_redist/back.lmb", PackLayout("typcsz\twid80.00\thei49.75\t\r\n", {}));
}

// A background layout whose left half is black, and back.bmp rendered from it, in the pad
// runtime's folder under Folder (LM_LIBRARY_DIR).
inline void WriteHalfBlackBackground(const test::TempFolder& folder) {
    const auto layout = folder.write(
        "Direzivav_redist/back.lmb",
        PackLayout("typcsz\twid80.00\thei49.75\t\r\ntypshp\tlft0\ttop0\twid40\thei49.75\tbcl0\t"
                   "pcl0\t\r\n",
                   {}));
    folder.write("Direzivav_redist/back.bmp", PadPictureFileBytes(RenderPadBackground(layout)));
}

} // namespace lm::pad::testing
