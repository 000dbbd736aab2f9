/*
 * Draws single layout records onto a small bitmap and checks the pixels: barcodes, shapes, card
 * placeholders, and fixed, embedded and data pictures. A record is a list of items with
 * three-letter tags; its place is worked out first and stored in the context, and the drawing
 * function then paints there. Card data, embedded pictures, the photo and the signature come from
 * the shared reading state, which is reset around each test. In fixed pictures a name with a
 * leading backslash is looked for in the host folder, a plain one among the embedded pictures.
 * Positions in millimetres are multiplied by 4 to get pixels.
 */
#include "engine/barcodes/DataMatrix.h"
#include "engine/barcodes/Plessey.h"
#include "engine/common/CheckDigits.h"
#include "engine/images/Opacity.h"
#include "engine/layout/LayoutReadingState.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderObjectsBarcode.h"
#include "engine/render/RenderObjectsPicture.h"
#include "engine/render/RenderObjectsPictureFiles.h"
#include "engine/render/RenderObjectsPlaceholder.h"
#include "engine/render/RenderObjectsShape.h"
#include "engine/render/RenderObjectsValues.h"
#include "engine/render/RenderTextGroups.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/MetafileSvg.h"
#include "platform/text/Rounding.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/engine/render/RendererTestSupport.h"
#include "tests/engine/support/ControlPixels.h"
#include "tests/platform/MetafileFixtures.h"

#include <gtest/gtest.h>

namespace lm::test {
namespace {

// A rendering context at 4 pixels per millimetre over a white 200 x 120 bitmap.
class RenderObjectsTest : public ::testing::Test {
protected:
    // The reading state is shared between tests, so a new rendering is begun before the context is
    // filled in. The resolution of 102 dpi matches 4 pixels per millimetre, as 4 times 25.4 is
    // 101.6.
    RenderObjectsTest() {
        ReadingState().BeginRendering();
        ctx.targetCanvas = &canvas;
        ctx.dpiX = ctx.dpiY = 102;
        ctx.pixelsPerMmX = ctx.pixelsPerMmY = 4;
        ctx.mode = kRenderModePrint;
        canvas.SetDpi(102, 102);
    }
    // The photo and the signature are dropped one by one here, so that a test that sets them
    // leaves none for the next.
    ~RenderObjectsTest() override {
        ReadingState().BeginRendering();
        ReadingState().photoImage.reset();
        ReadingState().signatureImage.reset();
    }
    // Replaces the card data. Each line is a field name, a tab and the value, which records refer
    // to by items such as datNum[DB].
    void Data(std::initializer_list<AnsiString> lines) {
        ReadingState().cardDataList.assign(lines.begin(), lines.end());
    }
    // Must run before each draw, because the drawing functions are not told the place otherwise. A
    // record with top10, lft10, wid10 and hei10 gives the rectangle from (40, 40) to (80, 80).
    void Place(const AnsiString& record) { ctx.objectRect = ctx.ObjectRect(record); }
    // half.wmf in the host folder: 200 x 100, the right half red, the left half left blank.
    void WriteHalfRedMetafile() const {
        // The rectangle from x 100 to 200 is the drawn half. The colour value has red in its
        // lowest byte, so 0x0000FF is red.
        const auto wmf = gfx::testing::MakeWmf(200, 100, 0, 0x0000FF, 100, 0, 200, 100);
        folder.write("half.wmf",
                     std::string(reinterpret_cast<const char*>(wmf.data()), wmf.size()));
    }

