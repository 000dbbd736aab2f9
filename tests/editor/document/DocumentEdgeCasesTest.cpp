/*
 * Checks how a layout document behaves at its edges: conversion of measures, zoom, pictures,
 * packed files, failed opens and saves, and refused records. A typical test writes a small layout
 * with DocumentFixture, opens it with OpenLayout, changes or zooms the document, and then reads
 * the controls, the saved bytes or the unpacked content. A layout is a header line followed by one
 * record per object, each made of tab-separated items whose three-letter key is followed directly
 * by its value. Records hold millimetres and controls hold pixels, 4 to the millimetre at 100 %,
 * so most expected numbers follow from that factor and from where rounding happens.
 */
#include "editor/document/DataFieldBox.h"
#include "editor/document/LayoutFiles.h"
#include "editor/document/LayoutSettings.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectAppearance.h"
#include "editor/document/ObjectFactory.h"
#include "engine/controls/Tju2of5.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/layout/PackedLayout.h"
#include "tests/editor/document/DocumentFixtures.h"
#include "tests/platform/MetafileFixtures.h"

#include "platform/text/Cp1252.h"
#include "platform/text/Rounding.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace lm::editor::test {
namespace {

TEST(Measures, ConversionsOfTheCard) {
    // The fixture is needed although f is not used again: it sets "." as the decimal separator,
    // which the expected texts contain.
    DocumentFixture f;
    // At zoom 2 a millimetre is 8 pixels, so 82 / 8 = 10.25.
    EXPECT_EQ(PixelsToMmText(82, 2.0), "10.25");
    // Zero gives an empty text rather than "0", and a value below one has no leading zero: 2 / 4
    // is written ".5".
    EXPECT_EQ(PixelsTextToMmText("0"), "");
    EXPECT_EQ(PixelsTextToMmText("2"), ".5");
    // A comma is read as a decimal sign even while the separator is ".": 12.5 x 4 = 50. Trailing
    // letters make the whole text invalid instead of being dropped.
    EXPECT_EQ(MmTextToPixels("12,5", 1.0), 50);
    EXPECT_THROW(MmTextToPixels("12.5abc", 1.0), MeasureError);
    // The marker is matched in any mix of case and taken out wherever it stands, but an unclosed
    // "[DB" is ordinary text and stays.
    EXPECT_EQ(RemoveDBMarkers("A[db]B[DB]C"), "ABC");
    EXPECT_EQ(RemoveDBMarkers("Namn[DB]"), "Namn");
    EXPECT_EQ(RemoveDBMarkers("[dB]"), "");
    EXPECT_EQ(RemoveDBMarkers("Nr[DB"), "Nr[DB");
    // The pad length is the number right after the [DB] marker. -1 stands for no usable length: no
    // marker, no digits, or a number above 255, which is the highest one accepted.
    EXPECT_EQ(BarcodePadLength("{Nr[DB]8}"), 8);
    EXPECT_EQ(BarcodePadLength("{Nr[DB]}"), -1);
    EXPECT_EQ(BarcodePadLength("{Nr[DB]x}"), -1);
    EXPECT_EQ(BarcodePadLength("Nr"), -1);
    EXPECT_EQ(BarcodePadLength("{Nr[DB]999}"), -1);
    EXPECT_EQ(BarcodePadLength("{Nr[DB]256}"), -1);
    EXPECT_EQ(BarcodePadLength("{Nr[DB]255}"), 255);
    EXPECT_EQ(BarcodePadLength("Nr[DB]8"), 8); // no closing brace
    EXPECT_EQ(BarcodePadLength("Nr[DB]"), -1);
    EXPECT_EQ(BarcodePadLength("{Nr[DB]+6}"), 6);
    EXPECT_EQ(BarcodePadLength("{Nr[DB]6}x{A[DB]9}"), 6);                  // the first field's
    // Padding only lengthens. Five digits with a pad length of 3 stay five digits, and a negative
    // length pads nothing.
    EXPECT_EQ(BarcodeDrawText("tdt12345\tchk0\tdat{Nr[DB]3}\t"), "12345"); // never cut
    EXPECT_EQ(BarcodeDrawText("tdt12\tchk0\tdat{Nr[DB]-4}\t"), "12");
    // The pad length counts the check digit too: 123 with its check digit 0 makes four digits, and
    // four zeros in front bring it to 8.
    EXPECT_EQ(BarcodeDrawText("tdt123\tchk1\tdat{Nr[DB]8}\t"), "00001230");
    EXPECT_EQ(BarcodeDrawText("tdt123\tchk0\t"), "123");
    // The check mode decides the digit: 123 gets 0 under chk1 but 6 under chk2. The 6 agrees with
    // weights 3 and 1 from the right: 9 + 2 + 3 = 14, and 6 is missing to 20.
    EXPECT_EQ(BarcodeDrawText("tdt123\tchk2\t"), "1236");
}

// Pixels are rounded at 100 % first and the rounded value is then zoomed, so objects keep their
// relative places at every zoom. Rounding once would give 81 at 200 % (81.04) where 82 is
// expected.
TEST(Zoom, ObjectsSitAtTheirPixelsAtEveryZoom) {
    struct Case {
        int percent;
        int left;
    };
    // 10.13 mm: nearest(nearest(40.52) x zoom).
    const Case cases[] = {{50, 20}, {100, 41}, {200, 82}, {400, 164}};
    // A new document for each zoom, so no case starts from the pixels of the one before. At 50 %
    // the product is 20.5 and the expected 20 shows which way that half goes.
    for (const Case& c : cases) {
        DocumentFixture f;
        const auto in = f.Write("z.lma", {kHeader, "typshp\tlft10.13\ttop0.00\twid10.00\thei5.00\t"
                                                   "bcl-1\tpcl0\tpsz0.25\tknd0\t"});
        ASSERT_TRUE(OpenLayout(f.doc, in).ok);
        f.doc.SetZoom(c.percent);
        EXPECT_EQ(f.doc.At(0).Control().Left(), c.left) << c.percent;
        // 10 mm is 40 pixels and the 85.60 mm card is 342 (from 342.4). Both are whole numbers
        // before the zoom is applied, as the left edge is.
        EXPECT_EQ(f.doc.At(0).Control().Width(), RoundToInt(40 * c.percent / 100.0));
        EXPECT_EQ(f.doc.CardWidthPixels(), RoundToInt(342 * c.percent / 100.0));
    }
}

// A zoom of zero or less is ignored, not clamped. The zoom is set to 200 first, so that a fall
// back to 100 would show as well.
TEST(Zoom, NoPercentAboveZeroLeavesTheZoomAndEveryControl) {
    DocumentFixture f;
    const auto in = f.Write("z.lma", {kHeader, "typshp\tlft10.13\ttop2.00\twid10.00\thei5.00\t"
                                               "bcl-1\tpcl0\tpsz0.25\tknd0\t"});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    f.doc.SetZoom(200);
    const gfx::Rect before = f.doc.At(0).Control().BoundsRect();
    for (int percent : {0, -100}) {
        f.doc.SetZoom(percent);
        EXPECT_EQ(f.doc.ZoomPercent(), 200) << percent;
        EXPECT_EQ(f.doc.Zoom(), 2.0) << percent;
        EXPECT_EQ(f.doc.At(0).Control().BoundsRect(), before) << percent;
        // 684 is the card's 342 pixels at the 200 % that still holds.
        EXPECT_EQ(f.doc.CardWidthPixels(), 684) << percent;
    }
}

TEST(Zoom, TextSizeAndTwoOfFiveFollowTheZoom) {
    DocumentFixture f;
    const auto in = f.Write(
        "t.lma", {kHeader,
                  "typftx\tlft1.00\ttop1.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz5\tfsp8\tfst0\t"
                  "col0\tfxs0\tdatA",
                  "typbar\tlft5.00\ttop6.00\twid40.00\thei10.00\tdig8\ttic1.50\ttin0.50\tang0\t"
                  "chk1\tdat1234"});
    // The zoom is set before the open, so the objects are created at 200 % and must come out right
    // when the zoom later goes down.
    f.doc.SetZoom(200);
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    auto* label = f.doc.At(0).ControlAs<TjuRotateLabel>();
    // 8 points at 96 pixels per inch are 10.67 pixels, 21.33 at 200 %. The font is therefore
    // rounded once, after the zoom: doubling the 11 of 100 % would give 22. The minus sign follows
    // the Windows convention for a height without internal leading.
    EXPECT_EQ(label->Font().Height(), -21); // 8 points at 200 %
    f.doc.SetZoom(100);
    EXPECT_EQ(label->Font().Height(), -11);
    auto* bar = f.doc.At(1).ControlAs<Tju2of5>();
    EXPECT_EQ(bar->Left(), 20);
    EXPECT_EQ(bar->Top(), 24);
    // The bar width is zoomed like a place: 1.50 mm is 6 pixels, and 24 at 400 %.
    EXPECT_EQ(bar->ThickBar(), 6);
    f.doc.SetZoom(400);
    EXPECT_EQ(bar->Left(), 80);
    EXPECT_EQ(bar->Top(), 96);
    EXPECT_EQ(bar->ThickBar(), 24);
}

TEST(Geometry, AChangeInPixelsSurvivesZoomAndSave) {
    DocumentFixture f;
    const auto in = f.Write("g.lma", {kHeader, "typcrd\tlft0.00\ttop0.00\twid100.00\thei82.00\t"});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    LayoutObject& card = f.doc.At(0);
    // The control is moved directly, so the document's millimetres are out of date until it looks
    // at the control again. The next zoom has to take the new bounds over before it scales, or the
    // move would be lost.
    card.Control().SetBounds(40, 20, 200, 100); // moved behind the document's back
    f.doc.SetZoom(200);
    // 40 pixels doubled. The stored millimetres are taken at the old zoom: 40, 20, 200 and 100
    // pixels divided by 4 give 10, 5, 50 and 25 mm.
    EXPECT_EQ(card.Control().Left(), 80);
    EXPECT_EQ(card.StoredText(), "lft10.00\ttop5.00\twid50.00\thei25.00\t");
    EXPECT_EQ(f.doc.ObjectRecord(card), "typcrd\tlft10.00\ttop5.00\twid50.00\thei25.00\t");
}

// The limit applies to pixels only. The millimetres stay as they were read, so opening and saving
// a layout does not shrink a measure that no screen can show.
TEST(Geometry, HugeMeasuresGivePixelsHeldToTheirRangeAndAreSavedAsRead) {
    constexpr int kMax = kMaxPixelCoordinate;
    DocumentFixture f;
    const auto card = f.Write(
        "huge.lma", {kHeader, "typshp\tlft1.00\ttop1.00\twid999999999\thei10.00\tbcl0\tpcl0\t"
                              "psz0.25\tknd0\t"});
    ASSERT_TRUE(OpenLayout(f.doc, card).ok);
    const gfx::Rect shape = f.doc.PixelBounds(f.doc.At(0));
    // The limit on the width leaves the left edge alone: 1.00 mm is still 4 pixels.
    EXPECT_EQ(shape.Left, 4);
    EXPECT_EQ(shape.Width(), kMax);
    EXPECT_EQ(f.doc.At(0).Control().Width(), kMax);
    // A width already at the limit must not grow past it when multiplied by 4, and going back to
    // 100 % must not turn the limited pixels into new millimetres.
    f.doc.SetZoom(400);
    EXPECT_EQ(f.doc.At(0).Control().Width(), kMax);
    f.doc.SetZoom(100);
    ASSERT_TRUE(SaveLayout(f.doc, f.folder / "huge-out.lma").ok);
    // The full number is written back with two decimals. A width derived from the limited pixels
    // would be far smaller.
    EXPECT_NE(lm::test::ReadFileBytes(f.folder / "huge-out.lma").find("\twid999999999.00\t"),
              std::string::npos);

    const auto list = f.Write("huge.lml", {"typcsz\tver4.12\twid210.00\thei297.00\t",
                                           "typlob\tlft10\ttop10\twid190.00\thei1e300\t"
                                           "bcl16777215\tpcl0\tpsz0,25\tfnmArial\trhe5\t"});
    ASSERT_TRUE(OpenLayout(f.doc, list).ok);
    // The list's print area is reached through ListLayout(), which is given no document, so it is
    // read here after the list layout has been opened.
    const gfx::Rect print = ListLayout().ListPrintRect;
    EXPECT_EQ(print.Top, 40);
    // 1e300 mm is far outside the range of an int, so it has to be limited before it becomes a
    // whole number. The sides within range are converted as usual: 190 x 4 = 760.
    EXPECT_EQ(print.Height(), kMax);
    EXPECT_EQ(print.Width(), 760);
    ASSERT_TRUE(SaveLayout(f.doc, f.folder / "huge-out.lml").ok);
    // A number this large is written with an exponent, not as a long row of digits.
    EXPECT_NE(lm::test::ReadFileBytes(f.folder / "huge-out.lml").find("\thei1E300\t"),
              std::string::npos);
}

TEST(Pictures, RatioFitShrinksOneSideAndEmptyPicturesAreLeftAlone) {
    DocumentFixture f;
    // a.bmp is 8 x 4: a 10 x 10 mm box becomes 10 x 5 mm.
    const auto in = f.Write("p.lma", {kHeader,
                                      "typfim\tlft0.00\ttop0.00\twid10.00\thei10.00\t"
                                      "rat1\tang0\tdat\\logo\\a.bmp",
                                      "typfim\tlft0.00\ttop0.00\twid10.00\thei10.00\trat1\tang0\t"
                                      "dat\\logo\\missing.bmp"});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    // The picture is twice as wide as it is high, so the width of 10 mm is kept and the height
    // drops to 5 mm.
    FitImageToRatio(f.doc, f.doc.At(0));
    EXPECT_EQ(f.doc.At(0).Geometry().height, 5.0);
    // Without a loaded picture there is no ratio to fit to, so the box keeps its 10 mm.
    FitImageToRatio(f.doc, f.doc.At(1));
    EXPECT_EQ(f.doc.At(1).Geometry().height, 10.0);
    // The missing file is reported once over the open and both fits. rfind with position 0 tests
    // for a prefix, here the Swedish for "could not find".
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].rfind("Kunde inte hitta", 0), 0u);
}

