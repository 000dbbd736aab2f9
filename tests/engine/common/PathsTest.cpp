#include "engine/common/Paths.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// Shared by three tables; where only one path matters, as for ParentDir, base stays empty and is
// not used.
struct PathCase {
    const char* path;
    const char* base;
    const char* expected;
};

TEST(Paths, ResolveRelativePathAgainstABase) {
    // Each leading "..\" climbs one folder from the base and stops at the root. A single leading
    // backslash means below the base, while UNC, drive and slash paths count as absolute and pass
    // through. A bare name is also returned as it is, without the base. Two dots with no separator
    // after them are dropped without climbing, so ..x.bmp lands in the base itself.
    const PathCase cases[] = {
        {"..\\logo.bmp", "/prog/lay/", "/prog/logo.bmp"},
        {"../logo.bmp", "/prog/lay/", "/prog/logo.bmp"},
        {"..\\..\\x.bmp", "/prog/lay/", "/x.bmp"},
        {"..\\..\\..\\..\\x.bmp", "/prog/lay/", "/x.bmp"}, // never above the root
        {"..\\..\\sub\\x.bmp", "/prog/lay", "/sub/x.bmp"},
        {"..\\\\x.bmp", "/prog/lay/", "/prog/x.bmp"},
        {"\\logos\\a.bmp", "/prog/lay/", "/prog/lay/logos/a.bmp"},
        {"\\logos\\a.bmp", "/prog/lay", "/prog/lay/logos/a.bmp"},
        {"\\a.bmp", "/prog/lay/", "/prog/lay/a.bmp"},
        {"..x.bmp", "/prog/lay/", "/prog/lay/x.bmp"},
        {"\\\\server\\share\\a.bmp", "/prog/lay/", "\\\\server\\share\\a.bmp"},
        {"D:\\x\\a.bmp", "/prog/lay/", "D:\\x\\a.bmp"},
        {"/abs/a.bmp", "/prog/lay/", "/abs/a.bmp"},
        {"a.bmp", "/prog/lay/", "a.bmp"},
        {"", "/prog/lay/", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(ResolveRelativePath(c.path, c.base), c.expected) << c.path << " in " << c.base;
}

TEST(Paths, MakeRelativePathStripsOnlyAWholeLeadingFolder) {
    const PathCase cases[] = {
        {"/prog/logos/a.bmp", "/prog/", "\\logos\\a.bmp"},
        {"/prog/logos/a.bmp", "/PROG/", "\\logos\\a.bmp"},
        {"/Prog/Logos/a.bmp", "/prog/", "\\Logos\\a.bmp"},
        {"/prog/logos/a.bmp", "/prog", "\\logos\\a.bmp"},
        {"/prog/a.bmp", "/prog/", "\\a.bmp"},
        {"/program/a.bmp", "/prog/", "/program/a.bmp"},
        {"/prog", "/prog/", "/prog"},
        {"/other/a.bmp", "/prog/", "/other/a.bmp"},
        // Another folder of the same length.
        {"/else/a.bmp", "/prog/", "/else/a.bmp"},
        {"/prog2/a.bmp", "/prog1/", "/prog2/a.bmp"},
        {"\\else\\a.bmp", "/prog/", "\\else\\a.bmp"},
        {"D:\\x\\a.bmp", "/prog/", "D:\\x\\a.bmp"},
        {"/\xC5r/a.bmp", "/\xE5r/", "\\a.bmp"},
        {"", "/prog/", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(MakeRelativePath(c.path, c.base), c.expected) << c.path << " in " << c.base;
}

TEST(Paths, StoredAndResolvedFormsMeet) {
    const char* base = "/prog/lay/";
    // Stored as \logos\sub\b.jpg, for example, and resolved back to the path it came from.
    for (const char* path : {"/prog/lay/a.bmp", "/prog/lay/logos/sub/b.jpg", "/prog/lay/x"})
        EXPECT_EQ(ResolveRelativePath(MakeRelativePath(path, base), base), path);
}

TEST(Paths, EmptyBaseMeansTheHostFolder) {
    // Set without a trailing slash on purpose: ExeDir adds it, and the empty base below then
    // behaves like /host/bin/.
    test::ScopedEnv host("LM_HOST_DIR", "/host/bin");
    EXPECT_EQ(ExeDir(), "/host/bin/");
    EXPECT_EQ(ResolveRelativePath("\\logo\\a.bmp", ""), "/host/bin/logo/a.bmp");
    EXPECT_EQ(ResolveRelativePath("..\\a.bmp", ""), "/host/a.bmp");
    EXPECT_EQ(MakeRelativePath("/host/bin/logo/a.bmp", ""), "\\logo\\a.bmp");
}

TEST(Paths, FoldersOfTheSystemEndWithASeparator) {
    test::ScopedEnv lib("LM_LIBRARY_DIR", "/lib/lm");
    test::ScopedEnv file("LM_LIBRARY_FILE", "/lib/lm/liblm.so");
    test::ScopedEnv win("LM_WINDOWS_DIR", "/win");
    // The one folder that already ends in a slash; it must not get a second.
    test::ScopedEnv sys("LM_SYSTEM_DIR", "/win/sys/");
    test::ScopedEnv tmp("TMPDIR", "/scratch");
    EXPECT_EQ(ModuleDir(), "/lib/lm/");
    EXPECT_EQ(ModuleFileName(), "/lib/lm/liblm.so");
    EXPECT_EQ(WindowsDir(), "/win/");
    EXPECT_EQ(SystemDir(), "/win/sys/");
    EXPECT_EQ(TempDir(), "/scratch/");
}

TEST(Paths, TrailingSeparatorsAndParents) {
    EXPECT_EQ(IncludeTrailingBackslash(""), "");
    EXPECT_EQ(IncludeTrailingBackslash("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingBackslash("/a/"), "/a/");
    EXPECT_EQ(IncludeTrailingBackslash("a\\"), "a\\");
    EXPECT_EQ(ExcludeTrailingBackslashes("/a//\\"), "/a");
    EXPECT_EQ(ExcludeTrailingBackslashes("/a"), "/a");
    EXPECT_EQ(ExcludeTrailingBackslashes(""), "");
    EXPECT_EQ(ExcludeTrailingBackslashes("/\\/"), "");

    const PathCase parents[] = {
        {"/prog/lay/", "", "/prog/"},
        {"/prog/lay", "", "/prog/"},
        {"/prog/", "", "/"},
        {"/", "", "/"},
        {"lay", "", ""},
        {"a\\b\\", "", "a\\"},
    };
    for (const PathCase& c : parents)
        EXPECT_EQ(ParentDir(c.path), c.expected) << c.path;
}

TEST(Paths, FolderAndFileNameParts) {
    struct Case {
        const char* path;
        const char* folderSlash;
        const char* folderNoSlash;
        const char* name;
        const char* nameNoExt;
        // A path without a dot is taken wholly as a folder by FolderOf, so /prog/lay gives
        // /prog/lay/, although FileNameOf still returns lay. In /a.d/file the name is cut off. The
        // extension begins at the last dot of the name, which makes a.b.jpg split into a.b and
        // jpg.
        const char* ext;
    } const cases[] = {
        {"/prog/lay/card.lay", "/prog/lay/", "/prog/lay", "card.lay", "card", "lay"},
        {"/prog/lay", "/prog/lay/", "/prog/lay", "lay", "lay", ""},
        {"/prog/lay/", "/prog/lay/", "/prog/lay", "", "", ""},
        {"\\logo\\a.b.jpg", "\\logo\\", "\\logo", "a.b.jpg", "a.b", "jpg"},
        {"/a.d/file", "/a.d/", "/a.d", "file", "file", ""},
        {"a.bmp", "", "", "a.bmp", "a", "bmp"},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderOf(c.path, true), c.folderSlash) << c.path;
        EXPECT_EQ(FolderOf(c.path, false), c.folderNoSlash) << c.path;
        EXPECT_EQ(FileNameOf(c.path, true), c.name) << c.path;
        EXPECT_EQ(FileNameOf(c.path, false), c.nameNoExt) << c.path;
        EXPECT_EQ(FileExtNoDot(c.path), c.ext) << c.path;
    }
    EXPECT_EQ(StripExtension("/prog/card.lay"), "/prog/card");
    // The dot belongs to the folder, not to the name, so nothing is stripped.
    EXPECT_EQ(StripExtension("/a.d/file"), "/a.d/file");
    EXPECT_EQ(StripExtension("name."), "name");
}

} // namespace
} // namespace lm
