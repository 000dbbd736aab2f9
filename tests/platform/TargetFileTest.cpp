/*
 * Checks that files are written only where nothing or a regular file stands. The first test asks
 * TargetFileProblem directly, which answers with an empty string or the reason for refusal. The
 * others go through the picture writer and the registry, which report such a refusal as an
 * exception, and then look at the disk to see that the refused target is unchanged.
 */
#include "platform/sys/TargetFile.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/FileBytes.h"
#include "platform/registry/Registry.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

} // namespace
} // namespace lm