    TempFolder folder;
    // Points the drawing code to the temporary folder as its host folder. Members are built in the
    // order they are declared, so folder has to stand before this one, and bitmap before the
    // canvas that draws on it.
    ScopedEnv host{"LM_HOST_DIR", folder.path().string()};
    gfx::Bitmap bitmap{200, 120};
    gfx::RasterCanvas canvas{bitmap, 102};
    RenderContext ctx{ReadingState()};
};

// Accepted is an optional minus sign and then digits alone, with a value that fits 32 bits:
// 2147483647 passes and 2147483648 does not. Spaces, a plus sign and a decimal point are refused.
TEST(RenderObjectValues, WholeNumberTexts) {
    const struct {
        const char* text;
        bool whole;
        std::int32_t value;
    } cases[] = {
        {"9", true, 9},           {"0", true, 0},
        {"-19", true, -19},       {"2147483647", true, 2147483647},
        {"", false, 0},           {"-", false, 0},
        {"9a", false, 0},         {" 9", false, 0},
        {"+9", false, 0},         {"1.0", false, 0},
        {"2147483648", false, 0}, {"--1", false, 0},
    };
    for (const auto& c : cases) {
        std::int32_t out = 0;
        EXPECT_EQ(IsWholeNumberText(c.text, out), c.whole) << c.text;
        // The value is compared just for accepted texts, so nothing is laid down about what a
        // refused text leaves in it.
        if (c.whole) {
            EXPECT_EQ(out, c.value) << c.text;
        }
    }
}

TEST_F(RenderObjectsTest, DigitsOnlyAndLinearText) {
    EXPECT_EQ(DigitsOnly("12-34 5a6"), "123456");
    // The slash and the colon stand directly before 0 and after 9 in the character table, which
    // catches a range check that is one too wide.
    EXPECT_EQ(DigitsOnly("/0:9\xB9\xB2"), "09"); // the first and last digit; superscripts are none
    EXPECT_EQ(DigitsOnly(""), "");
    // Letters become capitals, and the first 0xC5 becomes an A while the second stays. The
    // expected literal is split because the A would otherwise be read as a further digit of the
    // hex escape.
    EXPECT_EQ(LinearBarcodeText("ab\xE5\xC5\xC5"), "AB\xE5"
                                                   "A\xC5");
    EXPECT_EQ(LinearBarcodeText("\xD6\xD6\xC4"), "O\xD6"
                                                 "A");
}

TEST_F(RenderObjectsTest, BarcodeTextFromDataWithCheckDigitsAndPadding) {
    // Num holds separators that the interleaved kind must strip. Self has its own name as its
    // value, which counts as no value at all.
    Data({"Num\t12-34 56", "Name\tabc", "Self\tSelf", "Plain\t4711"});
    AnsiString crc;
    GetPlesseyCrc("4711", crc);
    // Where a length is given, the check digit counts towards it: with length 8, the six digits of
    // 123456 get one zero in front and the check digit behind. The digit is computed from the
    // number without the padding.
    struct Case {
        int mode;
        AnsiString record;
        AnsiString expected;
    } cases[] = {
        {2, Rec({"btpinterleaved2of5", "datNum[DB]"}), "123456"},
        {2, Rec({"btpinterleaved2of5", "datNum[DB]", "chk1"}), "123456" + LuhnCheckDigit("123456")},
        {2, Rec({"btpinterleaved2of5", "datNum[DB]8"}), "00123456"},
        {2, Rec({"btpinterleaved2of5", "datNum[DB]8", "chk1"}),
         "0123456" + LuhnCheckDigit("123456")},
        {2, Rec({"btpcode39", "datName[db]"}), "abc"},
        {2, Rec({"btpcode39", "datMissing[DB]", "tdtSample"}), ""},
        {2, Rec({"btpcode39", "datSelf[DB]"}), ""},
        {4, Rec({"btpcode39", "datMissing[DB]", "tdtSample"}), "Sample"},
        {4, Rec({"btpcode39", "datMissing[DB]"}), ""},
        {2, Rec({"btpcode128", "datPlain[DB]", "chk2"}), "4711" + CheckDigitMod10("4711", 2)},
        {2, Rec({"btpcode128", "datPlain[DB]", "chk0"}), "4711"},
        {2, Rec({"btpcode128", "datPlain[DB]", "chk00"}), "4711"}, // 0 written another way
        {2, Rec({"btpPlessey", "datPlain[DB]", "chk1"}), "4711" + crc},
        {2, Rec({"btpcode39", "dat!!special:ft\"N:\"!kd\"Plain\"!"}), "N:4711"},
        {1, Rec({"btpcode39", "datPlain"}), "4711"},
    };
    for (const Case& c : cases) {
        ctx.mode = c.mode;
        EXPECT_EQ(BarcodeText(ctx, c.record), c.expected) << c.record;
    }
}

TEST_F(RenderObjectsTest, BarcodeKinds) {
    EXPECT_EQ(BarcodeKindOf("EAN128"), BarcodeEan128);
    EXPECT_EQ(BarcodeKindOf("code128"), BarcodeCode128);
    EXPECT_EQ(BarcodeKindOf("Interleaved2of5"), BarcodeInterleaved2of5);
    EXPECT_EQ(BarcodeKindOf("plessey"), BarcodePlessey);
    // A kind that is not known falls back to Code 39 instead of failing. The names above are
    // recognised whatever their case.
    EXPECT_EQ(BarcodeKindOf("whatever"), BarcodeCode39);
    EXPECT_TRUE(IsDataMatrixKind("DataMatrix"));
}

TEST_F(RenderObjectsTest, DataMatrixWithoutTextLeavesAWhiteBox) {
    // The ground is blue so that a white box can be told from an untouched one. The object covers
    // (8, 8) to (48, 48), so the pixel at (20, 20) must turn white and the one at (60, 60) must
    // stay blue.
    bitmap.Fill(gfx::RgbColor(0, 0, 255));
    const AnsiString record =
        Rec({"typbam", "top2", "lft2", "wid10", "hei10", "btpdatamatrix", "datMissing[DB]"});
    Place(record);
    DrawBarcodeObject(ctx, record, canvas);
    EXPECT_EQ(bitmap.Pixel(20, 20), gfx::kWhite);
    EXPECT_EQ(bitmap.Pixel(60, 60), gfx::RgbColor(0, 0, 255));
}

// A DataMatrix without room draws nothing and is no failure, whatever its text.
TEST_F(RenderObjectsTest, DataMatrixWithoutAnAreaDrawsNothing) {
    Data({"Num\t4711"});
    for (const char* size :
         {"wid0\thei10", "wid10\thei0", "wid0\thei0", "wid-5\thei10", "wid10\thei-5"}) {
        SCOPED_TRACE(size);
        bitmap.Fill(gfx::RgbColor(0, 0, 255));
        // Each size text carries a tab between its two items, so one entry of the list adds both
        // the width and the height to the record.
        const AnsiString record =
            Rec({"typbam", "top2", "lft2", size, "btpdatamatrix", "datNum[DB]"});
        Place(record);
        // A negative measure has to give an empty rectangle just as a zero does; otherwise the
        // check after it would not be about an object without an area.
        ASSERT_TRUE(ctx.objectRect.IsEmpty());
        EXPECT_NO_THROW(DrawBarcodeObject(ctx, record, canvas));
        EXPECT_EQ(
            InkBox(bitmap.Image(), [](gfx::Color c) { return c != gfx::RgbColor(0, 0, 255); }),
            gfx::Rect{});
    }
}

// dxw and dxh give the symbol's columns and rows; dxw without dxh is refused.
TEST_F(RenderObjectsTest, DataMatrixOfTheGivenColumnsAndRows) {
    Data({"Num\t4711"});
    struct Case {
        int cols, rows;
    } cases[] = {{18, 8}, {32, 8}, {12, 12}, {16, 16}};
    for (const Case& c : cases) {
        bitmap.Fill(gfx::kWhite);
        const AnsiString record =
            Rec({"typbam", "top0", "lft0", "wid20", "hei10", "btpdatamatrix",
                 "dxw" + std::to_string(c.cols), "dxh" + std::to_string(c.rows), "datNum[DB]"});
        Place(record);
        DrawBarcodeObject(ctx, record, canvas);
        // The same text is drawn straight into a bitmap as large as the object, 20 by 10 mm or 80
        // by 40 pixels. Every pixel must agree, which shows that dxw is passed on as the columns
        // and dxh as the rows and that the two are not swapped.
        gfx::Bitmap expected(80, 40);
        {
            gfx::RasterCanvas direct(expected, 102);
            ASSERT_EQ(DrawDataMatrix("4711", direct, c.cols, c.rows, 0, 0, 80, 40), 0);
        }
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x)
                differing += bitmap.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(differing, 0) << c.cols << " x " << c.rows;
    }
    const AnsiString noRows =
        Rec({"typbam", "top0", "lft0", "wid20", "hei10", "btpdatamatrix", "dxw16", "datNum[DB]"});
    Place(noRows);
    EXPECT_THROW(DrawBarcodeObject(ctx, noRows, canvas), RenderValueError);
}

// A barcode of an opacity below 100 is blended with what lies under it: its bars, and the
// white ground of a DataMatrix symbol; linear barcodes leave their gaps alone.
TEST_F(RenderObjectsTest, BarcodeOpacityBlendsWithWhatLiesUnder) {
    Data({"Num\t4711"});
    for (const char* btp : {"code128", "datamatrix"}) {
        // Selects the expected result: the DataMatrix blends its white ground and covers the red,
        // while the linear code leaves red showing between its bars.
        const bool ground = std::string(btp) == "datamatrix";
        bitmap.Fill(gfx::RgbColor(255, 0, 0));
        const AnsiString record = Rec({"typbam", "top0", "lft0", "wid40", "hei20",
                                       AnsiString("btp") + btp, "opa50", "datNum[DB]"});
        Place(record);
        DrawBarcodeObject(ctx, record, canvas);
        EXPECT_EQ(SavedBackground(), nullptr) << btp; // no copy is kept after the blend
        // Half of black over red (255, 0, 0) gives about (128, 0, 0), counted as dark red, and
        // half of white over it gives about (255, 128, 128), counted as pink. The margin of 3
        // allows for rounding. A fully black pixel would mean that a bar was drawn without
        // blending.
        int black = 0, darkRed = 0, pink = 0, red = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 160; ++x) {
                const gfx::Color p = bitmap.Pixel(x, y);
                black += p == gfx::kBlack;
                darkRed += std::abs(gfx::RedOf(p) - 128) <= 3 && gfx::GreenOf(p) <= 3;
                pink += gfx::RedOf(p) == 255 && std::abs(gfx::GreenOf(p) - 128) <= 3;
                red += p == gfx::RgbColor(255, 0, 0);
            }
        EXPECT_EQ(black, 0) << btp;
        EXPECT_GT(darkRed, 100) << btp;
        EXPECT_EQ(pink > 100, ground) << btp;
        EXPECT_EQ(red > 100, !ground) << btp;
    }
}

