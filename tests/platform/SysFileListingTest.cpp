/*
 * Checks mask matching on plain strings first, then folder listing on real files in a temporary
 * folder. The listing tests create files, links and a sparse file, call ListFolder with a mask and
 * compare the returned names, paths, sizes and times with the disk.
 */
#include "platform/sys/FileListing.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace lm::sys {
namespace {

namespace fs = std::filesystem;

TEST(SysFileListingTest, MatchesMask) {
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    };
    // ASCII case is ignored, but C5 and E5 differ. A mask ending in ".*" also accepts a name
    // without a dot, an empty mask accepts any name, and the mask after an empty piece (";;") has
    // no effect. "*abd" on "abcabd" needs a retry: the star must give up on the first "ab" and
    // match again at index 3.
    const Case cases[] = {
        {"back.LMB", "*.lmb", true},
        {"back.lmb", "*.LMB", true},
        {"back.lmbx", "*.lmb", false},
        {"back.lmb", "b?ck.*", true},
        {"bck.lmb", "b?ck.*", false},
        {"README", "*.*", true},
        {"a.b.c", "*.*", true},
        {"README", "readme.*", true},
        {"README", "*", true},
        {"README", "*.txt", false},
        {"x.lmc", "*.lmb;*.lmc", true},
        {"x.lmc", "*.lmb;;*.lmc", false},
        {"anything", "", true},
        {"a", "?", true},
        {"", "?", false},
        {"abcabd", "*abd", true},
        {"logo1.bmp", "logo*.bmp", true},
        {"\xC5r.bmp", "\xE5r.bmp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " / " << c.mask;
}

TEST(SysFileListingTest, ListsRegularFilesSorted) {
    test::TempFolder tmp;
    for (const char* name : {"b.lmb", "A.lmb", "a.LMB", "c.txt", "noext", ".hidden.lmb"})
        tmp.write(name, "12345");
    fs::create_directory(tmp / "dir.lmb");
    // Links are judged by their target: the one to a folder is left out, while the one to b.lmb is
    // listed with the target's 5 bytes.
    fs::create_symlink(tmp / "dir.lmb", tmp / "linkdir.lmb");
    fs::create_symlink(tmp / "b.lmb", tmp / "linkfile.lmb");

    std::vector<AnsiString> names;
    for (const FileEntry& e : ListFolder(tmp.path(), "*.lmb")) {
        names.push_back(e.name);
        EXPECT_EQ(e.path, tmp / e.name);
        EXPECT_EQ(e.size, 5u);
    }
    EXPECT_EQ(names, (std::vector<AnsiString>{"A.lmb", "a.LMB", "b.lmb", "linkfile.lmb"}));
    EXPECT_EQ(ListFolder(tmp.path(), "*.*").size(), 6u) << "also the name without a dot";
    EXPECT_TRUE(ListFolder(tmp / "missing", "*.*").empty());
}

TEST(SysFileListingTest, SizesBeyond32Bits) {
    test::TempFolder tmp;
    const fs::path big = tmp.write("big.bin", "");
    // The size is 5368709127; cut to 32 bits it would read 1073741831.
    constexpr std::uint64_t kSize = (std::uint64_t(5) << 30) + 7; // sparse, no disk used
    ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kSize)), 0);
    const auto files = ListFolder(tmp.path(), "big.*");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].size, kSize);
    EXPECT_EQ(files[0].modified, fs::last_write_time(big));
}

TEST(SysFileListingTest, NamesAre1252Text) {
    test::TempFolder tmp;
    tmp.write("\xC3\xA5ngen.bmp", "x"); // "ången.bmp" on disk in UTF-8
    const auto files = ListFolder(tmp.path(), "*.bmp");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "\xE5ngen.bmp");
}

} // namespace
} // namespace lm::sys
