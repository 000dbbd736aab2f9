/*
 * Checks folder listing, file dates and versions, file name repair, folder creation, folder
 * browsing and path shortening against real files in temporary folders. The listing functions
 * return a count and leave the lines in one shared list, which the next call replaces, so that
 * list has to be read straight after the call. Tests that could open a dialog install a fake user
 * interface first. Dates depend on the process time zone and the locale settings, which the date
 * test sets itself.
 */
#include "engine/common/FileUtils.h"

#include "platform/sys/PathMapping.h"
#include "platform/sys/VersionNote.h"
#include "platform/text/Locale.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/support/TestSupport.h"

#include <QFont>
#include <QFontMetrics>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>

// Embeds a version in the test executable itself; the FileVersionText test reads it back from the
// running binary as "10.20.300.4000".
LM_VERSION_NOTE(10, 20, 300, 4000);

namespace lm {
namespace {

namespace fs = std::filesystem;

AnsiString Folder(const test::TempFolder& temp) {
    return sys::FromNativePath(temp.path());
}

// Gives each listing test a fresh folder with three visible files, one hidden file and one
// subfolder, so a result that lists too much shows up at once.
class FileListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        temp_.write("b.LMC", "");
        temp_.write("a.lmb", "");
        temp_.write("c.txt", "");
        temp_.write(".hidden.lmb", "");
        // A folder whose name fits *.lmb: it must stay out of the results even though the mask
        // matches, as must the hidden file above.
        fs::create_directory(temp_ / "sub.lmb");
        folder_ = Folder(temp_);
    }
    test::TempFolder temp_;
    AnsiString folder_;
};

TEST_F(FileListingTest, MasksChooseTheFilesInNameOrder) {
    struct Case {
        const char* masks;
        AnsiStringList names;
    };
    // Masks are tried in turn, split at semicolons, and their matches are collected without
    // removing duplicates. Case is ignored, so *.lmc finds b.LMC. No mask at all and *.* both give
    // all three visible files.
    const Case cases[] = {
        {"*.lmb;*.lmc", {"a.lmb", "b.LMC"}},
        {"", {"a.lmb", "b.LMC", "c.txt"}},
        {"*.*", {"a.lmb", "b.LMC", "c.txt"}},
        {"*.txt;", {"c.txt"}},
        {"*.lmb;;*.txt", {"a.lmb"}},       // an empty mask ends the list
        {";*.txt", {}},                    // the first mask is empty
        {"*.lmb;a.*", {"a.lmb", "a.lmb"}}, // matching two masks: listed twice
        {"*.jpg", {}},
    };
    for (const Case& c : cases) {
        // The return value and the shared list are checked together, since callers may rely on
        // either.
        EXPECT_EQ(ListFileNames(folder_, c.masks), int(c.names.size())) << c.masks;
        EXPECT_EQ(SharedFileList(), c.names) << c.masks;
    }
}

TEST_F(FileListingTest, FullPathsWithOrWithoutTrailingSlash) {
    // Both spellings must give the same full path: the listing adds a slash when it is missing and
    // does not double one that is there.
    for (const AnsiString& folder : {folder_, folder_ + "/"}) {
        EXPECT_EQ(ListFiles(folder, "*.lmb"), 1);
        EXPECT_EQ(SharedFileList(), AnsiStringList{folder_ + "/a.lmb"});
    }
}

TEST_F(FileListingTest, EmptyOrMissingFolderGivesAnEmptyList) {
    // Fills the shared list first, so that the empty list afterwards proves the failing call
    // cleared the old lines instead of leaving them behind.
    ListFiles(folder_, "");
    ASSERT_FALSE(SharedFileList().empty());
    EXPECT_EQ(ListFiles("", "*.*"), 0);
    EXPECT_TRUE(SharedFileList().empty());
    ListFiles(folder_, "");
    EXPECT_EQ(ListFilesDetailed(folder_ + "/missing", ""), 0);
    EXPECT_TRUE(SharedFileList().empty());
}

TEST(FileListing, DetailedLinesGiveSizeInKilobytes) {
    test::TempFolder temp;
    // The size shown is the whole number of kilobytes plus one, with zero as the exception: 1023
    // bytes give 0 + 1 = 1 kB, 1024 give 1 + 1 = 2 kB, and an empty file stays at 0 kB.
    const struct {
        const char* name;
        std::size_t size;
        const char* sizeText;
    } files[] = {{"a0", 0, "0 kB"},
                 {"b1", 1, "1 kB"},
                 {"c1024", 1024, "2 kB"},
                 {"d1500", 1500, "2 kB"},
                 {"e1023", 1023, "1 kB"}};
    for (const auto& f : files)
        temp.write(f.name, std::string(f.size, 'x'));
    const AnsiString folder = Folder(temp) + "/";
    ASSERT_EQ(ListFilesDetailed(folder, ""), 5);
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const AnsiString name = files[i].name;
        // A detailed line holds name, size, date and folder, each followed by a TAB, the last one
        // included. The names were chosen in ascending order so that index i matches the sorted
        // listing.
        EXPECT_EQ(SharedFileList()[i], name + "\t" + files[i].sizeText + "\t" +
                                           FileDateText(folder + name) + "\t" + folder + "\t");
    }
}

