/*
 * Puts layout records and whole layout files through the document and compares what it writes back
 * with the text that went in. One table of records is both input and expected output, and
 * RoundTripRecord lets later tests fetch a row of it by name. Every test case and loop pass that
 * opens a file builds its own DocumentFixture, so it starts from a newly made document. The tests
 * after the table-driven one change something between loading and writing, such as the record, a
 * stored value, the zoom or a caption, and check what that may alter in the output.
 */
#include "editor/document/LayoutFiles.h"
#include "editor/document/LayoutSettings.h"
#include "editor/document/ObjectFactory.h"
#include "editor/document/RecordWriter.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/layout/LayoutRecords.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/PackedLayout.h"
#include "tests/editor/document/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace lm::editor::test {
namespace {

// The name is both the last part of the generated test's name and the key RoundTripRecord searches
// by, so it must be unique and hold only letters, digits and underscores, as googletest demands.
// The record is a run of tab-separated items, each key directly followed by its value, as in
// lft10.00.
struct RoundTripCase {
    const char* name;
    const char* record;
};

// Records as the editor writes them; each must come back byte for byte.
const RoundTripCase kRoundTrips[] = {
    {"FixedText", "typftx\tlft10.00\ttop5.00\twid30.00\thei6.00\tang0\tfnmArial\tfsz2.67\tfsp8\t"
                  "fst0\tcol0\tfxs0\tdatHello"},
    {"TurnedCentredBoldHalfOpaque",
     "typftx\tlft10.00\ttop5.00\twid6.00\thei30.00\talicenter\tang90\tfnmArial\tfsz2.67\tfsp8\t"
     "fst1\tcol255\tprn0\tfxs0\topa50\tdatHi"},
    {"RightAlignedClippedGroup",
     "typftx\tlft1.25\ttop2.50\twid20.00\thei5.00\taliright\tang180\tfnmArial\tfsz4\tfsp12\t"
     "fst3\tcol8421504\tena0\tctx1\tgrpG1\tdblNamn\tafs1\tfxs10\tdatX"},
    {"DataText", "typdtx\tlft1.00\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\t"
                 "fst0\tcol0\tfxs0\tdatKund[DB]"},
    {"SpecialText", "typftx\tlft1.00\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\t"
                    "fsp8\tfst0\tcol0\tfxs0\tdat!!special:ft\"Nr \"!kd05\"Kund\"!"},
    {"WrappedLines", "typftx\tlft1.00\ttop2.00\twid20.00\thei15.00\tang270\tfnmArial\tfsz2.67\t"
                     "fsp8\tfst2\tcol0\tfxs0\twwp1\tvalBottom\tdatA\xFF"
                     "B\xFF"
                     "C"},
    {"UnwrappedKeepsFF", "typftx\tlft1.00\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\t"
                         "fsz2.67\tfsp8\tfst0\tcol0\tfxs0\tdatA\xFF"
                         "B"},
    {"TwoOfFive", "typbar\tlft5.00\ttop5.00\twid40.00\thei10.00\tdig8\ttic1.50\ttin0.50\tang0\t"
                  "chk1\tdat12345678"},
    {"TwoOfFiveVertical", "typbar\tlft5.00\ttop5.00\twid10.00\thei40.00\tdig10\ttic1.00\t"
                          "tin0.25\tang90\tchk0\tdat42"},
    {"BarcodeEmpty", "typbam\tlft5.00\ttop20.00\twid50.00\thei10.00\tbtpcode39\tang0\t"
                     "tdt00000000\tdat!!special:"},
    {"BarcodeField", "typbam\tlft5.00\ttop20.00\twid50.00\thei10.00\tprn0\tbtpCode128\tang90\t"
                     "opa80\ttdt123\tchk1\tena0\tdat!!special:kd08\"Nr\"!"},
    {"DataMatrix", "typbam\tlft5.00\ttop20.00\twid20.00\thei20.00\tbtpDataMatrix\tang0\t"
                   "tdtABC\tdxt0\tdxw\tdxh\tdat!!special:ft\"ABC\"!"},
    {"ShapeRectangle", "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\t"
                       "knd0\t"},
    {"ShapeEllipse", "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\t"
                     "knd1\t"},
    {"ShapeSquare", "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\t"
                    "knd2\t"},
    {"ShapeCircle", "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\t"
                    "knd3\t"},
    {"ShapeRoundSquare", "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\t"
                         "knd4\t"},
    {"ShapeFilledLine", "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl255\tpcl-1\t"
                        "psz1.00\topa40\tknd5\tprn0\tena0\t"},
    {"CardObject", "typcrd\tlft0.00\ttop0.00\twid100.00\thei82.00\tbak1\tprn1\t"},
    {"Photo", "typpho\tlft1.00\ttop1.00\twid15.00\thei20.00\trat1\tknd34\tang0\t"},
    {"Signature", "typpho\tlft1.00\ttop1.00\twid40.00\thei10.00\tprn0\topa70\ttrp5\ttpf3\t"
                  "tpt10\tknd41\tprn0\tang90\tposCenter\t"},
    {"DataImage", "typpho\tlft1.00\ttop1.00\twid15.00\thei20.00\tknddb\tang0\t"},
    {"DataImageField", "typpho\tlft1.00\ttop1.00\twid15.00\thei20.00\trat0\tkndDB\tang0\t"
                       "datBild[DB]\t"},
    {"FixedPicture", "typfim\tlft1.00\ttop1.00\twid10.00\thei5.00\trat1\tang0\tdat\\logo\\a.bmp"},
    {"FixedPictureEffects",
     "typfim\tlft1.00\ttop1.00\twid10.00\thei5.00\tprn0\tena0\talpX\topa60\ttrp1\ttpf-1\ttpt0\t"
     "gryY\tImFx=Line\tImFxLineSpace=1\tImFxLineThreshold=127\tImFxLineColor=000000\trat0\t"
     "ang0\tdat\\logo\\b.bmp"},
};

class RecordRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The comparison covers the whole file, so the order of items, the number of decimals, a trailing
// tab and the header line must survive as well as the values. Count() is 1 for two lines because
// the header makes no object. An empty message list shows that neither opening nor saving had
// anything to report.
TEST_P(RecordRoundTrip, OpenAndSaveGiveTheSameRecord) {
    DocumentFixture f;
    const std::filesystem::path in = f.Write("in.lma", {kHeader, GetParam().record});
    FileOutcome opened = OpenLayout(f.doc, in);
    ASSERT_TRUE(opened.ok) << opened.error;
    ASSERT_EQ(f.doc.Count(), 1);
    FileOutcome saved = SaveLayout(f.doc, f.folder / "out.lma");
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(lm::test::ReadFileBytes(f.folder / "out.lma"), lm::test::ReadFileBytes(in));
    EXPECT_TRUE(f.messages.empty());
}

// The last argument replaces the running index in the test name, so a failure reads
// EveryKind/RecordRoundTrip.OpenAndSaveGiveTheSameRecord/FixedText and points at its row.
INSTANTIATE_TEST_SUITE_P(EveryKind, RecordRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares by content through std::string, not by pointer. The result points at a string literal,
// so it stays valid for the whole run.
const char* RoundTripRecord(const std::string& name) {
    for (const RoundTripCase& c : kRoundTrips)
        if (name == c.name)
            return c.record;
    // A misspelt name throws instead of giving null, because callers build strings from the result
    // at once; googletest reports the exception as a failure of that test.
    throw std::invalid_argument("no record " + name);
}

// Giving an existing object a new record must keep its id, while its kind, its control's tag and
// the record it writes all follow the new text.
TEST(RecordRoundTrip, ARecordOfAnotherKindOnTheSameControlMakesTheObjectThatKind) {
    struct Case {
        const char* from;
        const char* to;
    };
    // The record type differs within each pair, and each change is tried both ways: typshp with
    // typcrd, typfim with typpho, typbam with typpho.
    const Case cases[] = {
        {"ShapeRectangle", "CardObject"}, {"CardObject", "ShapeEllipse"},
        {"FixedPicture", "Photo"},        {"Photo", "FixedPicture"},
        {"BarcodeEmpty", "DataImage"},    {"DataImage", "BarcodeField"},
    };
    for (const Case& c : cases) {
        DocumentFixture f;
        const std::filesystem::path in = f.Write("in.lma", {kHeader, RoundTripRecord(c.from)});
        ASSERT_TRUE(OpenLayout(f.doc, in).ok) << c.from;
        ASSERT_EQ(f.doc.Count(), 1);
        // This reference is used again after SetObjectRecord, so that call has to change the
        // object in place; destroying it and making another would leave the reference dangling.
        LayoutObject& object = f.doc.At(0);
        const LayoutObject::Id id = object.ObjectId();
        const AnsiString to = RoundTripRecord(c.to);
        f.doc.SetObjectRecord(object, to);
        EXPECT_EQ(object.ObjectId(), id) << c.to;
        // The expected kind is worked out from the typ item of the new record, so the table needs
        // no column for it. The control's tag must carry the same kind as a number.
        EXPECT_EQ(object.Kind(), KindOfRecordType(RecordTypeOf(to))) << c.to;
        EXPECT_EQ(object.Control().Tag(), static_cast<std::intptr_t>(object.Kind())) << c.to;
        EXPECT_EQ(f.doc.ObjectRecord(object), to) << c.from << " -> " << c.to;
    }
}

TEST(RecordRoundTrip, AFixedPictureWithoutAFileNameWritesNoRecordAndIsLeftOutOfTheFile) {
    DocumentFixture f;
    const AnsiString shape = RoundTripRecord("ShapeRectangle");
    const std::filesystem::path in =
        f.Write("in.lma", {kHeader, RoundTripRecord("FixedPicture"), shape});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    ASSERT_EQ(f.doc.Count(), 2);
    LayoutObject& picture = f.doc.At(0);
    picture.SetStoredValue("fln", ""); // no reader makes one: a nameless record is refused
    // An empty record means that the object has nothing to store. The save must still succeed, and
    // the shape that follows must still be written: the expected file is the header and the shape,
    // with no blank line where the picture was.
    EXPECT_EQ(f.doc.ObjectRecord(picture), "");
    FileOutcome saved = SaveLayout(f.doc, f.folder / "out.lma");
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(lm::test::ReadFileBytes(f.folder / "out.lma"), JoinLayoutLines({kHeader, shape}));
}

TEST(RecordRoundTrip, TheSameObjectSavedAtEveryZoomGivesTheSameMillimetres) {
    DocumentFixture f;
    // These lengths do not fall on whole pixels. At four pixels to the millimetre 10.13 mm is
    // 40.52 pixels, and a record worked out from the rounded 41 would say 10.25. Getting 10.13
    // back at each zoom therefore shows that the written value does not come from the rounded
    // bounds.
    const std::filesystem::path in = f.Write(
        "in.lma",
        {kHeader, "typshp\tlft10.13\ttop3.33\twid20.07\thei10.01\tbcl-1\tpcl0\tpsz0.25\tknd0\t"});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    const AnsiString first = WriteObjectRecord(f.doc, f.doc.At(0));
    for (int percent : {50, 200, 400, 100}) {
        f.doc.SetZoom(percent);
        EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(0)), first) << percent;
    }
    // The loop proves only that the records agree with each other; this ties them to the text that
    // was read.
    EXPECT_EQ(first, "typshp\tlft10.13\ttop3.33\twid20.07\thei10.01\tbcl-1\tpcl0\tpsz0.25\t"
                     "knd0\t");
}

