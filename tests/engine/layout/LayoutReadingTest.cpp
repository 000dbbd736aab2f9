#include "engine/layout/LayoutReadingCardData.h"
#include "engine/layout/LayoutReadingFiles.h"
#include "engine/layout/LayoutReadingImageSearch.h"
#include "engine/layout/LayoutReadingState.h"
#include "engine/layout/LayoutReadingValues.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/LayoutRecordsText.h"

#include "platform/sys/PathMapping.h"
#include "platform/text/Locale.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

namespace fs = std::filesystem;

struct LayoutReadingTest : ::testing::Test {
    void SetUp() override {
        ResetLocaleForTests();
        // This has to follow the locale reset, or the reset could replace the separator again.
        SetDecimalSeparator('.');
        ReadingState().BeginRendering();
    }
    void TearDown() override {
        ResetLocaleForTests();
        // Tests here leave a changed scale or card data behind, so the state is begun afresh for
        // whatever runs next in the process.
        ReadingState().BeginRendering();
    }
};

TEST_F(LayoutReadingTest, ScaledValuesAreWrittenWithFifteenDigits) {
    // The scale is a percentage: wid20.00 at 50 gives 10, and 1 at a third of 100 gives fifteen
    // digits. Both separators are accepted on input. Values such as psz and fsp come back as
    // written, so "0,25" stays at scale 50. A key matches only at the start of a field, which is
    // why datxlft9 is passed over for lft3. An empty measure reads as 0, a missing key as an empty
    // text.
    struct Case {
        const char* key;
        const char* record;
        double scale;
        const char* value;
    } cases[] = {
        {"wid", "typftx\twid20.00\t", 50, "10"},
        {"wid", "typftx\twid20,5\t", 100, "20.5"},
        {"top", "typftx\ttop\tlft1", 100, "0"},
        {"fsz", "typftx\tfsz2.82", 100, "2.82"},
        {"hei", "typftx\thei1", 100.0 / 3, "0.333333333333333"},
        {"lft", "typftx\tlft0.1", 300, "0.3"},
        {"psz", "typshp\tpsz0,25", 50, "0,25"},
        {"fsp", "typftx\tfsp8,25", 50, "8,25"},
        {"typ", "typftx\tlft1", 100, "ftx"},
        {"lft", "typftx\tdatxlft9\tlft3", 100, "3"},
        {"wid", "typftx\tlft3", 100, ""},
        {"ali", "\tali\tdat", 100, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetLayoutValue(c.key, c.record, c.scale), c.value) << c.key << " " << c.record;
    }
    EXPECT_THROW(GetLayoutValue("lft", "typftx\tlft12mm", 100), LayoutValueError);
    SetDecimalSeparator(',');
    EXPECT_EQ(GetLayoutValue("wid", "typftx\twid20.5"), "20,5");
    // Without a scale argument the global percentage applies: 20.5 at 200 gives 41.
    ReadingState().scalePercent = 200;
    EXPECT_EQ(GetLayoutValue("wid", "typftx\twid20.5"), "41");
}

TEST_F(LayoutReadingTest, DataValuesTakeTheLastLineAndExpandPlaceholders) {
    // A direct lookup of namn takes the last line, Berit, but the {namn} inside Both is filled
    // from the first one, Anna. Self shows that a value naming itself is not expanded without end.
    // Only ASCII letters are matched without regard to case, so \xE5r does not find \xC5r. A line
    // without a tab has an empty name.
    AnsiStringList data{"Namn\tAnna",   "NAMN\tBerit",  "Ort\tUme\xE5", "Both\t{namn} {Ort[DB]}",
                        "Self\t{Self}", "Tabbed\ta\tb", "\xC5r\t2009",  "nofield"};
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {
        {"namn", "Berit"}, {"Both", "Anna Ume\xE5"}, {"Self", "{Self}"},     {"Tabbed", "a\tb"},
        {"\xC5r", "2009"}, {"\xE5r", "default"},     {"missing", "default"}, {"", "nofield"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookupDataValue(c.name, &data, "default"), c.value) << c.name;
    }
    EXPECT_EQ(LookupDataValue("namn", nullptr, "default"), "default");
}

