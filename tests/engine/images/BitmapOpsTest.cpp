// Bitmap operations: standard colours, gray, quarter turns, line effect, near-colour
// replacement with region growth, one-bit inversion, image-control rotation and fitting.
#include "engine/images/BitmapOpsColors.h"
#include "engine/images/BitmapOpsGray.h"
#include "engine/images/BitmapOpsImage.h"
#include "engine/images/BitmapOpsLine.h"
#include "engine/images/BitmapOpsMono.h"
#include "engine/images/BitmapOpsRotate.h"
#include "engine/images/BitmapOpsTransparent.h"
#include "engine/images/MetafilePicture.h"
#include "platform/gfx/CanvasTypes.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lm {
namespace {

using gfx::Bitmap;
using gfx::Color;
using gfx::RgbColor;

// The match is on the whole value: 0x000001 is one step from black and gives -1, and 0x2000000F
// gives -1 because of its bits above the 24 colour bits. Red is the low byte, so 0x0000FF is red.
TEST(BitmapOps, IndexOfStdColor) {
    struct Case {
        Color c;
        int index;
    } cases[] = {{0xC0C0C0, 8}, {0x000001, -1}, {0x2000000F, -1},
                 {0x000000, 0}, {0xFFFFFF, 15}, {0x0000FF, 9}};
    for (const Case& k : cases)
        EXPECT_EQ(IndexOfStdColor(k.c), k.index) << std::hex << k.c;
}

// The expected grays agree with weights of 77, 150 and 29 out of 256, rounded down. For (100, 50,
// 200) that is 7700 + 7500 + 5800 = 21000, and 21000 / 256 gives 82. Pure blue gives 29 * 255 /
// 256 = 28.9, so 28 and not 29. The weights add up to 256, which keeps white at 255 and a gray
// such as 10 unchanged.
TEST(BitmapOps, GrayUsesTheLuminanceWeights) {
    struct Case {
        Color in;
        int gray;
    } cases[] = {{RgbColor(255, 0, 0), 76},  {RgbColor(0, 255, 0), 149},
                 {RgbColor(0, 0, 255), 28},  {RgbColor(255, 255, 255), 255},
                 {RgbColor(10, 10, 10), 10}, {RgbColor(100, 50, 200), 82}};
    // One row holds one pixel per case, so a single call treats them together. A new case needs
    // the width and both loop limits raised with it.
    Bitmap bmp(6, 1);
    for (int i = 0; i < 6; ++i)
        bmp.SetPixel(i, 0, cases[i].in);
    GrayScaleBitmap(bmp);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bmp.Pixel(i, 0), RgbColor(cases[i].gray, cases[i].gray, cases[i].gray)) << i;
}

TEST(BitmapOps, GrayKeepsTransparencyWithAGrayKey) {
    Bitmap bmp(2, 2);
    bmp.Transparent = true;
    bmp.TransparentColor = RgbColor(255, 0, 0);
    // The key goes through the same weights as the pixels: red gives 76 here as it does in
    // GrayUsesTheLuminanceWeights. If the key stayed red, the pixels that had been red would no
    // longer match it.
    GrayScaleBitmap(bmp);
    EXPECT_TRUE(bmp.Transparent);
    EXPECT_EQ(bmp.TransparentColor, RgbColor(76, 76, 76));
}

// A key that is gray already stays as it is, all 32 bits of it.
TEST(BitmapOps, GrayKeepsAGrayKeyWhole) {
    // The last key has equal colour bytes and a 02 in its top byte. A key rebuilt from its three
    // channels would come back as 0xC0C0C0 and fail the comparison.
    for (const Color key : {RgbColor(128, 128, 128), gfx::ClrInvalid, Color{0x02C0C0C0}}) {
        Bitmap bmp(2, 2);
        bmp.Transparent = true;
        bmp.TransparentColor = key;
        GrayScaleBitmap(bmp);
        EXPECT_TRUE(bmp.Transparent) << std::hex << key;
        EXPECT_EQ(bmp.TransparentColor, key) << std::hex << key;
    }
}

// A 1-bit picture, palette {red, blue}; index 1 where (x + 2y) % 3 == 0. Wider than a row
// has bytes, so reading it as 24-bit rows goes wrong.
constexpr Color kRed = RgbColor(255, 0, 0);
constexpr Color kBlue = RgbColor(0, 0, 255);
// Row 0 is blue at x = 0, 3, 6, 9 and row 1 at x = 1, 4, 7. The shift between the rows makes a
// swapped row or a half turn show up in the comparisons.
bool BlueAt(int x, int y) {
    return (x + 2 * y) % 3 == 0;
}
Bitmap RedBlueOneBit(int w, int h) {
    Bitmap b(w, h, gfx::PixelFormat::Bpp1);
    // The palette comes before the pixels, because SetPixel is given a colour while a one-bit
    // pixel can hold no more than a choice between the two palette entries.
    b.SetPalette({kRed, kBlue});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, BlueAt(x, y) ? kBlue : kRed);
    return b;
}

