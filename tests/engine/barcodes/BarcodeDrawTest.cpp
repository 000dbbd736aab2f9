// Bar placement of the linear symbologies: exact pixel spans of small cases, quarter turns,
// the fit of the symbol in its rectangle and the canvas state.
#include "engine/barcodes/Barcode.h"
#include "engine/barcodes/BarcodeInterleaved2of5.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/gfx/CanvasRecording.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lm {
namespace {

using Span = std::pair<int, int>; // [from, to) along the symbol
using Spans = std::vector<Span>;

// The bars drawn, as spans along the symbol; every bar must cover the whole bar length.
Spans DrawnSpans(const AnsiString& text, BarcodeKind kind, int angle, int left, int top, int length,
                 int barLength) {
    // At 90 and 270 degrees the symbol runs down the canvas, so its length becomes the height of
    // the rectangle and the bar length the width. Any other angle keeps the symbol lying along x.
    const bool across = angle == 90 || angle == 270;
    const int width = across ? barLength : length, height = across ? length : barLength;
    gfx::RecordingCanvas canvas(left + width + 10, top + height + 10);
    // DrawBarcode takes top before left, the reverse of this helper's own parameters. Of the cases
    // in this file that come through here, only the moved one has offsets other than zero (7 and
    // 20), so a swap would show up there alone.
    DrawBarcode(text, kind, top, left, width, height, angle, canvas);
    Spans spans;
    for (const auto& call : canvas.Calls()) {
        EXPECT_EQ(call.Name, "FillRect");
        EXPECT_EQ(call.Pen.Color(), gfx::kBlack);
        EXPECT_EQ(call.Brush.Color(), gfx::kBlack);
        const auto& a = call.Args; // left, top, right, bottom
        if (across) {
            EXPECT_EQ(a[0], left);
            EXPECT_EQ(a[2], left + barLength);
            // Coordinates are absolute, so the offset of the rectangle is part of the span: with
            // top 20, a bar 12 pixels into the symbol is listed as starting at 32.
            spans.emplace_back(a[1], a[3]);
        } else {
            EXPECT_EQ(a[1], top);
            EXPECT_EQ(a[3], top + barLength);
            spans.emplace_back(a[0], a[2]);
        }
    }
    // Spans stay in the order of the canvas calls, and callers compare them in that order. At 180
    // and 270 degrees the first bar of the symbol therefore comes first with the highest
    // coordinates, as {105, 108} does in the turned 2 of 5 case.
    return spans;
}

struct PinnedCase {
    const char* what;
    BarcodeKind kind;
    const char* text;
    int angle;
    int left, top, length;
    // The symbologies round differently. In 2 of 5 at 1.5 pixels a unit, a bar starting at 37.5
    // goes to 38 and its width of 3 is added, giving {38, 41}, although its end at 40.5 would
    // round to 40. In Code 128 both edges round: modules 11 to 13 lie at 16.5 and 19.5 and give
    // {16, 20}, four pixels for a bar of three.
    Spans spans;
};

// Units of 1.5 pixels put many edges on halves, which go to the even pixel.
const PinnedCase kPinned[] = {
    {"2 of 5, 12, unit 1.5",
     BarcodeInterleaved2of5,
     "12",
     0,
     0,
     0,
     120,
     {{12, 15}, {18, 21}, {24, 34}, {38, 41}, {51, 54}, {57, 60}, {63, 73}, {84, 94}, {98, 101}}},
    {"2 of 5, 12, unit 1.5, turned 180",
     BarcodeInterleaved2of5,
     "12",
     180,
     0,
     0,
     120,
     {{105, 108}, {99, 102}, {86, 96}, {80, 83}, {66, 69}, {60, 63}, {46, 56}, {26, 36}, {20, 23}}},
    {"2 of 5, 12, moved",
     BarcodeInterleaved2of5,
     "12",
     90,
     7,
     20,
     120,
     {{32, 35},
      {38, 41},
      {44, 54},
      {58, 61},
      {71, 74},
      {77, 80},
      {83, 93},
      {104, 114},
      {118, 121}}},
    {"Plessey, 1, unit 1",
     BarcodePlessey,
     "1",
     0,
     0,
     0,
     288,
     {{8, 15},
      {19, 26},
      {30, 32},
      {41, 48},
      {52, 59},
      {63, 65},
      {74, 76},
      {85, 87},
      {96, 110},
      {119, 121},
      {130, 132},
      {136, 143},
      {147, 154}}},
    {"Plessey, 1, unit 1, turned 180",
     BarcodePlessey,
     "1",
     180,
     0,
     0,
     288,
     {{273, 280},
      {262, 269},
      {256, 258},
      {240, 247},
      {229, 236},
      {223, 225},
      {212, 214},
      {201, 203},
      {178, 192},
      {167, 169},
      {156, 158},
      {145, 152},
      {134, 141}}},
    {"Code 128, 12345678, module 1",
     BarcodeCode128,
     "12345678",
     0,
     0,
     0,
     110,
     {{11, 13}, {14, 15}, {17, 20}, {22, 23}, {24, 26}, {28, 31}, {33, 34}, {37, 38},
      {39, 41}, {44, 47}, {50, 51}, {52, 54}, {55, 57}, {61, 62}, {63, 64}, {66, 67},
      {70, 73}, {74, 76}, {77, 79}, {82, 85}, {86, 87}, {88, 90}}},
    {"Code 128, 12345678, module 1, turned 270",
     BarcodeCode128,
     "12345678",
     270,
     0,
     0,
     110,
     {{97, 99}, {95, 96}, {90, 93}, {87, 88}, {84, 86}, {79, 82}, {76, 77}, {72, 73},
      {69, 71}, {63, 66}, {59, 60}, {56, 58}, {53, 55}, {48, 49}, {46, 47}, {43, 44},
      {37, 40}, {34, 36}, {31, 33}, {25, 28}, {23, 24}, {20, 22}}},
    {"Code 128, 12345678, module 1.5",
     BarcodeCode128,
     "12345678",
     0,
     0,
     0,
     165,
     {{16, 20},   {21, 22},   {26, 30},   {33, 34},   {36, 39},   {42, 46},  {50, 51}, {56, 57},
      {58, 62},   {66, 70},   {75, 76},   {78, 81},   {82, 86},   {92, 93},  {94, 96}, {99, 100},
      {105, 110}, {111, 114}, {116, 118}, {123, 128}, {129, 130}, {132, 135}}},
    {"Code 128, 12345678, module 1.5, turned 180",
     BarcodeCode128,
     "12345678",
     180,
     0,
     0,
     165,
     {{146, 148}, {142, 144}, {135, 140}, {130, 132}, {126, 129}, {118, 123},
      {114, 116}, {108, 110}, {104, 106}, {94, 99},   {88, 90},   {84, 87},
      {80, 82},   {72, 74},   {69, 70},   {64, 66},   {56, 60},   {51, 54},
      {46, 50},   {38, 42},   {34, 36},   {30, 33}}},
};

// The bar length of 12 is the same for every row of the table. Since the comparison covers order
// as well as position, a change that draws the same bars in another sequence fails here too.
TEST(DrawBarcode, PinnedBarPositions) {
    for (const auto& c : kPinned) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DrawnSpans(c.text, c.kind, c.angle, c.left, c.top, c.length, 12), c.spans);
    }
}

