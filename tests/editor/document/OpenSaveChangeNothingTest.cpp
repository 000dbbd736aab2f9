// Opening and saving change nothing by themselves: what the editor saves under any extension
// opens again, a second save equals the first, nothing read vanishes without a word, and values
// the sheet drawings cannot take end the open with the line named.
#include "editor/document/LayoutFiles.h"
#include "editor/document/LayoutSettings.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/PackedLayout.h"
#include "tests/editor/document/DocumentFixtures.h"

#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

// One typshp record makes one object, so a layout of a header and this line has Count() 1, however
// many header or settings lines stand before it.
const char* kShape = "typshp\tlft10.00\ttop10.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd1\t";
// A sheet header with all four margin items. The refused label files further down lack these items
// or hold letters in one of them.
const char* kLabelHeader = "typcsz\tver4.12\twid210.00\thei297.00\temt10\teml5\temr5\temb10\t"
                           "etk3\tetr8\t";
// The pen width has a decimal comma here and a decimal point in kShape. Both spellings must open.
const char* kList = "typlob\tlft20\ttop20\twid180.00\thei267.00\tbcl16777215\tpcl0\tpsz0,25\t"
                    "fnmArial\trhe\tfsz3.88\tfsp11\tfst0\tcol0\tron1\tcon1\trco20\t";

// Five source files times eight extensions give forty saves. Each save is opened in a second
// document, and the one under the source's own extension is also saved again and compared byte by
// byte.
TEST(OpenSave, EveryKindSavedUnderEveryExtensionOpensAgain) {
    // The list file has three lines but still counts one object, since its typlob line goes into
    // the list settings and not among the objects.
    const std::pair<const char*, AnsiStringList> kinds[] = {
        {"kort.lma", {kHeader, kShape}},
        {"etikett.lme", {kLabelHeader, kShape}},
        {"lista.lml", {"typcsz\tver4.12\twid210.00\thei297.00\t", kList, kShape}},
        {"gui.lmi", {kHeader, kShape}},
        {"mall.lmm", {kHeader, kShape}},
    };
    for (const auto& [name, lines] : kinds) {
        DocumentFixture f;
        ASSERT_TRUE(OpenLayout(f.doc, f.Write(name, lines)).ok) << name;
        for (const char* ext : {".lma", ".lmb", ".lmc", ".lmm", ".lml", ".lme", ".lmi", ".txt"}) {
            SCOPED_TRACE(std::string(name) + " saved as " + ext);
            // The base name stays the same and only the extension changes, so the extension alone
            // decides the form in which the layout is written.
            const std::filesystem::path saved = f.folder / (std::string("sparad") + ext);
            const FileOutcome save = SaveLayout(f.doc, saved);
            ASSERT_TRUE(save.ok) << save.error;
            // The label and list settings are the process's: a second document shares them.
            LayoutDocument again;
            again.SetAppDir(f.doc.AppDir());
            // This open also replaces the shared label and list settings that f.doc works with,
            // which is why the source is opened again at the end of the loop.
            const FileOutcome open = OpenLayout(again, saved);
            EXPECT_TRUE(open.ok) << open.error;
            EXPECT_EQ(again.Count(), 1);
            // Under its own kind's extension, a second save is the same file.
            if (std::filesystem::path(name).extension() == ext) {
                // The bytes must be read before the next line, because the second save goes to the
                // same path and replaces them.
                const std::string first = lm::test::ReadFileBytes(saved);
                ASSERT_TRUE(SaveLayout(again, saved).ok);
                EXPECT_EQ(lm::test::ReadFileBytes(saved), first);
            }
            // The save made the saved file current in f.doc, and the second document has changed
            // the shared settings. Without opening the source again, the next extension would test
            // what the previous round left behind.
            ASSERT_TRUE(OpenLayout(f.doc, f.folder / name).ok);
        }
    }
}