TEST(Packed, PicturesStayPairedAndTheSecondSaveIsTheSame) {
    DocumentFixture f;
    const auto plain = f.Write(
        "p.lma",
        {kHeader, "typfim\tlft0.00\ttop0.00\twid8.00\thei4.00\trat1\tang0\tdat\\logo\\a.bmp",
         "typfim\tlft9.00\ttop0.00\twid3.00\thei3.00\trat1\tang0\tdat\\logo\\b.bmp"});
    ASSERT_TRUE(OpenLayout(f.doc, plain).ok);
    ASSERT_TRUE(SaveLayout(f.doc, f.folder / "one.lmb").ok);
    std::filesystem::remove_all(f.folder / "logo"); // the pictures now live only in the file
    LayoutDocument second;
    second.SetAppDir(f.doc.AppDir());
    ASSERT_TRUE(OpenLayout(second, f.folder / "one.lmb").ok);
    // The two pictures differ in width, 8 and 3, so a swapped pair would show here.
    EXPECT_EQ(second.At(0).ControlAs<ui::ImageControl>()->PictureWidth(), 8);
    EXPECT_EQ(second.At(1).ControlAs<ui::ImageControl>()->PictureWidth(), 3);
    ASSERT_TRUE(SaveLayout(second, f.folder / "two.lmb").ok);
    // Equal bytes mean that opening and saving lose nothing and reorder nothing.
    EXPECT_EQ(lm::test::ReadFileBytes(f.folder / "two.lmb"),
              lm::test::ReadFileBytes(f.folder / "one.lmb"));
    const std::string bytes = lm::test::ReadFileBytes(f.folder / "two.lmb");
    UnpackedLayout unpacked = UnpackLayout(bytes, false);
    ASSERT_EQ(unpacked.pictures.size(), 2u);
    // The picture keeps the name its record uses, backslashes included, and its bytes are those of
    // the file as it was before packing.
    EXPECT_EQ(unpacked.pictures[1].name, "\\logo\\b.bmp");
    EXPECT_EQ(std::string(unpacked.pictures[1].bytes),
              DocumentFixture::Bmp(3, 3, gfx::RgbColor(0, 0, 255)));
}