TEST_F(RenderObjectsTest, ShapesByKind) {
    // The points tell the kinds apart. The ellipse is inked at the top of its curve and blank in
    // the corner; kind 2 runs across and kind 3 down. Kind 4 is blank at (70, 50) and kind 5 at
    // (50, 50), each on the other one's diagonal, so swapping them would fail. The unknown kind 9
    // is drawn like kind 0.
    struct Case {
        const char* knd;
        gfx::Point inked;
        gfx::Point blank;
    } cases[] = {
        {"0", {41, 41}, {10, 10}}, {"1", {60, 40}, {41, 41}}, {"2", {60, 60}, {60, 50}},
        {"3", {60, 60}, {50, 60}}, {"4", {60, 60}, {70, 50}}, {"5", {60, 60}, {50, 50}},
        {"9", {41, 41}, {10, 10}},
    };
    for (const Case& c : cases) {
        bitmap.Fill(gfx::kWhite);
        // 40 x 40 pixels at (40, 40), red 1 mm line, no fill.
        const AnsiString record = Rec({"typshp", "top10", "lft10", "wid10", "hei10",
                                       AnsiString("knd") + c.knd, "bcl-1", "pcl255", "psz1"});
        Place(record);
        // A record before may have left a solid brush on the canvas.
        canvas.Brush().SetStyle(gfx::BrushStyle::Solid);
        // Green is a colour the record does not ask for. With bcl-1 the shape must switch the fill
        // off itself, or the middle would turn green.
        canvas.Brush().SetColor(gfx::RgbColor(0, 255, 0));
        DrawShapeObject(ctx, record, canvas);
        EXPECT_TRUE(IsRed(bitmap.Pixel(c.inked.X, c.inked.Y))) << c.knd;
        EXPECT_TRUE(IsWhite(bitmap.Pixel(c.blank.X, c.blank.Y))) << c.knd;
        const std::string knd = c.knd;
        // The centre is checked for closed shapes alone, because the lines of kinds 2 to 5 pass
        // through it.
        if (knd == "0" || knd == "1" || knd == "9") {
            EXPECT_TRUE(IsWhite(bitmap.Pixel(60, 60))) << c.knd; // not filled
        }
        EXPECT_EQ(canvas.Brush().Style(), gfx::BrushStyle::Clear) << c.knd;
    }
}

TEST_F(RenderObjectsTest, AShapeWithoutALineIsOnlyItsFill) {
    for (const char* knd : {"0", "1"}) {
        bitmap.Fill(gfx::RgbColor(0, 0, 255));
        // 40 x 40 pixels at (40, 40), red fill, no line however wide.
        const AnsiString record = Rec({"typshp", "top10", "lft10", "wid10", "hei10",
                                       AnsiString("knd") + knd, "bcl255", "pcl-1", "psz2"});
        Place(record);
        DrawShapeObject(ctx, record, canvas);
        EXPECT_TRUE(IsRed(bitmap.Pixel(60, 60))) << knd;
        // Where a line of 2 mm would lie: the fill, or what lay under it.
        for (const gfx::Point p : {gfx::Point{41, 60}, gfx::Point{60, 41}, gfx::Point{77, 60}}) {
            const gfx::Color c = bitmap.Pixel(p.X, p.Y);
            EXPECT_TRUE(IsRed(c) || c == gfx::RgbColor(0, 0, 255))
                << knd << " " << p.X << "," << p.Y;
        }
        EXPECT_EQ(bitmap.Pixel(20, 20), gfx::RgbColor(0, 0, 255)) << knd;
    }
}

TEST_F(RenderObjectsTest, AGroupPlaceOutsideTheLinesIsNone) {
    const AnsiStringList lines = {
        Rec({"typcsz", "wid85.6", "hei54"}),
        Rec({"typftx", "top10", "lft10", "wid10", "hei5", "grpA", "datA"}),
        Rec({"typftx", "top20", "lft30", "wid10", "hei5", "grpA", "datB"}),
    };
    // The list has three lines, so 3 is the first index past its end. For such an index the place
    // has a left of 0 and no top, which lets a caller tell it from a group at the very top.
    for (int index : {-1, 3, 1000}) {
        const GroupPlace place = GroupPosition(ctx, index, lines, canvas);
        EXPECT_EQ(place.left, 0) << index;
        EXPECT_FALSE(place.top.has_value()) << index;
    }
    EXPECT_EQ(GroupPosition(ctx, 1, lines, canvas).left, 40); // the first member keeps its place
    // Without a header in front, the first line is a member like any other.
    const AnsiStringList members(lines.begin() + 1, lines.end());
    EXPECT_EQ(GroupPosition(ctx, 0, members, canvas).left, 40);
}