TEST(FileListing, SizesBeyondFourGigabytesAreCounted) {
    test::TempFolder temp;
    const fs::path big = temp.write("big.bin", "");
    std::error_code error;
    // One byte past 5 GB needs more than 32 bits. In kilobytes this is 5 * 1024 * 1024 = 5242880,
    // plus one for the started kilobyte, hence 5242881 below.
    fs::resize_file(big, (std::uint64_t(5) << 30) + 1, error); // sparse
    if (error)
        GTEST_SKIP() << "no sparse file: " << error.message();
    ASSERT_EQ(ListFilesDetailed(Folder(temp), "*.bin"), 1);
    // The first 19 characters cover the name, the size and their two TABs (8 + 11); the date that
    // follows varies with the run and is left out.
    EXPECT_EQ(SharedFileList()[0].substr(0, 19), "big.bin\t5242881 kB\t");
}

TEST(FileDateText, LocaleShortDateAndLongTime) {
    struct Utc {
        test::ScopedEnv tz{"TZ", "UTC0"};
        // The tz member is initialised before this body runs, so tzset already picks up UTC0 and
        // the expected hour does not depend on the machine's zone.
        Utc() { tzset(); }
        ~Utc() { tzset(); }
    } utc;
    ResetLocaleForTests();
    test::TempFolder temp;
    const fs::path file = temp.write("f.txt", "x");
    using namespace std::chrono;
    const sys_seconds when = sys_days(2023y / March / 5) + 13h + 7min + 9s;
    // The file clock may have another epoch than the system clock, so the time point is converted
    // before it is stored.
    fs::last_write_time(file, file_clock::from_sys(when));
    EXPECT_EQ(FileDateText(sys::FromNativePath(file)), "2023-03-05 13:07:09");
    // The slash in the format stands for the locale's date separator, which is a hyphen here: 5
    // March 2023 becomes 05-03-23. The time part keeps its format.
    SetShortDateFormat("dd/mm/yy");
    EXPECT_EQ(FileDateText(sys::FromNativePath(file)), "05-03-23 13:07:09");
    ResetLocaleForTests();
    EXPECT_EQ(FileDateText(Folder(temp) + "/missing.txt"), "");
    EXPECT_EQ(FileDateText(""), "");
}

TEST(FileVersionText, FourNumbersOrEmpty) {
    test::TempFolder temp;
    // Resolves the link to the running executable, the one file sure to carry the version note
    // declared at the top. A file without a note and a missing file both give an empty text.
    EXPECT_EQ(FileVersionText(sys::FromNativePath(fs::read_symlink("/proc/self/exe"))),
              "10.20.300.4000");
    EXPECT_EQ(FileVersionText(sys::FromNativePath(temp.write("plain.dll", "no version"))), "");
    EXPECT_EQ(FileVersionText(Folder(temp) + "/missing.dll"), "");
}