TEST_F(LayoutReadingTest, MemoFieldsJoinTheirLinesUpToTheEndMark) {
    ReadingState().cardDataList = {"memokd1\tFirst", "memokd2\t", "memokd3\tThird", "memokd4\t***",
                                   "memokd5\tafter"};
    EXPECT_EQ(MemoText("MemoKD7", ""), "First\r\nThird");
    EXPECT_EQ(MemoText("Kund", ""), "Kund");
    EXPECT_EQ(MemoText("x", "memokd"), "First\r\nThird");
    // A prefix given wins over the one in the name.
    ReadingState().cardDataList.push_back("memopd1\tOther");
    EXPECT_EQ(MemoText("memopd1", "memokd"), "First\r\nThird");
    EXPECT_EQ(MemoText("MEMOPD", ""), "Other");
    ReadingState().cardDataList.clear();
    for (int i = 1; i <= 300; ++i) {
        ReadingState().cardDataList.push_back("memopd" + std::to_string(i) + "\tL");
    }
    AnsiString all = MemoText("memopd", "");
    EXPECT_EQ(all.size(), 256u + 255u * 2u);
}

TEST_F(LayoutReadingTest, ReferencePartsAndMarkers) {
    EXPECT_EQ(DataFieldFormat("Kund[DB]5"), "5");
    EXPECT_EQ(DataFieldFormat("Kund[DB]"), "");
    EXPECT_EQ(DataFieldFormat("Kund[db]5"), "");
    EXPECT_EQ(DataFieldLength("Nr[DB]8"), 8);
    EXPECT_EQ(DataFieldLength("Nr[DB]"), -1);
    EXPECT_EQ(DataFieldLength("Nr[DB]x"), -1);
    EXPECT_EQ(DataFieldLength("Nr8"), -1);
    EXPECT_EQ(DataFieldLength("Nr[DB]$10"), -1);
    EXPECT_EQ(DataFieldBase("Nr[DB]8"), "Nr[DB]");
    EXPECT_EQ(DataFieldBase("Nr[DB]"), "Nr[DB]");
    EXPECT_EQ(DataFieldBase("Nr"), "Nr");
    EXPECT_EQ(DataFieldBase("Kundnummer"), "Kundnummer");
    EXPECT_EQ(RemoveDbMarkers("a[DB]8 b[db] c"), "a8 b c");
}

TEST_F(LayoutReadingTest, CardDataComesFromThePlainTableName) {
    test::TempFolder folder;
    // The layout asks for "kunder" in small letters, so the file must be found without regard to
    // case.
    folder.write("KUNDER.DAT", "Namn\tAnna\r\n");
    folder.write("secret.dat", "x\ty\n");
    fs::path layout = folder / "card.lmb";
    LoadCardData(layout, "typcsz\ttblkunder\t");
    EXPECT_EQ(LookupCardData("namn"), "Anna");
    LoadCardData(layout,
                 "typcsz\ttbl../" + sys::FromNativePath(folder.path().filename()) + "/secret\t");
    EXPECT_TRUE(ReadingState().cardDataList.empty());
    EXPECT_FALSE(CardDataFilePath(layout, "").has_value());
    EXPECT_FALSE(CardDataFilePath(layout, "none").has_value());
}

TEST_F(LayoutReadingTest, CardDataIsNeverTakenFromBelowTheLayoutsFolder) {
    test::TempFolder folder;
    folder.write(".dat", "Namn\tNoName\r\n");
    fs::create_directory(folder / "sub");
    folder.write("sub/inner.dat", "Namn\tInner\r\n");
    const fs::path layout = folder / "card.lmb";
    ASSERT_TRUE(CardDataFilePath(folder / "sub" / "card.lmb", "inner").has_value());
    for (const char* table : {"", "sub/inner", "sub\\inner", "SUB/INNER", "./sub/inner"}) {
        EXPECT_FALSE(CardDataFilePath(layout, table).has_value()) << table;
        LoadCardData(layout, AnsiString("typcsz\ttbl") + table + "\t");
        EXPECT_TRUE(ReadingState().cardDataList.empty()) << table;
        EXPECT_EQ(LookupCardData("namn"), "") << table;
    }
}

TEST_F(LayoutReadingTest, EmbeddedPicturesAreFoundByNameFirstWins) {
    EmbeddedImageCache cache;
    EXPECT_FALSE(cache.FindEmbeddedImage("a.bmp"));
    cache.AddEmbeddedImage("A.bmp", "first");
    cache.AddEmbeddedImage("a.BMP", "second");
    cache.AddEmbeddedImage("b.jpg", "jpeg");
    ASSERT_TRUE(cache.FindEmbeddedImage("a.bmp"));
    EXPECT_EQ(cache.CurrentPicture(), "first");
    EXPECT_FALSE(cache.FindEmbeddedImage("c.bmp"));
    EXPECT_EQ(cache.CurrentPicture(), "first");
    ASSERT_TRUE(cache.FindEmbeddedImage("B.JPG"));
    EXPECT_EQ(cache.CurrentPicture(), "jpeg");
    // The duplicate is still stored, though a search does not reach it: 5 bytes of "first" and 6
    // of "second" put the third picture at 11.
    EXPECT_EQ(cache.Index()[2].position, 11u);
}