// Each measure is held to the limit before the sums are made. A left of 1 mm with a huge width
// gives 4 and 4 + kMax, and a left held to -kMax with a width held to kMax gives a right edge of
// exactly 0. The drawing has to cope with such rectangles too.
TEST_F(RenderObjectsTest, HugeMeasuresGivePixelsHeldToTheirRange) {
    constexpr int kMax = kMaxPixelCoordinate;
    const struct {
        const char* geometry[4];
        gfx::Rect expected;
        gfx::Point filled; // a pixel of the bitmap inside the shape
    } cases[] = {
        {{"lft1", "top1", "wid999999999", "hei10"}, {4, 4, 4 + kMax, 44}, {190, 20}},
        {{"lft1", "top1", "wid10", "hei1e300"}, {4, 4, 44, 4 + kMax}, {20, 110}},
        {{"lft-999999999", "top-1e300", "wid999999999", "hei1e300"}, {-kMax, -kMax, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.geometry[2]);
        const AnsiString record = Rec({"typshp", c.geometry[0], c.geometry[1], c.geometry[2],
                                       c.geometry[3], "knd0", "bcl0", "pcl0", "psz0.25"});
        const gfx::Rect r = ctx.ObjectRect(record);
        EXPECT_EQ(r.Left, c.expected.Left);
        EXPECT_EQ(r.Top, c.expected.Top);
        EXPECT_EQ(r.Right, c.expected.Right);
        EXPECT_EQ(r.Bottom, c.expected.Bottom);
        bitmap.Fill(gfx::kWhite);
        Place(record);
        DrawShapeObject(ctx, record, canvas);
        // The third shape ends at (0, 0) and covers no pixel of the bitmap. Its point is left at
        // the default, which here means that there is nothing to look at.
        if (c.filled != gfx::Point{}) {
            EXPECT_FALSE(IsWhite(bitmap.Pixel(c.filled.X, c.filled.Y)));
        }
    }
}

TEST_F(RenderObjectsTest, ShapeLineWidthAndFill) {
    const AnsiString frame =
        Rec({"typshp", "top10", "lft10", "wid10", "hei10", "bcl-1", "pcl255", "psz0.5"});
    Place(frame);
    DrawShapeObject(ctx, frame, canvas);
    // A 2-pixel pen on the edges of (40, 40) - (80, 80).
    const gfx::Rect red = InkBox(bitmap.Image(), IsRed);
    EXPECT_NEAR(red.Left, 39, 1);
    EXPECT_NEAR(red.Right, 81, 1);
    // The box is 40 pixels each way, so a line of the same thickness on all four sides must give
    // an ink area as wide as it is high.
    EXPECT_EQ(red.Height(), red.Width());
    EXPECT_TRUE(IsRed(bitmap.Pixel(40, 60)));
    EXPECT_FALSE(IsRed(bitmap.Pixel(43, 60)));
    EXPECT_TRUE(IsWhite(bitmap.Pixel(60, 60)));

    bitmap.Fill(gfx::kWhite);
    const AnsiString filled =
        Rec({"typshp", "top10", "lft10", "wid10", "hei10", "bcl65280", "pcl255", "psz0"});
    Place(filled);
    DrawShapeObject(ctx, filled, canvas);
    EXPECT_EQ(bitmap.Pixel(40, 60), gfx::RgbColor(0, 255, 0)); // the pen in the brush colour
    EXPECT_EQ(bitmap.Pixel(60, 60), gfx::RgbColor(0, 255, 0));

    // An ellipse is filled like a rectangle; lines are not.
    for (const char* knd : {"knd1", "knd2"}) {
        bitmap.Fill(gfx::kWhite);
        const AnsiString shape = Rec(
            {"typshp", "top10", "lft10", "wid10", "hei10", knd, "bcl65280", "pcl255", "psz0.5"});
        Place(shape);
        DrawShapeObject(ctx, shape, canvas);
        // The point (60, 52) lies inside the ellipse but 8 pixels above the line of kind 2, which
        // runs through the middle. The centre would not do here, since the line itself passes
        // there.
        EXPECT_EQ(bitmap.Pixel(60, 52) == gfx::RgbColor(0, 255, 0), std::string(knd) == "knd1")
            << knd;
    }
}

// The records after a filled shape (and the caller after the last one) find no fill set.
TEST_F(RenderObjectsTest, AFilledShapeLeavesTheBrushWithoutFill) {
    for (const char* knd : {"knd0", "knd1"}) {
        // The brush starts without a fill, so the green centre shows that the shape sets the solid
        // style itself and does not rely on what the canvas held.
        canvas.Brush().SetStyle(gfx::BrushStyle::Clear);
        const AnsiString shape = Rec(
            {"typshp", "top10", "lft10", "wid10", "hei10", knd, "bcl65280", "pcl255", "psz0.5"});
        Place(shape);
        DrawShapeObject(ctx, shape, canvas);
        ASSERT_EQ(bitmap.Pixel(60, 60), gfx::RgbColor(0, 255, 0)) << knd;
        EXPECT_EQ(canvas.Brush().Style(), gfx::BrushStyle::Clear) << knd;
    }
}

TEST_F(RenderObjectsTest, ShapeValuesThatAreNoNumbersAreRefused) {
    // The bad values are an empty bcl, a word as pcl and a letter as knd. The check after the loop
    // shows that the values are read before anything is painted, so a refused shape leaves no
    // half-drawn part.
    for (const AnsiString& record :
         {Rec({"typshp", "wid5", "hei5", "bcl", "pcl0"}), Rec({"typshp", "bcl0", "pclred"}),
          Rec({"typshp", "kndx", "bcl0", "pcl0"})}) {
        Place(record);
        EXPECT_THROW(DrawShapeObject(ctx, record, canvas), RenderValueError) << record;
    }
    EXPECT_TRUE(InkBox(bitmap.Image(), [](gfx::Color c) { return c != gfx::kWhite; }).IsEmpty());
}

TEST_F(RenderObjectsTest, PlaceholderLabelAndHatching) {
    EXPECT_EQ(CardPlaceholderLabel(ctx, Rec({"typcrd"})), "F 1");
    EXPECT_EQ(CardPlaceholderLabel(ctx, Rec({"typcrd", "bak1"})), "B 1");
    // A pen colour other than the black of the frame, so that the last check can see whether the
    // colour was put back.
    canvas.Pen().SetColor(255);
    const AnsiString record = Rec({"typcrd", "top2", "lft2", "wid40", "hei25"});
    Place(record);
    DrawCardPlaceholder(ctx, record, canvas);
    EXPECT_EQ(bitmap.Pixel(8, 8), gfx::kBlack); // the frame
    // The cut-out starts at (12, 12) to leave the frame out, and its coordinates count from there.
    // That is why 12 is added again below, where the middle is compared with 8 + 80, half the
    // width of 160 pixels past the left edge.
    const gfx::Rect text = InkBox(bitmap.Image().copy(12, 12, 150, 80), IsDark);
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_NEAR(12 + (text.Left + text.Right) / 2, 8 + 80, 6); // centred
    bool silver = false;
    // Looks along one row near the left edge for a pixel of the silver hatching. One hit is
    // enough, as the exact spacing of the lines is not laid down.
    for (int x = 10; x < 40 && !silver; ++x)
        silver = bitmap.Pixel(x, 20) == 0xC0C0C0;
    EXPECT_TRUE(silver);
    EXPECT_EQ(canvas.Pen().Color(), 255u); // restored
}

TEST_F(RenderObjectsTest, PlaceholderIsDrawnAloneWhateverTheCanvasHeldAndPutsThePenBack) {
    const AnsiString record = Rec({"typcrd", "top2", "lft2", "wid40", "hei25"});
    Place(record);
    // The reference picture is drawn on a canvas with default settings. The second drawing, on a
    // canvas full of foreign settings, must match it pixel for pixel, so the placeholder has to
    // set everything it depends on.
    gfx::Bitmap fresh(bitmap.Width(), bitmap.Height());
    gfx::RasterCanvas freshCanvas(fresh, 102);
    freshCanvas.SetDpi(102, 102);
    DrawCardPlaceholder(ctx, record, freshCanvas);

    // What an earlier record may leave on the canvas: rotated, styled, coloured text in another
    // face, a pen raster operation.
    canvas.Font().SetEscapement(900);
    canvas.Font().SetOrientation(900);
    canvas.Font().SetStyle(gfx::FontBold | gfx::FontItalic | gfx::FontUnderline);
    canvas.Font().SetColor(gfx::RgbColor(255, 0, 0));
    canvas.Font().SetName("Courier New");
    canvas.Pen().SetMode(gfx::PenMode::NotXor);
    canvas.Pen().SetStyle(gfx::PenStyle::Dash);
    canvas.Brush().SetStyle(gfx::BrushStyle::Cross);
    canvas.Brush().SetColor(0x00FF00);
    DrawCardPlaceholder(ctx, record, canvas);
    EXPECT_TRUE(bitmap.Image() == fresh.Image());
    // The records that follow rely on these settings, so pen and brush must come back exactly as
    // they were, whatever the placeholder used in between.
    EXPECT_EQ(canvas.Pen().Mode(), gfx::PenMode::NotXor);
    EXPECT_EQ(canvas.Pen().Style(), gfx::PenStyle::Dash);
    EXPECT_EQ(canvas.Brush().Style(), gfx::BrushStyle::Cross);
    EXPECT_EQ(canvas.Brush().Color(), 0x00FF00u);
}

TEST_F(RenderObjectsTest, FixedPictureFromTheHostFolderKeepsItsAspectAtItsAnchor) {
    // The picture is twice as wide as high and the box is 40 by 40 pixels. With its aspect kept it
    // becomes 40 by 20: at the top by default, at 60 when anchored low, and at 40 + (40 - 20) / 2
    // = 50 when centred. With rat0 it is stretched over the whole box.
    gfx::Bitmap red(20, 10);
    red.Fill(gfx::RgbColor(255, 0, 0));
    gfx::WriteBmpFile(red, folder / "logo.bmp");
    struct Case {
        AnsiString items;
        gfx::Rect expected;
    } cases[] = {
        {"rat0", gfx::Rect::FromSize(40, 40, 40, 40)},
        {"", gfx::Rect::FromSize(40, 40, 40, 20)},
        {"posLowerRight", gfx::Rect::FromSize(40, 60, 40, 20)},
        {"posCenter", gfx::Rect::FromSize(40, 50, 40, 20)},
    };
    for (const Case& c : cases) {
        bitmap.Fill(gfx::kWhite);
        const AnsiString record =
            Rec({"typfim", "top10", "lft10", "wid10", "hei10", c.items, "dat\\logo.bmp"});
        Place(record);
        DrawFixedPictureObject(ctx, record, canvas);
        EXPECT_EQ(InkBox(bitmap.Image(), IsRed), c.expected) << c.items;
    }
}

// Pictures decoded in a rendering are kept for the objects after them, the most recent ones up
// to the limit of pixel bytes: a layout of many large pictures does not keep them all.
TEST_F(RenderObjectsTest, DecodedPicturesAreKeptUpToTheLimit) {
    const int count = 6;
    for (int i = 0; i < count; ++i) {
        // Three bytes a pixel make 1500 times 1000 pixels 4,500,000 bytes. Each picture has its
        // own shade of red, so drawing the wrong one would show.
        gfx::Bitmap picture(1500, 1000); // about 4.5 MB of pixels
        picture.Fill(gfx::RgbColor(10 * i, 0, 0));
        gfx::WriteBmpFile(picture, folder / ("big" + std::to_string(i) + ".bmp"));
    }
    std::size_t onePicture = 0;
    // The second round asks for pictures that have been dropped in the meantime. They must be
    // loaded again and drawn correctly.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < count; ++i) {
            const AnsiString record = Rec({"typfim", "top0", "lft0", "wid10", "hei10", "rat0",
                                           "dat\\big" + std::to_string(i) + ".bmp"});
            Place(record);
            DrawFixedPictureObject(ctx, record, canvas);
            EXPECT_EQ(bitmap.Pixel(5, 5), gfx::RgbColor(10 * i, 0, 0)) << i;
            // The picture just drawn must still be held, whatever had to go to make room for it.
            ASSERT_TRUE(ctx.loadedPictures.contains("fim\t\\big" + std::to_string(i) + ".bmp"));
            // The bytes are added up afresh from the pictures held and compared with the running
            // total, which would drift if a dropped picture were not subtracted.
            std::size_t held = 0;
            for (const auto& [key, picture] : ctx.loadedPictures)
                held += static_cast<std::size_t>(picture.bitmap.BytesPerLine()) *
                        static_cast<std::size_t>(picture.bitmap.Height());
            // Taken at the first draw, when a single picture is held. It widens the limit below,
            // because the newest picture stays even if it alone were larger than the limit.
            if (onePicture == 0)
                onePicture = held;
            EXPECT_EQ(held, ctx.loadedPictureBytes) << i;
            EXPECT_LE(held, std::max(RenderContext::kLoadedPictureBytes, onePicture)) << i;
            EXPECT_EQ(ctx.loadedPictureOrder.size(), ctx.loadedPictures.size()) << i;
        }
    }
    EXPECT_GT(onePicture, 4000000u);
    EXPECT_LT(ctx.loadedPictures.size(), static_cast<std::size_t>(count));
}