TEST(RecordRoundTrip, ADataFieldKeepsItsFontSizeThroughZoomingOutAndBack) {
    DocumentFixture f;
    const std::filesystem::path in =
        f.Write("in.lma", {kHeader, "typdfl\tlft1.00\ttop40.00\twid25.00\tbcl16777215\tfnmArial\t"
                                    "fsz4.00\tfst0\tcol0\tdatNamn"});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    const AnsiString first = WriteObjectRecord(f.doc, f.doc.At(0));
    // The tabs on both sides make this match the whole item, so neither fsz14.00 nor fsz4.001
    // would pass. Without this check the loop could compare records that were all wrong in the
    // same way.
    ASSERT_NE(first.find("\tfsz4.00\t"), AnsiString::npos) << first;
    // Zooming out rounds the shown height; coming back must not keep that rounding.
    for (int percent : {25, 100, 50, 100, 33, 75, 200, 10, 400, 100}) {
        // The layout is not opened again between steps, so precision lost at 10 percent would
        // still show at 400 and at the final 100.
        f.doc.SetZoom(percent);
        EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(0)), first) << percent;
    }
}

// Opens and saves one file of each listed extension and compares the lines, since the extension
// decides how a file is stored and which header items it keeps.
TEST(RecordRoundTrip, HeaderItemsAndKinds) {
    struct Case {
        const char* file;
        AnsiStringList lines;
        AnsiStringList expected; // empty: the same as lines
    };
    // Only c.lmc expects other lines than it was given: its mal and bak items are dropped, while
    // b.lmb keeps the same two.
    const Case cases[] = {
        {"a.lma", {"typcsz\tver4.12\twid85.60\thei53.98\tori2\tmalMall\tbakBak\ttblKund\t"}, {}},
        {"b.lmb", {"typcsz\tver4.12\twid85.60\thei53.98\tmalMall\tbakBak\t"}, {}},
        {"c.lmc",
         {"typcsz\tver4.12\twid85.60\thei53.98\tmalMall\tbakBak\t"},
         {"typcsz\tver4.12\twid85.60\thei53.98\t"}},
        {"d.lmm",
         {"typcsz\tver4.12\twid210.00\thei297.00\t",
          "typcrd\tlft0.00\ttop0.00\twid100.00\thei82.00\tprn1\t"},
         {}},
        {"e.lme",
         {"typcsz\tver4.12\twid210.00\thei297.00\temt10\teml5\temr5\temb10\tetk3\t"
          "etr7\t"},
         {}},
        {"f.lma",
         {"typcsz\tver4.12\twid85.60\thei53.98\tmt1!!special:ft\"A\"!kd\"Nr\"!\t"
          "cheChip.lmx\t"},
         {}},
        {"g.lmi",
         {"typcsz\tver4.12\twid100.00\thei82.00\t",
          "typdfl\tlft1.00\ttop1.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\tfst0\t"
          "col0\tlon1\tlfxNamn:\tdatNamn[DB]",
          "typdfl\tlft1.00\ttop10.00\twid25.00\thei12.00\tbcl-2147483643\tfnmArial\t"
          "fsz2.75\tfst1\tcol0\tprn0\tmul1\tdatAdress[DB]"},
         {}},
        {"h.lml",
         {"typcsz\tver4.12\twid210.00\thei297.00\t",
          "typlob\tlft10\ttop10\twid190.00\thei277.00\tbcl16777215\tpcl0\tpsz0,25\t"
          "fnmArial\trhe5\tfsz2.75\tfsp8\tfst0\tcol0\tron1\tcon0\trco12\tcco0\t"
          "cfnArial\tcfp8\tcft1\tcnmNamn;Nummer;\tcwd50;40;\t"},
         {}},
    };
    for (const Case& c : cases) {
        DocumentFixture f;
        const std::filesystem::path in = f.Write(std::string("in_") + c.file, c.lines);
        // Each case opens the file under its own kind.
        const std::filesystem::path named = f.folder / c.file;
        std::filesystem::rename(in, named);
        // A packed kind has to be packed in place before it is opened; the output is unpacked
        // below for the same reason, so that both sides are compared as lines.
        if (IsPackedLayoutExtension(named)) {
            PackLayoutFile(named, PackSources{});
        }
        FileOutcome opened = OpenLayout(f.doc, named);
        ASSERT_TRUE(opened.ok) << c.file << ": " << opened.error;
        // The row font is reached through ListLayout() and not through f.doc, and it is set after
        // opening so that the save sees this height. It agrees with the fsz2.75 in the row: 11
        // pixels at four to the millimetre are 2.75 mm.
        if (AnsiString(c.file) == "h.lml") {
            gfx::Font& row = ListLayout().ListRowFont;
            row.SetHeight(-11);
        }
        // Keeping the extension makes the save use the same kind as the open, and the prefix keeps
        // the input file from being overwritten.
        const std::filesystem::path out = f.folder / (std::string("out_") + c.file);
        ASSERT_TRUE(SaveLayout(f.doc, out).ok) << c.file;
        std::string bytes = lm::test::ReadFileBytes(out);
        AnsiStringList written;
        if (IsPackedLayoutExtension(out)) {
            written = UnpackLayout(bytes, false).lines;
        } else {
            written = SplitLayoutLines(bytes);
        }
        EXPECT_EQ(written, c.expected.empty() ? c.lines : c.expected) << c.file;
    }
}

