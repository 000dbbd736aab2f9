/*
 * Checks drawing from the outside, from fitting a card onto a target to the pixels its records
 * leave there. The entry tests write small layouts into a temporary folder, which also serves as
 * the host folder for pictures and card data, render them, and read back the result code, the last
 * geometry and single pixels. The printer, the reading state and the progress window are shared by
 * the whole program, so a test that changes one must put it back or start it afresh. Message boxes
 * go to a fake that has to be told what to expect before the rendering starts.
 */
#include "engine/render/Renderer.h"
#include "engine/common/ProgressWindow.h"
#include "engine/images/Opacity.h"
#include "engine/layout/LayoutReadingCardData.h"
#include "engine/layout/LayoutReadingState.h"
#include "engine/layout/PackedLayout.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RendererDevice.h"
#include "engine/render/RendererPictures.h"
#include "engine/render/RendererPlacement.h"
#include "engine/render/RendererPrinter.h"
#include "engine/render/RendererRecords.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/CanvasOneBit.h"
#include "platform/gfx/CanvasPrinter.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/gfx/MetafileSvg.h"
#include "platform/text/Rounding.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/engine/render/RendererTestSupport.h"
#include "tests/engine/support/ControlPixels.h"
#include "tests/platform/MetafileFixtures.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace lm::test {
namespace {

// --- Card placement ---

TEST(RendererPlacement, FitsAWideCardToTheWidthAndCentresItVertically) {
    // At 96 dpi the card rounds to 324 x 204 pixels, and 320 / 324 gives 99 percent. Its height
    // becomes 204 * 320 / 324 = 201.5, more than the 199 there are, so the vertical offset is
    // negative, about -0.33 mm, and the card overhangs evenly above and below.
    const double ppm = 96 / 25.4;
    const auto p = FitCard(85.6, 54, 320, 199, ppm, ppm);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->scalePercent, 99); // W 324, H 204
    EXPECT_EQ(p->horizontalOffsetMm, 0);
    EXPECT_NEAR(p->verticalOffsetMm, (199 - 204 * 320.0 / 324) / 2 / ppm, 1e-9);
}

TEST(RendererPlacement, CentresTheCardAtEveryResolution) {
    struct Case {
        int dpi;
        int width;
        int height;
    } cases[] = {{300, 2480, 3508}, {600, 4960, 7016}, {96, 320, 199}, {300, 1011, 2000}};
    for (const Case& c : cases) {
        const double ppm = c.dpi / 25.4;
        const auto p = FitCard(85.6, 54, c.width, c.height, ppm, ppm);
        ASSERT_TRUE(p) << c.dpi;
        // The expected height uses the exact ratio and not the whole percentage. On the 2480 x
        // 3508 page the ratio is 2.453, which puts the top at 971.5; with 245 percent it would be
        // 972.5, outside the half pixel allowed below.
        const double cardHeight = RoundHalfEven(54 * ppm) * c.width / RoundHalfEven(85.6 * ppm);
        const double top = p->verticalOffsetMm * ppm;
        EXPECT_NEAR(top, (c.height - cardHeight) / 2, 0.5) << c.dpi;
        EXPECT_GE(top + cardHeight, 0) << c.dpi;
    }
}

TEST(RendererPlacement, ASquareCardFollowsTheHeightAndACardWithoutSizeIsRefused) {
    // The card is 200 x 200 pixels at 4 pixels per mm. Following the width of 400 would make it
    // twice as high as the target, so the height decides, and the spare width is shared by both
    // sides.
    const auto square = FitCard(50, 50, 400, 200, 4, 4);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->scalePercent, 100);
    EXPECT_DOUBLE_EQ(square->horizontalOffsetMm, 25); // (400 - 200) / 2 / 4
    EXPECT_EQ(square->verticalOffsetMm, 0);
    // Without a width or a height there is no ratio to scale by, so the result is empty, and
    // callers have to test it before use.
    EXPECT_FALSE(FitCard(85.6, 0, 320, 199, 4, 4));
    EXPECT_FALSE(FitCard(0, 54, 320, 199, 4, 4));
}

// --- Picture fitting ---