TEST(Files, AnUnreadableLayoutOpensNothingAndSaysWhy) {
    DocumentFixture f;
    const auto good =
        f.Write("good.lma", {kHeader, "typcrd\tlft0.00\ttop0.00\twid10.00\thei8.00\t"});
    ASSERT_TRUE(OpenLayout(f.doc, good).ok);
    // The header and the first record of this file are valid and only the third line is not. A
    // reader that filled the document while reading would leave the table name X or the 50 mm card
    // behind.
    const auto bad =
        f.Write("bad.lma", {"typcsz\tver4.12\twid50.00\thei50.00\ttblX\t",
                            "typcrd\tlft0.00\ttop0.00\twid10.00\thei8.00\t",
                            "typshp\tlftabc\ttop0.00\twid1.00\thei1.00\tbcl0\tpcl0\t"});
    FileOutcome opened = OpenLayout(f.doc, bad);
    EXPECT_FALSE(opened.ok);
    EXPECT_NE(opened.error.find("rad 3"), AnsiString::npos) << opened.error;
    // Everything is still from the good layout: its one object, its card width, its empty table
    // name and its path.
    EXPECT_EQ(f.doc.Count(), 1);
    EXPECT_EQ(f.doc.Header().CardWidthMm, "85.60");
    EXPECT_EQ(f.doc.Header().FDataTable, "");
    EXPECT_EQ(f.doc.CurrentFile(), good);
    FileOutcome missing = OpenLayout(f.doc, f.folder / "none.lma");
    EXPECT_EQ(missing.error.rfind("Filen ", 0), 0u);
    // A packed file that cannot be unpacked has to fail in the same way, with the open document
    // untouched.
    const auto broken = f.folder.write("broken.lmb", std::string("9\t500\t\xFE") + "typcsz\t\r\n");
    EXPECT_FALSE(OpenLayout(f.doc, broken).ok);
    EXPECT_EQ(f.doc.Count(), 1);
}

