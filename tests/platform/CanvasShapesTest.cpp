// Lines and shapes on a raster canvas: the platform's exclusive right and bottom edges, pen
// widths, clipping, origin and the brush-derived text background.
#include "platform/gfx/CanvasRaster.h"

#include <gtest/gtest.h>

namespace lm::gfx {
namespace {

constexpr Color kRed = 0x0000FF;

// Draws through the canvas but reads back from the bitmap, so At takes surface coordinates
// whatever origin or clip the canvas has. The bitmap must be declared before the canvas that is
// built on it. Tests that don't fill it first rely on it starting out white.
struct CanvasShapes : ::testing::Test {
    Bitmap bmp{20, 20};
    RasterCanvas canvas{bmp};
    Color At(int x, int y) const { return bmp.Pixel(x, y); }
};

// Each case gives the last pixel that is drawn and the end point that isn't: a line from x = 2 to
// 10 covers 2 to 9. The third case runs leftwards, so there the left end is the one left out.
TEST_F(CanvasShapes, LinesLeaveOutTheirEndPoint) {
    struct Case {
        Point from, to, inside, end;
    } cases[] = {
        {{2, 2}, {10, 2}, {9, 2}, {10, 2}},
        {{3, 2}, {3, 12}, {3, 11}, {3, 12}},
        {{12, 5}, {4, 5}, {5, 5}, {4, 5}},
        {{2, 5}, {8, 11}, {7, 10}, {8, 11}},
    };
    for (const Case& c : cases) {
        // Without a fresh background the second case's start (3, 2) would already be black from
        // the first line.
        bmp.Fill(kWhite);
        canvas.MoveTo(c.from.X, c.from.Y);
        canvas.LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(At(c.from.X, c.from.Y), kBlack);
        EXPECT_EQ(At(c.inside.X, c.inside.Y), kBlack);
        EXPECT_EQ(At(c.end.X, c.end.Y), kWhite) << "end " << c.end.X << "," << c.end.Y;
        // The pen moves to the end point though that pixel isn't drawn, so a following LineTo
        // starts there and fills it.
        EXPECT_EQ(canvas.PenPos(), c.to);
    }
}

TEST_F(CanvasShapes, PenWidthZeroDrawsOnePixel) {
    canvas.Pen().SetWidth(0);
    canvas.MoveTo(0, 5);
    canvas.LineTo(15, 5);
    EXPECT_EQ(At(7, 5), kBlack);
    EXPECT_EQ(At(7, 4), kWhite);
    EXPECT_EQ(At(7, 6), kWhite);
}

// The box covers x 2 to 7 and y 2 to 5. Its outermost pixels belong to the pen, which leaves x 3
// to 6 and y 3 to 4 for the brush.
TEST_F(CanvasShapes, RectangleCoversLeftTopUpToRightBottomExclusive) {
    canvas.Brush().SetColor(kRed);
    canvas.Rectangle(2, 2, 8, 6);
    EXPECT_EQ(At(2, 2), kBlack);
    EXPECT_EQ(At(7, 5), kBlack);
    EXPECT_EQ(At(3, 3), kRed);
    EXPECT_EQ(At(6, 4), kRed);
    EXPECT_EQ(At(8, 5), kWhite);
    EXPECT_EQ(At(7, 6), kWhite);
    EXPECT_EQ(At(1, 2), kWhite);
}

// With no outline the fill is x 2 to 6 and y 2 to 4. Column 7 and row 5 stay untouched, unlike
// with FillRect on the same numbers.
TEST_F(CanvasShapes, RectangleWithoutPenFillsOnePixelLess) {
    canvas.Brush().SetColor(kRed);
    canvas.Pen().SetStyle(PenStyle::Clear);
    canvas.Rectangle(2, 2, 8, 6);
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_EQ(At(6, 4), kRed);
    EXPECT_EQ(At(7, 4), kWhite);
    EXPECT_EQ(At(6, 5), kWhite);
}

TEST_F(CanvasShapes, ClearBrushLeavesTheInside) {
    canvas.Brush().SetStyle(BrushStyle::Clear);
    canvas.Rectangle(2, 2, 8, 6);
    EXPECT_EQ(At(2, 3), kBlack);
    EXPECT_EQ(At(4, 3), kWhite);
}

TEST_F(CanvasShapes, FillAndFrameRectAreExclusive) {
    canvas.Brush().SetColor(kRed);
    canvas.FillRect(Rect{2, 2, 8, 6});
    EXPECT_EQ(At(7, 5), kRed);
    EXPECT_EQ(At(8, 5), kWhite);
    EXPECT_EQ(At(7, 6), kWhite);
    // The fill above has coloured the inside, so it must be wiped before FrameRect can show that
    // it leaves the inside alone.
    bmp.Fill(kWhite);
    // The frame comes out red because FrameRect draws with the brush, not with the black pen.
    canvas.FrameRect(Rect{2, 2, 8, 6});
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_EQ(At(7, 5), kRed);
    EXPECT_EQ(At(4, 3), kWhite);
    EXPECT_EQ(At(8, 5), kWhite);
}

TEST_F(CanvasShapes, EllipseStaysInsideItsExclusiveBox) {
    canvas.Brush().SetColor(kRed);
    canvas.Ellipse(0, 0, 11, 11);
    EXPECT_EQ(At(5, 5), kRed);
    bool rightColumn = false, bottomRow = false;
    // Column 11 and row 11 must stay white over the whole bitmap, while column 10 and row 10 must
    // be touched somewhere. Together they catch an ellipse that is one pixel too large or too
    // small.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(At(11, i), kWhite);
        EXPECT_EQ(At(i, 11), kWhite);
        rightColumn |= At(10, i) != kWhite;
        bottomRow |= At(i, 10) != kWhite;
    }
    EXPECT_TRUE(rightColumn);
    EXPECT_TRUE(bottomRow);
}

TEST_F(CanvasShapes, HatchedBrushShowsWhatLiesUnderneath) {
    bmp.Fill(kRed);
    // The colour has to be set before the style, since setting a colour can make the brush solid
    // again.
    canvas.Brush().SetColor(kBlack);
    canvas.Brush().SetStyle(BrushStyle::BDiagonal);
    canvas.FillRect(Rect{0, 0, 16, 16});
    int black = 0, red = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            black += At(x, y) == kBlack, red += At(x, y) == kRed;
    EXPECT_GT(black, 0);
    // The gaps between the hatch lines keep the red underneath. Gaps painted in a background
    // colour would leave no red at all.
    EXPECT_GT(red, black);
}

TEST_F(CanvasShapes, ClipRectLimitsDrawing) {
    canvas.SetClipRect(Rect{2, 2, 4, 4});
    canvas.Brush().SetColor(kRed);
    canvas.FillRect(Rect{0, 0, 20, 20});
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_EQ(At(3, 3), kRed);
    EXPECT_EQ(At(4, 3), kWhite);
    EXPECT_EQ(At(1, 1), kWhite);
    EXPECT_EQ(canvas.ClipRect(), (Rect{2, 2, 4, 4}));
    // The pixel exists in the bitmap but lies outside the clip, and reading there gives
    // ClrInvalid.
    EXPECT_EQ(canvas.Pixel(5, 5), ClrInvalid);
    canvas.ClearClipRect();
    EXPECT_EQ(canvas.ClipRect(), (Rect{0, 0, 20, 20}));
}

TEST_F(CanvasShapes, OriginMovesEveryCoordinate) {
    canvas.SetOrigin({10, 5});
    canvas.Brush().SetColor(kRed);
    canvas.FillRect(Rect{0, 0, 2, 2});
    EXPECT_EQ(At(10, 5), kRed);
    EXPECT_EQ(At(11, 6), kRed);
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
    // The clip is reported relative to the origin: with the origin at (10, 5) the 20 by 20 surface
    // runs from 0 - 10 = -10 to 20 - 10 = 10 across, and from -5 to 15 down.
    EXPECT_EQ(canvas.ClipRect(), (Rect{-10, -5, 10, 15}));
}

// The corner (8, 1) is left out by the first segment but drawn as the start of the second. Only
// the final point has no segment after it.
TEST_F(CanvasShapes, PolylineLeavesOutItsLastPoint) {
    const Point pts[] = {{1, 1}, {8, 1}, {8, 8}};
    canvas.Polyline(pts);
    EXPECT_EQ(At(1, 1), kBlack);
    EXPECT_EQ(At(8, 1), kBlack);
    EXPECT_EQ(At(8, 7), kBlack);
    EXPECT_EQ(At(8, 8), kWhite);
}

TEST_F(CanvasShapes, XorPenTwiceRestores) {
    canvas.Pen().SetMode(PenMode::Xor);
    canvas.Pen().SetColor(kWhite);
    bmp.Fill(kRed);
    canvas.MoveTo(0, 3);
    canvas.LineTo(10, 3);
    // 0x0000FF ^ 0xFFFFFF gives 0xFFFF00. The same line drawn again flips the same bits back.
    EXPECT_EQ(At(5, 3), kRed ^ kWhite);
    canvas.MoveTo(0, 3);
    canvas.LineTo(10, 3);
    EXPECT_EQ(At(5, 3), kRed);
}

TEST(CanvasState, BrushColourMakesAClearBrushSolid) {
    Brush b;
    b.SetStyle(BrushStyle::Clear);
    b.SetColor(kRed);
    EXPECT_EQ(b.Style(), BrushStyle::Solid);
}

TEST(CanvasState, TextBackgroundFollowsTheBrushUntilSetExplicitly) {
    Bitmap bmp(4, 4);
    RasterCanvas c(bmp);
    c.Brush().SetColor(kRed);
    EXPECT_EQ(c.BkMode(), BkMode::Opaque);
    EXPECT_EQ(c.BkColor(), kRed);
    c.Brush().SetStyle(BrushStyle::Clear);
    EXPECT_EQ(c.BkMode(), BkMode::Transparent);
    c.SetBkMode(BkMode::Opaque);
    EXPECT_EQ(c.BkMode(), BkMode::Opaque);
    // A change to the brush overrides the explicit mode set above, and the mode again follows the
    // style: anything but a solid brush gives a transparent background.
    c.Brush().SetStyle(BrushStyle::BDiagonal);
    EXPECT_EQ(c.BkMode(), BkMode::Transparent);
}

TEST(CanvasState, FontSizeIsANegativeHeight) {
    Font f;
    f.SetSize(12);
    // The height is the size in points times pixels per inch over 72: 12 * 96 / 72 = 16 at the
    // default resolution, and 10 * 300 / 72 = 41.67, rounded to 42, below.
    EXPECT_EQ(f.Height(), -16);
    EXPECT_EQ(f.Size(), 12);
    f.SetPixelsPerInch(300);
    f.SetSize(10);
    EXPECT_EQ(f.Height(), -42);
}

} // namespace
} // namespace lm::gfx