// A picture record without a file name, and a picture that has no size, draw nothing; only
// the picture that has no size is reported as not loaded.
TEST_F(RenderObjectsTest, FixedPicturesWithoutANameOrASizeDrawNothing) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    // A metafile with a width of 0: the file is there, but it has no size to draw.
    const auto flat = gfx::testing::MakeWmf(0, 100, 0, 0x0000FF, 0, 0, 200, 100);
    folder.write("flat.wmf", std::string(reinterpret_cast<const char*>(flat.data()), flat.size()));
    bitmap.Fill(gfx::RgbColor(0, 255, 0));
    const AnsiString unnamed = Rec({"typfim", "top0", "lft0", "wid20", "hei20", "dat"});
    Place(unnamed);
    DrawFixedPictureObject(ctx, unnamed, canvas);
    // Verified before any message is expected, so the record without a name has to pass silently.
    fake.Verify();
    EXPECT_TRUE(ctx.loadedPictures.empty());

    fake.ExpectMessageBox("Failed to load logo \\flat.wmf", std::nullopt, std::nullopt, ui::IDOK);
    const AnsiString noSize = Rec({"typfim", "top0", "lft0", "wid20", "hei20", "dat\\flat.wmf"});
    Place(noSize);
    DrawFixedPictureObject(ctx, noSize, canvas);
    fake.Verify();
    // A picture that failed to load is not kept, so the cache holds nothing that could not be
    // drawn.
    EXPECT_TRUE(ctx.loadedPictures.empty());
    EXPECT_EQ(InkBox(bitmap.Image(), [](gfx::Color px) { return px != gfx::RgbColor(0, 255, 0); }),
              gfx::Rect{});
}