TEST(Files, AnOpenCountsItsLinesInTheProgressAndEndsItAlsoOnABadRecord) {
    DocumentFixture f;
    // The callbacks append to one list, so their order is checked along with their number.
    std::vector<std::string> told;
    OpenProgress progress;
    progress.show = [&](const AnsiString& caption, int max) {
        told.push_back(caption + " " + std::to_string(max));
    };
    progress.step = [&] { told.push_back("step"); };
    progress.hide = [&] { told.push_back("hide"); };
    const auto good =
        f.Write("kort.lma", {kHeader, "typcrd\tlft0.00\ttop0.00\twid10.00\thei8.00\t", "typzzz\t"});
    ASSERT_TRUE(OpenLayout(f.doc, good, progress).ok);
    // The maximum is the number of lines, header included, and each line makes one step, also the
    // record of unknown type that adds no object. The caption is in code page 1252, where 0xD6 is
    // the letter Ö.
    EXPECT_EQ(told, (std::vector<std::string>{"\xD6ppnar layout kort.lma 3", "step", "step", "step",
                                              "hide"}));
    told.clear();
    const auto bad = f.Write("bad.lma", {kHeader, "typshp\tlftabc\ttop0.00\twid1.00\thei1.00\t",
                                         "typcrd\tlft0.00\ttop0.00\twid10.00\thei8.00\t"});
    // Reading stops at the second line, which is counted before it fails: two steps of three. The
    // hide call must still come, or the progress display would stay up.
    EXPECT_FALSE(OpenLayout(f.doc, bad, progress).ok);
    EXPECT_EQ(told,
              (std::vector<std::string>{"\xD6ppnar layout bad.lma 3", "step", "step", "hide"}));
    told.clear();
    // A file that cannot be read has no line count, so the progress is never shown and needs no
    // hiding.
    EXPECT_FALSE(OpenLayout(f.doc, f.folder / "none.lma", progress).ok);
    EXPECT_TRUE(told.empty());
}

