// Text on a raster canvas: cell anchoring, em and cell heights, letter spacing, escapement,
// opaque backgrounds, no antialiasing, and DrawText layout.
#include "platform/gfx/CanvasRaster.h"

#include <gtest/gtest.h>

namespace lm::gfx {
namespace {

constexpr Color kRed = 0x0000FF;

// Bounding box of the pixels of colour C (empty when none).
Rect InkBox(const Bitmap& bmp, Color c) {
    // Starts inside out, so the first matching pixel sets all four edges. With no match it stays
    // that way, counts as empty and is returned as a plain empty Rect.
    Rect box{bmp.Width(), bmp.Height(), 0, 0};
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.Pixel(x, y) == c) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                // Right and bottom are exclusive: a single pixel at (5, 7) gives the box 5, 7, 6,
                // 8.
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box.IsEmpty() ? Rect{} : box;
}

// The clear brush makes the text background transparent, so only glyph pixels reach the bitmap and
// InkBox measures the ink, not the cell.
struct CanvasText : ::testing::Test {
    Bitmap bmp{200, 200};
    RasterCanvas canvas{bmp};
    void SetUp() override {
        canvas.Font().SetName("Arial");
        canvas.Font().SetHeight(-20);
        canvas.Brush().SetStyle(BrushStyle::Clear);
    }
};

TEST_F(CanvasText, NegativeHeightIsTheEmHeightPositiveTheCell) {
    const TextMetrics em = canvas.GetTextMetrics();
    // The height of -20 asks for an em of 20 pixels. The cell is taller by the internal leading.
    EXPECT_EQ(em.Height - em.InternalLeading, 20);
    EXPECT_EQ(em.Height, em.Ascent + em.Descent);
    // The same number given as a positive height now means the whole cell, so the metrics should
    // come back nearly unchanged. One pixel is allowed for rounding.
    canvas.Font().SetHeight(em.Height);
    EXPECT_NEAR(canvas.GetTextMetrics().Height, em.Height, 1);
    EXPECT_EQ(canvas.TextHeight("Hg"), em.Height);
}

TEST_F(CanvasText, TextOutAnchorsTheTopLeftOfTheCell) {
    canvas.TextOut(50, 60, "Hello");
    const Rect ink = InkBox(bmp, kBlack);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Left, 50);
    // Glyphs may start a little to the right of the cell's edge, hence the three pixels of room.
    EXPECT_LE(ink.Left, 53);
    EXPECT_GE(ink.Top, 60);
    EXPECT_LE(ink.Bottom, 60 + canvas.TextHeight("Hello"));
    EXPECT_LE(ink.Right, 50 + canvas.TextWidth("Hello"));
    // TextOut moves the pen to the right end of the cell and keeps it at the top, not on the
    // baseline.
    EXPECT_EQ(canvas.PenPos(), (Point{50 + canvas.TextWidth("Hello"), 60}));
}

TEST_F(CanvasText, NoAntialiasing) {
    canvas.Font().SetColor(kRed);
    canvas.TextOut(10, 10, "Antialiasing? ygW");
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const Color c = bmp.Pixel(x, y);
            ASSERT_TRUE(c == kRed || c == kWhite) << x << "," << y;
        }
}

TEST_F(CanvasText, LetterSpacingWidensText) {
    const int plain = canvas.TextWidth("Hello");
    canvas.TextOut(0, 0, "Hello");
    const int plainInk = InkBox(bmp, kBlack).Right;
    canvas.SetTextCharacterExtra(10);
    // The extra space follows each character, the last included: 5 * 10 = 50.
    EXPECT_EQ(canvas.TextWidth("Hello"), plain + 50);
    bmp.Fill(kWhite);
    canvas.TextOut(0, 0, "Hello");
    // The last glyph's ink moves only by the four gaps before it, 40 pixels. Asking for 35 leaves
    // some slack.
    EXPECT_GE(InkBox(bmp, kBlack).Right, plainInk + 35);
}