// An image object given no picture, or placed in no area, leaves the canvas as it was, also
// with effects that would compose a picture.
TEST_F(RenderObjectsTest, AnImageObjectWithoutAPictureOrAnAreaDrawsNothing) {
    gfx::Bitmap red(20, 10);
    red.Fill(gfx::RgbColor(255, 0, 0));
    const struct {
        const char* what;
        AnsiString record;
        bool picture;
    } cases[] = {
        {"no picture", Rec({"typfim", "top5", "lft5", "wid20", "hei20", "rat0", "dat"}), false},
        {"no picture, see-through",
         Rec({"typfim", "top5", "lft5", "wid20", "hei20", "rat0", "opa50", "trp1", "dat"}), false},
        {"no picture, turned",
         Rec({"typfim", "top5", "lft5", "wid20", "hei20", "rat0", "ang90", "opa50", "dat"}), false},
        {"no width", Rec({"typfim", "top5", "lft5", "wid0.1", "hei20", "rat0", "opa50", "dat"}),
         true},
        {"no height", Rec({"typfim", "top5", "lft5", "wid20", "hei0.1", "rat0", "opa50", "dat"}),
         true},
    };
    for (const auto& c : cases) {
        bitmap.Fill(gfx::RgbColor(0, 255, 0));
        ui::ImageControl image;
        if (c.picture)
            image.SetBitmap(red);
        Place(c.record);
        // Each record is drawn without a shadow canvas and with one, since the two may take
        // different ways through the drawing. The casts give both entries the same type, which the
        // loop over a brace list needs.
        for (gfx::Canvas* shadow :
             {static_cast<gfx::Canvas*>(nullptr), static_cast<gfx::Canvas*>(&canvas)}) {
            ctx.shadowCanvas = shadow;
            DrawImageObject(ctx, c.record, canvas, image, "red.bmp");
        }
        ctx.shadowCanvas = nullptr;
        EXPECT_EQ(
            InkBox(bitmap.Image(), [](gfx::Color px) { return px != gfx::RgbColor(0, 255, 0); }),
            gfx::Rect{})
            << c.what;
    }
}

TEST_F(RenderObjectsTest, FixedPictureTurnedByItsAngle) {
    gfx::Bitmap picture(20, 10);
    // The black column on the left marks the direction. The box is 40 by 80 pixels, so the turned
    // picture is enlarged four times and the column becomes a band 4 pixels high; (20, 1) lies in
    // it and (20, 60) in the red.
    picture.Fill(gfx::RgbColor(255, 0, 0));
    for (int y = 0; y < 10; ++y)
        picture.SetPixel(0, y, gfx::kBlack); // the left edge black
    gfx::WriteBmpFile(picture, folder / "edge.bmp");
    const AnsiString record =
        Rec({"typfim", "top0", "lft0", "wid10", "hei20", "ang90", "rat0", "dat\\edge.bmp"});
    Place(record);
    DrawFixedPictureObject(ctx, record, canvas);
    // Turned clockwise, the left edge becomes the top.
    EXPECT_TRUE(IsDark(bitmap.Pixel(20, 1)));
    EXPECT_TRUE(IsRed(bitmap.Pixel(20, 60)));
}

// A turned metafile is drawn at the size it takes once turned: across a box for 0 and 180
// degrees, along it for 90 and 270, so that its aspect is the box's.
TEST_F(RenderObjectsTest, FixedMetafileTurnedByItsAngleFillsItsBox) {
    // Drawing a metafile needs a library that may be absent, and the test is then skipped instead
    // of failing.
    if (!gfx::WmfLibraryAvailable())
        GTEST_SKIP() << "WMF library not available";
    WriteHalfRedMetafile();
    struct Case {
        const char* angle;
        const char* width;
        const char* height;
        // Turned clockwise by 90 degrees, the red right half comes to lie at the bottom. The
        // points are 5 pixels from the ends of the box: fitted by its unturned aspect, the picture
        // would be just 40 by 20 pixels in the upright box and could not reach both.
        gfx::Point red, white; // in the box of 80 x 40 or 40 x 80 pixels
    } cases[] = {
        {"0", "20", "10", {75, 20}, {5, 20}},
        {"180", "20", "10", {5, 20}, {75, 20}},
        {"90", "10", "20", {20, 75}, {20, 5}},
        {"270", "10", "20", {20, 5}, {20, 75}},
    };
    for (const Case& c : cases) {
        bitmap.Fill(gfx::kWhite);
        const AnsiString record = Rec({"typfim", "top0", "lft0", AnsiString("wid") + c.width,
                                       AnsiString("hei") + c.height, AnsiString("ang") + c.angle,
                                       "rat1", "dat\\half.wmf"});
        Place(record);
        DrawFixedPictureObject(ctx, record, canvas);
        EXPECT_TRUE(IsRed(bitmap.Pixel(c.red.X, c.red.Y))) << c.angle;
        EXPECT_TRUE(IsWhite(bitmap.Pixel(c.white.X, c.white.Y))) << c.angle;
    }
}