// List settings as an earlier list in the process may have left them; put back at the end.
class OddListSettings {
public:
    // The member is initialised before the body runs, so the copy holds the settings as they were
    // before Leave changes them.
    explicit OddListSettings(int n) : saved_(ListLayout()) { Leave(n); }
    // The destructor also runs when a failed ASSERT returns early from the test, so odd values do
    // not reach the tests that run afterwards.
    ~OddListSettings() { ListLayout() = saved_; }
    // Static, so a test can change the settings again under the one guard that already holds the
    // original copy. A different n gives different values throughout: 1 writes "31" in the texts
    // and 71 as the row count, 2 writes "32" and 72.
    static void Leave(int n) {
        ListLayoutSettings& list = ListLayout();
        const AnsiString odd = std::to_string(30 + n);
        // All ten texts get the same number. It need not make a sensible list, only be
        // recognisable if it turns up in a saved file.
        for (AnsiString* text : {&list.ListPageWidth, &list.ListPageHeight, &list.ListMarginTop,
                                 &list.ListMarginBottom, &list.ListMarginLeft,
                                 &list.ListMarginRight, &list.ListHeadFontSize, &list.ListRowHeight,
                                 &list.ListRowFontSize, &list.ListLineWidth})
            *text = odd;
        list.ListColumnFields = "Namn" + odd + "\t";
        list.ListColumnWidths = odd + "\t";
        list.ListHeadFont.SetName("Courier New");
        list.ListHeadFont.SetColor(0x0000FF + n);
        list.ListRowFont.SetName("Times New Roman");
        list.ListRowFont.SetStyle(gfx::FontBold);
        list.ListRowFont.SetHeight(-20 - n);
        list.ListLineColor = 0x00FF00 + n;
        list.ListBackColor = 0x123456 + n;
        // The two flags are always opposite and swap with each step of n: 3 gives column lines off
        // and row lines on, 4 gives the reverse. A flag left over from earlier work therefore
        // differs between two neighbouring values.
        list.ListColumnLines = n % 2 == 0;
        list.ListRowLines = n % 2 == 1;
        list.ListRowCount = 70 + n;
    }

private:
    ListLayoutSettings saved_;
};

// A layout saved as a list file without list settings of its own: what is saved is the list
// defaults, whatever the process did before, and a second save is the same file.
TEST(OpenSave, ALayoutSavedAsAListFileWritesTheListDefaults) {
    // Declared before the fixture, so it is destroyed after it: the settings are put back only
    // when the fixture's document is gone.
    OddListSettings odd(1);
    DocumentFixture f;
    ASSERT_TRUE(OpenLayout(f.doc, f.Write("kort.lma", {kHeader, kShape})).ok);
    const std::filesystem::path first = f.folder / "lista.lml";
    ASSERT_TRUE(SaveLayout(f.doc, first).ok);
    const std::string once = lm::test::ReadFileBytes(first);
    const UnpackedLayout unpacked = UnpackLayout(once, false);
    // The source had two lines. The third is the list record that the save put between the header
    // and the shape.
    ASSERT_EQ(unpacked.lines.size(), 3u);
    // The list area is the card less 30 mm: 85.60 - 30 = 55.60 wide, just as 210 - 30 = 180 in
    // kList. The column names and widths are empty, and nothing of the 31 that the guard left in
    // the settings appears.
    EXPECT_EQ(unpacked.lines[1],
              "typlob\tlft20\ttop20\twid55.60\thei23.98\tbcl16777215\tpcl0\tpsz0,25\tfnmArial\t"
              "rhe\tfsz2.75\tfsp11\tfst0\tcol0\tron1\tcon1\trco0\tcco0\tcfnArial\tcfp11\tcft0\t"
              "cnm\tcwd\t");

    const std::filesystem::path second = f.folder / "igen.lml";
    // The first file now holds a list record, so this open takes the settings from the file, where
    // the first save had to fill in defaults.
    ASSERT_TRUE(OpenLayout(f.doc, first).ok);
    ASSERT_TRUE(SaveLayout(f.doc, second).ok);
    EXPECT_EQ(lm::test::ReadFileBytes(second), once);

    // Another document after other list work opens and saves it the same.
    OddListSettings::Leave(2);
    LayoutDocument fresh;
    fresh.SetAppDir(f.doc.AppDir());
    const std::filesystem::path third = f.folder / "ny.lml";
    // The record in the file has to replace what Leave(2) just wrote. A written value that the
    // open did not set would show up as a difference from the first save.
    ASSERT_TRUE(OpenLayout(fresh, first).ok);
    ASSERT_TRUE(SaveLayout(fresh, third).ok);
    EXPECT_EQ(lm::test::ReadFileBytes(third), once);

    // A list file without a list record saves alike after any earlier list work.
    const std::filesystem::path bare = f.Write("utan.lml", {kHeader, kShape});
    std::string saved[2];
    // Two neighbouring values, so that the texts, colours, row count and both line flags all
    // differ between the two rounds.
    for (int n : {3, 4}) {
        OddListSettings::Leave(n);
        LayoutDocument doc;
        doc.SetAppDir(f.doc.AppDir());
        ASSERT_TRUE(OpenLayout(doc, bare).ok);
        // Both rounds write the same file name. That works because the bytes are read into their
        // own slot, n - 3, before the next round replaces the file.
        ASSERT_TRUE(SaveLayout(doc, f.folder / "utan-sparad.lml").ok);
        saved[n - 3] = lm::test::ReadFileBytes(f.folder / "utan-sparad.lml");
    }
    // Only the likeness of the two saves is checked here, not which values they hold.
    EXPECT_EQ(saved[0], saved[1]);
}

