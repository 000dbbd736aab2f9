// lmhost, run as a separate process the way a user runs it.
#include "platform/registry/Registry.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/PluginLoader.h"

#include <gtest/gtest.h>

namespace lm::test {
namespace {

// The folder is declared first because the registry file's path is built from it, and LM_REGISTRY
// is set from that path in turn. The tool inherits the variable, so the test and the separate
// process use the same registry file.
class LmhostTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string registryFile = (folder / "registry.reg").string();
    ScopedEnv registry{"LM_REGISTRY", registryFile};

    std::string Run(const std::string& args, int& status) {
        return RunCommand("'" + (BinDir() / "lmhost").string() + "' " + args + " 2>'" +
                              (folder / "stderr.txt").string() + "'",
                          status);
    }
    std::string Stderr() { return ReadFileBytes(folder / "stderr.txt"); }
};

TEST_F(LmhostTest, SetThenGetInOneProcessReturnsTheText) {
    int status = -1;
    // The shell's printf turns \t into real tabs, and the + separates two commands that run in one
    // lmhost process.
    const std::string out =
        Run("settings set \"$(printf 'Size=Small\\tPenColor=FF0000\\t')\" + settings get", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "Size=Small\tPenColor=FF0000\t\n");
    // The text came back although no key was written, so the value set lives in the process only.
    EXPECT_FALSE(reg::KeyExists(reg::Root::CurrentUser, "Software\\Kolmark\\vEzaPlugin"));
}

TEST_F(LmhostTest, AFreshProcessReadsTheStoredValue) {
    // The stored text separates its entries with semicolons, while the command returns them with
    // tabs.
    reg::RegKey::Open(reg::Root::CurrentUser, "Software\\Kolmark\\vEzaPlugin", true)
        ->WriteString("Settings", "Size=Small;PenColor=FF0000;");
    int status = -1;
    EXPECT_EQ(Run("settings get", status), "Size=Small\tPenColor=FF0000\t\n");
    EXPECT_EQ(status, 0);
    // The reported result is false even though the text was found and the exit status is 0.
    EXPECT_NE(Stderr().find("result: false"), std::string::npos);
}

TEST_F(LmhostTest, NoKeyGivesAnEmptyTextAndFalse) {
    int status = -1;
    // The lone line end is what the tool prints after an empty text.
    EXPECT_EQ(Run("--registry '" + registryFile + "' settings get", status), "\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(Stderr().find("result: false"), std::string::npos);
}

TEST_F(LmhostTest, UsageErrorsExitWithTwoAndFailedCapturesWithOne) {
    int status = -1;
    Run("no-such-command", status);
    EXPECT_EQ(status, 2);
    // The output file is left out, which counts as a usage error.
    Run("capture stream --format bmp", status);
    EXPECT_EQ(status, 2);
    // The command line is valid here, but with no pad the capture itself fails, hence 1 and not 2.
    Run("--pad none capture jpeg -o '" + (folder / "x.jpg").string() + "'", status);
    EXPECT_EQ(status, 1);
    const std::string help = Run("--help", status);
    EXPECT_EQ(status, 0);
    for (const char* command : {"version", "settings get", "capture stream", "register", "info"})
        EXPECT_NE(help.find(command), std::string::npos) << command;
}

} // namespace
} // namespace lm::test