// What a metafile leaves blank shows what lies under it at every angle, and its drawn part
// covers the half of the box it covers unturned, turned with it.
TEST_F(RenderObjectsTest, FixedMetafileTurnedLeavesItsBlankPartSeeThrough) {
    if (!gfx::WmfLibraryAvailable())
        GTEST_SKIP() << "WMF library not available";
    WriteHalfRedMetafile();
    const gfx::Color ground = gfx::RgbColor(0, 0, 255);
    struct Case {
        const char* angle;
        const char* width;
        const char* height;
        // The areas stop 2 pixels short of the edges and of the line between the halves, so that
        // pixels mixed by smoothing are not judged.
        gfx::Rect red, blank; // within the box of 80 x 40 or 40 x 80 pixels
    } cases[] = {
        {"0", "20", "10", {42, 2, 78, 38}, {2, 2, 38, 38}},
        {"180", "20", "10", {2, 2, 38, 38}, {42, 2, 78, 38}},
        {"90", "10", "20", {2, 42, 38, 78}, {2, 2, 38, 38}},
        {"270", "10", "20", {2, 2, 38, 38}, {2, 42, 38, 78}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        bitmap.Fill(ground);
        const AnsiString record = Rec({"typfim", "top0", "lft0", AnsiString("wid") + c.width,
                                       AnsiString("hei") + c.height, AnsiString("ang") + c.angle,
                                       "rat1", "dat\\half.wmf"});
        Place(record);
        DrawFixedPictureObject(ctx, record, canvas);
        // Every fourth pixel each way is enough to find a gap or a shifted half. The blank half
        // must show exactly the ground colour, so even a faint white background would fail.
        for (int y = c.red.Top; y < c.red.Bottom; y += 4)
            for (int x = c.red.Left; x < c.red.Right; x += 4)
                ASSERT_TRUE(IsRed(bitmap.Pixel(x, y))) << x << "," << y;
        for (int y = c.blank.Top; y < c.blank.Bottom; y += 4)
            for (int x = c.blank.Left; x < c.blank.Right; x += 4)
                ASSERT_EQ(bitmap.Pixel(x, y), ground) << x << "," << y;
    }
}

TEST_F(RenderObjectsTest, EmbeddedPicturesAreDecodedFromMemory) {
    gfx::Bitmap blue(8, 8);
    blue.Fill(gfx::RgbColor(0, 0, 255));
    const std::vector<std::uint8_t> jpeg = gfx::EncodeJpeg(blue, 95);
    ReadingState().embeddedImages.AddEmbeddedImage(
        "pic.jpg", std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
    // The name is written in capitals although the picture was added in small letters, so the
    // lookup must ignore case. It has no leading backslash and thus refers to an embedded picture.
    const AnsiString record = Rec({"typfim", "top0", "lft0", "wid10", "hei10", "datPIC.JPG"});
    Place(record);
    DrawFixedPictureObject(ctx, record, canvas);
    const gfx::Color c = bitmap.Pixel(20, 20);
    // JPEG is lossy, so the blue is checked with some room instead of exactly.
    EXPECT_LT(gfx::RedOf(c), 30);
    EXPECT_GT(gfx::BlueOf(c), 220);
}

TEST_F(RenderObjectsTest, EmbeddedMetafilesWriteNoFileIntoTheHostFolder) {
    const auto emf = gfx::testing::MakeEmf(2540, 2540, 96, 96, 0x0000FF, 0, 0, 96, 96);
    ReadingState().embeddedImages.AddEmbeddedImage(
        "vector.emf", std::string_view(reinterpret_cast<const char*>(emf.data()), emf.size()));
    ASSERT_TRUE(ReadingState().embeddedImages.FindEmbeddedImage("vector.emf"));
    ui::ImageControl image;
    ASSERT_TRUE(LoadEmbeddedImage(ctx, image, "vector.emf"));
    EXPECT_TRUE(image.IsVector());
    // The metafile must be decoded in memory; a detour through a file would leave a trace in the
    // host folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // Loading and the check for files do not need the drawing library, so just the drawing is left
    // out where it is missing.
    if (gfx::EmfLibraryAvailable()) {
        const AnsiString record =
            Rec({"typfim", "top0", "lft0", "wid10", "hei10", "datvector.emf"});
        Place(record);
        DrawFixedPictureObject(ctx, record, canvas);
        EXPECT_TRUE(IsRed(bitmap.Pixel(20, 20)));
    }
}

TEST_F(RenderObjectsTest, UndecodableEmbeddedPictures) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    ReadingState().embeddedImages.AddEmbeddedImage("bad.bmp", "not a bitmap");
    ReadingState().embeddedImages.AddEmbeddedImage("bad.jpg", "not a jpeg");
    ui::ImageControl image;
    // Makes sure the picture is there, so that the failure below comes from its bytes and not from
    // an unknown name.
    ASSERT_TRUE(ReadingState().embeddedImages.FindEmbeddedImage("bad.jpg"));
    EXPECT_FALSE(LoadEmbeddedImage(ctx, image, "bad.jpg")); // no message
    ASSERT_TRUE(ReadingState().embeddedImages.FindEmbeddedImage("bad.bmp"));
    // Two loads follow but one message is expected: a second one in the same rendering would be a
    // failure. The broken JPEG before it is refused without a message.
    fake.ExpectMessageBox("Failed to open bad.bmp", std::nullopt, std::nullopt, ui::IDOK);
    EXPECT_FALSE(LoadEmbeddedImage(ctx, image, "bad.bmp"));
    EXPECT_FALSE(LoadEmbeddedImage(ctx, image, "bad.bmp")); // once per rendering
    fake.Verify();
    EXPECT_FALSE(image.HasPicture());

    // Other kinds of picture are not taken from the layout, whatever their bytes.
    gfx::Bitmap red(4, 4);
    red.Fill(gfx::RgbColor(255, 0, 0));
    const std::vector<std::uint8_t> bmp = gfx::WriteBmp(red);
    const std::string bytes(reinterpret_cast<const char*>(bmp.data()), bmp.size());
    // The bytes are those of a good bitmap, so the name alone decides. The same bytes are accepted
    // as red.bmp at the end, which shows that they were not the reason for the refusal.
    for (const char* name : {"red.gif", "red.png", "red"}) {
        ReadingState().embeddedImages.AddEmbeddedImage(name, bytes);
        ASSERT_TRUE(ReadingState().embeddedImages.FindEmbeddedImage(name)) << name;
        EXPECT_FALSE(LoadEmbeddedImage(ctx, image, name)) << name;
        EXPECT_FALSE(image.HasPicture()) << name;
    }
    fake.Verify();
    ReadingState().embeddedImages.AddEmbeddedImage("red.bmp", bytes);
    ASSERT_TRUE(ReadingState().embeddedImages.FindEmbeddedImage("red.bmp"));
    EXPECT_TRUE(LoadEmbeddedImage(ctx, image, "red.bmp"));
    EXPECT_TRUE(image.HasPicture());
}

TEST_F(RenderObjectsTest, AnEmptyEmbeddedPictureIsReportedOncePerRendering) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    ReadingState().embeddedImages.AddEmbeddedImage("empty.jpg", "");
    ASSERT_TRUE(ReadingState().embeddedImages.FindEmbeddedImage("empty.jpg"));
    // Unlike a JPEG whose bytes cannot be decoded, one without any bytes is reported, and the
    // second load must stay silent.
    fake.ExpectMessageBox("Failed to open empty.jpg", std::nullopt, std::nullopt, ui::IDOK);
    ui::ImageControl image;
    EXPECT_FALSE(LoadEmbeddedImage(ctx, image, "empty.jpg"));
    EXPECT_FALSE(LoadEmbeddedImage(ctx, image, "empty.jpg"));
    fake.Verify();
    EXPECT_FALSE(image.HasPicture());
}