// Escapement counts tenths of a degree, so 900 is a quarter turn. The start point is the middle of
// the bitmap, which leaves 100 pixels for the text in each direction.
TEST_F(CanvasText, EscapementTurnsCounterClockwiseAboutTheStart) {
    struct Case {
        int escapement;
        // Expected ink relative to the start point (100, 100).
        bool above, left;
    } cases[] = {{900, true, false}, {1800, true, true}, {2700, false, true}};
    // Measured before any turn is set. The checks use it as the length along the turned baseline,
    // with 5 pixels of slack because ink doesn't fill the cell exactly.
    const int w = canvas.TextWidth("Rotated");
    for (const Case& c : cases) {
        bmp.Fill(kWhite);
        canvas.Font().SetEscapement(c.escapement);
        canvas.TextOut(100, 100, "Rotated");
        const Rect ink = InkBox(bmp, kBlack);
        ASSERT_FALSE(ink.IsEmpty()) << c.escapement;
        if (c.escapement == 900) { // reads upwards, the cell to the right of the start
            EXPECT_LE(ink.Top, 100 - w + 5);
            EXPECT_GE(ink.Bottom, 95);
            EXPECT_LE(ink.Bottom, 101);
            EXPECT_GE(ink.Left, 100);
        } else if (c.escapement == 1800) { // upside down, left of and above the start
            EXPECT_LE(ink.Right, 101);
            EXPECT_LE(ink.Left, 100 - w + 5);
            EXPECT_LE(ink.Bottom, 101);
        } else { // reads downwards, the cell to the left of the start
            EXPECT_GE(ink.Top, 99);
            EXPECT_GE(ink.Bottom, 100 + w - 5);
            EXPECT_LE(ink.Right, 101);
        }
    }
}

TEST_F(CanvasText, OpaqueTextFillsItsCellWithTheBrush) {
    // Setting the colour turns the fixture's clear brush solid, and that in turn makes the text
    // background opaque.
    canvas.Brush().SetColor(kRed);
    canvas.TextOut(10, 10, "Hi");
    const Size ext = canvas.TextExtent("Hi");
    EXPECT_EQ(bmp.Pixel(10, 10), kRed);
    EXPECT_EQ(bmp.Pixel(10 + ext.Width - 1, 10 + ext.Height - 1), kRed);
    EXPECT_EQ(bmp.Pixel(10 + ext.Width, 10), kWhite);
    EXPECT_EQ(bmp.Pixel(10, 10 + ext.Height), kWhite);
}

TEST_F(CanvasText, TextRectClipsToItsRectangle) {
    canvas.TextRect(Rect{10, 10, 30, 40}, 10, 10, "Clipped text");
    const Rect ink = InkBox(bmp, kBlack);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_LE(ink.Right, 30);
}

TEST_F(CanvasText, DrawTextBreaksWordsAndAligns) {
    const int h = canvas.TextHeight("x");
    // One pixel too narrow for the whole text, so it has to break at the space.
    Rect r{0, 0, canvas.TextWidth("alpha beta") - 1, 100};
    EXPECT_EQ(canvas.DrawText("alpha beta", r, DtWordBreak | DtCalcRect), 2 * h);
    // DtCalcRect writes the measured size into the rectangle and draws nothing, which is why the
    // bitmap is still blank for the alignment check below.
    EXPECT_EQ(r.Bottom, 2 * h);
    Rect one{0, 0, 200, 100};
    EXPECT_EQ(canvas.DrawText("alpha beta", one, DtWordBreak | DtCalcRect), h);
    // The text fits on one line, so the right edge shrinks from 200 to the width of the text.
    EXPECT_EQ(one.Right, canvas.TextWidth("alpha beta"));

    Rect right{0, 0, 200, 50};
    canvas.DrawText("end", right, DtRight | DtSingleLine | DtBottom | DtNoPrefix);
    const Rect ink = InkBox(bmp, kBlack);
    EXPECT_GE(ink.Left, 200 - canvas.TextWidth("end"));
    EXPECT_LE(ink.Right, 200);
    EXPECT_GE(ink.Top, 50 - h);
}

TEST_F(CanvasText, DrawTextLinesFollowLineBreaks) {
    const int h = canvas.TextHeight("x");
    Rect r{0, 0, 200, 200};
    // Each \r\n pair counts as one break. Counting both characters would give five lines instead
    // of three.
    EXPECT_EQ(canvas.DrawText("one\r\ntwo\r\nthree", r, DtCalcRect | DtNoPrefix), 3 * h);
    EXPECT_EQ(r.Right, canvas.TextWidth("three"));
}

} // namespace
} // namespace lm::gfx