// The values 28 and 76 are the grays of blue and red from GrayUsesTheLuminanceWeights. They show
// that the palette colours are weighted, not the stored indexes 0 and 1. Format and size are
// asserted first, since the pixel loop relies on both.
TEST(BitmapOps, GrayOfAOneBitPictureIsA24BitPictureOfItsPaletteGrays) {
    Bitmap bmp = RedBlueOneBit(10, 2);
    GrayScaleBitmap(bmp);
    ASSERT_EQ(bmp.Format(), gfx::PixelFormat::Bpp24);
    ASSERT_EQ(bmp.Width(), 10);
    ASSERT_EQ(bmp.Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(bmp.Pixel(x, y), BlueAt(x, y) ? RgbColor(28, 28, 28) : RgbColor(76, 76, 76))
                << x << "," << y;
}

// A 3 x 2 picture with distinct pixels: value = 10 * x + y.
Bitmap Numbered(int w, int h) {
    // Each value names one source pixel as long as h is at most 10, and it fits the red byte as
    // long as 10 * (w - 1) + h - 1 is at most 255. Larger pictures would need another numbering.
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, RgbColor(10 * x + y, 0, 0));
    return b;
}

// A positive angle turns clockwise. For 90 the new (x, y) comes from the old (y, 1 - x), and for
// 270 from the old (2 - y, x), where 1 and 2 are the last row and column of the 3 x 2 source. The
// angle 45 is no quarter turn and leaves the picture as it is, as 360 does.
TEST(BitmapOps, QuarterTurnsMapPixels) {
    struct Case {
        int angle, w, h;
        // new (x, y) -> old (ox, oy)
        int x, y, ox, oy;
    } cases[] = {
        {90, 2, 3, 0, 0, 0, 1}, // bottom-left comes to the top-left
        {90, 2, 3, 1, 2, 2, 0},  {-90, 2, 3, 0, 0, 2, 0}, {270, 2, 3, 1, 0, 2, 1},
        {270, 2, 3, 0, 2, 0, 0}, {180, 3, 2, 0, 0, 2, 1}, {180, 3, 2, 2, 1, 0, 0},
        {360, 3, 2, 1, 1, 1, 1}, {45, 3, 2, 2, 0, 2, 0},
    };
    for (const Case& k : cases) {
        // RotateBitmap changes its argument in place, so each case starts from a fresh picture.
        Bitmap b = Numbered(3, 2);
        RotateBitmap(k.angle, b);
        ASSERT_EQ(b.Width(), k.w) << k.angle;
        ASSERT_EQ(b.Height(), k.h) << k.angle;
        // For 90 at (1, 2) the old pixel is (2, 0), so the expected red is 10 * 2 + 0 = 20.
        EXPECT_EQ(b.Pixel(k.x, k.y), RgbColor(10 * k.ox + k.oy, 0, 0))
            << k.angle << " at " << k.x << "," << k.y;
    }
}

// An angle beyond a full turn, either way, turns as the same angle within one.
TEST(BitmapOps, QuarterTurnsBeyondAFullTurn) {
    // The partner angle is the remainder after whole turns: 630 - 360 = 270, and -270 + 360 = 90.
    // In C++ the remainder of a negative number is not positive, so -270 % 360 is still -270 and
    // needs a further 360 to land on its partner.
    struct Case {
        int angle, same;
    } const cases[] = {{450, 90}, {540, 180}, {630, 270}, {-270, 90}, {-180, 180}, {720, 0}};
    for (const Case& k : cases) {
        Bitmap b = Numbered(3, 2);
        Bitmap same = Numbered(3, 2);
        RotateBitmap(k.angle, b);
        RotateBitmap(k.same, same);
        ASSERT_EQ(b.Width(), same.Width()) << k.angle;
        ASSERT_EQ(b.Height(), same.Height()) << k.angle;
        // This compares the whole pictures with each other. That the partner angle itself turns
        // correctly is checked by QuarterTurnsMapPixels.
        EXPECT_TRUE(b.Image() == same.Image()) << k.angle;
    }
}

TEST(BitmapOps, QuarterTurnsKeepTheTransparentColour) {
    for (int angle : {90, 180, 270, -90}) {
        Bitmap b = Numbered(3, 2);
        b.Transparent = true;
        b.TransparentColor = RgbColor(10, 0, 0);
        RotateBitmap(angle, b);
        EXPECT_TRUE(b.Transparent) << angle;
        EXPECT_EQ(b.TransparentColor, RgbColor(10, 0, 0)) << angle;
    }
    // The opaque picture shows the other side: the turn carries the flag over as it finds it and
    // does not simply set it.
    Bitmap opaque = Numbered(3, 2);
    RotateBitmap(90, opaque);
    EXPECT_FALSE(opaque.Transparent);
}

