// Opening and saving at the edges: the file a save makes current, an image store kept through a
// failed open, header values held to their limits or refused, and records that read back held.
#include "editor/document/LayoutFiles.h"
#include "editor/document/LayoutSettings.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/PackedLayout.h"
#include "tests/editor/document/DocumentFixtures.h"

#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

// Saves under the given name and returns the file's bytes. The check is an EXPECT because ASSERT
// cannot be used in a function that returns a value, so the file is read even after a failed save.
// The save also makes that name the document's current file.
AnsiString SavedText(DocumentFixture& f, const std::string& name) {
    EXPECT_TRUE(SaveLayout(f.doc, f.folder / name).ok);
    return lm::test::ReadFileBytes(f.folder / name);
}

TEST(SaveAs, TheNewNameBecomesTheCurrentFile) {
    DocumentFixture f;
    const auto in = f.Write("old.lma", {kHeader, "typcrd\tlft0.00\ttop0.00\twid10.00\thei8.00\t"});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    EXPECT_EQ(f.doc.CurrentFile(), in);
    // The format changes along with the name here, from .lma to .lmb, and the current file must
    // follow both.
    ASSERT_TRUE(SaveLayout(f.doc, f.folder / "new.lmb").ok);
    EXPECT_EQ(f.doc.CurrentFile(), f.folder / "new.lmb");
}

TEST(FailedOpen, TheOpenLayoutsPicturesStillLoadFromItsImageStore) {
    DocumentFixture f;
    const std::string picture = DocumentFixture::Bmp(8, 4, gfx::RgbColor(255, 0, 0));
    // The picture is handed over as bytes without a name. The name it is later found by, pic.bmp,
    // stands only in the record's dat item.
    const auto packed = f.folder.write(
        "with.lmb", PackLayout(JoinLayoutLines({kHeader, "typfim\tlft0.00\ttop0.00\twid8.00\t"
                                                         "hei4.00\trat1\tang0\tdatpic.bmp"}),
                               {picture}));
    ASSERT_TRUE(OpenLayout(f.doc, packed).ok);
    // Loading it once before the failed open shows that the store held the picture to begin with.
    ASSERT_TRUE(f.doc.Store().LoadFromImageStore("pic.bmp"));
    // The 9 is the length of the text after the \xFE byte: six letters, a tab and the line end.
    // The file stops right after that text, so nothing follows to match the 500.
    const auto broken = f.folder.write("broken.lmb", std::string("9\t500\t\xFE") + "typcsz\t\r\n");
    EXPECT_FALSE(OpenLayout(f.doc, broken).ok);
    ASSERT_EQ(f.doc.Count(), 1);
    // Loaded anew rather than looked at where it lay, so the check shows that the store itself
    // still answers after the failed open.
    ASSERT_TRUE(f.doc.Store().LoadFromImageStore("pic.bmp"));
    EXPECT_EQ(f.doc.Store().ImageStream(), picture);
}

// Values outside the range are moved to its nearest end and the open still succeeds. At 4 pixels a
// millimetre, 1e9 is held to 10000 mm and gives 40000 pixels, -5 gives 0, and 85.60 gives 342.4,
// shown as 342.
TEST(HeaderLimits, TheCardIsHeldBetweenNothingAndTenMetres) {
    struct Case {
        const char* width;
        int pixels; // at 4 pixels a millimetre
    } cases[] = {{"-5", 0}, {"1e9", 40000}, {"10000", 40000}, {"85.60", 342}};
    for (const Case& c : cases) {
        DocumentFixture f;
        const auto in =
            f.Write("c.lma", {std::string("typcsz\tver4.12\twid") + c.width + "\thei53.98\t"});
        ASSERT_TRUE(OpenLayout(f.doc, in).ok) << c.width;
        EXPECT_EQ(f.doc.CardWidthPixels(), c.pixels) << c.width;
    }
}

// Only the part after the last slash or backslash is kept, and a rest of one or two dots becomes
// empty. So x/Kund gives Kund, while a/.. leaves .. and then nothing.
TEST(HeaderLimits, ATableNameOfDotsIsNeverKept) {
    struct Case {
        const char* table;
        const char* kept;
    } cases[] = {{"..", ""}, {".", ""}, {"a/..", ""}, {"..\\..", ""}, {"x/Kund", "Kund"}};
    for (const Case& c : cases) {
        DocumentFixture f;
        const auto in =
            f.Write("t.lma", {std::string("typcsz\tver4.12\twid85.60\thei53.98\ttbl") + c.table});
        ASSERT_TRUE(OpenLayout(f.doc, in).ok) << c.table;
        EXPECT_EQ(f.doc.Header().FDataTable, c.kept) << c.table;
    }
}