TEST(MakeValidFileName, ReplacesWhatAFileNameMayNotHold) {
    struct Case {
        const char* name;
        bool allowBackslash;
        const char* expected;
    };
    // A dot survives when exactly three characters follow it, as before an ordinary extension;
    // other dots become underscores, so a.b.txt turns into a_b.txt and c.jpeg into c_jpeg. Control
    // characters and reserved signs are replaced one for one, which keeps the length. From 0x7F
    // up, the bytes 0x91, 0x92 and those from 0xA0 on stay in these cases, while the others are
    // replaced.
    const Case cases[] = {
        {"", false, ""},
        {"logo.jpg", false, "logo.jpg"},
        {"a:b?c.jpeg", false, "a_b_c_jpeg"},
        {"a.b.txt", false, "a_b.txt"},
        {".abc", false, ".abc"},
        {"abc", false, "abc"},
        {"x\\y.bmp", false, "x_y.bmp"},
        {"x\\y.bmp", true, "x\\y.bmp"},
        {"<\"*/|>", false, "______"},
        {"tab\there\x1F", false, "tab_here_"},
        {"\x7F\x80\x90\x91\x92\x93\x9F\xA0\xE5\xFF", false, "___\x91\x92__\xA0\xE5\xFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeValidFileName(c.name, c.allowBackslash), c.expected) << c.name;
}

// One trailing slash is dropped and the rest is cut after its last slash. For /a/b// that leaves
// /a/b/, which already ends in a slash and is the answer. The root is its own parent, and a bare
// name has none.
TEST(ParentFolder, OneTrailingSlashIgnored) {
    const struct {
        const char* folder;
        const char* parent;
    } cases[] = {{"/a/b/", "/a/"}, {"/a/b", "/a/"}, {"/a/", "/"}, {"/a", "/"},
                 {"/", "/"},       {"", ""},        {"name", ""}, {"/a/b//", "/a/b/"}};
    for (const auto& c : cases)
        EXPECT_EQ(ParentFolder(c.folder), c.parent) << c.folder;
}

TEST(ForceFolder, CreatesMissingParents) {
    test::TempFolder temp;
    const AnsiString deep = Folder(temp) + "/x/y/z";
    EXPECT_FALSE(FolderExists(deep));
    // With no box expected, the check at the end shows that neither success, an existing folder
    // nor the empty path brings up a message.
    ui::FakeUi fake; // no message expected
    ui::ScopedUi scoped(fake);
    EXPECT_TRUE(ForceFolder(deep));
    EXPECT_TRUE(FolderExists(deep));
    EXPECT_TRUE(FolderExists(deep + "/"));
    EXPECT_TRUE(ForceFolder(deep + "/")); // already there
    EXPECT_FALSE(ForceFolder(""));
    EXPECT_FALSE(FolderExists(""));
    EXPECT_TRUE(fake.shown().empty());
}

TEST(ForceFolder, FailureShowsTheDebugMessage) {
    test::TempFolder temp;
    temp.write("file", "x");
    // A plain file stands where a parent folder is needed, so creation must fail regardless of
    // user rights.
    const AnsiString blocked = Folder(temp) + "/file/sub";
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    // The message names the folder with a trailing slash although the caller passed none, so the
    // path is normalised before it is reported.
    fake.ExpectMessageBox("Kan inte skapa katalog \"" + blocked + "/\"", "String",
                          ui::MB_SYSTEMMODAL | ui::MB_ICONINFORMATION, ui::IDOK);
    EXPECT_FALSE(ForceFolder(blocked));
    fake.Verify();
}

TEST(BrowseForFolder, ChosenFolderOrTheStartFolder) {
    struct Case {
        const char* start;
        const char* startShown;
        const char* answer;
        bool accepted;
        const char* result;
    };
    // The dialog gets the start folder without its trailing slash, except for the root, which
    // would otherwise become empty. A chosen folder comes back with exactly one slash. On cancel
    // the start text is returned just as it was passed, with or without the slash.
    const Case cases[] = {
        {"/data/kort/", "/data/kort", "/data/val", true, "/data/val/"},
        {"/data/kort", "/data/kort", "/data/val/", true, "/data/val/"},
        {"/data/kort/", "/data/kort", "", false, "/data/kort/"},
        {"/data/kort", "/data/kort", "", false, "/data/kort"},
        {"/", "/", "/tmp", true, "/tmp/"},
    };
    for (const Case& c : cases) {
        ui::FakeUi fake;
        ui::ScopedUi scoped(fake);
        fake.ExpectBrowse(c.answer, c.accepted);
        EXPECT_EQ(BrowseForFolder(c.start), c.result) << c.start;
        EXPECT_EQ(fake.browseStarts().at(0), c.startShown);
    }
}

TEST(ShortenPath, CutsLeadingFoldersUntilItFits) {
    const QFont font("Liberation Sans", 10);
    const QFontMetrics metrics(font);
    // Widths are measured with the same font that ShortenPath receives, so the cases hold
    // whichever font the system really supplies.
    const auto width = [&](const char* text) { return metrics.horizontalAdvance(text); };
    const AnsiString path = "/home/anna/kort/layouter/visit.lmb";
    // Each limit is the exact width of the expected text, so a text that just fits must be
    // accepted. Leading folders go one at a time behind "/.../", then the first slash goes, and at
    // last the bare name remains.
    const struct {
        int maxWidth;
        const char* expected;
    } cases[] = {
        {width("/home/anna/kort/layouter/visit.lmb"), "/home/anna/kort/layouter/visit.lmb"},
        {width("/.../anna/kort/layouter/visit.lmb"), "/.../anna/kort/layouter/visit.lmb"},
        {width("/.../kort/layouter/visit.lmb"), "/.../kort/layouter/visit.lmb"},
        {width("/.../layouter/visit.lmb"), "/.../layouter/visit.lmb"},
        {width("/.../visit.lmb"), "/.../visit.lmb"},
        {width(".../visit.lmb"), ".../visit.lmb"},
        {1, "visit.lmb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenPath(path, font, c.maxWidth), c.expected) << c.maxWidth;
    // The file name is the last resort and is returned even when it is wider than the limit.
    EXPECT_EQ(ShortenPath("visit.lmb", font, 1), "visit.lmb");
}

TEST(ExpandUNCPath, PathsAreUnchanged) {
    // Covers local, UNC and empty paths; the text must come back byte for byte, with no slashes
    // converted.
    for (const char* path : {"/home/anna/kort/", "\\\\server\\share\\a.lmb", "//server/share", ""})
        EXPECT_EQ(ExpandUNCPath(path), path);
}

} // namespace
} // namespace lm
