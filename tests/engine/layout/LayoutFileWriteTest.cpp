/*
 * Checks that the file writer throws LayoutFileError for a folder or a device instead of replacing
 * it, and that the disk looks the same afterwards.
 */
#include "engine/layout/LayoutRecordsFile.h"

#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lm {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Layouts, card data and back.bmp go through this writer: a folder or a device is refused
// and left as it is.
TEST(LayoutFileWriteTest, FoldersAndDevicesAreRefusedAndLeftAsTheyAre) {
    test::TempFolder folder;
    const fs::path empty = folder / "empty";
    fs::create_directory(empty);
    const fs::path full = folder / "full";
    folder.write("full/inside", "kept");
    // An empty folder is tried as well as a filled one because an ordinary remove call deletes an
    // empty folder but fails on a filled one.
    for (const fs::path& target : {empty, full, fs::path("/dev/null")}) {
        try {
            WriteFileAtomically(target, "bytes");
            // ADD_FAILURE records the failure without leaving the loop, so the remaining targets
            // are still tried.
            ADD_FAILURE() << "written to " << target;
        } catch (const LayoutFileError& e) {
            EXPECT_THAT(e.what(), HasSubstr("cannot write " + target.string() + ": " +
                                            target.string() + " is "));
        }
        EXPECT_THROW(SaveTextLines(target, {"typcsz"}), LayoutFileError);
    }
    EXPECT_TRUE(fs::is_empty(empty));
    EXPECT_EQ(test::ReadFileBytes(full / "inside"), "kept");
    EXPECT_TRUE(fs::exists("/dev/null"));
    // The two entries are "empty" and "full".
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2)
        << "a temporary file was left";
}

} // namespace
} // namespace lm