// A picture without pixels has nothing to turn: its sides stay where they were.
TEST(BitmapOps, QuarterTurnsOfAPictureWithoutPixelsKeepItsSides) {
    // Swapping the sides as for a normal quarter turn would make the first case 3 x 0 instead of 0
    // x 3. The key is checked too, so an early return must leave it alone.
    struct Case {
        int angle, w, h;
    } const cases[] = {{90, 0, 3}, {270, 3, 0}, {180, 0, 3}, {-90, 4, 0}, {90, 0, 0}};
    for (const Case& k : cases) {
        Bitmap b(k.w, k.h);
        b.Transparent = true;
        b.TransparentColor = RgbColor(1, 2, 3);
        ASSERT_NO_THROW(RotateBitmap(k.angle, b)) << k.angle;
        EXPECT_EQ(b.Width(), k.w) << k.angle << " " << k.w << "x" << k.h;
        EXPECT_EQ(b.Height(), k.h) << k.angle << " " << k.w << "x" << k.h;
        EXPECT_TRUE(b.Transparent) << k.angle;
        EXPECT_EQ(b.TransparentColor, RgbColor(1, 2, 3)) << k.angle;
    }
}

TEST(BitmapOps, QuarterTurnsOfAOneBitPictureGive24BitPixels) {
    struct Case {
        int angle, w, h;
    } const cases[] = {{90, 2, 10}, {180, 10, 2}, {270, 2, 10}};
    for (const Case& k : cases) {
        Bitmap b = RedBlueOneBit(10, 2);
        RotateBitmap(k.angle, b);
        ASSERT_EQ(b.Format(), gfx::PixelFormat::Bpp24) << k.angle;
        ASSERT_EQ(b.Width(), k.w) << k.angle;
        ASSERT_EQ(b.Height(), k.h) << k.angle;
        // The numbers 9 and 1 below are the last column and row of the 10 x 2 source. For 90 the
        // new (0, 4) comes from the old (4, 1), and (4 + 2 * 1) % 3 is 0, so blue is expected
        // there.
        for (int y = 0; y < k.h; ++y) {
            for (int x = 0; x < k.w; ++x) {
                // new (x, y) -> old (ox, oy), as in QuarterTurnsMapPixels
                const int ox = k.angle == 90 ? y : k.angle == 270 ? 9 - y : 9 - x;
                const int oy = k.angle == 90 ? 1 - x : k.angle == 270 ? x : 1 - y;
                EXPECT_EQ(b.Pixel(x, y), BlueAt(ox, oy) ? kBlue : kRed)
                    << k.angle << " at " << x << "," << y;
            }
        }
    }
}

// With spacing 4 the lines fall where y + 1 is a multiple of 4, so on rows 3 and 7. Over dark
// pixels a line also covers the row above and the row below. The remaining rows become white even
// when the source was black, so rows 0, 1, 5 and 9 of the dark picture end up white.
TEST(BitmapOps, LineEffectRowsAndThickening) {
    Bitmap light(5, 10), dark(5, 10);
    dark.Fill(0x000000);
    const Color blue = RgbColor(0, 0, 255);
    LineEffect(light, 127, 4, blue, 0);
    LineEffect(dark, 127, 4, blue, 0);
    for (int y = 0; y < 10; ++y) {
        const bool line = y == 3 || y == 7;
        const bool thick = line || y == 2 || y == 4 || y == 6 || y == 8;
        EXPECT_EQ(light.Pixel(1, y), line ? blue : gfx::kWhite) << y;
        EXPECT_EQ(dark.Pixel(1, y), thick ? blue : gfx::kWhite) << y;
    }
    EXPECT_TRUE(light.Transparent);
    EXPECT_EQ(light.TransparentColor, gfx::kWhite);
    // A line on the last row but one is not thickened downwards.
    Bitmap nine(5, 9);
    // Nine rows put the second line on row 7 with row 8 as the last. Row 8 stays white here, while
    // in the ten-row picture above it is coloured because row 9 follows it.
    nine.Fill(0x000000);
    LineEffect(nine, 127, 4, blue, 0);
    for (int y = 0; y < 9; ++y) {
        const bool thick = y == 2 || y == 3 || y == 4 || y == 6 || y == 7;
        EXPECT_EQ(nine.Pixel(1, y), thick ? blue : gfx::kWhite) << y;
    }
    // With spacing 1 every row is a line row. The picture is white and the threshold 0, so the
    // lines themselves do not depend on the picture being dark; darkness decides the thickening.
    Bitmap every(4, 4);
    LineEffect(every, 0, 1, blue, 0);
    EXPECT_EQ(every.Pixel(0, 0), blue);
    EXPECT_EQ(every.Pixel(3, 3), blue);
    Bitmap zero(4, 4); // spacing 0 counts as 1
    LineEffect(zero, 0, 0, blue, 0);
    EXPECT_EQ(zero.Pixel(2, 2), blue);
    // Every channel of the line colour is drawn.
    Bitmap tinted(2, 2);
    LineEffect(tinted, 0, 1, RgbColor(10, 20, 30), 0);
    EXPECT_EQ(tinted.Pixel(1, 1), RgbColor(10, 20, 30));
}

