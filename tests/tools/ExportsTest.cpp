// The exports of the real shared library, called as a host calls them.
#include "platform/ole/AnsiConv.h"
#include "platform/registry/Registry.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/PluginLoader.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace lm::test {
namespace {

// Calls the exports of the loaded plug-in through the function table that LoadedPlugin() returns
// and checks return values, strings and symbol names. Members initialise in declaration order: the
// folder gives the registry file its path, and LM_REGISTRY is set before LoadedPlugin() is called.
// The tests own the BSTRs they pass in and free whatever the pointer holds after the calls.
class ExportsTest : public ::testing::Test {
protected:
    TempFolder folder;
    ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    const Plugin& plugin = LoadedPlugin();
};

TEST_F(ExportsTest, TheDynamicSymbolTableHoldsExactlyTheTenExports) {
    int status = 0;
    const std::string out =
        RunCommand("nm -D --defined-only '" + PluginPath() + "' | awk '{print $3}'", status);
    // The status is that of awk, the last command of the pipe; an nm that fails shows up as an
    // empty set of names, which cannot equal the expected one.
    ASSERT_EQ(status, 0);
    std::set<std::string> names;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty())
            names.insert(line);
    }
    const std::set<std::string> expected = {"Dll_ParamsW",
                                            "dll_vEza_FreeJpegData",
                                            "dll_vEza_GetJpegData",
                                            "dll_vEza_CreateSignatureAsJpegData",
                                            "dll_vEza_VersionInfo",
                                            "dll_vEza_Settings",
                                            "dll_vEza_FreeImageData",
                                            "dll_vEza_GetImageData",
                                            "dll_vEza_GetSignatureStream",
                                            "dll_vEza_GetSignature"};
    // Equality works both ways: a lost export fails the test, and so does a further symbol that
    // becomes visible.
    EXPECT_EQ(names, expected);
}

TEST_F(ExportsTest, LoadingGivesTheApplicationTheLibrarysIcon) {
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // An icon can be non-null and still yield no picture, so a pixmap is asked for as well.
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32, 32).isNull());
}

TEST_F(ExportsTest, ImageReadsAndFreesWithoutAStreamReturnZero) {
    char buffer[64];
    EXPECT_EQ(plugin.GetImageData(buffer, sizeof buffer), 0);
    EXPECT_EQ(plugin.GetJpegData(buffer, sizeof buffer), 0);
    EXPECT_EQ(plugin.GetImageData(nullptr, 64), 0);
    EXPECT_EQ(plugin.FreeImageData(), 0);
    // The second call shows that freeing with nothing held gives 0 again.
    EXPECT_EQ(plugin.FreeImageData(), 0);
    EXPECT_EQ(plugin.FreeJpegData(), 0);
}

TEST_F(ExportsTest, SettingsSetThenGetReturnsTheHostText) {
    BSTR text = ole::AnsiToBstr("Size=Small\tPenColor=FF0000\t");
    EXPECT_EQ(plugin.Settings(2, &text), 0);
    // Mode 2 only reads the caller's string, which must come back unchanged.
    EXPECT_EQ(ole::BstrToAnsi(text), "Size=Small\tPenColor=FF0000\t");
    // Mode 1 must replace the text already in the string, not append to it.
    BSTR out = ole::AnsiToBstr("left by the host");
    EXPECT_EQ(plugin.Settings(1, &out), 0);
    EXPECT_EQ(ole::BstrToAnsi(out), "Size=Small\tPenColor=FF0000\t");
    EXPECT_EQ(plugin.Settings(7, &out), 0);
    EXPECT_EQ(plugin.Settings(1, nullptr), 0);
    EXPECT_FALSE(reg::KeyExists(reg::Root::CurrentUser, "Software\\Kolmark\\vEzaPlugin"));
    SysFreeString(text);
    SysFreeString(out);
}

TEST_F(ExportsTest, ParamsLeavesTheCallersStringAloneWhenNothingChanged) {
    BSTR params = ole::AnsiToBstr("keep me");
    // Copies the pointer, not the text, so the comparison below fails even if an equal string is
    // put in its place.
    BSTR before = params;
    EXPECT_EQ(plugin.Dll_ParamsW(42, &params), 0);
    EXPECT_EQ(params, before);
    EXPECT_EQ(plugin.Dll_ParamsW(81, &params), 0);
    EXPECT_EQ(ole::BstrToAnsi(params), "");
    // Frees params and not before, as mode 81 may have put another string behind the pointer.
    SysFreeString(params);
    EXPECT_EQ(plugin.Dll_ParamsW(42, nullptr), 0);
    EXPECT_EQ(plugin.Dll_ParamsW(99, nullptr), 0);
}

TEST_F(ExportsTest, VersionInfoEmptiesWhatTheHostLeftInInfo) {
    BSTR info = ole::AnsiToBstr("stale text from the host");
    plugin.VersionInfo(&info);
    EXPECT_EQ(ole::BstrToAnsi(info).find("stale"), std::string::npos);
    SysFreeString(info);
    // Has no result to compare; the call only has to return.
    plugin.VersionInfo(nullptr);
}

TEST_F(ExportsTest, CapturesWithoutAPadFailWithoutTouchingData) {
    ScopedEnv none{"LM_PAD_MODE", "none"};
    ScopedEnv ui{"LM_UI", "console"};
    // The first byte is the length and no terminator follows: {0} is the empty text, {3, 'b', 'm',
    // 'p'} is "bmp".
    const unsigned char empty[] = {0};
    const unsigned char bmp[] = {3, 'b', 'm', 'p'};
    BSTR data = ole::AnsiToBstr("jpg");
    EXPECT_EQ(plugin.GetSignature(empty, &data), 0);
    EXPECT_EQ(ole::BstrToAnsi(data), "jpg");
    EXPECT_EQ(plugin.GetSignature(nullptr, nullptr), 0);
    EXPECT_EQ(plugin.GetSignatureStream(bmp), 0);
    EXPECT_EQ(plugin.GetSignatureStream(nullptr), 0);
    EXPECT_EQ(plugin.CreateSignatureAsJpegData(), 0);
    SysFreeString(data);
}

} // namespace
} // namespace lm::test