// One unit is one pixel here. A character has nine elements, bars and spaces in turn, three of
// them wide in "A": 6 x 2 + 3 x 5 = 27 units, and a gap of 2 makes 29. The seven fields are the
// quiet zone, *, three characters, * and the closing quiet zone.
TEST(DrawBarcode, Code39UpperCasesAndDrawsUnknownCharactersNarrow) {
    // (3 + 4) x 29 units over 203 pixels: narrow 2, wide 5.
    EXPECT_EQ(DrawnSpans("abc", BarcodeCode39, 0, 0, 0, 203, 10),
              DrawnSpans("ABC", BarcodeCode39, 0, 0, 0, 203, 10));
    // The size is asserted before the indexing below, which would otherwise read past the end of
    // the vector. Five bars a character put "*" at 0 to 4, "A" at 5 to 9 and the underscore at 10
    // to 14.
    const Spans spans = DrawnSpans("A_B", BarcodeCode39, 0, 0, 0, 203, 10);
    ASSERT_EQ(spans.size(), 25u); // five bars in each of *, A, _, B, *
    // The underscore starts 29 units behind "A" and is five narrow bars 2 apart.
    const int start = 29 + 2 * 29;
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(spans[10 + k], Span(start + 4 * k, start + 4 * k + 2)) << k;
    // Of "A" (100001001) the first and last bars are wide.
    EXPECT_EQ(spans[5], Span(58, 63));
    // Following the pattern from 58, this bar runs from 80 to 85, and the gap of 2 after it leads
    // to 87, which is where the underscore starts.
    EXPECT_EQ(spans[9].second - spans[9].first, 5);
}

