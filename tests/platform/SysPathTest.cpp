/*
 * Checks where the folder helpers point and how names are translated between stored form, with
 * backslashes and 1252 text, and native form, with slashes and UTF-8. The folder tests steer the
 * helpers through environment variables held by ScopedEnv guards. The mapping tests work on
 * strings, except for the search without regard to case, which runs on a real tree in a temporary
 * folder.
 */
#include "platform/sys/Folders.h"
#include "platform/sys/PathMapping.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace lm::sys {
namespace {

namespace fs = std::filesystem;

TEST(SysFoldersTest, DefaultsComeFromTheProcess) {
    // All three variables are cleared first, since a value inherited from the shell would replace
    // the default under test.
    test::ScopedEnv host("LM_HOST_DIR", std::nullopt);
    test::ScopedEnv file("LM_LIBRARY_FILE", std::nullopt);
    test::ScopedEnv dir("LM_LIBRARY_DIR", std::nullopt);
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(HostDir(), exe.parent_path());
    // Linked statically into this test program, so the "library" is the program itself.
    EXPECT_EQ(LibraryFile(), exe);
    EXPECT_EQ(LibraryDir(), exe.parent_path());
}

TEST(SysFoldersTest, EnvironmentOverrides) {
    struct Case {
        const char* variable;
        fs::path (*folder)();
        const char* fallback; // nullptr: no fixed fallback
    };
    const Case cases[] = {
        {"LM_HOST_DIR", HostDir, nullptr},       {"LM_LIBRARY_FILE", LibraryFile, nullptr},
        {"LM_LIBRARY_DIR", LibraryDir, nullptr}, {"TMPDIR", TempDir, "/tmp"},
        {"LM_WINDOWS_DIR", WindowsDir, "/etc"},  {"LM_SYSTEM_DIR", SystemDir, "/usr/lib"},
    };
    for (const Case& c : cases) {
        {
            test::ScopedEnv env(c.variable, "/some/place");
            EXPECT_EQ(c.folder(), fs::path("/some/place")) << c.variable;
        }
        if (c.fallback) {
            test::ScopedEnv env(c.variable, std::nullopt);
            EXPECT_EQ(c.folder(), fs::path(c.fallback)) << c.variable;
        }
    }
    // Cleared so that LibraryDir has to derive its answer from LM_LIBRARY_FILE instead of taking
    // its own override.
    test::ScopedEnv dir("LM_LIBRARY_DIR", std::nullopt);
    test::ScopedEnv file("LM_LIBRARY_FILE", "/opt/lm/lmPlugin_vEza.so");
    EXPECT_EQ(LibraryDir(), fs::path("/opt/lm")) << "the folder follows the file";
}

TEST(SysPathMappingTest, SeparatorsAndEncoding) {
    EXPECT_EQ(ToNativeSeparators("..\\logo\\a.bmp"), "../logo/a.bmp");
    EXPECT_EQ(ToStoredSeparators("/a/b/"), "\\a\\b\\");
    EXPECT_EQ(NativePath("Sys\\r\xE4ksm\xF6rg\xE5s.lmb").native(),
              "Sys/r\xC3\xA4ksm\xC3\xB6rg\xC3\xA5s.lmb");
    // Only the encoding changes here and the slashes stay; the euro sign goes from three UTF-8
    // bytes to the single byte 80. StoredPath below turns the slashes as well.
    EXPECT_EQ(FromNativePath("/tmp/\xC3\x85r \xE2\x82\xAC"), "/tmp/\xC5r \x80");
    EXPECT_EQ(StoredPath("/tmp/x/"), "\\tmp\\x\\");
}

TEST(SysPathMappingTest, PlainFileNames) {
    struct Case {
        AnsiString name;
        bool plain;
    };
    // A plain name has no way to leave its folder: both kinds of separator, the drive colon and
    // the dot names are refused. The name with a zero byte needs its explicit length, or it would
    // be cut to "a" and accepted.
    const Case cases[] = {
        {"back.lmb", true},
        {"\xE5ngen.bmp", true},
        {".hidden", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"..\\x", false},
        {"C:x.bmp", false},
        {AnsiString("a\0b", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

TEST(SysPathMappingTest, FindFileNoCase) {
    test::TempFolder tmp;
    tmp.write("SYS/Back.LMB", "x");
    tmp.write("Direzivav_redist/vzW25COM.ocx", "x");
    tmp.write("\xC3\x85ngen.bmp", "x"); // "Ången.bmp": non-ASCII letters keep their case
    // Two names that differ only in case. An exact match wins; "Ab" matches neither exactly and
    // gets "AB", as B (42) sorts before b (62).
    tmp.write("twin/ab.txt", "x");
    tmp.write("twin/AB.txt", "x");
    struct Case {
        AnsiString name;
        std::optional<std::string> found; // relative to the folder
    };
    // Single dots, doubled separators and a trailing separator are skipped. A ".." is refused even
    // though sys/../twin exists, and a path that goes on below a file finds nothing. C5 finds the
    // file stored as C3 85, but E5 does not.
    const Case cases[] = {
        {"Sys", "SYS"},
        {"sys\\back.lmb", "SYS/Back.LMB"},
        {"sys/BACK.lmb", "SYS/Back.LMB"},
        {".\\Sys\\\\back.lmb\\", "SYS/Back.LMB"},
        {"direzivav_redist\\vzW25COM.OCX", "Direzivav_redist/vzW25COM.ocx"},
        {"\xC5ngen.BMP", "\xC3\x85ngen.bmp"},
        {"\xE5ngen.bmp", std::nullopt},
        {"twin\\AB.txt", "twin/AB.txt"},
        {"twin\\Ab.txt", "twin/AB.txt"}, // first in byte order among inexact ones
        {"sys\\back.lmb\\x", std::nullopt},
        {"sys\\..\\twin", std::nullopt},
        {"missing", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto found = FindFileNoCase(tmp.path(), c.name);
        if (c.found)
            EXPECT_EQ(found, tmp / *c.found) << c.name;
        else
            EXPECT_FALSE(found) << c.name << " found " << found->string();
    }
    // A missing start folder gives an empty result, not an exception.
    EXPECT_FALSE(FindFileNoCase(tmp / "nowhere", "x"));
}

} // namespace
} // namespace lm::sys