TEST(Packed, AMetafileBackgroundStoredInTheLayoutOpensWithoutItsFile) {
    DocumentFixture f;
    const auto emf = gfx::testing::MakeEmf(2540, 1270, 96, 48, 0x0000FF, 0, 0, 96, 48);
    const std::filesystem::path file = f.folder / "kort.emf";
    f.folder.write("kort.emf", std::string(emf.begin(), emf.end()));
    f.doc.Background().path = file;
    // With this flag set, the save puts the picture itself into the packed layout and not just its
    // name.
    f.doc.Header().FBackgroundInLayout = true;
    f.doc.SetBackground("kort.emf");
    ASSERT_EQ(f.doc.Header().FBackgroundName, "kort.emf");
    ASSERT_TRUE(SaveLayout(f.doc, f.folder / "one.lmb").ok);
    std::filesystem::remove(file); // the picture now lives only in the layout

    LayoutDocument second;
    second.SetAppDir(f.doc.AppDir());
    ASSERT_TRUE(OpenLayout(second, f.folder / "one.lmb").ok);
    EXPECT_EQ(second.Header().FBackgroundName, "kort.emf");
    const gfx::Bitmap& picture = second.Background().picture;
    ASSERT_EQ(picture.Width(), 96);
    EXPECT_EQ(picture.Height(), 48);
    // The middle pixel shows that the metafile was really drawn and not just sized. The colour
    // 0x0000FF has red in its lowest byte, hence RgbColor(255, 0, 0).
    EXPECT_EQ(picture.Pixel(48, 24), gfx::RgbColor(255, 0, 0));
    // Saved again, the background and its picture stay in the layout.
    ASSERT_TRUE(SaveLayout(second, f.folder / "two.lmb").ok);
    // The second save has no picture file to read from, so it can only succeed with the picture
    // carried over from the first packed layout.
    const UnpackedLayout unpacked =
        UnpackLayout(lm::test::ReadFileBytes(f.folder / "two.lmb"), false);
    ASSERT_FALSE(unpacked.lines.empty());
    EXPECT_NE(unpacked.lines[0].find("\tbgbkort.emf\t"), std::string::npos) << unpacked.lines[0];
    EXPECT_EQ(unpacked.pictures.size(), 1u);
}

