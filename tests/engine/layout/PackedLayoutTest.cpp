/*
 * Packs layouts together with their pictures, reads them back and compares the bytes. A packed
 * file opens with decimal sizes, each closed by a tab: the size of the text, then the sizes of the
 * pictures. A 0xFE byte ends these sizes, and the text and the picture bytes follow without
 * separators. Pictures belong to their typfim records by position, so a picture that cannot be
 * found still takes a size of 0. Reading splits the file again, hands the lines to the caller and
 * puts the pictures into an ImageStore, from which the same layout can be packed once more.
 */
#include "engine/layout/PackedLayout.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/LayoutRecordsText.h"

#include "platform/sys/PathMapping.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace lm {
namespace {

namespace fs = std::filesystem;

const AnsiString kHeader = "typcsz\tver4.12\twid85.60\thei54.00\t";

// The two folders are kept apart on purpose: host holds the layouts and the pictures to pack,
// while temp is given to the ImageStore. A picture that turns up in the store after a read
// therefore came out of the packed file and not from its source file.
struct PackFixture : ::testing::Test {
    test::TempFolder host;
    test::TempFolder temp;
    AnsiString HostDir() const { return sys::FromNativePath(host.path()) + "/"; }
    // With a null store the pictures have to come from the host folder. The background path stays
    // unset here; the test that packs a background from a file fills it in itself.
    PackSources Sources(ImageStore* store = nullptr) const {
        PackSources sources;
        sources.store = store;
        sources.hostDir = HostDir();
        return sources;
    }
    fs::path WriteLayout(const std::string& name, const AnsiStringList& lines) const {
        fs::path path = host / name;
        SaveTextLines(path, lines);
        return path;
    }
};

TEST_F(PackFixture, ALayoutWithoutPicturesPacksAsItsSizeAndText) {
    fs::path path = WriteLayout("a.lmb", {kHeader, "typftx\tlft1,00\tdatHej"});
    std::string text = test::ReadFileBytes(path);
    PackLayoutFile(path, Sources());
    // Without picture records the header is the text size alone: a text of 60 bytes would give
    // "60", a tab, the 0xFE byte and then the 60 bytes unchanged.
    EXPECT_EQ(test::ReadFileBytes(path), std::to_string(text.size()) + "\t\xFE" + text);

    ImageStore store(temp.path());
    // The list starts with a line of its own to show that a successful read replaces the lines
    // instead of appending to them.
    AnsiStringList lines{"old"};
    ReadPackedLayout(path, lines, store);
    EXPECT_EQ(lines, (AnsiStringList{kHeader, "typftx\tlft1,00\tdatHej"}));
    EXPECT_FALSE(store.HoldsFiles());
}

TEST_F(PackFixture, PackUnpackPackIsByteIdentical) {
    host.write("logo.bmp", "BM-logo-bytes");
    fs::create_directory(host / "logo");
    // The length is given because the bytes end in a NUL, which would otherwise cut the string to
    // 7 bytes. The 0xFE inside the picture shows that the first such byte in the file ends the
    // header and later ones are plain data.
    host.write("logo/b.jpg", std::string("\xFF\xD8jpeg\xFE\x00", 8));
    host.write("back.bmp", "BM-background");
    AnsiStringList records{kHeader,
                           "typfim\tlft0\ttop0\twid85\thei54\tprn0\ttrp0\trat0\tdatbgb_back.bmp",
                           "typfim\tlft1\trat1\tdat\\logo.bmp",
                           "typftx\tdatText",
                           "typfim\tlft2\trat1\tdat\\logo\\b.jpg",
                           "typfim\tlft3\trat1\tdat\\logo.bmp"};
    fs::path path = WriteLayout("card.lmb", records);
    PackSources sources = Sources();
    sources.backgroundPath = host / "back.bmp";
    PackLayoutFile(path, sources);
    std::string packed = test::ReadFileBytes(path);
    std::string text = JoinLayoutLines(records);
    // The sizes follow the order of the records: 13 for the background, 13 for the logo, 8 for the
    // JPEG and 13 for the logo again. A picture named by two records is stored twice, since each
    // record finds its bytes by its own position.
    EXPECT_EQ(packed, std::to_string(text.size()) + "\t13\t13\t8\t13\t\xFE" + text +
                          "BM-backgroundBM-logo-bytes" + std::string("\xFF\xD8jpeg\xFE\x00", 8) +
                          "BM-logo-bytes");

    // Read into the store, save the lines again and pack from the store alone.
    ImageStore store(temp.path());
    AnsiStringList lines;
    ReadPackedLayout(path, lines, store);
    EXPECT_EQ(lines, records);
    ASSERT_TRUE(store.LoadFromImageStore("bgb_back.bmp"));
    EXPECT_EQ(store.ImageStream(), "BM-background");
    // With these files gone and no background path in the new sources, the second packing can give
    // the same bytes only if the pictures come from the store.
    fs::remove(host / "logo.bmp");
    fs::remove(host / "logo/b.jpg");
    fs::path again = WriteLayout("again.lmb", lines);
    PackLayoutFile(again, Sources(&store));
    EXPECT_EQ(test::ReadFileBytes(again), packed);
}

TEST_F(PackFixture, AMissingPictureKeepsLaterPicturesWithTheirRecords) {
    host.write("b.bmp", "BBB");
    fs::path path =
        WriteLayout("m.lme", {kHeader, "typfim\tdat\\missing.bmp", "typfim\tdat\\b.bmp"});
    PackLayoutFile(path, Sources());
    std::string packed = test::ReadFileBytes(path);
    // The missing picture keeps its place with size 0 and the 3 bytes of b.bmp come second. If the
    // 0 were dropped, the reader would give BBB to the record of missing.bmp.
    EXPECT_NE(packed.find("\t0\t3\t\xFE"), std::string::npos);

    ImageStore store(temp.path());
    AnsiStringList lines;
    ReadPackedLayout(path, lines, store);
    EXPECT_FALSE(store.LoadFromImageStore("\\missing.bmp"));
    ASSERT_TRUE(store.LoadFromImageStore("\\b.bmp"));
    EXPECT_EQ(store.ImageStream(), "BBB");
}

TEST_F(PackFixture, TheFirstLineIsNeverAPictureRecord) {
    host.write("a.bmp", "AAA");
    host.write("b.bmp", "BBB");
    fs::path path = WriteLayout("f.lmb", {"typfim\tdat\\a.bmp", "typfim\tdat\\b.bmp"});
    PackLayoutFile(path, Sources());
    const std::string packed = test::ReadFileBytes(path);
    EXPECT_EQ(packed.find("AAA"), std::string::npos);
    EXPECT_NE(packed.find("BBB"), std::string::npos);
}

TEST_F(PackFixture, ABarePictureRecordKeepsItsPlaceInThePairing) {
    host.write("b.bmp", "BBB");
    // The bare record has no dat item at all, yet it counts as a picture of size 0. The sizes then
    // read 0 and 3, and b.bmp stays with the second typfim record.
    fs::path path = WriteLayout("n.lmb", {kHeader, "typfim", "typfim\tdat\\b.bmp"});
    PackLayoutFile(path, Sources());
    EXPECT_NE(test::ReadFileBytes(path).find("\t0\t3\t\xFE"), std::string::npos);
}

// A wrong text size is repaired by measuring the records; picture bytes that hold line ends
// and start like no record end the measured text.
TEST_F(PackFixture, AWrongTextSizeIsRepairedByMeasuringTheRecords) {
    const std::string text = JoinLayoutLines({kHeader, "typfim\tdata.bmp"});
    // Each picture tries to mislead the measuring. In "BM\r\ntyp\r\n" the line BM ends the text
    // before the later typ line is reached, and in "\ntypfim\r\n" the empty first line does so.
    for (const std::string& picture : {std::string("BMxx"), std::string("BM\nxx\r\n"),
                                       std::string("BM\r\ntyp\r\n"), std::string("\ntypfim\r\n")}) {
        // The header claims a text of 7 bytes, which is less than the header record alone, while
        // the picture size is right. The reader has to replace the 7 by the measured length to
        // find where the picture starts.
        const std::string file = "7\t" + std::to_string(picture.size()) + "\t\xFE" + text + picture;
        ImageStore store(temp.path());
        AnsiStringList lines;
        ReadPackedLayout(host.write("r.lmb", file), lines, store);
        EXPECT_EQ(lines, (AnsiStringList{kHeader, "typfim\tdata.bmp"})) << picture;
        ASSERT_TRUE(store.LoadFromImageStore("a.bmp")) << picture;
        EXPECT_EQ(store.ImageStream(), picture);
        EXPECT_EQ(MeasureRecordText(file, file.find('\xFE') + 1), text.size()) << picture;
    }
}

// Records are recognised by "typ" in any case; the first other line ends the text.
TEST(PackedLayoutTest, MeasuredRecordTextTakesTypInAnyCase) {
    // Line ends count towards the size: two lines of 8 bytes and one of 7 with a bare line feed
    // give 23. The position skips what precedes the text, so the second case counts 16 from offset
    // 2. The last case shows that a record without a line end is not counted.
    const struct {
        std::string data;
        std::size_t position, size;
    } cases[] = {
        {"TYPcsz\r\nTypftx\r\ntYpfim\n", 0, 23},
        {"x\xFEtypcsz\r\nTYPftx\r\nBM\r\n", 2, 16},
        {"typcsz\r\nty\r\n", 0, 8},
        {"typcsz", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeasureRecordText(c.data, c.position), c.size) << c.data;
}

// Reading a layout empties the store first: pictures of the layout read before are gone.
TEST_F(PackFixture, EachReadEmptiesTheStoreFirst) {
    host.write("a.bmp", "AAA");
    host.write("b.bmp", "BBB");
    const fs::path first = WriteLayout("a.lmb", {kHeader, "typfim\tdat\\a.bmp"});
    const fs::path second = WriteLayout("b.lmb", {kHeader, "typfim\tdat\\b.bmp"});
    PackLayoutFile(first, Sources());
    PackLayoutFile(second, Sources());
    ImageStore store(temp.path());
    AnsiStringList lines;
    ReadPackedLayout(first, lines, store);
    ASSERT_TRUE(store.LoadFromImageStore("\\a.bmp"));
    ReadPackedLayout(second, lines, store);
    EXPECT_FALSE(store.LoadFromImageStore("\\a.bmp"));
    ASSERT_TRUE(store.LoadFromImageStore("\\b.bmp"));
    EXPECT_EQ(store.ImageStream(), "BBB");
    // A layout that has no pictures must empty the store as well, or the pictures of b.lmb would
    // still be there for the next layout.
    ReadPackedLayout(WriteLayout("c.lmb", {kHeader}), lines, store);
    EXPECT_FALSE(store.HoldsFiles());
}

TEST_F(PackFixture, ALastPictureRecordWithoutALineEndIsPacked) {
    host.write("b.bmp", "BBB");
    // The file is written directly because its last record must lack a line end. The record still
    // has to be seen as a picture record when packing, and its line has to come back whole,
    // without bytes of the picture that follows it.
    const fs::path path = host.write("e.lmb", kHeader + "\r\ntypfim\tdat\\b.bmp");
    PackLayoutFile(path, Sources());
    EXPECT_NE(test::ReadFileBytes(path).find("\t3\t\xFE"), std::string::npos);
    ImageStore store(temp.path());
    AnsiStringList lines;
    ReadPackedLayout(path, lines, store);
    EXPECT_EQ(lines, (AnsiStringList{kHeader, "typfim\tdat\\b.bmp"}));
    ASSERT_TRUE(store.LoadFromImageStore("\\b.bmp"));
    EXPECT_EQ(store.ImageStream(), "BBB");

    // Packing rewrites the file in place, so a layout that does not exist must fail before
    // anything is written, and no empty file may be left behind.
    EXPECT_THROW(PackLayoutFile(host / "none.lmb", Sources()), LayoutFileError);
    EXPECT_FALSE(fs::exists(host / "none.lmb"));
}

// The cases cover sizes beyond the end of the file, items that are no decimal number, and more
// pictures than picture records. The characters ':' and '/' are the neighbours of '9' and '0' in
// ASCII, so a digit check that is off by one at either end would let them pass.
TEST_F(PackFixture, BadFilesGiveAClearErrorAndChangeNothing) {
    std::string text = JoinLayoutLines({kHeader, "typfim\tdata.bmp"});
    std::string n = std::to_string(text.size());
    struct Case {
        std::string file;
        const char* message;
    } cases[] = {
        {n + "\t400\t\xFE" + text + "BM", "truncated"},
        {n + "\t3\t\xFE" + text + "BM", "truncated"}, // one byte more than there is
        {n + "\t2:\t\xFE" + text + "BM", "not a byte count"},
        {n + "\t/\t\xFE" + text + "BM", "not a byte count"},
        {n + "\t-2\t\xFE" + text + "BM", "not a byte count"},
        {n + "\t2\t2\t\xFE" + text + "BMBM", "picture records"},
        {"\xFE" + text, "not a byte count"},
        {"99999999999999999999\t\xFE" + text, "not a byte count"},
        {"x\t\xFE", "not a byte count"},
    };
    for (const Case& c : cases) {
        // Repairing concerns the size of the text; a header that is broken in one of these ways is
        // refused with the same message whether repair is asked for or not.
        for (bool repair : {false, true}) {
            try {
                UnpackLayout(c.file, repair);
                ADD_FAILURE() << "no error for " << c.message;
            } catch (const PackedLayoutError& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            }
        }
        fs::path path = host.write("bad.lmb", c.file);
        ImageStore store(temp.path());
        store.EnsureImageStore(false);
        // The store and the list hold something beforehand, so that the checks after the failure
        // can tell untouched from emptied. A read must find the error before it clears the store
        // or replaces the lines.
        store.SaveToImageStore("kept.bmp", "k");
        AnsiStringList lines{"unchanged"};
        EXPECT_THROW(ReadPackedLayout(path, lines, store), PackedLayoutError);
        EXPECT_EQ(lines, AnsiStringList{"unchanged"});
        EXPECT_TRUE(store.LoadFromImageStore("kept.bmp"));
    }
}

// A size item holds up to 18 digits, leading zeros included; a 19th is refused.
TEST_F(PackFixture, SizesOfUpToEighteenDigitsAreRead) {
    const std::string text = JoinLayoutLines({kHeader, "typfim\tdata.bmp"});
    // Pads with zeros on the left, so 2 with 18 digits becomes seventeen zeros and a 2. The value
    // must not have more digits than asked for, because the unsigned subtraction would wrap
    // around.
    const auto padded = [](std::size_t value, std::size_t digits) {
        const std::string s = std::to_string(value);
        return std::string(digits - s.size(), '0') + s;
    };
    // The pictures are views into the file's bytes, which must outlive them.
    const std::string file =
        padded(text.size(), 18) + "\t" + padded(2, 18) + "\t\xFE" + text + "BM";
    const UnpackedLayout unpacked = UnpackLayout(file, false);
    ASSERT_EQ(unpacked.pictures.size(), 1u);
    EXPECT_EQ(unpacked.pictures[0].bytes, "BM");
    EXPECT_THROW(UnpackLayout(padded(text.size(), 19) + "\t2\t\xFE" + text + "BM", false),
                 PackedLayoutError);
}

TEST_F(PackFixture, PlainAndEmptyFilesThroughThePackedReader) {
    ImageStore store(temp.path());
    AnsiStringList lines{"unchanged"};
    // An empty file is no error and leaves the lines of the caller as they were, whereas the next
    // file, which has no 0xFE byte, is read as plain text lines.
    ReadPackedLayout(host.write("empty.lmb", ""), lines, store);
    EXPECT_EQ(lines, AnsiStringList{"unchanged"});
    ReadPackedLayout(host.write("plain.lmb", "typcsz\r\ntypftx\r\n"), lines, store);
    EXPECT_EQ(lines, (AnsiStringList{"typcsz", "typftx"}));
    EXPECT_THROW(ReadPackedLayout(host / "none.lmb", lines, store), LayoutFileError);
}

TEST_F(PackFixture, AFileThatIsNotThereIsAnErrorThatNamesItAndChangesNothing) {
    ImageStore store(temp.path());
    AnsiStringList lines{"unchanged"};
    const fs::path missing = host / "none.lmb";
    // The element type is spelled out because two lambdas have different types and a bare brace
    // list could not be deduced. Reading and packing must report a missing file in the same words.
    for (const auto& read : std::initializer_list<std::function<void()>>{
             [&] { ReadPackedLayout(missing, lines, store); },
             [&] { PackLayoutFile(missing, Sources()); }}) {
        try {
            read();
            ADD_FAILURE() << "no error";
        } catch (const PackedLayoutError& e) {
            // The packing error is caught ahead of the general one, so it is told apart even where
            // one type derives from the other.
            ADD_FAILURE() << "a packing error: " << e.what();
        } catch (const LayoutFileError& e) {
            EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot open the layout file");
        }
    }
    EXPECT_EQ(lines, AnsiStringList{"unchanged"});
    EXPECT_TRUE(store.Folder().empty()); // no store was made
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(PackFixture, NamelessPictureRecordsKeepThePairingAndLeaveTheEditorsLines) {
    // The first typfim record has a dat item without a name and takes the size 0, so BB goes to
    // the second one. Unpacking still lists both pictures, but the lines handed to the caller lose
    // the nameless record. The spelling typFIM shows that case does not matter.
    std::string text = JoinLayoutLines({kHeader, "typfim\tdat", "typFIM\tdatb.bmp"});
    std::string file = std::to_string(text.size()) + "\t0\t2\t\xFE" + text + "BB";
    UnpackedLayout unpacked = UnpackLayout(file, false);
    ASSERT_EQ(unpacked.pictures.size(), 2u);
    EXPECT_EQ(unpacked.pictures[1].name, "b.bmp");
    EXPECT_EQ(unpacked.pictures[1].bytes, "BB");

    ImageStore store(temp.path());
    AnsiStringList lines;
    ReadPackedLayout(host.write("n.lmb", file), lines, store);
    EXPECT_EQ(lines, (AnsiStringList{kHeader, "typFIM\tdatb.bmp"}));
    ASSERT_TRUE(store.LoadFromImageStore("b.bmp"));
    EXPECT_EQ(store.ImageStream(), "BB");

    // Line 0 is the header, never a picture record, whatever it holds.
    const std::string bare = JoinLayoutLines({"typfim\tdat", "typfim\tdat"});
    ReadPackedLayout(host.write("h.lmb", std::to_string(bare.size()) + "\t\xFE" + bare), lines,
                     store);
    EXPECT_EQ(lines, AnsiStringList{"typfim\tdat"});
}

TEST_F(PackFixture, ALongHeaderIsSplitCompletely) {
    AnsiStringList records{kHeader};
    std::vector<std::string> pictures;
    for (int i = 0; i < 200; ++i) {
        records.push_back("typfim\tdatp" + std::to_string(i) + ".bmp");
        pictures.push_back("P" + std::to_string(i));
    }
    std::string text = JoinLayoutLines(records);
    // The views point into the strings of the vector above, so that vector must not grow or change
    // until the file has been packed.
    std::vector<std::string_view> views(pictures.begin(), pictures.end());
    std::string file = PackLayout(text, views);
    // Each of the 200 sizes takes one digit and a tab, 400 bytes, and the text size comes on top.
    // The 0xFE byte therefore lies well past offset 255, and a reader that searched just the first
    // 256 bytes would miss it.
    ASSERT_GT(file.find('\xFE'), 255u);
    UnpackedLayout unpacked = UnpackLayout(file, true);
    ASSERT_EQ(unpacked.pictures.size(), 200u);
    EXPECT_EQ(unpacked.pictures[199].name, "p199.bmp");
    EXPECT_EQ(unpacked.pictures[199].bytes, "P199");
}

TEST(PackedLayoutTest, PackedExtensions) {
    for (const char* name : {"a.lmb", "a.LMC", "a.lmm", "a.lml", "a.lme", "a.lmi"}) {
        EXPECT_TRUE(IsPackedLayoutExtension(name)) << name;
    }
    // A name without a dot has no extension, so "lmb" alone does not count, although the same
    // letters after a dot do.
    for (const char* name : {"a.lma", "a.lay", "a", "lmb"}) {
        EXPECT_FALSE(IsPackedLayoutExtension(name)) << name;
    }
}

} // namespace
} // namespace lm