// A rendering starts from nothing of the one before but the preview's photo and signature.
TEST_F(LayoutReadingTest, ARenderingStartsEmptyAndKeepsThePreviewPictures) {
    LayoutReadingState& state = ReadingState();
    state.layoutLines = {"typcsz\twid85.6"};
    state.cardDataList = {"Namn\tEva"};
    state.embeddedImages.AddEmbeddedImage("logo.bmp", "bytes");
    state.scalePercent = 250;
    state.photoImage = gfx::Bitmap(3, 2);
    state.signatureImage = gfx::Bitmap(5, 4);
    state.BeginRendering();
    EXPECT_TRUE(state.layoutLines.empty());
    EXPECT_TRUE(state.cardDataList.empty());
    EXPECT_TRUE(state.embeddedImages.Index().empty());
    EXPECT_FALSE(state.embeddedImages.FindEmbeddedImage("logo.bmp"));
    EXPECT_EQ(state.scalePercent, 100);
    ASSERT_TRUE(state.photoImage.has_value());
    EXPECT_EQ(state.photoImage->Width(), 3);
    ASSERT_TRUE(state.signatureImage.has_value());
    EXPECT_EQ(state.signatureImage->Width(), 5);
    state.photoImage.reset();
    state.signatureImage.reset();
}

// A new rendering's pictures start a stream of their own: none of the last layout's bytes stay.
TEST_F(LayoutReadingTest, ClearedPicturesLeaveNoBytesInTheStream) {
    EmbeddedImageCache cache;
    cache.AddEmbeddedImage("old.bmp", "first layout");
    cache.Clear();
    EXPECT_TRUE(cache.Index().empty());
    EXPECT_FALSE(cache.FindEmbeddedImage("old.bmp"));
    cache.AddEmbeddedImage("new.bmp", "second");
    ASSERT_EQ(cache.Index().size(), 1u);
    EXPECT_EQ(cache.Index()[0].position, 0u);
    EXPECT_EQ(cache.Bytes(cache.Index()[0]), "second");
    // A stale entry of the first layout no longer reaches its bytes.
    EXPECT_EQ(cache.Bytes({"old.bmp", 0, 12}), "second");
}

TEST_F(LayoutReadingTest, ImageFilesAreSearchedInOrder) {
    test::TempFolder host;
    test::ScopedEnv env("LM_HOST_DIR", host.path().string());
    fs::create_directory(host / "logo");
    fs::create_directory(host / "dblogo");
    host.write("logo/only.jpeg", "j");
    host.write("logo/both.bmp", "l");
    // both.bmp exists in two folders with different content, to show that dblogo is searched
    // before logo.
    host.write("dblogo/both.bmp", "d");
    host.write("Logo.BMP", "h");
    host.write("sub.bmp", "s");
    fs::create_directory(host / "Pics");
    host.write("Pics/p.wmf", "w");
    struct Case {
        AnsiString name;
        std::optional<fs::path> found;
    } cases[] = {
        {"only", host / "logo/only.jpeg"},
        {"both.bmp", host / "dblogo/both.bmp"},
        {"logo.bmp", host / "Logo.BMP"},
        {"\\sub.bmp", host / "sub.bmp"},
        {"\\pics\\p", std::nullopt},
        {"Pics\\p", host / "Pics/p.wmf"},
        {"none", std::nullopt},
        {"", std::nullopt},
        {sys::FromNativePath(host / "sub.bmp"), host / "sub.bmp"},
    };
    for (const Case& c : cases) {
        // FindImageFile overwrites its argument with the path it found, so it gets a copy. After a
        // miss the name must be unchanged.
        AnsiString name = c.name;
        bool ok = FindImageFile(name);
        EXPECT_EQ(ok, c.found.has_value()) << c.name;
        if (c.found) {
            EXPECT_EQ(fs::path(name), *c.found) << c.name;
        } else {
            EXPECT_EQ(name, c.name);
        }
    }
}