TEST(Files, AFailedSaveLeavesTheOldFileWhole) {
    DocumentFixture f;
    const auto in = f.Write("in.lma", {kHeader});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    // The parent folders do not exist, and the save does not create them.
    FileOutcome saved = SaveLayout(f.doc, f.folder / "no" / "such" / "x.lma");
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.empty());
    const auto target = f.folder.write("keep.lma", "old");
    // Without write permission on the folder no new file can be created in it, which stops a save
    // that goes through a temporary file before it touches the target.
    std::filesystem::permissions(f.folder.path(), std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_exec);
    saved = SaveLayout(f.doc, target);
    // The permissions are given back before the checks, so that the temporary folder can be
    // removed whatever they find.
    std::filesystem::permissions(f.folder.path(), std::filesystem::perms::owner_all);
    // Root is not bound by permission bits: for it the save may succeed, so there is nothing to
    // check.
    if (::geteuid() != 0) {
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(lm::test::ReadFileBytes(target), "old");
    }
}

// The message is Swedish throughout; only the system's own reason (strerror) is as it gives it.
TEST(Files, AFailedSaveSaysWhyInSwedish) {
    DocumentFixture f;
    const auto in = f.Write("in.lma", {kHeader});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    const std::string dir = f.folder.path().string();
    std::filesystem::create_directory(f.folder / "mapp.lma");
    const struct {
        std::filesystem::path target;
        std::string message; // UTF-8
    } cases[] = {
        {f.folder / "no" / "x.lma", "Kunde inte spara " + dir +
                                        "/no/x.lma: kan inte skapa en "
                                        "tillfällig fil för " +
                                        dir + "/no/x.lma: No such file or directory"},
        {f.folder / "mapp.lma", "Kunde inte spara " + dir + "/mapp.lma: kan inte skriva " + dir +
                                    "/mapp.lma: " + dir + "/mapp.lma är en mapp"},
        {f.folder / "no" / "x.lmb", "Kunde inte spara " + dir +
                                        "/no/x.lmb: kan inte skapa en "
                                        "tillfällig fil för " +
                                        dir + "/no/x.lmb: No such file or directory"},
    };
    // Each message is built from the outside in: what could not be saved, which step failed, and
    // the reason. A plain and a packed layout in a missing folder fail alike, and a target that is
    // itself a folder has its own reason.
    for (const auto& c : cases) {
        const FileOutcome saved = SaveLayout(f.doc, c.target);
        EXPECT_FALSE(saved.ok);
        // The outcome holds its text in the ANSI code page, while the expected texts here are
        // UTF-8, so it is converted before the comparison.
        EXPECT_EQ(AnsiToUtf8(saved.error), c.message);
    }
}

TEST(Files, TheTableNameOfAFileIsAPlainFileNameAndLabelCountsOfZeroAreHeld) {
    DocumentFixture f;
    const auto in = f.Write("s.lme", {"typcsz\tver4.12\twid210.00\thei297.00\ttbl../../etc/Kund\t"
                                      "emt0\teml0\temr0\temb0\tetk0\tetr0\t"});
    std::filesystem::path packed = f.folder / "s.lme";
    // The file is packed in place before it is opened, without any picture sources.
    PackLayoutFile(packed, PackSources{});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    // Only the last part of the path is kept as the table name.
    EXPECT_EQ(f.doc.Header().FDataTable, "Kund");
    // The zeros in the header must neither stop the open nor reach a division; the pitch simply
    // comes out as 0.
    EXPECT_EQ(LabelSheet().LabelPitchX, 0);
}

TEST(Files, ResaveConvertsPlainToPacked) {
    DocumentFixture f;
    const auto in = f.Write("r.lma", {kHeader, "typcrd\tlft0.00\ttop0.00\twid10.00\thei8.00\t"});
    std::string error;
    // The name of the target decides the form: a plain .lma is written packed because the new name
    // ends in .lmb. The header and the card make the two lines.
    ASSERT_TRUE(ResaveLayout(in, f.folder / "r.lmb", error)) << error;
    UnpackedLayout unpacked = UnpackLayout(lm::test::ReadFileBytes(f.folder / "r.lmb"), false);
    EXPECT_TRUE(unpacked.packed);
    EXPECT_EQ(unpacked.lines.size(), 2u);
    EXPECT_FALSE(ResaveLayout(f.folder / "none.lma", f.folder / "x.lma", error));
    EXPECT_FALSE(error.empty());
}