TEST(OpenSave, ADataFieldNameHoldingABracketIsWrittenBackTheSame) {
    // The first save is compared with these lines byte for byte, so they must stand exactly as the
    // editor writes them, with the same item order, decimals and line ends. The names have a
    // bracket at the end, brackets on both sides, and a bracket in a bar code's data.
    const AnsiStringList lines = {
        kHeader,
        "typftx\tlft4.00\ttop3.00\twid40.00\thei6.00\tang0\tfnmArial\tfsz4\tfsp12\tfst1\tcol0\t"
        "fxs0\tdat!!special:ft\"Pris: \"!kd\"Pris]\"!",
        "typftx\tlft4.00\ttop13.00\twid40.00\thei6.00\tang0\tfnmArial\tfsz4\tfsp12\tfst1\tcol0\t"
        "fxs0\tdat!!special:kd05\"[Nr]\"!ft\" st\"!",
        "typbam\tlft4.00\ttop34.00\twid40.00\thei12.00\tbtpCode128\tang0\ttdt123456\t"
        "dat!!special:kd\"123]\"!",
    };
    DocumentFixture f;
    ASSERT_TRUE(OpenLayout(f.doc, f.Write("kort.lma", lines)).ok);
    const std::filesystem::path saved = f.folder / "sparad.lma";
    ASSERT_TRUE(SaveLayout(f.doc, saved).ok);
    const std::string first = lm::test::ReadFileBytes(saved);
    // A .lma file is the joined lines and nothing more, so the file can be compared with the text
    // directly, without unpacking.
    EXPECT_EQ(first, JoinLayoutLines(lines));
    // The second round starts from the saved file, so a name that was written correctly but read
    // differently would show in the next save.
    ASSERT_TRUE(OpenLayout(f.doc, saved).ok);
    ASSERT_TRUE(SaveLayout(f.doc, saved).ok);
    EXPECT_EQ(lm::test::ReadFileBytes(saved), first);
}

TEST(OpenSave, APictureWithoutANameIsLeftOutWithAMessageAndTheRestOpens) {
    // The header is row 1 and the shape row 2. Row 3 has no dat item at all, row 4 has one with
    // nothing after the key, and row 5 names its file.
    const AnsiStringList lines = {
        kHeader,
        kShape,
        "typfim\tlft1.00\ttop1.00\twid5.00\thei5.00\trat1\tang0\t",
        "typfim\tlft1.00\ttop1.00\twid5.00\thei5.00\trat1\tang0\tdat",
        "typfim\tlft2.00\ttop2.00\twid8.00\thei4.00\trat1\tang0\tdat\\logo\\a.bmp",
    };
    for (const char* name : {"kort.lma", "kort.lmb"}) {
        SCOPED_TRACE(name);
        DocumentFixture f;
        // The packed file is built from the same lines with no pictures of its own, so both forms
        // must give the same count and the same message.
        const std::filesystem::path file =
            std::string(name) == "kort.lmb"
                ? f.folder.write(name, PackLayout(JoinLayoutLines(lines), {}))
                : f.Write(name, lines);
        ASSERT_TRUE(OpenLayout(f.doc, file).ok);
        EXPECT_EQ(f.doc.Count(), 2); // the shape and the named picture
        // One message covers both rows left out; there is not one message for each.
        ASSERT_EQ(f.messages.size(), 1u);
        EXPECT_EQ(f.messages[0], "Bilder utan filnamn togs inte med: rad 3, 4");
    }
}

