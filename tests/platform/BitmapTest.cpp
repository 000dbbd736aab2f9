/*
 * Pins down the in-memory bitmap that the codec and the canvases build on. Rows are laid out as in
 * a DIB, padded to four bytes, with 24-bit pixels as blue, green, red and one-bit pixels as
 * palette indexes. The tests go from creation and size limits through pixel access and resizing to
 * format conversion, import from QImage and copying.
 */
#include "platform/gfx/Bitmap.h"

#include <gtest/gtest.h>

namespace lm::gfx {
namespace {

TEST(Bitmap, NewBitmapsAreWhiteWithDibRows) {
    struct Case {
        int w, h;
        PixelFormat format;
        int stride;
    };
    // Rows are rounded up to a multiple of four bytes: five 24-bit pixels take 15 bytes and so 16,
    // and 33 one-bit pixels take 5 bytes and so 8.
    const Case cases[] = {
        {1, 1, PixelFormat::Bpp24, 4},  {5, 3, PixelFormat::Bpp24, 16},
        {4, 2, PixelFormat::Bpp24, 12}, {1, 1, PixelFormat::Bpp1, 4},
        {33, 2, PixelFormat::Bpp1, 8},  {320, 199, PixelFormat::Bpp1, 40},
    };
    for (const auto& c : cases) {
        Bitmap bmp(c.w, c.h, c.format);
        EXPECT_EQ(bmp.Width(), c.w);
        EXPECT_EQ(bmp.Height(), c.h);
        EXPECT_EQ(bmp.Format(), c.format);
        EXPECT_EQ(bmp.BytesPerLine(), c.stride) << c.w;
        EXPECT_EQ(bmp.Pixel(0, 0), kWhite);
        EXPECT_EQ(bmp.Pixel(c.w - 1, c.h - 1), kWhite);
    }
}

TEST(Bitmap, EmptyAndRefusedSizes) {
    Bitmap empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.BytesPerLine(), 0);
    EXPECT_TRUE(Bitmap(0, 10).Empty());
    EXPECT_THROW(Bitmap(-1, 10), ImageError);
    // The limit counts pixels, not bytes: 20000 x 6000 is 120 million and refused, while exactly
    // 100 million passes below.
    EXPECT_THROW(Bitmap(20000, 6000), ImageError);
    EXPECT_NO_THROW(Bitmap(10000, 10000, PixelFormat::Bpp1));
    Bitmap b(2, 2);
    // 100001 x 1001 is 100,101,001 pixels, just over the limit.
    EXPECT_THROW(b.SetSize(100001, 1001), ImageError);
    EXPECT_THROW(b.SetSize(3, -2), ImageError);
    EXPECT_EQ(b.Width(), 2); // unchanged after a refusal
    EXPECT_THROW(b.ScanLine(2), ImageError);
}

TEST(Bitmap, PixelsAreBgrBytesAndRangeChecked) {
    Bitmap bmp(3, 2);
    bmp.SetPixel(1, 1, RgbColor(10, 20, 30));
    const std::uint8_t* row = bmp.ScanLine(1);
    EXPECT_EQ(row[3], 30);
    EXPECT_EQ(row[4], 20);
    EXPECT_EQ(row[5], 10);
    // A Color holds blue in the high byte and red in the low one, so (10, 20, 30) reads as
    // 0x1E140A, the reverse of a QRgb.
    EXPECT_EQ(bmp.Pixel(1, 1), 0x1E140Au);
    EXPECT_EQ(bmp.Image().pixel(1, 1) & 0xFFFFFF, 0x0A141Eu); // QRgb is 0xRRGGBB
    bmp.SetPixel(3, 0, kBlack);                               // ignored
    bmp.SetPixel(-1, 0, kBlack);
    // Reading outside the bitmap gives black; the pixel beside it is still white, so the ignored
    // write did not land there.
    EXPECT_EQ(bmp.Pixel(3, 0), kBlack);
    EXPECT_EQ(bmp.Pixel(2, 0), kWhite);
}

TEST(Bitmap, SetSizeKeepsOverlapAndWhitensNewArea) {
    for (PixelFormat format : {PixelFormat::Bpp24, PixelFormat::Bpp1}) {
        Bitmap bmp(2, 2, format);
        bmp.Fill(kBlack);
        // Growing must copy the old rows to a new stride: a 24-bit row goes from 8 to 12 bytes.
        bmp.SetSize(4, 3);
        EXPECT_EQ(bmp.Pixel(1, 1), kBlack);
        EXPECT_EQ(bmp.Pixel(2, 1), kWhite);
        EXPECT_EQ(bmp.Pixel(0, 2), kWhite);
        bmp.SetSize(1, 1);
        EXPECT_EQ(bmp.Pixel(0, 0), kBlack);
        bmp.SetSize(0, 0);
        EXPECT_TRUE(bmp.Empty());
    }
}

TEST(Bitmap, OneBitPaletteAndConversion) {
    Bitmap bmp(9, 1);
    bmp.SetPixel(0, 0, RgbColor(200, 200, 0));   // sum 400: white
    bmp.SetPixel(1, 0, RgbColor(127, 127, 128)); // sum 382: black
    bmp.SetPixel(2, 0, kBlack);
    // Conversion splits on the sum of the three channels, whose maximum is 765, so 382 falls just
    // on the black side of the middle.
    bmp.SetPixelFormat(PixelFormat::Bpp1);
    EXPECT_EQ(bmp.Pixel(0, 0), kWhite);
    EXPECT_EQ(bmp.Pixel(1, 0), kBlack);
    EXPECT_EQ(bmp.ScanLine(0)[0], 0x9F); // 1001 1111: MSB first, index 1 = white
    // The ninth pixel starts the second byte, in its highest bit.
    EXPECT_EQ(bmp.ScanLine(0)[1] & 0x80, 0x80);

    // A new palette recolours the picture without touching the bits: index 1, white until now,
    // reads as blue.
    bmp.SetPalette({RgbColor(255, 0, 0), RgbColor(0, 0, 255)});
    EXPECT_EQ(bmp.Pixel(0, 0), RgbColor(0, 0, 255));
    // Going back to 24 bits resolves the indexes through the current palette, so the former black
    // pixel becomes red for good.
    bmp.SetPixelFormat(PixelFormat::Bpp24);
    EXPECT_EQ(bmp.Pixel(1, 0), RgbColor(255, 0, 0));
    EXPECT_EQ(bmp.Palette()[0], kBlack); // 24-bit reports the default
}

TEST(Bitmap, FromQImageComposesAlphaOverWhite) {
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(255, 0, 0, 255));
    // Fully transparent black must come out white, which shows that alpha is applied and not just
    // dropped.
    argb.setPixel(1, 0, qRgba(0, 0, 0, 0));
    Bitmap bmp = Bitmap::FromQImage(argb);
    EXPECT_EQ(bmp.Format(), PixelFormat::Bpp24);
    EXPECT_EQ(bmp.Pixel(0, 0), RgbColor(255, 0, 0));
    EXPECT_EQ(bmp.Pixel(1, 0), kWhite);
    QImage mono(3, 1, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // For a mono image the fill value is a colour table index, here 0 for black.
    mono.fill(0);
    EXPECT_EQ(Bitmap::FromQImage(mono).Pixel(2, 0), kBlack);
}

TEST(Bitmap, CopiesAreIndependent) {
    Bitmap a(2, 2);
    Bitmap b = a;
    b.SetPixel(0, 0, kBlack);
    EXPECT_EQ(a.Pixel(0, 0), kWhite);
    EXPECT_EQ(b.Pixel(0, 0), kBlack);
}

} // namespace
} // namespace lm::gfx