// With a line on every row, a dark first row has no row above it to thicken into.
TEST(BitmapOps, LineEffectOnEveryRowOfADarkPictureColoursItAll) {
    const Color blue = RgbColor(0, 0, 255);
    // Spacing 0 counts as 1, so both values must give the same picture. The parameter is a byte,
    // hence the cast from int.
    for (int spacing : {0, 1}) {
        Bitmap dark(3, 4);
        dark.Fill(0x000000);
        ASSERT_NO_THROW(LineEffect(dark, 127, static_cast<std::uint8_t>(spacing), blue, 0))
            << spacing;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(dark.Pixel(x, y), blue) << spacing << " at " << x << "," << y;
    }
}

// With an angle the lines are drawn on the turned picture, which is turned back: a quarter
// turn gives columns, a half turn rows counted from the bottom.
TEST(BitmapOps, LineEffectAtAnAngleTurnsTheLines) {
    const Color blue = RgbColor(0, 0, 255);
    // The conditions are plain function pointers, which works because the lambdas capture nothing.
    // For 90 the turned picture has 11 rows with lines on 3 and 7, and they come back as columns;
    // these two mirror each other in a width of 11, so the direction of the quarter turn makes no
    // difference. For 180 the rows 3 and 7 of nine become 8 - 3 = 5 and 8 - 7 = 1.
    const struct {
        int angle, width, height;
        bool (*onLine)(int x, int y);
    } cases[] = {
        {90, 11, 5, [](int x, int) { return x == 3 || x == 7; }},
        {180, 5, 9, [](int, int y) { return y == 1 || y == 5; }},
    };
    for (const auto& c : cases) {
        Bitmap b(c.width, c.height);
        LineEffect(b, 127, 4, blue, c.angle);
        ASSERT_EQ(b.Width(), c.width) << c.angle;
        ASSERT_EQ(b.Height(), c.height) << c.angle;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(b.Pixel(x, y), c.onLine(x, y) ? blue : gfx::kWhite)
                    << c.angle << " at " << x << "," << y;
    }
}

// A 1-bit picture is read by its pixels: a dark left half thickens the lines there only.
TEST(BitmapOps, LineEffectOnAOneBitPictureReadsItsPixels) {
    const Color blue = RgbColor(0, 0, 255);
    Bitmap mono(40, 8, gfx::PixelFormat::Bpp1);
    mono.Fill(gfx::kWhite);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            mono.SetPixel(x, y, gfx::kBlack);
    LineEffect(mono, 127, 4, blue, 0);
    EXPECT_EQ(mono.Format(), gfx::PixelFormat::Bpp24);
    for (int y = 0; y < 8; ++y) {
        const bool line = y == 3 || y == 7;
        const bool thick = y == 2 || y == 4 || y == 6;
        // Columns 15 and 16 lie on both sides of the edge between black and white, and 0 and 39
        // are the outer ends. Thickening is decided pixel by pixel along a line, so row 2 is blue
        // at 15 and white at 16.
        for (int x : {0, 15, 16, 39}) {
            const bool dark = x < 16;
            EXPECT_EQ(mono.Pixel(x, y), line || (thick && dark) ? blue : gfx::kWhite)
                << x << "," << y;
        }
    }
}

// A start of -1 treats the whole picture instead of growing a region. The tolerance holds for each
// channel by itself and includes its limit: (250, 250, 245) is 5, 5 and 10 away from white and
// matches at 10, though the sum is 20. The red of (240, 255, 255) is 15 away, so that pixel stays.
TEST(BitmapOps, WholeBitmapReplacementWithTolerance) {
    Bitmap b(3, 1);
    b.SetPixel(0, 0, RgbColor(250, 250, 245));
    b.SetPixel(1, 0, RgbColor(255, 255, 255));
    b.SetPixel(2, 0, RgbColor(240, 255, 255));
    Bitmap exact = b;
    // The result is true even though the near-white pixel keeps its colour at tolerance 0.
    EXPECT_TRUE(MakeColorTransparent(exact, gfx::kWhite, 0, -1, 0, 0));
    EXPECT_EQ(exact.Pixel(0, 0), RgbColor(250, 250, 245));
    EXPECT_TRUE(MakeColorTransparent(b, gfx::kWhite, 10, -1, 0, 0));
    EXPECT_EQ(b.Pixel(0, 0), gfx::kWhite);
    EXPECT_EQ(b.Pixel(2, 0), RgbColor(240, 255, 255));
    EXPECT_TRUE(b.Transparent);
    EXPECT_EQ(b.TransparentColor, gfx::kWhite);
}