TEST(RendererPictures, FitsByAspectAndAnchor) {
    struct Case {
        const char* anchor;
        int graphicW;
        int graphicH;
        gfx::Rect expected;
    } cases[] = {
        {"", 200, 100, gfx::Rect::FromSize(10, 20, 100, 50)},
        {"lowerright", 200, 100, gfx::Rect::FromSize(10, 70, 100, 50)},
        {"LowerLeft", 200, 100, gfx::Rect::FromSize(10, 70, 100, 50)},
        {"Center", 200, 100, gfx::Rect::FromSize(10, 45, 100, 50)},
        {"UpperRight", 200, 100, gfx::Rect::FromSize(10, 20, 100, 50)},
        {"LOWERRIGHT", 50, 100, gfx::Rect::FromSize(60, 20, 50, 100)},
        {"center", 50, 100, gfx::Rect::FromSize(35, 20, 50, 100)},
        {"LowerLeft", 50, 100, gfx::Rect::FromSize(10, 20, 50, 100)},
        {"UpperRight", 50, 100, gfx::Rect::FromSize(60, 20, 50, 100)},
        {"", 50, 100, gfx::Rect::FromSize(10, 20, 50, 100)},
        {"center", 100, 100, gfx::Rect::FromSize(10, 20, 100, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitGraphicRect(10, 20, 100, 100, true, c.anchor, c.graphicW, c.graphicH),
                  c.expected)
            << c.anchor << " " << c.graphicW << "x" << c.graphicH;
    // Without keeping the aspect the picture fills the box, and the anchor has no effect.
    EXPECT_EQ(FitGraphicRect(10, 20, 100, 100, false, "center", 200, 100),
              gfx::Rect::FromSize(10, 20, 100, 100));
    EXPECT_TRUE(FitGraphicRect(10, 20, 0, 100, true, "", 200, 100).IsEmpty());
    EXPECT_TRUE(FitGraphicRect(10, 20, 100, 100, true, "", 0, 100).IsEmpty());
}

// A box or a picture without area gives no place, with or without keeping the aspect.
TEST(RendererPictures, NoPlaceForABoxOrAPictureWithoutArea) {
    // Each side has to be positive by itself: two negative sides multiply to a positive area, yet
    // the last row still gives no place.
    const struct {
        int width, height;
        bool keepAspect;
        int graphicW, graphicH;
    } cases[] = {
        {-100, 100, true, 200, 100}, {100, -100, true, 200, 100},  {100, 0, true, 200, 100},
        {100, 100, true, 0, 0},      {100, 100, false, 0, 0},      {100, 100, false, 200, 0},
        {100, 100, true, 200, -100}, {-100, -100, true, 200, 100},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(FitGraphicRect(10, 20, c.width, c.height, c.keepAspect, "center", c.graphicW,
                                   c.graphicH)
                        .IsEmpty())
            << c.width << "x" << c.height << " " << c.keepAspect << " " << c.graphicW << "x"
            << c.graphicH;
}

TEST(RendererPictures, APictureInABoxOfNegativeWidthIsNotDrawn) {
    gfx::Bitmap page(30, 10);
    page.Fill(gfx::kWhite);
    gfx::RasterCanvas canvas(page);
    gfx::Bitmap picture(2, 1);
    picture.Fill(gfx::kBlack);
    // The calls share one page, so the single look over all its pixels further down covers each of
    // them. A box mirrored to the left would leave black in columns 5 to 9.
    StretchGraphicFitted(10, 2, -5, 6, true, "", canvas, picture);
    ui::ImageControl image;
    image.SetBitmap(picture);
    StretchGraphicFitted(10, 2, -5, 6, true, "", canvas, image);
    // The functions that draw device-independent bitmaps report whether they drew, so here the
    // return value is checked as well as the page.
    EXPECT_FALSE(FitPictureDib(canvas, 10, 2, -5, 6, true, "", image));
    EXPECT_FALSE(StretchPictureDib(canvas, 10, 2, -5, 6, image));
    EXPECT_FALSE(StretchPictureDib(canvas, 10, 2, 5, -6, image));
    EXPECT_FALSE(StretchPictureDib(canvas, 10, 2, 0, 6, image)); // nothing could be drawn
    EXPECT_FALSE(StretchPictureDib(canvas, 10, 2, 5, 0, image));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(page.Pixel(x, y), gfx::kWhite) << x << "," << y;
    // The same box the right way round is drawn, twice as wide as high.
    StretchGraphicFitted(5, 2, 5, 6, true, "", canvas, picture);
    // The 2 x 1 picture in a box 5 wide is about 2.5 high and starts at row 2. Row 3 is therefore
    // black from column 5 to 9, and row 5 lies below it and stays white.
    EXPECT_EQ(page.Pixel(5, 3), gfx::kBlack);
    EXPECT_EQ(page.Pixel(9, 3), gfx::kBlack);
    EXPECT_EQ(page.Pixel(7, 5), gfx::kWhite);
}

TEST(RendererPictures, DeviceIndependentOutputOfATransparentImageLeavesWhiteOut) {
    gfx::Bitmap page(20, 10);
    page.Fill(gfx::RgbColor(0, 0, 255));
    gfx::RasterCanvas canvas(page);
    ui::ImageControl image;
    // Only the left pixel is set; the right one keeps the white of a new bitmap. Stretched to 20
    // columns, the left covers 0 to 9 and the right 10 to 19, which is why columns 5 and 15 are
    // looked at.
    gfx::Bitmap picture(2, 1);
    picture.SetPixel(0, 0, gfx::kBlack);
    image.SetBitmap(picture);
    image.SetTransparent(true);
    ASSERT_TRUE(StretchPictureDib(canvas, 0, 0, 20, 10, image));
    EXPECT_EQ(page.Pixel(5, 5), gfx::kBlack);
    EXPECT_EQ(page.Pixel(15, 5), gfx::RgbColor(0, 0, 255));
    // The opaque drawing has to come second, since it covers the blue that the transparent one
    // must leave visible.
    image.SetTransparent(false);
    ASSERT_TRUE(StretchPictureDib(canvas, 0, 0, 20, 10, image));
    EXPECT_EQ(page.Pixel(15, 5), gfx::kWhite);
    // A control without a picture is refused instead of drawing an empty area.
    EXPECT_FALSE(StretchPictureDib(canvas, 0, 0, 20, 10, ui::ImageControl()));
}

// --- Devices ---

class RendererDeviceTest : public ::testing::Test {
protected:
    // The printer settings outlive a test, and a name left selected would change what later tests
    // get for the same canvas.
    void TearDown() override { Printer() = RenderPrinter(); }
    void SelectPrinter(const AnsiString& name) {
        // The wanted name is the second entry, so a lookup that ignored the index and took the
        // first would be noticed.
        Printer().printers = {"Other", name};
        Printer().printerIndex = 1;
    }
};

TEST_F(RendererDeviceTest, TellsDevicesThatTakeDeviceIndependentBitmaps) {
    gfx::Bitmap color(4, 4);
    gfx::Bitmap mono(4, 4, gfx::PixelFormat::Bpp1);
    gfx::RasterCanvas screen(color, 96);
    gfx::RasterCanvas fine(color, 600);
    gfx::RasterCanvas medium(color, 300);
    gfx::OneBitCanvas pad(mono);
    // With no printer selected, the canvas alone decides: 96 and 300 dpi are refused, 600 dpi and
    // a one-bit surface are accepted.
    EXPECT_FALSE(IsDibOutputDevice(screen));
    EXPECT_FALSE(IsDibOutputDevice(medium));
    EXPECT_TRUE(IsDibOutputDevice(fine));
    EXPECT_TRUE(IsDibOutputDevice(pad));

    struct Case {
        const char* printer;
        bool dib;
    } cases[] = {{"Acrobat PDF Writer", true},
                 {"Microsoft Print to PDF", true},
                 {"cute.Pdf", true},
                 {"Rimage Everest II", true},
                 {"HP LaserJet", false},
                 {"pdf printer", false},
                 {"PDF", true},
                 {"df", false}};
    // The 96 dpi canvas is refused on its own, so each true here comes from the printer's name.
    // Capital PDF counts inside a name and mixed case at its end, while lower-case pdf at the
    // start does not. A name shorter than three letters must be handled too.
    for (const Case& c : cases) {
        SelectPrinter(c.printer);
        EXPECT_EQ(IsDibOutputDevice(screen), c.dib) << c.printer;
    }
}

// A printer's page at screen resolution takes device-independent bitmaps, at 300 dpi not.
TEST_F(RendererDeviceTest, APrinterPageAtScreenResolutionTakesDeviceIndependentBitmaps) {
    test::TempFolder folder;
    gfx::PrinterCanvas screen(QString::fromStdString((folder / "a.pdf").string()), 85.6, 54, 96);
    gfx::PrinterCanvas medium(QString::fromStdString((folder / "b.pdf").string()), 85.6, 54, 300);
    // The resolution is not what decides here: a raster canvas of 96 dpi is refused in the test
    // above.
    EXPECT_TRUE(IsDibOutputDevice(screen));
    EXPECT_FALSE(IsDibOutputDevice(medium));
}

TEST_F(RendererDeviceTest, CurrentPrinterNameIsEmptyWithoutAValidSelection) {
    EXPECT_EQ(CurrentPrinterName(), "");
    Printer().printers = {"A", "B"};
    // The index 2 is one past the end of two names. It and -1 must give an empty name and not
    // reach outside the list.
    Printer().printerIndex = 2;
    EXPECT_EQ(CurrentPrinterName(), "");
    Printer().printerIndex = -1;
    EXPECT_EQ(CurrentPrinterName(), "");
    Printer().printerIndex = 1;
    EXPECT_EQ(CurrentPrinterName(), "B");
    Printer().printerIndex = 0;
    EXPECT_EQ(CurrentPrinterName(), "A");
}

// --- Entries ---

class RendererEntryTest : public ::testing::Test {
protected:
    // The order of these members matters: the folder has to exist before its path is put into the
    // environment, and the fake before it is installed. They are undone in reverse, so neither is
    // used after it is gone.
    TempFolder folder;
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    ScopedEnv host{"LM_HOST_DIR", folder.path().string()};
};

// A page too large for a shadow bitmap of the card (more pixels than a bitmap may have) is
// drawn on without one.
TEST_F(RendererEntryTest, APageTooLargeForAShadowIsDrawnWithoutOne) {
    gfx::Bitmap red(4, 4);
    red.Fill(gfx::RgbColor(255, 0, 0));
    gfx::WriteBmpFile(red, folder / "red.bmp");
    // The picture is half opaque, so it has a use for what lies beneath it, and that is the case
    // in which a shadow would be wanted.
    const auto layout = WriteLayout(
        folder, {CardHeader("50", "50"),
                 Rec({"typfim", "top1", "lft1", "wid1", "hei1", "opa50", "dat\\red.bmp"})});
    const std::filesystem::path pdf = folder / "page.pdf";
    RenderResult r{};
    {
        // 11811 x 11811 dots
        gfx::PrinterCanvas page(QString::fromStdString(pdf.string()), 250, 250, 1200);
        ASSERT_TRUE(page.IsActive());
        // 11811 * 11811 is about 139.5 million pixels. If the limit were ever raised above that,
        // the test would no longer reach its case, and this check says so.
        ASSERT_GT(static_cast<std::int64_t>(page.DeviceSize().Width) * page.DeviceSize().Height,
                  gfx::kMaxBitmapPixels);
        r = RenderLayoutFile(layout, &page, -1);
        // The document is ended, and the canvas destroyed with the block, before the size of the
        // file is read.
        page.EndDoc();
    }
    EXPECT_EQ(r, RenderResult::Drawn);
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    fake.Verify();
}

TEST_F(RendererEntryTest, ReportsLayoutsThatCannotBeDrawn) {
    const std::filesystem::path missing = folder / "none.lma";
    // Each expectation is set before the rendering that triggers it. The cases follow the order in
    // which a layout can fail: no file, no lines, a first line that is no header, and a header
    // without a usable size.
    fake.ExpectMessageBox("Failed to open " + missing.string(), std::nullopt, std::nullopt,
                          ui::IDOK);
    RenderResult r{};
    RenderToBitmap(missing, -1, 10, 10, 96, &r);
    EXPECT_EQ(r, RenderResult::MissingFile);

    // The text is compared as single bytes, with E5 for the Swedish letter, not as UTF-8.
    fake.ExpectMessageBox("fel p\xE5 lay", std::nullopt, std::nullopt, ui::IDOK);
    RenderToBitmap(folder.write("empty.lma", ""), -1, 10, 10, 96, &r);
    EXPECT_EQ(r, RenderResult::NoRecords);

    const AnsiString notHeader = Rec({"typftx", "datA"});
    fake.ExpectMessageBox("fel p\xE5 csz " + notHeader, std::nullopt, std::nullopt, ui::IDOK);
    RenderToBitmap(WriteLayout(folder, {notHeader}), -1, 10, 10, 96, &r);
    EXPECT_EQ(r, RenderResult::BadHeader);

    // This is a header of the right type, but a height of 0 leaves nothing to scale, so it gets
    // the same result and message as a wrong first line.
    const AnsiString flat = CardHeader("85.60", "0");
    fake.ExpectMessageBox("fel p\xE5 csz " + flat, std::nullopt, std::nullopt, ui::IDOK);
    RenderToBitmap(WriteLayout(folder, {flat}), -1, 10, 10, 96, &r);
    EXPECT_EQ(r, RenderResult::BadHeader);
    fake.Verify();
}

// A layout refused before its card data is read keeps nothing of the rendering before it.
TEST_F(RendererEntryTest, ARefusedLayoutKeepsNoCardDataOfTheRenderingBefore) {
    folder.write("data.dat", "Num\t42\r\n");
    const auto withData = WriteLayout(folder, {CardHeader("85.60", "54.00", "data")}, "data.lma");
    RenderResult r{};
    RenderToBitmap(withData, -1, 324, 204, 96, &r);
    ASSERT_EQ(r, RenderResult::Drawn);
    // This proves that the data was read at all; otherwise the empty list checked at the end would
    // mean nothing.
    ASSERT_EQ(LookupDataValue("Num", &ReadingState().cardDataList, AnsiString()), "42");

    const AnsiString notHeader = Rec({"typftx", "datNum[DB]"});
    fake.ExpectMessageBox("fel p\xE5 csz " + notHeader, std::nullopt, std::nullopt, ui::IDOK);
    RenderToBitmap(WriteLayout(folder, {notHeader}, "bad.lma"), -1, 324, 204, 96, &r);
    EXPECT_EQ(r, RenderResult::BadHeader);
    // The refusal comes before any new card data is read, so the list can be empty only if the old
    // one was cleared first.
    EXPECT_TRUE(ReadingState().cardDataList.empty());
    EXPECT_EQ(ReadingState().scalePercent, 100);
    fake.Verify();
}

TEST_F(RendererEntryTest, ARenderingInProgressRefusesAnother) {
    const auto layout = WriteLayout(folder, {CardHeader()});
    RenderContext running(ReadingState());
    // The scope registers the context as the rendering in progress. It is declared after the
    // context, so it is released before the context goes away.
    ActiveRenderScope scope(running);
    ASSERT_TRUE(scope.Active());
    RenderResult r{};
    RenderToBitmap(layout, -1, 10, 10, 96, &r);
    EXPECT_EQ(r, RenderResult::Busy);
    // The refused call must leave the registration alone, or the outer rendering would lose its
    // context halfway.
    EXPECT_EQ(ActiveRenderContext(), &running);
}

TEST_F(RendererEntryTest, CentresTheCardOnAPageAt300Dpi) {
    const auto layout =
        WriteLayout(folder, {CardHeader(), Rec({"typshp", "top0", "lft0", "wid85.60", "hei54.00",
                                                "knd0", "bcl255", "pcl255", "psz0"})});
    const gfx::Bitmap page = RenderToBitmap(layout, -1, 1200, 1200, 300);
    const gfx::Rect ink = InkBox(page.Image(), IsRed);
    // 1011 x 638 pixels at 100 percent, scaled to the width: 119 percent.
    EXPECT_EQ(LastRenderGeometry().scalePercent, 119);
    EXPECT_NEAR(ink.Left, 0, 1);
    // The bottom of the box is one past the last red row, so 1200 - Bottom is the number of free
    // rows below the card, which has to match the number above it.
    EXPECT_NEAR(ink.Top, 1200 - ink.Bottom, 2);
    EXPECT_NEAR(ink.Height(), 638 * 1.19, 2);
    EXPECT_EQ(ink.Top, LastRenderGeometry().offsetY);
}

TEST_F(RendererEntryTest, PreviewOutlineSharesTheObjectsOffset) {
    const auto layout =
        WriteLayout(folder, {CardHeader(), Rec({"typshp", "top0", "lft0", "wid85.60", "hei54.00",
                                                "knd0", "bcl255", "pcl255", "psz0"})});
    gfx::Bitmap thumb(160, 160);
    ASSERT_EQ(PreviewLayoutFile(layout, thumb), RenderResult::Drawn);
    const RenderGeometry& g = LastRenderGeometry();
    // The card fills the width of 160 and is about 101 high, which leaves some 29 rows above it.
    // Without such a gap, the outline and the shape could agree at 0 even if one of them ignored
    // the offset.
    EXPECT_GT(g.offsetY, 20);
    const gfx::Rect red = InkBox(thumb.Image(), IsRed);
    // The shape is red inside and at its edge, so black pixels can come only from the outline.
    const gfx::Rect outline = InkBox(thumb.Image(), [](gfx::Color c) { return c == 0; });
    EXPECT_EQ(outline.Top, g.offsetY);
    EXPECT_EQ(outline.Left, g.offsetX);
    // The frame's right and bottom edges are given as left + width - 1 and top + height - 1,
    // which the rectangle leaves out: its last column is left + width - 2.
    EXPECT_EQ(outline.Right, g.offsetX + g.cardPixelSize.Width - 1);
    EXPECT_EQ(outline.Bottom, g.offsetY + g.cardPixelSize.Height - 1);
    EXPECT_NEAR(red.Top, outline.Top, 1);
    EXPECT_NEAR(red.Bottom, outline.Bottom, 1);
}

// The outline is only a line: the card drawn inside it stays, whatever brush its records left.
TEST_F(RendererEntryTest, PreviewOutlineLeavesTheCardInsideIt) {
    gfx::Bitmap red(8, 8);
    red.Fill(gfx::RgbColor(255, 0, 0));
    gfx::WriteBmpFile(red, folder / "red.bmp");
    const auto layout = WriteLayout(
        folder, {CardHeader(),
                 Rec({"typfim", "top0", "lft0", "wid85.60", "hei54.00", "rat0", "dat\\red.bmp"})});
    gfx::Bitmap thumb(160, 160);
    ASSERT_EQ(PreviewLayoutFile(layout, thumb), RenderResult::Drawn);
    const RenderGeometry& g = LastRenderGeometry();
    EXPECT_TRUE(IsRed(thumb.Pixel(80, 80)));
    // Three pixels in from the corner is just inside the line, where a filled frame would have
    // covered the picture. The corner pixel itself belongs to the line and is black.
    EXPECT_TRUE(IsRed(thumb.Pixel(g.offsetX + 3, g.offsetY + 3)));
    EXPECT_EQ(thumb.Pixel(g.offsetX, g.offsetY), gfx::kBlack);
}

TEST_F(RendererEntryTest, UnusableRecordsAreSkippedWithOneMessage) {
    // The first four shapes each have one fault: a colour that is text, a width of 0, a top that
    // is no number and a kind that is no number. The fifth is sound and must still be drawn after
    // them.
    const auto layout = WriteLayout(
        folder, {CardHeader(), Rec({"typshp", "top0", "lft0", "wid10", "hei10", "bclred", "pcl0"}),
                 Rec({"typshp", "top0", "lft20", "wid0", "hei10", "bcl255", "pcl0"}),
                 Rec({"typshp", "topx", "lft40", "wid10", "hei10", "bcl255", "pcl0"}),
                 Rec({"typshp", "top0", "lft60", "wid10", "hei10", "kndtwo", "bcl255", "pcl0"}),
                 Rec({"typshp", "top20", "lft0", "wid10", "hei10", "bcl255", "pcl255"})});
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    const gfx::Bitmap card = RenderToBitmap(layout, -1, 324, 204, 96);
    fake.Verify();
    EXPECT_EQ(fake.shown().size(), 1u);
    // The header counts as record 0, so the first shape is record 1. Only the first fault is
    // reported, however many follow.
    EXPECT_NE(fake.shown()[0].text.find("Record 1"), AnsiString::npos);
    const gfx::Rect red = InkBox(card.Image(), IsRed);
    EXPECT_NEAR(red.Top, 20 * 96 / 25.4, 1); // only the last shape
    EXPECT_NEAR(red.Left, 0, 1);
}

TEST_F(RendererEntryTest, ARecordWithoutWidthOrHeightIsSkipped) {
    // The red pen has a width of 1, so a box without area that was drawn all the same could show
    // up as a red line.
    const auto layout = WriteLayout(
        folder,
        {CardHeader(), Rec({"typshp", "top0", "lft0", "wid0", "hei10", "bcl255", "pcl255", "psz1"}),
         Rec({"typshp", "top0", "lft20", "wid10", "hei0", "bcl255", "pcl255", "psz1"}),
         Rec({"typshp", "top0", "lft40", "wid-5", "hei10", "bcl255", "pcl255", "psz1"})});
    fake.ExpectMessageBox("Record 1 is not drawn: no width or height", std::nullopt, std::nullopt,
                          ui::IDOK);
    const gfx::Bitmap card = RenderToBitmap(layout, -1, 324, 204, 96);
    fake.Verify();
    EXPECT_EQ(fake.shown().size(), 1u);
    EXPECT_TRUE(InkBox(card.Image(), IsRed).IsEmpty());
}

TEST_F(RendererEntryTest, AMissingPictureIsReportedOncePerRendering) {
    const auto layout = WriteLayout(
        folder, {CardHeader(), Rec({"typfim", "top0", "lft0", "wid10", "hei10", "datnone.jpg"})});
    // The second round shows that the note of what was already reported ends with its rendering:
    // the same file is reported again.
    for (int rendering = 0; rendering < 2; ++rendering) {
        fake.ExpectMessageBox("Failed to load logo none.jpg", std::nullopt, std::nullopt, ui::IDOK);
        RenderToBitmap(layout, -1, 100, 100, 96);
        fake.Verify();
    }
    EXPECT_EQ(fake.shown().size(), 2u);
}

// What each mode draws: a shape and a text that are not printed, a card placeholder, and a barcode
// whose field the card data lacks (its sample text is shown in preview only).
TEST_F(RendererEntryTest, ModeMatrix) {
    const auto layout = WriteLayout(
        folder,
        {CardHeader("85.60", "54.00", "data"),
         Rec({"typshp", "top2", "lft2", "wid20", "hei15", "bcl255", "pcl255", "prn0"}),
         Rec({"typcrd", "top2", "lft30", "wid20", "hei15"}),
         Rec({"typbam", "top30", "lft2", "wid40", "hei15", "btpcode39", "datMissing[DB]",
              "tdtABC"}),
         Rec({"typbam", "top30", "lft50", "wid30", "hei15", "btpcode39", "datNum[DB]", "tdtX"}),
         Rec({"typftx", "top47", "lft2", "wid40", "hei6", "fnmArial", "fsz4", "fst0", "prn0",
              "datHidden"})});
    // Only Num has a value, so the barcode on Missing falls back to its sample text or to nothing,
    // while the one on Num is drawn in each mode of the table.
    folder.write("data.dat", "Num\t42\r\n");
    struct Case {
        int mode;
        bool shape;
        bool placeholder;
        // Objects marked prn0 appear in modes 1, 4 and 7, the placeholder in 1 and 4, and the
        // sample barcode in 4 alone.
        bool sample;
    } cases[] = {{-1, false, false, false}, {1, true, true, false},  {2, false, false, false},
                 {4, true, true, true},     {7, true, false, false}, {25, false, false, false}};
    const double ppm = 300 / 25.4;
    // The target of 1011 x 638 pixels is the card at 300 dpi and 100 percent, so millimetres turn
    // into pixels without an offset.
    auto box = [&](double l, double t, double w, double h) {
        return gfx::Rect::FromSize(int(l * ppm), int(t * ppm), int(w * ppm), int(h * ppm));
    };
    for (const Case& c : cases) {
        const gfx::Bitmap card = RenderToBitmap(layout, c.mode, 1011, 638, 300);
        const QImage& img = card.Image();
        auto inked = [&](const gfx::Rect& r, const std::function<bool(gfx::Color)>& m) {
            return !InkBox(img.copy(r.Left, r.Top, r.Width(), r.Height()), m).IsEmpty();
        };
        EXPECT_EQ(inked(box(2, 2, 20, 15), IsRed), c.shape) << c.mode;
        EXPECT_EQ(inked(box(30, 2, 20, 15), IsDark), c.placeholder) << c.mode;
        EXPECT_EQ(inked(box(2, 30, 40, 15), IsDark), c.sample) << c.mode;
        EXPECT_TRUE(inked(box(50, 30, 30, 15), IsDark)) << c.mode;
        // The area begins 1 mm above the text and 1 mm below the barcode that ends at 45 mm, so
        // ink from that barcode is not taken for the text.
        EXPECT_EQ(inked(box(2, 46, 40, 8), IsDark), c.shape) << c.mode;
    }
}

TEST_F(RendererEntryTest, OpacityBlendsWithWhatWasDrawnBefore) {
    const auto layout = WriteLayout(
        folder,
        {CardHeader(), Rec({"typshp", "top0", "lft0", "wid20", "hei20", "bcl255", "pcl-1"}),
         Rec({"typshp", "top0", "lft10", "wid20", "hei20", "bcl16711680", "pcl-1", "opa50"})});
    const gfx::Bitmap card = RenderToBitmap(layout, -1, 324, 204, 96);
    EXPECT_EQ(SavedBackground(), nullptr); // no copy is kept after the blend
    // Pixel 50,40 is 13 mm across and 11 mm down, where both shapes lie: half of the red and half
    // of the blue give about 128 each.
    const gfx::Color overlap = card.Pixel(50, 40);
    EXPECT_NEAR(gfx::RedOf(overlap), 128, 3);
    EXPECT_NEAR(gfx::BlueOf(overlap), 128, 3);
    // At 26 mm there is only the blue shape on white paper, so blue stays 255 while red and green
    // drop to about half.
    const gfx::Color blueOnly = card.Pixel(100, 40);
    EXPECT_NEAR(gfx::RedOf(blueOnly), 128, 3);
    EXPECT_NEAR(gfx::GreenOf(blueOnly), 128, 3);
    EXPECT_EQ(gfx::BlueOf(blueOnly), 255);
}

// A strip shorter (or narrower) than the card fitted to its other side: the card overhangs it by
// thousands of pixels. Only the part within the target is kept for blending, so a picture seen
// through still meets the shape under it, although the whole card would be too large a bitmap.
TEST_F(RendererEntryTest, ATargetShorterThanTheCardKeepsWhatLiesWithinItForBlending) {
    gfx::Bitmap white(8, 8);
    gfx::WriteBmpFile(white, folder / "white.bmp");
    // At 18000 pixels for 85.6 mm the card is about 11355 high, over 200 million pixels in all,
    // and only 12 rows around its middle at 27 mm are on the strip. The picture spans 25 to 29 mm
    // and so covers them. Column 8600 is at 40.9 mm, inside the picture, and column 3000 at 14.3
    // mm, beside it. The second case swaps the axes.
    struct Case {
        const char* what;
        AnsiString width, height;
        int targetWidth, targetHeight;
        AnsiString picture;
        int x, y;           // within the picture
        int shapeX, shapeY; // on the shape alone
    } cases[] = {
        {"a wide card on a low strip", "85.60", "54.00", 18000, 12, "top25\tlft40\twid2\thei4",
         8600, 6, 3000, 6},
        {"a tall card on a narrow strip", "54.00", "85.60", 12, 18000, "top40\tlft25\twid4\thei2",
         6, 8600, 6, 3000},
    };
    for (const Case& c : cases) {
        const auto layout =
            WriteLayout(folder, {CardHeader(c.width, c.height),
                                 Rec({"typshp", "top0", "lft0", "wid" + c.width, "hei" + c.height,
                                      "knd0", "bcl0", "pcl-1"}),
                                 Rec({"typfim", c.picture, "rat0", "opa50", "dat\\white.bmp"})});
        RenderResult r{};
        const gfx::Bitmap strip = RenderToBitmap(layout, -1, c.targetWidth, c.targetHeight, 96, &r);
        ASSERT_EQ(r, RenderResult::Drawn) << c.what;
        // Half of the white picture over the black shape gives 128. Had the shape not been kept,
        // white would have met white.
        const gfx::Color seen = strip.Pixel(c.x, c.y);
        EXPECT_NEAR(gfx::RedOf(seen), 128, 3) << c.what;
        EXPECT_NEAR(gfx::GreenOf(seen), 128, 3) << c.what;
        EXPECT_NEAR(gfx::BlueOf(seen), 128, 3) << c.what;
        EXPECT_EQ(strip.Pixel(c.shapeX, c.shapeY), gfx::kBlack) << c.what;
    }
}

// A picture used by several records is decoded once per rendering and drawn by each of them;
// pictures beyond what is kept are decoded again.
TEST_F(RendererEntryTest, APictureUsedTwiceIsDrawnByEachRecord) {
    const auto wmf = gfx::testing::MakeWmf(200, 100, 0, 0x0000FF, 0, 0, 200, 100); // red
    folder.write("red.wmf", std::string(reinterpret_cast<const char*>(wmf.data()), wmf.size()));
    gfx::Bitmap blue(20, 10);
    blue.Fill(gfx::RgbColor(0, 0, 255));
    gfx::WriteBmpFile(blue, folder / "blue.bmp");
    struct Case {
        const char* file;
        bool (*colour)(gfx::Color);
    } cases[] = {{"blue.bmp", [](gfx::Color c) { return c == gfx::RgbColor(0, 0, 255); }},
                 {"red.wmf", IsRed}};
    for (const Case& c : cases) {
        // Metafiles need a library that may be absent; the bitmap row runs in any case.
        if (std::string(c.file).ends_with(".wmf") && !gfx::WmfLibraryAvailable())
            continue;
        const AnsiString dat = AnsiString("dat\\") + c.file;
        const auto layout = WriteLayout(
            folder, {CardHeader(), Rec({"typfim", "top5", "lft5", "wid20", "hei10", dat}),
                     Rec({"typfim", "top30", "lft50", "wid20", "hei10", dat})});
        const gfx::Bitmap card = RenderToBitmap(layout, -1, 324, 204, 96);
        EXPECT_TRUE(c.colour(card.Pixel(56, 38))) << c.file;   // the first, 5 + 10 mm
        EXPECT_TRUE(c.colour(card.Pixel(227, 132))) << c.file; // the second, 60 + 35 mm
    }
}

TEST_F(RendererEntryTest, PicturesBeyondWhatIsKeptAreAllDrawn) {
    // Each 1200 x 1000 pixels of 24 bits: three of them are more than is kept.
    const gfx::Color colours[] = {gfx::RgbColor(255, 0, 0), gfx::RgbColor(0, 255, 0),
                                  gfx::RgbColor(0, 0, 255)};
    // One picture takes 1200 * 1000 * 3 = 3.6 million bytes, three of them 10.8 million.
    for (int i = 0; i < 3; ++i) {
        gfx::Bitmap picture(1200, 1000);
        picture.Fill(colours[i]);
        gfx::WriteBmpFile(picture, folder / ("p" + std::to_string(i) + ".bmp"));
    }
    // The first picture is named again at the end, after the other two have been loaded, so it may
    // have been dropped by then and must still be drawn correctly. The boxes have the pictures'
    // ratio of 12 to 10, so they are filled.
    const auto layout = WriteLayout(
        folder, {CardHeader(), Rec({"typfim", "top5", "lft5", "wid12", "hei10", "dat\\p0.bmp"}),
                 Rec({"typfim", "top5", "lft25", "wid12", "hei10", "dat\\p1.bmp"}),
                 Rec({"typfim", "top5", "lft45", "wid12", "hei10", "dat\\p2.bmp"}),
                 Rec({"typfim", "top5", "lft65", "wid12", "hei10", "dat\\p0.bmp"})});
    const gfx::Bitmap card = RenderToBitmap(layout, -1, 324, 204, 96);
    const int y = 38;                          // 10 mm
    EXPECT_EQ(card.Pixel(42, y), colours[0]);  // 11 mm
    EXPECT_EQ(card.Pixel(117, y), colours[1]); // 31 mm
    EXPECT_EQ(card.Pixel(193, y), colours[2]); // 51 mm
    EXPECT_EQ(card.Pixel(268, y), colours[0]); // 71 mm
}

TEST_F(RendererEntryTest, AShownProgressWindowAdvancesOnceForEveryRecord) {
    const auto layout = WriteLayout(
        folder,
        {CardHeader(), Rec({"typshp", "top0", "lft0", "wid10", "hei10", "bcl255", "pcl0"}),
         Rec({"typxyz"}), Rec({"typshp", "top0", "lft20", "wid10", "hei10", "bcl0", "pcl0"})});
    // The caller opens the window and chooses the total; the rendering only moves it forward.
    ShowProgress("Skriver", 10);
    ASSERT_NE(ProgressWindow(), nullptr);
    RenderToBitmap(layout, -1, 324, 204, 96);
    ASSERT_NE(ProgressWindow(), nullptr);
    // The header, the two shapes and the record of unknown type make four steps: a record that
    // draws nothing counts as well.
    EXPECT_EQ(ProgressWindow()->lStat->text(), "4/10");
    // The window is shared by the whole program, so it has to be closed before the rendering
    // without one, and also for the tests that follow.
    HideProgress();
    // Without a window nothing is shown.
    RenderToBitmap(layout, -1, 324, 204, 96);
    EXPECT_EQ(ProgressWindow(), nullptr);
}

// A picture packed into one layout is not there for the next: the next layout of the same
// picture name draws the file beside the host.
TEST_F(RendererEntryTest, PicturesPackedIntoALayoutAreGoneForTheNextLayout) {
    gfx::Bitmap red(8, 8), blue(8, 8);
    red.Fill(gfx::RgbColor(255, 0, 0));
    blue.Fill(gfx::RgbColor(0, 0, 255));
    // The blue file has the same name as the packed red picture, so the colour on the card tells
    // which of the two was used.
    gfx::WriteBmpFile(blue, folder / "logo.bmp");
    // The bytes are held in a named variable because the packing call is handed a view of them and
    // not a copy.
    const std::vector<std::uint8_t> packedRed = gfx::WriteBmp(red);
    const AnsiString picture =
        Rec({"typfim", "top0", "lft0", "wid85.6", "hei54", "rat0", "dat\\logo.bmp"});
    const auto packed = folder.write(
        "packed.lmb", PackLayout(CardHeader() + "\r\n" + picture + "\r\n",
                                 {std::string_view(reinterpret_cast<const char*>(packedRed.data()),
                                                   packedRed.size())}));
    const auto plain = WriteLayout(folder, {CardHeader(), picture}, "plain.lma");
    RenderResult r{};
    // The packed layout has to come first: red shows that its own picture goes before the file,
    // and the blue that follows shows that it did not stay behind.
    EXPECT_TRUE(IsRed(RenderToBitmap(packed, -1, 324, 204, 96, &r).Pixel(160, 100)));
    EXPECT_EQ(r, RenderResult::Drawn);
    const gfx::Color next = RenderToBitmap(plain, -1, 324, 204, 96, &r).Pixel(160, 100);
    EXPECT_EQ(r, RenderResult::Drawn);
    EXPECT_EQ(next, gfx::RgbColor(0, 0, 255));
    fake.Verify();
}

// A picture packed with no bytes (found nowhere when the layout was packed) is drawn from the
// file beside the host once there is one.
TEST_F(RendererEntryTest, APicturePackedWithNoBytesIsDrawnFromTheFileBesideTheHost) {
    gfx::Bitmap blue(8, 8);
    blue.Fill(gfx::RgbColor(0, 0, 255));
    gfx::WriteBmpFile(blue, folder / "logo.bmp");
    const AnsiString picture =
        Rec({"typfim", "top0", "lft0", "wid85.6", "hei54", "rat0", "dat\\logo.bmp"});
    // The list holds one entry of length 0, so the layout does have a place for the picture, only
    // without content. That must not be taken for a picture that cannot be read.
    const auto packed = folder.write(
        "packed.lmb", PackLayout(CardHeader() + "\r\n" + picture + "\r\n", {std::string_view()}));
    RenderResult r{};
    EXPECT_EQ(RenderToBitmap(packed, -1, 324, 204, 96, &r).Pixel(160, 100),
              gfx::RgbColor(0, 0, 255));
    EXPECT_EQ(r, RenderResult::Drawn);
    fake.Verify();
}

TEST(RendererRecords, NoRecordsOrNoTargetDrawNothing) {
    LayoutReadingState& reading = ReadingState();
    // The reading state is shared, and this test calls the drawing directly, without an entry
    // function that would prepare it.
    reading.BeginRendering(); // whatever an earlier rendering left, at 100 %
    RenderContext ctx(reading);
    gfx::Bitmap card(40, 40);
    gfx::RasterCanvas canvas(card, 96);
    const AnsiStringList lines = {
        CardHeader(), Rec({"typshp", "top0", "lft0", "wid10", "hei10", "bcl255", "pcl0"})};
    DrawLayoutRecords(ctx, lines, 2, 0, 0); // no target
    EXPECT_TRUE(ctx.drawnObjects.empty());
    ctx.targetCanvas = &canvas;
    // The resolution and the pixels per millimetre are filled in by hand and have to agree, since
    // positions in the records are given in millimetres.
    ctx.dpiX = ctx.dpiY = 96;
    ctx.pixelsPerMmX = ctx.pixelsPerMmY = 96 / 25.4;
    DrawLayoutRecords(ctx, {}, 2, 0, 0); // no records
    EXPECT_TRUE(ctx.drawnObjects.empty());
    // This pixel lies inside the 10 mm shape, which is about 38 pixels wide. It is still white
    // here and red after the last call, so the two calls before it drew nothing.
    EXPECT_EQ(card.Pixel(5, 5), gfx::kWhite);
    DrawLayoutRecords(ctx, lines, 2, 0, 0);
    // The header is among the lines but is not listed as a drawn object.
    EXPECT_EQ(ctx.drawnObjects.size(), 1u);
    EXPECT_TRUE(IsRed(card.Pixel(5, 5)));
}

// Without a canvas the card goes onto the print job's canvas; without a job nothing is drawn.
TEST_F(RendererEntryTest, WithoutACanvasThePrintJobIsTheTarget) {
    const auto layout = WriteLayout(
        folder, {CardHeader(),
                 Rec({"typshp", "top0", "lft0", "wid85.6", "hei54", "knd0", "bcl255", "pcl255"})});
    // A canvas left by another test would turn the expected refusal into a drawing.
    ASSERT_EQ(Printer().canvas, nullptr);
    EXPECT_EQ(RenderLayoutFile(layout, nullptr, -1), RenderResult::NoCanvas);
    gfx::Bitmap page(324, 204);
    gfx::RasterCanvas job(page, 96);
    Printer().canvas = &job;
    const RenderResult result = RenderLayoutFile(layout, nullptr, -1);
    // The job's canvas is a local variable, so the shared printer must not keep its address after
    // the test. The result is stored first, and the checks come after the reset.
    Printer() = RenderPrinter();
    EXPECT_EQ(result, RenderResult::Drawn);
    EXPECT_TRUE(IsRed(page.Pixel(160, 100)));
}

// A packed layout read as plain text: the preview takes the header after the marker, the
// print rendering refuses the line and shows it uncut.
TEST_F(RendererEntryTest, APackedHeaderReadAsTextIsCutForThePreviewOnly) {
    const AnsiString header = "10\t\xFE" + CardHeader();
    const auto layout = WriteLayout(folder, {header, Rec({"typshp", "top0", "lft0", "wid85.6",
                                                          "hei54", "knd0", "bcl255", "pcl255"})});
    gfx::Bitmap thumb(160, 160);
    EXPECT_EQ(PreviewLayoutFile(layout, thumb), RenderResult::Drawn);
    EXPECT_TRUE(IsRed(thumb.Pixel(80, 80)));
    // The expectation is set only now, because the preview of the same file has to pass without a
    // message.
    fake.ExpectMessageBox("fel p\xE5 csz " + header, std::nullopt, std::nullopt, ui::IDOK);
    RenderResult r{};
    RenderToBitmap(layout, -1, 324, 204, 96, &r);
    EXPECT_EQ(r, RenderResult::BadHeader);
    fake.Verify();
}

} // namespace
} // namespace lm::test