TEST_F(RenderObjectsTest, DataPictureNamesCutOrPadToTheLength) {
    // A number after the marker is the length of the name. Whole numbers are filled with zeros in
    // front, so 123 with 6 becomes 000123, but ab stays as it is. Longer values keep their first
    // characters, a length of 0 gives nothing, and -2 or x counts as no length.
    Data({"Photo\t123", "Long\tABCDEFGH", "Text\tab"});
    struct Case {
        AnsiString dat;
        AnsiString expected;
    } cases[] = {{"Photo[DB]6", "000123"},
                 {"Photo[DB]4", "0123"},
                 {"Photo[DB]3", "123"},
                 {"Photo[DB]2", "12"},
                 {"Photo[DB]0", ""},
                 {"Photo[DB]-2", "123"},
                 {"Photo[DB]x", "123"},
                 {"Long[DB]6", "ABCDEF"},
                 {"Text[DB]6", "ab"},
                 {"Photo[db]", "123"},
                 {"Photo", "123"},
                 {"Missing[DB]3", ""},
                 {"!!special:kd\"Photo\"!ft\".jpg\"!", "123.jpg"}};
    for (const Case& c : cases)
        EXPECT_EQ(DataPictureName(ctx, Rec({"typpho", "kndDB", "dat" + c.dat})), c.expected)
            << c.dat;
}

TEST_F(RenderObjectsTest, DataPictureIsLookedUpInTheHostFolder) {
    Data({"Photo\t123"});
    gfx::Bitmap red(10, 10);
    red.Fill(gfx::RgbColor(255, 0, 0));
    // The value 123 becomes 000123 through the length 6 in the record. The name has no extension,
    // so the lookup has to find the .bmp by itself.
    gfx::WriteBmpFile(red, folder / "000123.bmp");
    const AnsiString record =
        Rec({"typpho", "top0", "lft0", "wid10", "hei10", "kndDB", "datPhoto[DB]6"});
    Place(record);
    DrawDynamicPictureObject(ctx, record, canvas);
    EXPECT_TRUE(IsRed(bitmap.Pixel(20, 20)));
}

// Names of pictures a host hands over in memory, names of no file and files that are no
// picture draw nothing, even where a file of that name lies in the host folder.
TEST_F(RenderObjectsTest, DataPicturesThatCannotBeLoadedDrawNothing) {
    gfx::Bitmap red(10, 10);
    red.Fill(gfx::RgbColor(255, 0, 0));
    gfx::WriteBmpFile(red, folder / "stream.bmp");
    gfx::WriteBmpFile(red, folder / "stream2.bmp");
    folder.write("broken.bmp", "BM but no picture");
    // Red files exist for stream and stream2, so any ink would mean that these names were looked
    // up as files. The bitmap is not cleared in between, since it has to stay white throughout.
    for (const char* value : {"stream", "stream2", "nofile", "broken", ""}) {
        Data({AnsiString("Photo\t") + value});
        const AnsiString record =
            Rec({"typpho", "top0", "lft0", "wid10", "hei10", "kndDB", "datPhoto[DB]"});
        Place(record);
        DrawDynamicPictureObject(ctx, record, canvas);
        EXPECT_EQ(InkBox(bitmap.Image(), [](gfx::Color c) { return c != gfx::kWhite; }),
                  gfx::Rect{})
            << value;
    }
    // The same record finds a picture that can be loaded.
    gfx::WriteBmpFile(red, folder / "photo1.bmp");
    Data({"Photo\tphoto1"});
    const AnsiString record =
        Rec({"typpho", "top0", "lft0", "wid10", "hei10", "kndDB", "datPhoto[DB]"});
    Place(record);
    DrawDynamicPictureObject(ctx, record, canvas);
    EXPECT_TRUE(IsRed(bitmap.Pixel(20, 20)));
}

TEST_F(RenderObjectsTest, SignatureAndPhotoComeFromTheHeldPictures) {
    gfx::Bitmap green(10, 10);
    green.Fill(gfx::RgbColor(0, 255, 0));
    // Kind 41 is the signature and kind XX the photo. The photo starts at 20 mm, or pixel 80, so
    // that each of the two has a pixel of its own; the record of kind 11 shares the box of the
    // signature.
    const AnsiString signature = Rec({"typpho", "top0", "lft0", "wid10", "hei10", "knd41"});
    const AnsiString photo = Rec({"typpho", "top0", "lft20", "wid10", "hei10", "kndXX"});
    const AnsiString none = Rec({"typpho", "top0", "lft0", "wid10", "hei10", "knd11"});
    for (const AnsiString& r : {signature, photo, none}) {
        Place(r);
        DrawDynamicPictureObject(ctx, r, canvas); // nothing held: nothing drawn
    }
    EXPECT_EQ(bitmap.Pixel(20, 20), gfx::kWhite);
    ReadingState().signatureImage = green;
    ReadingState().photoImage = green;
    for (const AnsiString& r : {none, signature, photo}) {
        Place(r);
        DrawDynamicPictureObject(ctx, r, canvas);
    }
    EXPECT_EQ(bitmap.Pixel(20, 20), gfx::RgbColor(0, 255, 0));
    EXPECT_EQ(bitmap.Pixel(100, 20), gfx::RgbColor(0, 255, 0));
    // Kind 11 draws nothing, whatever is held.
    bitmap.Fill(gfx::kWhite);
    // The box has to be cleared and drawn again on its own, because in the loop above the
    // signature covered the same place.
    Place(none);
    DrawDynamicPictureObject(ctx, none, canvas);
    EXPECT_EQ(bitmap.Pixel(20, 20), gfx::kWhite);
}

} // namespace
} // namespace lm::test