// Unlike a number out of range, text that is no number cannot be held to a limit, so the whole
// open is refused.
TEST(HeaderLimits, AWidthThatIsNoNumberFailsTheOpenAndKeepsTheLayout) {
    DocumentFixture f;
    const auto good =
        f.Write("good.lma", {kHeader, "typcrd\tlft0.00\ttop0.00\twid10.00\thei8.00\t"});
    ASSERT_TRUE(OpenLayout(f.doc, good).ok);
    // The shape on the second row is there so that a document wrongly replaced halfway would still
    // differ from the good one in its width and file name.
    const auto bad = f.Write("bad.lma", {"typcsz\tver4.12\twidbred\thei50.00\t",
                                         "typshp\tlft0.00\ttop0.00\twid1.00\thei1.00\tbcl0\t"});
    const FileOutcome opened = OpenLayout(f.doc, bad);
    EXPECT_FALSE(opened.ok);
    EXPECT_NE(opened.error.find("rad 1"), AnsiString::npos) << opened.error;
    EXPECT_EQ(f.doc.Count(), 1);
    EXPECT_EQ(f.doc.Header().CardWidthMm, "85.60");
    EXPECT_EQ(f.doc.CurrentFile(), good);
}

TEST(RecordLimits, BracesWithoutABracketedFieldStayAFixedText) {
    // Only a single bracketed reference makes a data text; other braces make a special text.
    const AnsiString head = "typftx\tlft1.00\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\t"
                            "fsz2.67\tfsp8\tfst0\tcol0\tfxs0\t";
    DocumentFixture f;
    ASSERT_TRUE(OpenLayout(f.doc, f.Write("b.lma", {kHeader, head + "dat{abc}"})).ok);
    ASSERT_EQ(f.doc.Count(), 1);
    // The items before dat come back unchanged. Only the data is rewritten, from {abc} to the
    // special form with abc as a field name.
    EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(0)), head + "dat!!special:kd\"abc\"!");
}

TEST(RecordLimits, TheDigitCountOfATwoOfFiveIsHeldToItsLimit) {
    // Held to 255, then raised to an even count as every digit count is.
    DocumentFixture f;
    const auto in = f.Write("d.lma", {kHeader, "typbar\tlft5.00\ttop5.00\twid40.00\thei10.00\t"
                                               "dig999\ttic1.50\ttin0.50\tang0\tchk1\tdat42"});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    ASSERT_EQ(f.doc.Count(), 1);
    // Only the dig item changes: 999 is held to 255 and raised to 256. The data stays 42 and is
    // not filled out to that many digits.
    EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(0)),
              "typbar\tlft5.00\ttop5.00\twid40.00\thei10.00\tdig256\ttic1.50\ttin0.50\tang0\t"
              "chk1\tdat42");
}

TEST(RecordLimits, ABackgroundPictureRecordSetsTheBackgroundAndMakesNoObject) {
    DocumentFixture f;
    const auto in = f.Write(
        "g.lma", {kHeader, "typfim\tlft0.00\ttop0.00\twid85.60\thei53.98\tprn0\ttrp0\trat0\t"
                           "datbgb_\\logo\\a.bmp"});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    EXPECT_EQ(f.doc.Count(), 0);
    // The bgb_ mark in front of the name is what makes the record a background. It is not kept in
    // the header's name, and the save puts it back, as the last check shows.
    EXPECT_EQ(f.doc.Header().FBackgroundName, "\\logo\\a.bmp");
    EXPECT_EQ(f.doc.Background().picture.Width(), 8);
    EXPECT_NE(SavedText(f, "g2.lma").find("datbgb_\\logo\\a.bmp"), std::string::npos);
}

TEST(ListLayouts, AListLayoutWithoutItsListRecordTakesNothingFromTheOneBefore) {
    DocumentFixture f;
    const auto full =
        f.Write("a.lml", {"typcsz\tver4.12\twid210.00\thei297.00\t",
                          "typlob\tlft10\ttop10\twid190.00\thei277.00\tbcl16777215\tpcl0\tpsz0,25\t"
                          "fnmArial\trhe5\tfsz2.75\tfsp8\tfst0\tcol0\tron1\tcon0\trco12\tcco0\t"
                          "cfnArial\tcfp8\tcft1\tcnmNamn;Nummer;\tcwd50;40;\t"});
    ASSERT_TRUE(OpenLayout(f.doc, full).ok);
    // The columns must be in the shared settings before the next open, or finding them empty
    // afterwards would prove nothing. The semicolons of the record have become tabs.
    ASSERT_EQ(ListLayout().ListColumnFields, "Namn\tNummer\t");
    const auto bare = f.Write("b.lml", {"typcsz\tver4.12\twid210.00\thei297.00\t"});
    ASSERT_TRUE(OpenLayout(f.doc, bare).ok);
    EXPECT_EQ(ListLayout().ListColumnFields, "");
    EXPECT_FALSE(ListLayout().ListRowLines);
    // What it saves, it reads and saves again alike.
    const AnsiString first = SavedText(f, "b2.lml");
    ASSERT_TRUE(OpenLayout(f.doc, f.folder / "b2.lml").ok);
    // The second save has its own name, so the comparison is between two files written one after
    // the other, the later one from what was read out of the earlier.
    EXPECT_EQ(SavedText(f, "b3.lml"), first);
}

} // namespace
} // namespace lm::editor::test
