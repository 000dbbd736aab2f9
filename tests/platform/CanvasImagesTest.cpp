// Picture transfers, read-back, device caps and one-bit quantisation of raster canvases.
#include "platform/gfx/CanvasOneBit.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/gfx/CanvasRecording.h"

#include <gtest/gtest.h>

namespace lm::gfx {
namespace {

// A Color keeps red in its lowest byte, so these look swapped next to the usual web notation.
constexpr Color kRed = 0x0000FF;
constexpr Color kGreen = 0x00FF00;
constexpr Color kBlue = 0xFF0000;

// Four different corners let a test tell from one pixel which source pixel was used, and so catch
// a flip or a swap of axes.
Bitmap FourColours() {
    Bitmap b(2, 2);
    b.SetPixel(0, 0, kRed);
    b.SetPixel(1, 0, kGreen);
    b.SetPixel(0, 1, kBlue);
    b.SetPixel(1, 1, kBlack);
    return b;
}

TEST(CanvasImages, StretchDrawIsNearestNeighbour) {
    Bitmap dst(10, 10);
    RasterCanvas c(dst);
    // Right and bottom are exclusive, so the target is 6 x 6 and each source pixel covers a 3 x 3
    // block: columns 1 to 3 come from source column 0 and columns 4 to 6 from column 1. Column and
    // row 7 stay white.
    c.StretchDraw(Rect{1, 1, 7, 7}, FourColours());
    struct Case {
        int x, y;
        Color c;
    } cases[] = {{1, 1, kRed},   {3, 3, kRed},   {4, 1, kGreen}, {6, 3, kGreen},
                 {1, 4, kBlue},  {3, 6, kBlue},  {4, 4, kBlack}, {6, 6, kBlack},
                 {7, 7, kWhite}, {0, 0, kWhite}, {7, 3, kWhite}};
    for (const Case& k : cases)
        EXPECT_EQ(dst.Pixel(k.x, k.y), k.c) << k.x << "," << k.y;
}

TEST(CanvasImages, DrawOfATransparentBitmapLeavesItsKeyOut) {
    Bitmap dst(4, 4);
    dst.Fill(kBlue);
    Bitmap src = FourColours();
    src.Transparent = true;
    // The key is compared with source pixels, so the red corner is skipped and the blue below it
    // shows through.
    src.TransparentColor = kRed;
    RasterCanvas c(dst);
    c.Draw(1, 1, src);
    EXPECT_EQ(dst.Pixel(1, 1), kBlue);
    EXPECT_EQ(dst.Pixel(2, 1), kGreen);
    EXPECT_EQ(dst.Pixel(2, 2), kBlack);
}

TEST(CanvasImages, TransparentBltStretchesAndKeys) {
    Bitmap dst(8, 8);
    RasterCanvas c(dst);
    const Bitmap src = FourColours();
    EXPECT_TRUE(c.TransparentBlt(Rect{0, 0, 8, 8}, src.Image(), Rect{0, 0, 2, 2}, kGreen));
    EXPECT_EQ(dst.Pixel(0, 0), kRed);
    // Each source pixel covers 4 x 4 here, so (5, 2) comes from the green one at (1, 0); green is
    // the key, and the white background remains.
    EXPECT_EQ(dst.Pixel(5, 2), kWhite);
    EXPECT_EQ(dst.Pixel(7, 7), kBlack);
    // A source rectangle three wide reaches past the two-pixel image, and the call reports failure
    // instead of clipping.
    EXPECT_FALSE(c.TransparentBlt(Rect{0, 0, 8, 8}, src.Image(), Rect{0, 0, 3, 2}, kGreen));
}

TEST(CanvasImages, AlphaBlendWithAConstantAlpha) {
    struct Case {
        // White over black gives 255 * alpha / 255, so the expected channel equals the alpha
        // itself and a rounding error would show at 26 or 128.
        std::uint8_t alpha;
        int expect;
    } cases[] = {{0, 0}, {128, 128}, {255, 255}, {26, 26}};
    for (const Case& k : cases) {
        Bitmap dst(4, 4);
        dst.Fill(kBlack);
        Bitmap src(4, 4); // white
        RasterCanvas c(dst);
        EXPECT_TRUE(c.AlphaBlend(Rect{0, 0, 4, 4}, src.Image(), Rect{0, 0, 4, 4}, k.alpha));
        EXPECT_EQ(RedOf(dst.Pixel(2, 2)), k.expect) << int(k.alpha);
    }
    Bitmap dst(4, 4);
    RasterCanvas c(dst);
    // A source rectangle beyond the image fails, and so does a target of zero width on the next
    // line.
    EXPECT_FALSE(c.AlphaBlend(Rect{0, 0, 4, 4}, dst.Image(), Rect{0, 0, 5, 4}, 10));
    EXPECT_FALSE(c.AlphaBlend(Rect{0, 0, 0, 4}, dst.Image(), Rect{0, 0, 4, 4}, 10));
}

TEST(CanvasImages, CopyRectAndGrabBetweenCanvases) {
    Bitmap a = FourColours(), b(4, 4);
    RasterCanvas ca(a), cb(b);
    cb.CopyRect(Rect{2, 2, 4, 4}, ca, Rect{0, 0, 2, 2});
    EXPECT_EQ(b.Pixel(2, 2), kRed);
    EXPECT_EQ(b.Pixel(3, 3), kBlack);
    // The rectangle starts at the last pixel of the 2 x 2 bitmap, so just its top left corner lies
    // on the surface; the result still has the full requested size.
    const QImage g = ca.Grab(Rect{1, 1, 3, 3});
    ASSERT_EQ(g.size(), QSize(2, 2));
    EXPECT_EQ(g.pixel(0, 0) & 0xFFFFFF, 0x000000u); // (1, 1) black
    EXPECT_EQ(g.pixel(1, 1) & 0xFFFFFF, 0x000000u); // off the surface: black
    // Grabbed pixels are in QRgb order and must be converted before they compare with a Color.
    EXPECT_EQ(FromQRgb(g.pixel(0, 0)), a.Pixel(1, 1));
}

TEST(CanvasImages, SrcAndLeavesUnderWhite) {
    Bitmap dst(2, 1);
    dst.Fill(kRed);
    Bitmap src(2, 1);
    src.SetPixel(1, 0, kBlack);
    RasterCanvas c(dst);
    // AND with white keeps the target and AND with black clears it. The source is white on the
    // left from its creation, so red survives there.
    c.SetCopyMode(CopyMode::SrcAnd);
    c.Draw(0, 0, src);
    EXPECT_EQ(dst.Pixel(0, 0), kRed);
    EXPECT_EQ(dst.Pixel(1, 0), kBlack);
}

TEST(CanvasImages, PixelReadBackAndRange) {
    Bitmap bmp(3, 3);
    RasterCanvas c(bmp);
    c.SetPixel(1, 1, kGreen);
    EXPECT_EQ(c.Pixel(1, 1), kGreen);
    // Out of range reads through a canvas give an invalid marker, unlike Bitmap::Pixel, which
    // gives black.
    EXPECT_EQ(c.Pixel(3, 0), ClrInvalid);
    EXPECT_EQ(c.Pixel(-1, 0), ClrInvalid);
    c.SetPixel(5, 5, kGreen); // ignored
}

TEST(CanvasDeviceCaps, RasterCanvases) {
    Bitmap colour(300, 150);
    Bitmap mono(320, 199, PixelFormat::Bpp1);
    RasterCanvas c(colour, 300);
    RasterCanvas m(mono);
    struct Case {
        // Held by reference, so the table asks the canvases above and copies neither.
        const Canvas& canvas;
        DeviceCap cap;
        int value;
    } cases[] = {
        {c, DeviceCap::LogPixelsX, 300},  {c, DeviceCap::LogPixelsY, 300},
        {c, DeviceCap::BitsPixel, 24},    {c, DeviceCap::NumColors, -1},
        {c, DeviceCap::HorzRes, 300},     {c, DeviceCap::VertRes, 150},
        {c, DeviceCap::HorzSize, 25},     {c, DeviceCap::VertSize, 13},
        {c, DeviceCap::PhysicalWidth, 0}, {m, DeviceCap::BitsPixel, 1},
        {m, DeviceCap::NumColors, 2},     {m, DeviceCap::LogPixelsX, 96},
        {m, DeviceCap::HorzRes, 320},     {m, DeviceCap::PhysicalHeight, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.canvas.GetDeviceCaps(k.cap), k.value) << static_cast<int>(k.cap);
}

TEST(CanvasOneBit, ColoursBecomeTheNearestOfBlackAndWhite) {
    struct Case {
        Color fill;
        Color expect;
    } cases[] = {{0xC8C8C8, kWhite}, {0x646464, kBlack}, {kRed, kBlack},
                 {0x00FFFF, kWhite}, {0x7F7F80, kBlack}, {0x80807F, kWhite}};
    for (const Case& k : cases) {
        Bitmap mono(8, 8, PixelFormat::Bpp1);
        RasterCanvas c(mono);
        c.Brush().SetColor(k.fill);
        c.FillRect(Rect{0, 0, 4, 4});
        EXPECT_EQ(mono.Pixel(1, 1), k.expect) << std::hex << k.fill;
        EXPECT_EQ(mono.Pixel(5, 5), kWhite);
        // Reading through the canvas must show the stored black or white, not the brush colour
        // that was asked for.
        EXPECT_EQ(c.Pixel(1, 1), k.expect);
    }
}

TEST(CanvasOneBit, ABlendIsQuantisedAndAColourImageToo) {
    Bitmap mono(4, 4, PixelFormat::Bpp1);
    mono.Fill(kBlack);
    Bitmap white(4, 4);
    RasterCanvas c(mono);
    // White at alpha 200 over black is a grey of 200 in each channel, on the white side of the
    // cut.
    c.AlphaBlend(Rect{0, 0, 4, 4}, white.Image(), Rect{0, 0, 4, 4}, 200);
    EXPECT_EQ(mono.Pixel(0, 0), kWhite);

    Bitmap colour(4, 4);
    // The target stays a 24-bit bitmap; this canvas limits the colours drawn and reports one bit
    // per pixel.
    OneBitCanvas q(colour);
    EXPECT_EQ(q.GetDeviceCaps(DeviceCap::BitsPixel), 1);
    q.Brush().SetColor(0x707070);
    q.FillRect(Rect{0, 0, 2, 2});
    EXPECT_EQ(colour.Pixel(0, 0), kBlack);
    EXPECT_EQ(colour.Pixel(3, 3), kWhite);
}

TEST(CanvasOneBit, InvertedPaletteKeepsColoursRight) {
    Bitmap mono(4, 4, PixelFormat::Bpp1);
    // Index 0 now means white. Drawing must look colours up in the palette, because a fixed rule
    // of 0 for black would paint the negative.
    mono.SetPalette({kWhite, kBlack});
    mono.Fill(kWhite);
    RasterCanvas c(mono);
    c.Brush().SetColor(kBlack);
    c.FillRect(Rect{0, 0, 2, 2});
    EXPECT_EQ(mono.Pixel(0, 0), kBlack);
    EXPECT_EQ(mono.Pixel(3, 3), kWhite);
}

TEST(CanvasRecording, RecordsCallsWithTheirTools) {
    RecordingCanvas rec(50, 50);
    rec.Pen().SetColor(kRed);
    rec.MoveTo(1, 2);
    rec.LineTo(10, 2);
    rec.Font().SetEscapement(900);
    rec.TextOut(5, 6, "abc");
    RecordingCanvas other(10, 10);
    // The source canvas does not appear in the log, only the target rectangle followed by the
    // source rectangle.
    rec.CopyRect(Rect{20, 20, 25, 25}, other, Rect{0, 0, 5, 5});
    const std::vector<std::string> expected = {
        "MoveTo(1,2)", "LineTo(10,2)", "TextOut(5,6,\"abc\")", "CopyRect(20,20,25,25,0,0,5,5)"};
    EXPECT_EQ(rec.Log(), expected);
    // Each call keeps the tools as they were when it was made, so entry 1, the LineTo, still has
    // the red pen.
    EXPECT_EQ(rec.Calls()[1].Pen.Color(), kRed);
    EXPECT_EQ(rec.Calls()[2].Font.Escapement(), 900);
    EXPECT_EQ(rec.Pixel(2, 2), kRed); // it draws as well
}

} // namespace
} // namespace lm::gfx