TEST(BitmapOps, ReplacementOnAOneBitPictureWorksOnItsColours) {
    Bitmap b = RedBlueOneBit(10, 2);
    // This red is 5 away from the palette red and is not in the palette. The replaced pixels must
    // hold 250 exactly, which two palette entries of red and blue cannot express, so the result
    // has to be a 24-bit picture.
    const Color nearRed = RgbColor(250, 0, 0);
    ASSERT_TRUE(MakeColorTransparent(b, nearRed, 10, -1, 0, 0));
    ASSERT_EQ(b.Format(), gfx::PixelFormat::Bpp24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(b.Pixel(x, y), BlueAt(x, y) ? kBlue : nearRed) << x << "," << y;
    EXPECT_TRUE(b.Transparent);
    EXPECT_EQ(b.TransparentColor, nearRed);
}

// 9 x 9: near-white (250) inside a black frame at rows/columns 1 and 7, 252 outside.
Bitmap Framed() {
    // Both 250 and 252 lie within 10 of white, so the tolerance alone would take the inside and
    // the outside. The black frame is what separates them, and the start point decides which side
    // is treated.
    Bitmap b(9, 9);
    b.Fill(RgbColor(252, 252, 252));
    for (int i = 1; i <= 7; ++i) {
        b.SetPixel(i, 1, 0);
        b.SetPixel(i, 7, 0);
        b.SetPixel(1, i, 0);
        b.SetPixel(7, i, 0);
    }
    for (int y = 2; y <= 6; ++y)
        for (int x = 2; x <= 6; ++x)
            b.SetPixel(x, y, RgbColor(250, 250, 250));
    return b;
}

TEST(BitmapOps, RegionStaysInsideItsFrameAndSpreadIsACross) {
    const Color outside = RgbColor(252, 252, 252);
    Bitmap r = Framed();
    ASSERT_TRUE(MakeColorTransparent(r, gfx::kWhite, 10, 4, 4, 0));
    EXPECT_EQ(r.Pixel(2, 2), gfx::kWhite);
    EXPECT_EQ(r.Pixel(6, 6), gfx::kWhite);
    EXPECT_EQ(r.Pixel(1, 4), gfx::kBlack);
    EXPECT_EQ(r.Pixel(0, 0), outside); // matches, but is not reached
    EXPECT_EQ(r.Pixel(8, 4), outside);

    Bitmap s = Framed();
    // The spread of 2 runs along rows and columns from the pixels of the area. (0, 4) is two steps
    // left of (2, 4) and is reached. Neither row 1 nor column 1 holds a pixel of the area, so (1,
    // 1) stays black although it touches (2, 2) diagonally.
    ASSERT_TRUE(MakeColorTransparent(s, gfx::kWhite, 10, 4, 4, 2));
    EXPECT_EQ(s.Pixel(1, 4), gfx::kWhite); // frame next to the area along a row
    EXPECT_EQ(s.Pixel(4, 7), gfx::kWhite); // and along a column
    EXPECT_EQ(s.Pixel(1, 1), gfx::kBlack); // corners are not reached by the cross
    EXPECT_EQ(s.Pixel(0, 4), gfx::kWhite); // two pixels from the area
    EXPECT_EQ(s.Pixel(0, 0), outside);
}

TEST(BitmapOps, ALoneStartPixelIsNotReplaced) {
    Bitmap b(3, 3);
    b.Fill(0);
    b.SetPixel(1, 1, RgbColor(200, 200, 200));
    // The start pixel is 10 away from the colour and matches at tolerance 20, but none of its
    // neighbours does. The call still returns true, so the result does not tell whether a pixel
    // was changed.
    ASSERT_TRUE(MakeColorTransparent(b, RgbColor(210, 210, 210), 20, 1, 1, 0));
    EXPECT_EQ(b.Pixel(1, 1), RgbColor(200, 200, 200));
}

TEST(BitmapOps, LargeRegionsGrowBeyondAFixedQueue) {
    Bitmap b(600, 600); // 360000 matching pixels, a frontier far above 80000 entries
    // A new picture is white, 1 away from the colour 254. A replaced pixel matches just as well as
    // an untouched one, so the growth cannot tell by colour where it has already been.
    ASSERT_TRUE(MakeColorTransparent(b, RgbColor(254, 254, 254), 2, 300, 300, 0));
    EXPECT_EQ(b.Pixel(0, 0), RgbColor(254, 254, 254));
    EXPECT_EQ(b.Pixel(599, 599), RgbColor(254, 254, 254));
}

// A new one-bit picture is white, so the two black pixels are the exceptions. The width of 20 is
// no multiple of 8: pixel 19 sits in a third byte that is only partly used.
TEST(BitmapOps, InvertMonoBitmapInvertsEveryPixel) {
    Bitmap b(20, 3, gfx::PixelFormat::Bpp1);
    b.SetPixel(0, 0, 0);
    b.SetPixel(19, 2, 0);
    InvertMonoBitmap(b);
    EXPECT_EQ(b.Pixel(0, 0), gfx::kWhite);
    EXPECT_EQ(b.Pixel(19, 2), gfx::kWhite);
    for (int x = 1; x < 20; ++x)
        EXPECT_EQ(b.Pixel(x, 0), gfx::kBlack) << x;

    // Only one-bit pictures are inverted.
    Bitmap colour(20, 3);
    colour.Fill(RgbColor(10, 200, 30));
    InvertMonoBitmap(colour);
    EXPECT_EQ(colour.Format(), gfx::PixelFormat::Bpp24);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(colour.Pixel(x, 1), RgbColor(10, 200, 30)) << x;
}

// A vector picture that fills its rectangle red with a black bottom-left corner.
// Drawable false: a picture that cannot be drawn.
class RedPicture : public ui::VectorPicture {
public:
    RedPicture(int w, int h, bool drawable = true) : w_(w), h_(h), drawable_(drawable) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    // The whole rectangle gets one red, the bottom-left corner included, which is why the tests
    // below expect red as the transparent colour. When the picture is not drawable, the canvas is
    // not touched.
    bool Draw(gfx::Canvas& c, const gfx::Rect& r) const override {
        if (!drawable_)
            return false;
        c.Brush().SetColor(RgbColor(255, 0, 0));
        c.FillRect(r);
        return true;
    }

private:
    int w_, h_;
    bool drawable_;
};

TEST(BitmapOps, RotateImageConvertsAndTurns) {
    ui::ImageControl img;
    img.SetVector(std::make_shared<RedPicture>(30, 10));
    // The angle 45 turns nothing, but the vector picture is still drawn into a bitmap of its own
    // 30 x 10 size. The next call turns that bitmap, which swaps the sides.
    RotateImage(45, img);
    ASSERT_FALSE(img.IsVector());
    EXPECT_EQ(img.Bitmap().Width(), 30);
    RotateImage(90, img);
    EXPECT_EQ(img.Bitmap().Width(), 10);
    EXPECT_EQ(img.Bitmap().Height(), 30);
    EXPECT_EQ(img.Bitmap().Pixel(5, 5), RgbColor(255, 0, 0));
}

// A vector picture that cannot be drawn, or has no area, is kept as it is.
TEST(BitmapOps, RotateImageKeepsAVectorPictureItCannotDraw) {
    struct Case {
        // The control has an area in each case, so the picture alone is the reason for refusing.
        // With -5 x -5 the product of the sides is positive, so the sides have to be checked one
        // by one.
        int w, h;
        bool drawable;
    } const cases[] = {{30, 10, false}, {0, 10, true}, {30, 0, true}, {-5, -5, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h << " " << k.drawable);
        ui::ImageControl img;
        img.SetBounds(0, 0, 30, 10);
        const auto picture = std::make_shared<RedPicture>(k.w, k.h, k.drawable);
        img.SetVector(picture);
        RotateImage(90, img);
        ASSERT_TRUE(img.IsVector());
        EXPECT_EQ(img.Vector(), picture);
        EXPECT_TRUE(img.HasPicture());
    }
}

// A bitmap without pixels is left alone, its format too.
TEST(BitmapOps, RotateImageLeavesABitmapWithoutPixels) {
    // One-bit is used because a picture with pixels would come out as 24-bit, as
    // RotateImageWithoutATurnGivesA24BitPicture shows. The unchanged format therefore proves that
    // nothing was converted.
    struct Case {
        int w, h;
    } const cases[] = {{0, 5}, {5, 0}, {0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h);
        ui::ImageControl img;
        img.SetBitmap(Bitmap(k.w, k.h, gfx::PixelFormat::Bpp1));
        RotateImage(90, img);
        EXPECT_FALSE(img.IsVector());
        EXPECT_EQ(img.Bitmap().Format(), gfx::PixelFormat::Bpp1);
        EXPECT_EQ(img.Bitmap().Width(), k.w);
        EXPECT_EQ(img.Bitmap().Height(), k.h);
    }
}

TEST(BitmapOps, FittingKeepsTheAspect) {
    // The picture is scaled until one side meets the box, and the other side is rounded: 3 x 2 in
    // 4 x 4 gives a height of 2 * 4 / 3 = 2.67, so 3. With swap the sides of the box change places
    // first, so 40 x 80 is used as 80 x 40.
    struct Case {
        int pw, ph, cw, ch;
        bool swap;
        int w, h;
    } cases[] = {{200, 100, 100, 100, false, 100, 50},
                 {100, 200, 100, 100, false, 50, 100},
                 {100, 50, 40, 80, true, 80, 40},
                 {3, 2, 4, 4, false, 4, 3}};
    for (const Case& k : cases) {
        ui::ImageControl img;
        img.SetBounds(0, 0, k.cw, k.ch);
        // Stretching is switched on so that the check below proves a successful fit switches it
        // off.
        img.SetStretch(true);
        ASSERT_TRUE(FitMetafileToImage(img, RedPicture(k.pw, k.ph), k.swap));
        EXPECT_EQ(img.Bitmap().Width(), k.w);
        EXPECT_EQ(img.Bitmap().Height(), k.h);
        EXPECT_TRUE(img.Transparent());
        EXPECT_FALSE(img.Stretch());
        EXPECT_EQ(img.Bitmap().TransparentColor, RgbColor(255, 0, 0));
    }
    ui::ImageControl empty;
    EXPECT_FALSE(FitMetafileToImage(empty, RedPicture(10, 10), false));
    EXPECT_FALSE(LoadMetafileFileToImage(empty, "/nonexistent/file.emf", false));
}

// A picture or a control without area, or a fitted side that rounds to nothing, fits nothing:
// the control keeps its picture and its stretching.
TEST(BitmapOps, FittingWithoutAreaLeavesTheControl) {
    // The last two cases have areas but lose a side: 100 x 1 in a width of 1 gets a height of
    // 0.01, which rounds to 0. In the swapped case the box becomes 100 x 1 and the width is lost
    // the same way. For -10 x -10 the ratio of the sides looks normal, so the signs need their own
    // check.
    struct Case {
        int pw, ph, cw, ch;
        bool swap;
    } const cases[] = {
        {0, 10, 100, 100, false},    {10, 0, 100, 100, false},   {0, 0, 100, 100, false},
        {-10, -10, 100, 100, false}, {-10, 10, 100, 100, false}, {10, 10, 0, 100, false},
        {10, 10, 100, 0, false},     {10, 10, 0, 100, true},     {100, 1, 1, 100, false},
        {1, 100, 1, 100, true},
    };
    Bitmap mark(3, 3);
    mark.Fill(RgbColor(0, 0, 255));
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.pw << "x" << k.ph << " in " << k.cw << "x" << k.ch
                                          << (k.swap ? " swapped" : ""));
        ui::ImageControl img;
        img.SetBounds(0, 0, k.cw, k.ch);
        img.SetBitmap(mark);
        img.SetStretch(true);
        EXPECT_FALSE(FitMetafileToImage(img, RedPicture(k.pw, k.ph), k.swap));
        EXPECT_EQ(img.Bitmap().Width(), 3);
        EXPECT_EQ(img.Bitmap().Pixel(1, 1), RgbColor(0, 0, 255));
        EXPECT_TRUE(img.Stretch());
        EXPECT_FALSE(img.Transparent());
    }
}

