#include "platform/sys/TargetFile.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/FileBytes.h"
#include "platform/registry/Registry.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace lm {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(TargetFileTest, OnlyNothingOrARegularFileMayBeWritten) {
    test::TempFolder folder;
    const fs::path file = folder.write("a.bmp", "x");
    fs::create_directory(folder / "d");
    const fs::path fifo = folder / "pipe";
    // Opening a pipe for writing can block until a reader appears, so a target like this has to be
    // recognised before it is opened.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(file, folder / "link");
    fs::create_symlink(folder / "d", folder / "dirlink");

    EXPECT_EQ(sys::TargetFileProblem(folder / "missing.bmp"), "");
    EXPECT_EQ(sys::TargetFileProblem(file), "");
    // Links are followed: one to a file is accepted and one to a folder refused. The message names
    // the link as it was passed, not its target.
    EXPECT_EQ(sys::TargetFileProblem(folder / "link"), "");
    EXPECT_EQ(sys::TargetFileProblem(folder / "d"), (folder / "d").string() + " is a folder");
    EXPECT_EQ(sys::TargetFileProblem(folder / "dirlink"),
              (folder / "dirlink").string() + " is a folder");
    EXPECT_EQ(sys::TargetFileProblem(fifo), fifo.string() + " is not a regular file");
    EXPECT_EQ(sys::TargetFileProblem("/dev/null"), "/dev/null is not a regular file");
}

// The picture writer refuses a folder or a device and leaves it as it is.
TEST(TargetFileTest, PictureWriterRefusesFoldersAndDevices) {
    test::TempFolder folder;
    const fs::path empty = folder / "empty";
    fs::create_directory(empty);
    const fs::path full = folder / "full";
    folder.write("full/inside", "kept");
    const gfx::Bitmap bitmap(2, 2);
    for (const fs::path& target : {empty, full, fs::path("/dev/null")}) {
        try {
            gfx::WriteBmpFile(bitmap, target);
            // ADD_FAILURE lets the loop go on to the remaining targets, where FAIL would leave the
            // test.
            ADD_FAILURE() << "picture written to " << target;
        } catch (const gfx::ImageError& e) {
            // "is " begins both reasons, "is a folder" and "is not a regular file", so one check
            // serves all three targets.
            EXPECT_THAT(e.what(), HasSubstr(target.string() + " is ")) << target;
        }
    }
    EXPECT_TRUE(fs::is_directory(empty));
    EXPECT_TRUE(fs::is_empty(empty));
    EXPECT_EQ(test::ReadFileBytes(full / "inside"), "kept");
    EXPECT_TRUE(fs::exists("/dev/null"));
    EXPECT_EQ(fs::directory_entry(folder.path()).exists(), true);
    // The two entries are "empty" and "full"; a third would be a leftover of the writer.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2)
        << "a temporary file was left";
}

TEST(TargetFileTest, PictureFilesAreReplacedWhole) {
    test::TempFolder folder;
    // The old content is no picture, so reading back a width of 3 shows that the file was
    // replaced. The mode 0640 must survive the replacement.
    const fs::path target = folder.write("p.bmp", "old");
    ::chmod(target.c_str(), 0640);
    gfx::WriteBmpFile(gfx::Bitmap(3, 1), target);
    EXPECT_EQ(gfx::ReadBmpFile(target).Width(), 3);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(TargetFileTest, ARegistryThatIsAFolderIsRefused) {
    test::TempFolder folder;
    fs::create_directory(folder / "registry.reg");
    // Must be set before the key is opened, because it names the path that is used as the
    // registry.
    test::ScopedEnv env{"LM_REGISTRY", (folder / "registry.reg").string()};
    try {
        reg::RegKey::Open(reg::Root::CurrentUser, "Software", true);
        FAIL() << "a folder was taken as the registry";
    } catch (const reg::RegistryError& e) {
        EXPECT_THAT(e.what(), HasSubstr("registry.reg is a folder"));
    }
    EXPECT_TRUE(fs::is_directory(folder / "registry.reg"));
}

// Every writer of the system: the common helper, the picture files, the registry.
struct Writer {
    const char* what;
    std::function<void(const fs::path& target)> write; // throws on a refusal
};

std::vector<Writer> Writers() {
    return {
        {"file", [](const fs::path& t) { sys::WriteTargetFile(t, "new"); }},
        {"picture", [](const fs::path& t) { gfx::WriteBmpFile(gfx::Bitmap(2, 2), t); }},
        {"registry",
         [](const fs::path& t) {
             test::ScopedEnv env{"LM_REGISTRY", t.string()};
             reg::RegKey::Open(reg::Root::CurrentUser, "Software", true)->WriteString("a", "b");
         }},
    };
}

TEST(TargetFileTest, ALinkIsKeptAndTheFileItPointsToIsWritten) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.what);
        test::TempFolder folder;
        fs::create_directory(folder / "real");
        const fs::path file = folder.write("real/a.dat", ""); // also an empty registry
        ::chmod(file.c_str(), 0640);
        fs::create_symlink("real/a.dat", folder / "link.dat");     // relative
        fs::create_symlink(folder / "link.dat", folder / "chain"); // a link to a link
        fs::create_symlink("real/missing.dat", folder / "dangling");
        for (const char* name : {"link.dat", "chain", "dangling"}) {
            w.write(folder / name);
            EXPECT_TRUE(fs::is_symlink(folder / name)) << name;
        }
        EXPECT_FALSE(test::ReadFileBytes(file).empty());
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_TRUE(fs::is_regular_file(folder / "real" / "missing.dat"));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "real"), fs::directory_iterator()),
                  2)
            << "a temporary file was left";
    }
}