TEST(Objects, NewObjectsOfTheToolsAndKeptRecords) {
    DocumentFixture f;
    // The order of this list fixes the indexes used below: the barcode image is object 5 and the
    // card object is object 6.
    for (ObjectKind kind : {ObjectKind::Text, ObjectKind::DataField, ObjectKind::Barcode2of5,
                            ObjectKind::DynamicImage, ObjectKind::Shape, ObjectKind::BarcodeImage,
                            ObjectKind::CardObject}) {
        LayoutObject* object = CreateNewLayoutObject(f.doc, kind);
        ASSERT_NE(object, nullptr) << static_cast<int>(kind);
        EXPECT_FALSE(object->Control().Visible());
    }
    EXPECT_EQ(CreateNewLayoutObject(f.doc, ObjectKind::FixedImage), nullptr); // cancelled
    EXPECT_EQ(f.doc.At(6).Geometry().width, 100.0);
    EXPECT_EQ(f.doc.At(5).StoredValue("btp"), "code39");
    // The id is what ties an object to its kept record, so it must survive both a reapplying and a
    // change of place in the stack.
    const LayoutObject::Id id = f.doc.At(0).ObjectId();
    ASSERT_TRUE(f.doc.KeepObjectRecords());
    ASSERT_TRUE(f.doc.ReapplyObjectRecords());
    EXPECT_EQ(f.doc.At(0).ObjectId(), id);
    // Moving the bottom object to place 6 shifts the others down by one. FindById has to follow
    // the id to the new place, not remember the old index.
    f.doc.Restack(&f.doc.At(0), 6);
    EXPECT_EQ(f.doc.At(6).ObjectId(), id);
    EXPECT_EQ(f.doc.FindById(id), &f.doc.At(6));
}

constexpr const char* kTextRecord = "typftx\tlft5.00\ttop5.00\twid20.00\thei5.00\tang0\tfnmArial\t"
                                    "fsz2.67\tfsp8\tfst0\tcol0\tfxs0\tdatAbc";
constexpr const char* kShapeRecord = "typshp\tlft5.00\ttop20.00\twid20.00\thei10.00\tbcl-1\t"
                                     "pcl0\tpsz0.25\tknd0\t";

// Neither way of making an object may leave traces for such a record: no object, no objectAdded
// call and no modified mark.
TEST(Objects, RecordsThatMakeNoObjectAddNothing) {
    const char* records[] = {
        "typxyz\tlft5.00\ttop5.00\twid20.00\thei5.00\t", // a type the editor does not know
        "lft5.00\ttop5.00\twid20.00\thei5.00\t",         // no type
        "",
        "typfim\tlft5.00\ttop5.00\twid20.00\thei5.00\tdat\t", // a picture without a file
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        DocumentFixture f;
        int added = 0;
        f.doc.Hooks().objectAdded = [&](LayoutObject&) { ++added; };
        EXPECT_EQ(ReadLayoutObject(f.doc, record), nullptr);
        EXPECT_EQ(CreateLayoutObject(f.doc, record), nullptr);
        EXPECT_EQ(f.doc.Count(), 0);
        EXPECT_EQ(added, 0);
        EXPECT_FALSE(f.doc.Modified());
    }
}

// A record of another control, or of no kind, is refused whole: the object keeps its record.
TEST(Objects, ARecordOfAnotherKindOfControlIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        const char* object;
        const char* record;
    };
    const Case cases[] = {
        {"shape on a text", kTextRecord, kShapeRecord},
        {"text on a shape", kShapeRecord, kTextRecord},
        {"bars on a text", kTextRecord,
         "typbar\tlft5.00\ttop5.00\twid40.00\thei10.00\tdig8\ttic1.50\ttin0.50\tang0\tchk1\t"
         "dat1234"},
        {"field on a shape", kShapeRecord,
         "typdfl\tlft5.00\ttop40.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\tfst0\tcol0\t"
         "datNamn[DB]\t"},
        {"unknown type on a text", kTextRecord, "typxyz\tlft9.00\ttop9.00\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentFixture f;
        // Creating the object marks the document as modified, so the mark is cleared below before
        // the refusal is tested.
        LayoutObject* object = CreateLayoutObject(f.doc, c.object);
        ASSERT_NE(object, nullptr);
        const AnsiString before = f.doc.ObjectRecord(*object);
        const MmGeometry place = object->Geometry();
        f.doc.SetModified(false);
        int changed = 0;
        f.doc.Hooks().objectChanged = [&](LayoutObject&) { ++changed; };
        // The two ways in refuse differently: ApplyLayoutRecord returns false and SetObjectRecord
        // throws. Neither may change the place first; the unknown record asks for 9.00, 9.00 so
        // that a partial change would show.
        EXPECT_FALSE(ApplyLayoutRecord(f.doc, *object, c.record));
        EXPECT_THROW(f.doc.SetObjectRecord(*object, c.record), std::invalid_argument);
        EXPECT_EQ(f.doc.ObjectRecord(*object), before);
        EXPECT_EQ(object->Geometry().left, place.left);
        EXPECT_EQ(object->Geometry().top, place.top);
        EXPECT_EQ(changed, 0);
        EXPECT_FALSE(f.doc.Modified());
    }
}