TEST(BitmapOps, RasteriseMetafileImageUsesTheControlSize) {
    ui::ImageControl img;
    img.SetBounds(0, 0, 12, 8);
    img.SetVector(std::make_shared<RedPicture>(100, 100));
    // A size of 0 stands for the side of the control. The square picture is drawn to 12 x 8, so
    // its aspect is not kept here, unlike in FitMetafileToImage.
    RasteriseMetafileImage(0, 0, img);
    EXPECT_EQ(img.Bitmap().Width(), 12);
    EXPECT_EQ(img.Bitmap().Height(), 8);
    EXPECT_TRUE(img.Transparent());
    // The picture drawn, its bottom-left colour the transparent one.
    EXPECT_EQ(img.Bitmap().Pixel(6, 4), RgbColor(255, 0, 0));
    EXPECT_TRUE(img.Bitmap().Transparent);
    EXPECT_EQ(img.Bitmap().TransparentColor, RgbColor(255, 0, 0));
    RasteriseMetafileImage(0, 0, *std::make_unique<ui::ImageControl>()); // empty: nothing
}

// A width or height given replaces that side of the control.
TEST(BitmapOps, RasteriseMetafileImageAtAGivenSize) {
    struct Case {
        int width, height, w, h;
    } const cases[] = {{30, 0, 30, 8}, {0, 5, 12, 5}, {7, 9, 7, 9}};
    for (const Case& k : cases) {
        ui::ImageControl img;
        img.SetBounds(0, 0, 12, 8);
        img.SetVector(std::make_shared<RedPicture>(100, 100));
        RasteriseMetafileImage(k.width, k.height, img);
        ASSERT_FALSE(img.IsVector()) << k.width << "x" << k.height;
        EXPECT_EQ(img.Bitmap().Width(), k.w) << k.width << "x" << k.height;
        EXPECT_EQ(img.Bitmap().Height(), k.h) << k.width << "x" << k.height;
        EXPECT_EQ(img.Bitmap().Pixel(k.w / 2, k.h / 2), RgbColor(255, 0, 0));
    }
    // A size below zero gives nothing: the vector picture stays.
    ui::ImageControl img;
    img.SetBounds(0, 0, 12, 8);
    img.SetVector(std::make_shared<RedPicture>(100, 100));
    // A negative size is not taken as "not given": -4 does not fall back to the control's width of
    // 12.
    RasteriseMetafileImage(-4, 0, img);
    EXPECT_TRUE(img.IsVector());
}

