/*
 * Exercises the environment, short path and memory helpers on the live process. The environment
 * tests put a variable under a ScopedEnv guard, call a helper, then read the variable back with
 * getenv, which shows the bytes actually stored.
 */
#include "platform/sys/Environment.h"
#include "platform/sys/Memory.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace lm::sys {
namespace {

namespace fs = std::filesystem;

TEST(SysEnvironmentTest, VariablesAre1252Text) {
    test::ScopedEnv guard("LM_TEST_VAR", std::nullopt);
    EXPECT_EQ(GetEnv("LM_TEST_VAR"), "");
    SetEnv("LM_TEST_VAR", "r\xE4ksm\xF6rg\xE5s");
    // SetEnv stores UTF-8, so the single byte E4 becomes C3 A4; GetEnv below must turn it back.
    EXPECT_EQ(std::string(std::getenv("LM_TEST_VAR")), "r\xC3\xA4ksm\xC3\xB6rg\xC3\xA5s");
    EXPECT_EQ(GetEnv("LM_TEST_VAR"), "r\xE4ksm\xF6rg\xE5s");
    UnsetEnv("LM_TEST_VAR");
    EXPECT_EQ(std::getenv("LM_TEST_VAR"), nullptr);
}

TEST(SysEnvironmentTest, PrependToPath) {
    test::TempFolder tmp;
    const std::string folder = tmp.path().native();
    const std::string longPath(4000, 'p');
    struct Case {
        std::optional<std::string> before;
        std::string prepend;
        bool result;
        std::optional<std::string> after;
    };
    // A folder that stands later in PATH is still put in front and its old entry stays; only one
    // already first is left alone.
    const Case cases[] = {
        {"/usr/bin:/bin", folder, true, folder + ":/usr/bin:/bin"},
        {longPath, folder, true, folder + ":" + longPath},  // a long PATH is kept whole
        {folder + ":/bin", folder, true, folder + ":/bin"}, // already first
        {"/bin:" + folder, folder, true, folder + ":/bin:" + folder},
        {"/bin", folder + "/", true, folder + ":/bin"}, // trailing separator dropped
        {std::nullopt, folder, true, folder},
        {"", folder, true, folder},
        {"/bin", folder + "/missing", false, "/bin"},
        {"/bin", "", false, "/bin"},
    };
    for (const Case& c : cases) {
        test::ScopedEnv path("PATH", c.before);
        EXPECT_EQ(PrependToPath(c.prepend), c.result) << c.prepend;
        const char* now = std::getenv("PATH");
        // getenv gives null for an unset variable, and building a string from null is undefined,
        // so null is mapped to nullopt. This also keeps unset apart from empty.
        EXPECT_EQ(now ? std::optional<std::string>(now) : std::nullopt, c.after) << c.prepend;
    }
}

TEST(SysEnvironmentTest, ShortPathIsTheExistingPathItself) {
    test::TempFolder tmp;
    EXPECT_EQ(ShortPath(tmp.path()), tmp.path());
    EXPECT_EQ(ShortPath(tmp / "missing"), fs::path());
}

TEST(SysMemoryTest, FiguresAreUnsigned32Bit) {
    for (int kind = 0; kind < 4; ++kind) {
        const std::int64_t v = MemoryStatusValue(kind);
        EXPECT_GT(v, 0) << kind;
        EXPECT_LE(v, 0xFFFFFFFFll) << kind;
    }
    EXPECT_LE(MemoryStatusValue(AvailPhysical), MemoryStatusValue(TotalPhysical));
    EXPECT_LE(MemoryStatusValue(AvailVirtual), MemoryStatusValue(TotalVirtual));
    // Kinds outside 0 to 3 give -1, which can't be mistaken for a figure because real ones are
    // above zero.
    for (int kind : {-1, 4, 7})
        EXPECT_EQ(MemoryStatusValue(kind), -1);
}

} // namespace
} // namespace lm::sys