TEST(TargetFileTest, AWriteProtectedFileIsRefusedAndLeftAsItIs) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.what);
        test::TempFolder folder;
        const fs::path file = folder.write("a.dat", "old");
        ::chmod(file.c_str(), 0444);
        fs::create_symlink(file, folder / "link");
        for (const fs::path& target : {file, folder / "link"}) {
            EXPECT_EQ(sys::TargetFileProblem(target), target.string() + " is write-protected");
            try {
                w.write(target);
                ADD_FAILURE() << "written to " << target;
            } catch (const std::exception& e) {
                EXPECT_THAT(e.what(), HasSubstr(target.string() + " is write-protected"));
            }
        }
        EXPECT_EQ(test::ReadFileBytes(file), "old");
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
}

TEST(TargetFileTest, ALinkThatLeadsNowhereIsRefused) {
    test::TempFolder folder;
    fs::create_symlink(folder / "b", folder / "a");
    fs::create_symlink(folder / "a", folder / "b");
    EXPECT_EQ(sys::TargetFileProblem(folder / "a"),
              (folder / "a").string() + " is a link that leads nowhere");
    EXPECT_THROW(sys::WriteTargetFile(folder / "a", "x"), sys::TargetFileError);
    EXPECT_TRUE(fs::is_symlink(folder / "a"));
}

// Each failure is worded in Swedish as well, for the system's windows; the system's own reason
// (strerror) is kept as it is.
TEST(TargetFileTest, FailuresAreWordedInSwedishToo) {
    test::TempFolder folder;
    fs::create_directory(folder / "d");
    const fs::path locked = folder.write("locked.lma", "x");
    fs::permissions(locked, fs::perms::owner_read);
    fs::create_symlink(folder / "b", folder / "a");
    fs::create_symlink(folder / "a", folder / "b");
    const std::string dir = folder.path().string();
    const struct {
        fs::path target;
        std::string swedish;
    } cases[] = {
        {folder / "d", "kan inte skriva " + dir + "/d: " + dir + "/d är en mapp"},
        {"/dev/null", "kan inte skriva /dev/null: /dev/null är ingen vanlig fil"},
        {locked,
         "kan inte skriva " + locked.string() + ": " + locked.string() + " är skrivskyddad"},
        {folder / "a",
         "kan inte skriva " + dir + "/a: " + dir + "/a är en länk som inte leder till någon fil"},
        {folder / "no-such-folder" / "x.lma",
         "kan inte skapa en tillfällig fil för " + dir +
             "/no-such-folder/x.lma: No such file or directory"},
    };
    for (const auto& c : cases) {
        try {
            sys::WriteTargetFile(c.target, "x");
            ADD_FAILURE() << c.target << " was written";
        } catch (const sys::TargetFileError& e) {
            EXPECT_EQ(e.swedish(), c.swedish);
            EXPECT_EQ(SwedishReason(e), c.swedish);
            EXPECT_THAT(e.what(), HasSubstr("cannot "));
        }
    }
}

} // namespace
} // namespace lm