// Without a turn the picture still becomes a 24-bit one.
TEST(BitmapOps, RotateImageWithoutATurnGivesA24BitPicture) {
    Bitmap mono(6, 4, gfx::PixelFormat::Bpp1);
    mono.Fill(gfx::kBlack);
    for (int angle : {0, 45}) {
        ui::ImageControl img;
        img.SetBitmap(mono);
        RotateImage(angle, img);
        EXPECT_EQ(img.Bitmap().Format(), gfx::PixelFormat::Bpp24) << angle;
        EXPECT_EQ(img.Bitmap().Width(), 6) << angle;
        EXPECT_EQ(img.Bitmap().Pixel(2, 2), gfx::kBlack) << angle;
    }
}

// Another metafile reader serves the metafile loading while it is set.
TEST(BitmapOps, AnInstalledMetafileReaderReadsTheMetafiles) {
    // The reader belongs to no control, so it stays set after this test unless it is put back. The
    // lambda also refers to the local vector and must not be called once that is gone.
    std::vector<std::string> read;
    SetMetafileReader(
        [&read](const std::string& bytes) -> std::shared_ptr<const ui::VectorPicture> {
            read.push_back(bytes);
            return bytes == "red" ? std::make_shared<RedPicture>(20, 10) : nullptr;
        });
    ui::ImageControl img;
    img.SetBounds(0, 0, 10, 10);
    const bool loaded = LoadMetafileStreamToImage(img, "red", false);
    const bool other = LoadMetafileStreamToImage(img, "other", false);
    // The usual reader returns before the first check. The second load has failed by then, and the
    // sizes below show that it left the 10 x 5 picture of the first one in place.
    SetMetafileReader(ReadMetafilePicture);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(other);
    EXPECT_EQ(read, (std::vector<std::string>{"red", "other"}));
    EXPECT_EQ(img.Bitmap().Width(), 10);
    EXPECT_EQ(img.Bitmap().Height(), 5);
    EXPECT_EQ(img.Bitmap().Pixel(5, 2), RgbColor(255, 0, 0));
}