TEST_F(LayoutReadingTest, LayoutFilesOfEveryKind) {
    test::TempFolder folder;
    AnsiStringList records{"typcsz\twid1", "typfim\tdatA.bmp", "typfim\tdat", "typfim\tdatC.bmp"};
    std::string text = JoinLayoutLines(records);
    // The header gives the length of the text and then one size for each picture, and ends with
    // \xFE. The pictures follow the text in the order of their typfim records: "AA" belongs to
    // A.bmp and "BBB" to the record with an empty name. C.bmp has no size, so it is not found.
    std::string packed = std::to_string(text.size()) + "\t2\t3\t\xFE" + text + "AABBB";
    auto lmb = folder.write("card.LMB", packed);
    AnsiStringList lines{"old"};
    EmbeddedImageCache cache;
    ASSERT_TRUE(OpenLayoutFile(lmb, lines, cache));
    EXPECT_EQ(lines, records);
    ASSERT_TRUE(cache.FindEmbeddedImage(""));
    EXPECT_EQ(cache.CurrentPicture(), "BBB");
    EXPECT_FALSE(cache.FindEmbeddedImage("C.bmp"));

    auto lmi = folder.write("face.lmi", packed);
    ASSERT_TRUE(OpenLayoutFile(lmi, lines, cache));
    ASSERT_FALSE(lines.empty());
    // An .lmi file is read as plain lines, header included. The mark follows the digits of the
    // text length and the five characters of "\t2\t3\t".
    EXPECT_EQ(lines[0].find('\xFE'), std::to_string(text.size()).size() + 5);

    auto plain = folder.write("p.lmc", "typcsz\r\ntypftx\r\n");
    ASSERT_TRUE(OpenLayoutFile(plain, lines, cache));
    EXPECT_EQ(lines, (AnsiStringList{"typcsz", "typftx"}));

    auto lay = folder.write("old.lay", std::string("TPF0\x04TFrm\x03"
                                                   "frm\x05Width\x02\x08\x06Height\x02\x04\x00\x00",
                                                   31));
    // Old layouts are appended to the list, unlike the other kinds, so "first" stays and the card
    // record comes second.
    lines = {"first"};
    ASSERT_TRUE(OpenLayoutFile(lay, lines, cache));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "typcsz\twid2.00\thei1.00\ttblLumora\t");

    // The header promises 10 bytes of text and a 99-byte picture, but only 8 bytes follow.
    auto bad = folder.write("bad.lml", "10\t99\t\xFE"
                                       "typcsz\r\n");
    lines = {"kept"};
    EXPECT_THROW(OpenLayoutFile(bad, lines, cache), LayoutFileError);
    EXPECT_EQ(lines, AnsiStringList{"kept"});
}

// Every rendered kind of layout file is unpacked into its records and pictures.
TEST_F(LayoutReadingTest, EveryRenderedKindIsReadPacked) {
    test::TempFolder folder;
    AnsiStringList records{"typcsz\twid1", "typfim\tdatA.bmp"};
    std::string text = JoinLayoutLines(records);
    std::string packed = std::to_string(text.size()) + "\t2\t\xFE" + text + "BB";
    for (const char* ext : {".lmb", ".lmc", ".lme", ".lml", ".lmm"}) {
        AnsiStringList lines;
        EmbeddedImageCache cache;
        ASSERT_TRUE(OpenLayoutFile(folder.write(std::string("card") + ext, packed), lines, cache))
            << ext;
        EXPECT_EQ(lines, records) << ext;
        ASSERT_TRUE(cache.FindEmbeddedImage("A.bmp")) << ext;
        EXPECT_EQ(cache.CurrentPicture(), "BB") << ext;
    }
}

TEST_F(LayoutReadingTest, AnEmptyPackedFileLeavesTheLinesAndNoPictureOfNoBytesIsCached) {
    test::TempFolder folder;
    EmbeddedImageCache cache;
    AnsiStringList lines{"kept"};
    ASSERT_TRUE(OpenLayoutFile(folder.write("empty.lmb", ""), lines, cache));
    EXPECT_EQ(lines, AnsiStringList{"kept"});

    // A size of 0 is what the writer gives a picture it found nowhere.
    AnsiStringList records{"typcsz\twid1", "typfim\tdatA.bmp", "typfim\tdatB.bmp"};
    const std::string text = JoinLayoutLines(records);
    const auto lmb =
        folder.write("card.lmb", std::to_string(text.size()) + "\t0\t3\t\xFE" + text + "BBB");
    ASSERT_TRUE(OpenLayoutFile(lmb, lines, cache));
    EXPECT_EQ(lines, records);
    EXPECT_FALSE(cache.FindEmbeddedImage("A.bmp"));
    ASSERT_TRUE(cache.FindEmbeddedImage("B.bmp"));
    EXPECT_EQ(cache.CurrentPicture(), "BBB");
}

TEST_F(LayoutReadingTest, AMissingLayoutShowsAMessage) {
    test::TempFolder folder;
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    AnsiString name = sys::FromNativePath(folder / "none.lmb");
    // The message is shown during the call to OpenLayoutFile, so the expectation has to be set up
    // first.
    fake.ExpectMessageBox("Failed to open " + name, std::nullopt, std::nullopt, ui::IDOK);
    AnsiStringList lines{"kept"};
    EXPECT_FALSE(OpenLayoutFile(folder / "none.lmb", lines));
    EXPECT_EQ(lines, AnsiStringList{"kept"});
    fake.Verify();
}

} // namespace
} // namespace lm