TEST(OpenSave, SheetValuesTheDrawingCannotTakeEndTheOpenWithTheLineNamed) {
    const struct {
        const char* name;
        AnsiStringList lines;
        // The text the error must hold. Rows are counted from 1 with the header included, so a bad
        // list record right after the header is row 2.
        const char* line;
    } cases[] = {
        {"utan-marginaler.lme",
         {"typcsz\tver4.12\twid210.00\thei297.00\tetk3\tetr8\t", kShape},
         "rad 1"},
        {"fel-marginal.lme",
         {"typcsz\tver4.12\twid210.00\thei297.00\temtabc\teml5\temr5\temb10\tetk3\tetr8\t"},
         "rad 1"},
        {"fel-linje.lml",
         {"typcsz\tver4.12\twid210.00\thei297.00\t",
          "typlob\tlft20\ttop20\twid180.00\thei267.00\tpszabc\t", kShape},
         "rad 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFixture f;
        // A good layout is opened first, so that the checks after the failed open can tell whether
        // anything of it was replaced.
        const std::filesystem::path good = f.Write("kort.lma", {kHeader, kShape});
        ASSERT_TRUE(OpenLayout(f.doc, good).ok);
        const FileOutcome open = OpenLayout(f.doc, f.Write(c.name, c.lines));
        EXPECT_FALSE(open.ok);
        EXPECT_NE(open.error.find(c.line), AnsiString::npos) << open.error;
        // A refused open changes nothing in the document. The file, the object count, the kind
        // flags and the card width are all those of the good card, not the 210 mm sheet whose
        // header was being read.
        EXPECT_EQ(f.doc.CurrentFile(), good);
        EXPECT_EQ(f.doc.Count(), 1);
        EXPECT_FALSE(f.doc.Header().IsLabelLayout);
        EXPECT_FALSE(f.doc.Header().IsListLayout);
        EXPECT_EQ(f.doc.Header().CardWidthMm, "85.60");
    }
}

TEST(OpenSave, AnOldLayoutIsNeverSavedOver) {
    DocumentFixture f;
    ASSERT_TRUE(OpenLayout(f.doc, f.Write("kort.lma", {kHeader, kShape})).ok);
    // The file is given known bytes, so that the test can show they are still there after the
    // refusal.
    const std::filesystem::path lay = f.folder.write("gammal.lay", "old bytes");
    const FileOutcome save = SaveLayout(f.doc, lay);
    EXPECT_FALSE(save.ok);
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // message begins and leaves the rest of its wording free.
    EXPECT_EQ(save.error.rfind("Kunde inte spara " + lay.string() + ": gamla layouter", 0), 0u)
        << save.error;
    EXPECT_EQ(lm::test::ReadFileBytes(lay), "old bytes");
    std::string error;
    // The target does not exist and its extension is in capitals. The refusal thus comes from the
    // extension in any case, not from a file being in the way, and no file is created.
    EXPECT_FALSE(ResaveLayout(f.folder / "kort.lma", f.folder / "NY.LAY", error));
    EXPECT_FALSE(std::filesystem::exists(f.folder / "NY.LAY"));
    // Only the old extension is exchanged, and the folder and base name are kept. A path already
    // in a current format comes back unchanged.
    EXPECT_EQ(CurrentFormatTarget(f.folder / "NY.LAY"), f.folder / "NY.lma");
    EXPECT_EQ(CurrentFormatTarget(f.folder / "kort.lmb"), f.folder / "kort.lmb");
}

TEST(OpenSave, SavingOntoALinkWritesItsFileAndAWriteProtectedFileIsRefused) {
    for (const char* ext : {".lma", ".lmb"}) {
        SCOPED_TRACE(ext);
        DocumentFixture f;
        ASSERT_TRUE(OpenLayout(f.doc, f.Write("kort.lma", {kHeader, kShape})).ok);
        std::filesystem::create_directory(f.folder / "delad");
        // The real file lies in a subfolder and the link outside it, so a save that followed the
        // link is told apart from one that wrote beside it.
        const std::filesystem::path file = f.folder.write(std::string("delad/kort") + ext, "old");
        const std::filesystem::path link = f.folder / (std::string("länk") + ext);
        std::filesystem::create_symlink(file, link);
        ASSERT_TRUE(SaveLayout(f.doc, link).ok);
        // Writing a new file and moving it over the link would leave an ordinary file here and the
        // shared file untouched.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_NE(lm::test::ReadFileBytes(file), "old");
        // This replaces all permissions with read for the owner, so the test can still read the
        // file but the save has to refuse it.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        const std::string saved = lm::test::ReadFileBytes(file);
        const FileOutcome refused = SaveLayout(f.doc, link);
        EXPECT_FALSE(refused.ok);
        EXPECT_NE(refused.error.find("skrivskyddad"), AnsiString::npos) << refused.error;
        // The refusal must come before anything is written: the target still holds the bytes of
        // the earlier successful save.
        EXPECT_EQ(lm::test::ReadFileBytes(file), saved);
    }
}

} // namespace
} // namespace lm::editor::test