// With no reader set, no metafile is read: false, and the control keeps its picture.
TEST(BitmapOps, WithoutAMetafileReaderNothingIsLoaded) {
    test::TempFolder dir;
    // The file exists and can be found, so the failure below comes from the absent reader and not
    // from the path.
    const auto file = dir.write("a.emf", "red");
    SetMetafileReader(nullptr);
    ui::ImageControl img;
    img.SetBounds(0, 0, 10, 10);
    Bitmap mark(3, 3);
    mark.Fill(RgbColor(0, 0, 255));
    img.SetBitmap(mark);
    // Both start as true, so the checks for false hold only if the calls really return false.
    bool stream = true, fromFile = true;
    EXPECT_NO_THROW(stream = LoadMetafileStreamToImage(img, "red", false));
    EXPECT_NO_THROW(fromFile = LoadMetafileFileToImage(img, file.string(), false));
    SetMetafileReader(ReadMetafilePicture);
    EXPECT_FALSE(stream);
    EXPECT_FALSE(fromFile);
    EXPECT_EQ(img.Bitmap().Width(), 3);
    EXPECT_EQ(img.Bitmap().Pixel(1, 1), RgbColor(0, 0, 255));
}

// A metafile file reaches the reader with all its bytes; a folder is not read.
TEST(BitmapOps, AMetafileFileIsReadByTheReader) {
    test::TempFolder dir;
    // The length of 5 is given because a string built from the bare literal would end at the zero
    // byte. That zero and the 0xFF would expose reading as text or as a C string.
    const auto file = dir.write("a.emf", std::string("red\0\xFF", 5));
    std::vector<std::string> read;
    SetMetafileReader(
        [&read](const std::string& bytes) -> std::shared_ptr<const ui::VectorPicture> {
            read.push_back(bytes);
            return std::make_shared<RedPicture>(20, 10);
        });
    ui::ImageControl img;
    img.SetBounds(0, 0, 10, 10);
    const bool loaded = LoadMetafileFileToImage(img, file.string(), true);
    const bool folder = LoadMetafileFileToImage(img, dir.path().string(), false);
    SetMetafileReader(ReadMetafilePicture);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(folder);
    // The single entry shows that the folder was turned down before the reader was called. The
    // swap asked for in the first load has no visible effect, as the control is square.
    EXPECT_EQ(read, (std::vector<std::string>{std::string("red\0\xFF", 5)}));
    EXPECT_EQ(img.Bitmap().Width(), 10);
    EXPECT_EQ(img.Bitmap().Height(), 5);
}

} // namespace
} // namespace lm