// A data text made in the editor keeps its field as the user sees it; the record names it as
// stored.
TEST(RecordRoundTrip, ANewDataTextIsSavedWithTheStoredFieldName) {
    struct Case {
        const char* caption;
        const char* dat;
    };
    // With the field list below, Kund and KUND both become CUST, so case does not matter, and the
    // 0.00 after [DB] is kept. Namn has no stored name of its own, and Data text is not in the
    // list, so both are written unchanged.
    const Case cases[] = {
        {"Kund[DB]", "datCUST[DB]"},           {"KUND[DB]", "datCUST[DB]"},
        {"Kund[DB]0.00", "datCUST[DB]0.00"},   {"Namn[DB]", "datNamn[DB]"},
        {"Data text[DB]", "datData text[DB]"},
    };
    for (const Case& c : cases) {
        DocumentFixture f;
        f.doc.DataFields().fields = {"Namn", "Kund=CUST"};
        LayoutObject* object = CreateNewLayoutObject(f.doc, ObjectKind::DataText);
        ASSERT_NE(object, nullptr);
        // The text is set on the control alone, so WriteObjectRecord has to read it from there and
        // put in the stored name.
        object->ControlAs<TjuRotateLabel>()->SetCaption(c.caption);
        const AnsiString record = WriteObjectRecord(f.doc, *object);
        EXPECT_EQ(record.substr(0, 7), "typdtx\t") << c.caption;
        // The dat item comes last with no tab after it, so everything behind the last tab is the
        // whole item.
        EXPECT_EQ(record.substr(record.rfind('\t') + 1), c.dat) << c.caption;
    }
}

} // namespace
} // namespace lm::editor::test