// Every layout opened in the same document shows the background beside it, or none.
TEST(Files, EachOpenedLayoutShowsItsOwnBackground) {
    DocumentFixture f;
    f.folder.write("a/bild.bmp", DocumentFixture::Bmp(12, 7, gfx::RgbColor(255, 0, 0)));
    f.folder.write("b/kort.bmp", DocumentFixture::Bmp(5, 5, gfx::RgbColor(0, 0, 255)));
    struct Case {
        const char* layout;
        const char* header;
        const char* name;
        int width;
    };
    const Case cases[] = {
        {"a/kort.lma", "typcsz\tver4.12\twid85.60\thei53.98\tbgbbild.bmp\t", "bild.bmp", 12},
        {"b/kort.lma", "typcsz\tver4.12\twid85.60\thei53.98\tbgbkort.bmp\t", "kort.bmp", 5},
        {"c/kort.lma", "typcsz\tver4.12\twid85.60\thei53.98\t", "", 0},
        {"a/kort.lma", "typcsz\tver4.12\twid85.60\thei53.98\tbgbbild.bmp\t", "bild.bmp", 12},
    };
    // The order of the cases matters. The third layout has no background and must clear the one
    // before it, and the fourth returns to the first, whose picture has to be loaded again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_TRUE(OpenLayout(f.doc, f.Write(c.layout, {c.header})).ok);
        EXPECT_EQ(f.doc.Header().FBackgroundName, c.name);
        // The pictures have different widths, 12 and 5, so the width tells which one is shown; 0
        // is an empty picture.
        EXPECT_EQ(f.doc.Background().picture.Width(), c.width);
        EXPECT_EQ(f.doc.Background().drawing, "");
    }
    EXPECT_TRUE(f.messages.empty());
}

// A layout opened after another one packs its own background picture, not the other's.
TEST(Packed, ALayoutOpenedAfterAnotherPacksItsOwnBackground) {
    DocumentFixture f;
    f.folder.write("a/bild.bmp", DocumentFixture::Bmp(12, 7, gfx::RgbColor(255, 0, 0)));
    const std::string own = DocumentFixture::Bmp(5, 5, gfx::RgbColor(0, 0, 255));
    f.folder.write("b/kort.bmp", own);
    // Here the background comes as a picture record, not as a header item. The prefix bgb_ in its
    // file name marks it, and the header gets the name without the prefix.
    const char* background = "typfim\tlft0.00\ttop0.00\twid85.60\thei53.98\tprn0\ttrp0\trat0\t";
    ASSERT_TRUE(OpenLayout(f.doc, f.Write("a/kort.lma",
                                          {kHeader, background + std::string("datbgb_bild.bmp")}))
                    .ok);
    ASSERT_EQ(f.doc.Background().picture.Width(), 12);
    ASSERT_TRUE(OpenLayout(f.doc, f.Write("b/kort.lma",
                                          {kHeader, background + std::string("datbgb_kort.bmp")}))
                    .ok);
    EXPECT_EQ(f.doc.Header().FBackgroundName, "kort.bmp");
    EXPECT_EQ(f.doc.Background().picture.Width(), 5);
    ASSERT_TRUE(SaveLayout(f.doc, f.folder / "b" / "kort.lmb").ok);
    const std::string packed = lm::test::ReadFileBytes(f.folder / "b" / "kort.lmb");
    const UnpackedLayout unpacked = UnpackLayout(packed, false);
    ASSERT_EQ(unpacked.pictures.size(), 1u);
    // The packed picture carries the prefixed name again. Comparing the bytes as well rules out
    // the other layout's picture stored under the right name.
    EXPECT_EQ(unpacked.pictures[0].name, "bgb_kort.bmp");
    EXPECT_EQ(std::string(unpacked.pictures[0].bytes), own);
}

} // namespace
} // namespace lm::editor::test
