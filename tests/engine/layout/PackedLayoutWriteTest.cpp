/*
 * Checks that a packed file comes out the same by each route, and that the atomic writer joins its
 * pieces correctly. PackLayout gets the pictures ready made and so gives the expected bytes; the
 * other three routes must find the same pictures themselves, through PackSources. The second test
 * calls WriteFileAtomically directly with thousands of pieces.
 */
#include "engine/layout/ImageStore.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/PackedLayout.h"

#include "platform/sys/PathMapping.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm {
namespace {

namespace fs = std::filesystem;

// Bytes of every value, Size long, different for every Seed.
std::string PictureBytes(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    // Unsigned arithmetic wraps at 32 bits, so the sequence is well defined and the same on each
    // run.
    unsigned state = seed * 2654435761u + 1;
    for (char& c : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after a few steps.
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// The packed file is the header of sizes, the marker, the record text and the pictures in
// record order, whichever way it is made: in memory, written from the pictures' own buffers,
// or packed in place.
TEST(PackedLayoutWriteTest, WrittenPackedFilesAreByteIdenticalToThePackedBytes) {
    test::TempFolder host;
    test::TempFolder temp;
    const std::string photo = PictureBytes(300 * 1024 + 7, 1);
    const std::string logo = PictureBytes(1500, 2);
    const std::string stored = PictureBytes(70000, 3);
    const std::string back = PictureBytes(4096, 4);
    host.write("photo.jpg", photo);
    host.write("logo.bmp", logo);
    host.write("back.bmp", back);
    // A folder with a picture's name exists on disk but can't be read as a file; it must pack as
    // an empty picture.
    fs::create_directory(host / "folder.bmp");
    ImageStore store(temp.path());
    store.EnsureImageStore(true);
    store.SaveToImageStore("\\stored.jpg", stored);
    // The host folder holds other bytes under this name, which shows which source wins.
    store.SaveToImageStore("\\logo.bmp", "from the store");

    // Nine of these records are pictures, whatever the case of typfim and even where typ isn't the
    // first item. The text record that merely mentions typfim must not count. The nameless record
    // does count, with size 0.
    const AnsiStringList records{
        "typcsz\tver4.12\twid85,60\thei54,00\t", "typfim\tlft0\tdatbgb_back.bmp",
        "typfim\tlft1\tdat\\photo.jpg",          "typftx\tdatText",
        "typfim\tlft2\tdat\\missing.jpg",        "typFIM\tlft3\tdat\\stored.jpg",
        "typfim\tlft4\tdat\\folder.bmp",         "typfim\tlft5\tdat",
        "typfim\tlft6\tdat\\logo.bmp",           "typfim\tlft7\tdat\\photo.jpg",
        "typftx\tdatnot a typfim record",        "lft8\ttypFiM\tdat\\logo.bmp"};
    const std::string text = JoinLayoutLines(records);
    PackSources sources;
    sources.backgroundPath = host / "back.bmp";
    sources.hostDir = sys::FromNativePath(host.path()) + "/";
    // Without a store, stored.jpg is missing and the logo comes from the host. With it, the
    // store's logo wins both times, while photo.jpg, which the store lacks, still comes from the
    // host.
    struct Case {
        ImageStore* store;
        std::vector<std::string_view> pictures;
    } cases[] = {
        {nullptr, {back, photo, "", "", "", "", logo, photo, logo}},
        {&store, {back, photo, "", stored, "", "", "from the store", photo, "from the store"}},
    };
    for (const Case& c : cases) {
        sources.store = c.store;
        const std::string expected = PackLayout(text, c.pictures);
        EXPECT_EQ(PackLayoutRecords(text, sources), expected);
        WritePackedLayout(host / "written.lmb", text, sources);
        EXPECT_EQ(test::ReadFileBytes(host / "written.lmb"), expected);
        // Written afresh for each case, since packing in place leaves a packed file behind.
        const fs::path inPlace = host.write("in-place.lmb", text);
        PackLayoutFile(inPlace, sources);
        EXPECT_EQ(test::ReadFileBytes(inPlace), expected);
    }
    // The current picture of the store is left alone by packing.
    ASSERT_TRUE(store.LoadFromImageStore("\\stored.jpg"));
    sources.store = &store;
    WritePackedLayout(host / "written.lmb", text, sources);
    EXPECT_EQ(store.ImageStream(), stored);
    EXPECT_EQ(store.ReadStoredImage("\\logo.bmp"), "from the store");
    // A picture packed from the host folder isn't added to the store on the way.
    EXPECT_FALSE(store.ReadStoredImage("\\photo.jpg").has_value());
}

TEST(PackedLayoutWriteTest, PiecesAreWrittenInOrderAsOneFile) {
    test::TempFolder folder;
    // More pieces than one gathering write takes, empty ones among them.
    std::vector<std::string> owned;
    for (int i = 0; i < 3000; ++i) {
        owned.push_back(i % 7 == 0 ? std::string()
                                   : PictureBytes(static_cast<std::size_t>(i % 50), i));
    }
    // This piece of 1,048,576 bytes is far bigger than all the small ones together, so the writer
    // meets both many tiny pieces and a huge one.
    owned.push_back(PictureBytes(1 << 20, 9));
    // The views are taken after the last push_back; a growing vector would move the strings and
    // leave the views dangling.
    std::vector<std::string_view> pieces(owned.begin(), owned.end());
    std::string joined;
    for (const std::string& piece : owned) {
        joined += piece;
    }
    const fs::path path = folder.write("pieces.bin", "old");
    WriteFileAtomically(path, pieces);
    EXPECT_EQ(test::ReadFileBytes(path), joined);
    // No pieces at all must still empty the file instead of keeping its former content.
    WriteFileAtomically(path, std::vector<std::string_view>{});
    EXPECT_EQ(test::ReadFileBytes(path), "");
}

} // namespace
} // namespace lm