// Digits go in pairs, the first of a pair in the bars and the second in the spaces between them,
// so an odd count leaves a digit without a partner. The zero goes in front: "123" becomes the
// pairs 01 and 23, not 12 and 30.
TEST(DrawBarcode, Interleaved2of5PadsAnOddTextWithZero) {
    EXPECT_EQ(DrawnSpans("123", BarcodeInterleaved2of5, 0, 0, 0, 240, 10),
              DrawnSpans("0123", BarcodeInterleaved2of5, 0, 0, 0, 240, 10));
}

// One character that cannot be encoded rejects the whole text: "ABC\xE4" gives no bars at all
// rather than those of "ABC". This differs from Code 39, which draws an unknown character as
// narrow bars. BarcodeKind accepts plain integers, so numbers that are no known kind, such as 5 or
// -1, can reach DrawBarcode and must also draw nothing.
TEST(DrawBarcode, UnencodableTextsDrawNothing) {
    const struct {
        BarcodeKind kind;
        const char* text;
    } cases[] = {
        {BarcodeCode128, "\xC5"},
        {BarcodeCode128, "ABC\xE4"},
        {BarcodeEan128, "0101\x80"},
        {BarcodeCode128, "\xFF"},
        {BarcodeInterleaved2of5, "12a4"},
        {BarcodeInterleaved2of5, " 12"},
        {BarcodeInterleaved2of5, "12-"},
        {5, "123"},
        {9, "123"},
        {-1, "123"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(DrawnSpans(c.text, c.kind, 0, 0, 0, 300, 10).empty())
            << c.kind << " " << c.text;
}

// Bars narrower than half a pixel are left out; with no bar left the barcode is not drawn.
TEST(DrawBarcode, ASymbolWithNoBarOfAPixelIsNotDrawn) {
    for (BarcodeKind kind : {BarcodeCode39, BarcodeInterleaved2of5, BarcodePlessey}) {
        // The pen mode selects the canvas call, FillRect for Copy and Rectangle for Not, and the
        // bars that are too narrow have to be dropped on both routes. In Code 39 the eight
        // characters take (8 + 4) x 29 = 348 units, so over 2 pixels even a wide bar of 5 units is
        // about 0.03 pixels.
        for (gfx::PenMode mode : {gfx::PenMode::Copy, gfx::PenMode::Not}) {
            gfx::RecordingCanvas canvas(20, 20);
            canvas.Pen().SetMode(mode);
            EXPECT_FALSE(DrawBarcode("12345678", kind, 0, 0, 2, 10, 0, canvas)) << kind;
            // The message after << is evaluated only when the expectation fails, that is when
            // there is at least one call, so taking element 0 does not touch an empty list.
            EXPECT_TRUE(canvas.Calls().empty()) << kind << ": " << canvas.Calls()[0].ToString();
        }
        // The same text on a wide rectangle has to draw and return true. This shows that the
        // refusal above comes from the width and not from the text or the kind.
        gfx::RecordingCanvas wide(400, 20);
        EXPECT_TRUE(DrawBarcode("12345678", kind, 0, 0, 400, 10, 0, wide)) << kind;
        EXPECT_FALSE(wide.Calls().empty()) << kind;
    }
}

TEST(DrawBarcode, LongSymbolsKeepATrailingQuietZone) {
    // Code 128 in set B: quiet zone, start, two characters, check, stop, quiet zone are 79
    // modules. Plessey of 17 digits: 8 + 18 x 44 + 67 + 8 = 875 units.
    const struct {
        BarcodeKind kind;
        const char* text;
        int length;
        Span first, last;
    } pinned[] = {
        {BarcodeCode128, "AB", 79, {11, 13}, {66, 68}},
        {BarcodePlessey, "0123456789ABCDEF0", 875, {8, 15}, {851, 858}},
    };
    // The length equals the unit count, so spans read directly as units. For "AB" the last bar
    // ends at 68 of 79, leaving the same 11 modules as before the first bar. For the Plessey text
    // it ends at 858 of 875, leaving 17 units against 8 in front.
    for (const auto& c : pinned) {
        SCOPED_TRACE(c.text);
        const Spans spans = DrawnSpans(c.text, c.kind, 0, 0, 0, c.length, 10);
        ASSERT_FALSE(spans.empty());
        EXPECT_EQ(spans.front(), c.first);
        EXPECT_EQ(spans.back(), c.last);
    }
    // Whatever the text, the space after the last bar is at least the space before the first.
    const struct {
        BarcodeKind kind;
        std::string text;
    } texts[] = {
        {BarcodeCode128, "x"},
        {BarcodeCode128, "Hello, World!"},
        {BarcodeCode128, std::string(120, 'q')},
        {BarcodeEan128, "(01)ABC"},
        {BarcodeCode128, "a\tb\tc\td"},
        {BarcodePlessey, std::string(16, 'F')},
        {BarcodePlessey, std::string(40, '5')},
        {BarcodePlessey, std::string(255, 'A')},
    };
    // The longest text, 255 Plessey digits, takes 8 + 256 x 44 + 67 + 8 = 11347 units by the count
    // above. Over 3001 pixels a narrow bar of 2 units is then about 0.53 pixels, just enough to be
    // drawn. A shorter length would drop bars and change what is measured.
    for (const auto& c : texts)
        for (int angle : {0, 180}) {
            SCOPED_TRACE(c.text + " at " + std::to_string(angle));
            const int length = 3001;
            Spans spans = DrawnSpans(c.text, c.kind, angle, 0, 0, length, 10);
            ASSERT_FALSE(spans.empty());
            if (angle == 180)
                for (auto& s : spans)
                    s = {length - s.second, length - s.first};
            // At 180 degrees the spans have been mirrored back by now, so front() is the start of
            // the symbol at either angle. The one pixel of tolerance covers the rounding of the
            // edges.
            EXPECT_GE(length - spans.back().second, spans.front().first - 1);
        }
}

TEST(DrawBarcode, Code128ModuleCountFollowsTheTextWhenThatFits) {
    // Eight digits in set C: the (8 + 2) x 11 modules of the text fit the 101 drawn.
    const Spans spans = DrawnSpans("12345678", BarcodeCode128, 0, 0, 0, 220, 10);
    // With 110 modules over 220 pixels a module is 2 pixels, so the quiet zone of 11 modules ends
    // at 22. Scaling by the 101 modules drawn would put the first bar at about 24.
    EXPECT_EQ(spans.front(), Span(22, 26));
    EXPECT_EQ(spans.back(), Span(176, 180)); // 20 modules before the end
}

// Turns of one drawing: 180 the mirror image, 90 the transposed, 270 both.
TEST(DrawBarcode, QuarterTurnsMirrorAndTranspose) {
    // Whole units matter because halves round to the even pixel, which a mirrored drawing need not
    // repeat. "AB" in Code 39, for instance, takes (2 + 4) x 29 = 174 units, so 348 pixels give 2
    // pixels each.
    const struct {
        BarcodeKind kind;
        const char* text;
        int length; // whole pixels per unit, so that the turned drawings match exactly
    } cases[] = {
        {BarcodeCode39, "AB", 348},          {BarcodeInterleaved2of5, "1234", 240},
        {BarcodeEan128, "0101234", 2 * 123}, {BarcodeCode128, "12345678", 110},
        {BarcodePlessey, "12", 324},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // All drawings are brought to one pixel format, since QImage treats images of different
        // formats as unequal even when they look alike.
        auto draw = [&](int angle) {
            const bool across = angle == 90 || angle == 270;
            gfx::Bitmap b(across ? 16 : c.length, across ? c.length : 16);
            DrawBarcodeToBitmap(c.text, c.kind, angle, b);
            return b.Image().convertToFormat(QImage::Format_RGB32);
        };
        const QImage at0 = draw(0);
        // Blank or symmetric drawings would satisfy the mirror comparisons below without proving
        // anything, so the two directions must differ first.
        ASSERT_NE(at0, draw(180));
        EXPECT_EQ(draw(180), at0.mirrored(true, false));
        const QImage at90 = draw(90);
        // This matrix swaps the axes: the pixel at (12, 5) goes to (5, 12). The result is
        // converted again because transformed() may return another format.
        EXPECT_EQ(
            at90,
            at0.transformed(QTransform(0, 1, 1, 0, 0, 0)).convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(draw(270), at90.mirrored(false, true));
        // The start is at the top at 90 degrees: the first black row comes early.
        EXPECT_EQ(at90.pixel(0, 0), qRgb(255, 255, 255));
    }
}

// Angles are compared as given and not reduced to a full turn, so -90 is drawn like 0 and not like
// 270. The expected spans are those of the first entry of kPinned, which has to remain the
// unturned "12" in 2 of 5; the raster operation test further down relies on it as well.
TEST(DrawBarcode, AnyOtherAngleIsDrawnAsZero) {
    for (int angle : {45, -90, 360, 1})
        EXPECT_EQ(DrawnSpans("12", BarcodeInterleaved2of5, angle, 0, 0, 120, 12), kPinned[0].spans)
            << angle;
}

// Colour, style and brush come back as they were, but the pen width does not. An unknown kind such
// as 5 still leaves it at 1 although no bar appears, while an empty text returns before the pen is
// touched and keeps the 3.
TEST(DrawBarcode, KeepsPenAndBrushLeavingPenWidthOne) {
    const struct {
        BarcodeKind kind;
        const char* text;
        int penWidth; // after the call
    } cases[] = {{BarcodeCode128, "abc", 1},
                 {BarcodeCode39, "ABC", 1},
                 {5, "abc", 1},
                 {BarcodeCode128, "", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        gfx::RecordingCanvas canvas(100, 40);
        canvas.Pen().SetColor(gfx::RgbColor(200, 0, 0));
        canvas.Pen().SetStyle(gfx::PenStyle::Dash);
        canvas.Pen().SetWidth(3);
        canvas.Brush().SetColor(gfx::RgbColor(0, 200, 0));
        canvas.Brush().SetStyle(gfx::BrushStyle::Clear);
        DrawBarcode(c.text, c.kind, 0, 0, 100, 40, 0, canvas);
        EXPECT_EQ(canvas.Pen().Color(), gfx::RgbColor(200, 0, 0));
        EXPECT_EQ(canvas.Pen().Style(), gfx::PenStyle::Dash);
        EXPECT_EQ(canvas.Pen().Width(), c.penWidth);
        EXPECT_EQ(canvas.Brush().Color(), gfx::RgbColor(0, 200, 0));
        EXPECT_EQ(canvas.Brush().Style(), gfx::BrushStyle::Clear);
    }
}

// The drawing made with a solid brush is the reference. A bar filled with the caller's clear or
// hatched brush would leave holes and differ from it.
TEST(DrawBarcode, BarsAreSolidWhateverBrushTheCanvasHeld) {
    auto draw = [](gfx::BrushStyle style) {
        gfx::Bitmap b(130, 20);
        gfx::RasterCanvas canvas(b);
        canvas.Brush().SetColor(gfx::RgbColor(0, 200, 0));
        canvas.Brush().SetStyle(style);
        DrawBarcode("12", BarcodeInterleaved2of5, 0, 0, 120, 12, 0, canvas);
        EXPECT_EQ(canvas.Brush().Style(), style);
        return b.Image().convertToFormat(QImage::Format_RGB32);
    };
    const QImage solid = draw(gfx::BrushStyle::Solid);
    for (gfx::BrushStyle style :
         {gfx::BrushStyle::Clear, gfx::BrushStyle::Horizontal, gfx::BrushStyle::FDiagonal})
        EXPECT_EQ(draw(style), solid) << static_cast<int>(style);
}

// With a pen mode other than Copy the bars arrive as Rectangle calls instead of FillRect. Their
// left and right arguments must match the plain drawing exactly, so the choice of call does not
// shift or widen a bar.
TEST(DrawBarcode, PenRasterOperationDrawsTheSameBarsAsShapes) {
    gfx::RecordingCanvas canvas(130, 20);
    canvas.Pen().SetMode(gfx::PenMode::Not);
    DrawBarcode("12", BarcodeInterleaved2of5, 0, 0, 120, 12, 0, canvas);
    Spans spans;
    for (const auto& call : canvas.Calls()) {
        EXPECT_EQ(call.Name, "Rectangle");
        spans.emplace_back(call.Args[0], call.Args[2]);
    }
    EXPECT_EQ(spans, kPinned[0].spans);
}

// The spaces between the bars are not painted, so the blue shows through. The columns follow from
// the first pinned case: 12 begins the bar {12, 15}, 15 is the first column after it, and 100 lies
// in the last bar {98, 101}.
TEST(DrawBarcodeToBitmap, DrawsOverWhatTheBitmapHolds) {
    gfx::Bitmap bitmap(120, 10);
    bitmap.Fill(gfx::RgbColor(0, 0, 255));
    DrawBarcodeToBitmap("12", BarcodeInterleaved2of5, 0, bitmap);
    EXPECT_EQ(bitmap.Pixel(0, 5), gfx::RgbColor(0, 0, 255));
    EXPECT_EQ(bitmap.Pixel(12, 5), gfx::kBlack);
    EXPECT_EQ(bitmap.Pixel(15, 9), gfx::RgbColor(0, 0, 255));
    EXPECT_EQ(bitmap.Pixel(100, 0), gfx::kBlack);
}

TEST(Interleaved2of5Pattern, FiveElementsOfADigitTwoOfThemWide) {
    // A 1 stands for a wide element. The first pinned case shows both uses: digit 1, "10001", has
    // wide bars at {24, 34} and {63, 73}, and digit 2, "01001", makes the second and fifth spaces
    // wide, 41 to 51 and 73 to 84.
    const char* const expected[] = {"00110", "10001", "01001", "11000", "00101",
                                    "10100", "01100", "00011", "10010", "01010"};
    for (int d = 0; d <= 9; ++d) {
        // This has to stop the test on null, because building a std::string from a null pointer in
        // the next line is undefined.
        ASSERT_NE(Interleaved2of5Pattern(d), nullptr) << d;
        EXPECT_EQ(std::string(Interleaved2of5Pattern(d)), expected[d]) << d;
    }
    // Anything but a digit has no pattern.
    for (int d : {-1, 10, 'a' - '0', ' ' - '0', -256, 1000})
        EXPECT_EQ(Interleaved2of5Pattern(d), nullptr) << d;
}

TEST(DrawBarcodeToBitmap, TellsWhetherABarWasPainted) {
    const struct {
        const char* text;
        BarcodeKind kind;
        int width, height;
        bool painted;
    } cases[] = {
        {"12", BarcodeInterleaved2of5, 120, 10, true},
        {"", BarcodeInterleaved2of5, 120, 10, false},
        {"12", 7, 120, 10, false},
        {"12", BarcodeInterleaved2of5, 0, 0, false},
        {"12", BarcodeInterleaved2of5, 120, 0, false},
        {"12", BarcodeInterleaved2of5, 0, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << '"' << c.text << "\" kind " << c.kind << ' ' << c.width << 'x' << c.height);
        gfx::Bitmap bitmap(c.width, c.height);
        EXPECT_EQ(DrawBarcodeToBitmap(c.text, c.kind, 0, bitmap), c.painted);
        EXPECT_EQ(bitmap.Width(), c.width);
        EXPECT_EQ(bitmap.Height(), c.height);
        // A bitmap with a zero side has no pixel to read. Otherwise (12, 5) is the place where the
        // painted case has its first bar, so white there means that no bar was drawn.
        if (!c.painted && !bitmap.Empty()) {
            EXPECT_EQ(bitmap.Pixel(12, 5), gfx::kWhite);
        }
    }
}

} // namespace
} // namespace lm
