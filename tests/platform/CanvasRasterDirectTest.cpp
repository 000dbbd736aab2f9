// A raster canvas writes solid fills and pictures into 24-bit and one-bit pixels itself, and the
// outlines of unfilled rectangles, one-pixel lines and unscaled copies into 32-bit pixels; the
// results are those of its painter (which draws on other formats) to the byte.
#include "CanvasFixtures.h"
#include "platform/gfx/CanvasOneBit.h"
#include "platform/gfx/CanvasRaster.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lm::gfx {
namespace {

using testing::Colourful;

// Fills and picture transfers, scaled up and down, partly outside the clip and the surface.
void Draw(Canvas& c) {
    const Bitmap picture = Colourful(23, 17);
    const Rect all{0, 0, 23, 17};
    c.Brush().SetColor(0x3366CC);
    c.FillRect(Rect{-5, -5, 30, 12});
    c.SetOrigin({3, 2});
    c.SetClipRect(Rect{0, 0, 50, 40});
    c.Brush().SetColor(0x10E020);
    c.FillRect(Rect{40, 30, 80, 60});
    c.StretchBlt(Rect{5, 4, 61, 31}, picture.Image(), all, CopyMode::SrcCopy);
    c.StretchBlt(Rect{-4, 20, 7, 29}, picture.Image(), Rect{2, 3, 20, 15}, CopyMode::SrcCopy);
    c.TransparentBlt(Rect{20, 25, 55, 52}, picture.Image(), all, picture.Pixel(4, 4));
    c.AlphaBlend(Rect{1, 1, 30, 30}, picture.Image(), all, 100);
    c.AlphaBlend(Rect{25, 10, 48, 27}, picture.Image(), all, 255);
    c.ClearClipRect();
    c.SetOrigin({0, 0});
    c.AlphaBlend(Rect{50, 35, 73, 52}, picture.Image(), all, 30);
}

// Draws on both canvases, inside a batch on each when Batched.
void DrawOnBoth(Canvas& a, Canvas& b, bool batched) {
    if (batched) {
        const CanvasBatch ba(a), bb(b);
        Draw(a);
        Draw(b);
    } else {
        Draw(a);
        Draw(b);
    }
}

QImage Rgb32(const QImage& img) {
    return img.convertToFormat(QImage::Format_RGB32);
}

TEST(CanvasRasterDirect, TwentyFourBitPixelsEqualThePaintersPixels) {
    Bitmap direct(64, 48);
    QImage painted(64, 48, QImage::Format_RGB888);
    painted.fill(Qt::white);
    for (const bool batched : {false, true}) {
        {
            RasterCanvas a(direct);
            RasterCanvas b(painted);
            DrawOnBoth(a, b, batched);
        }
        EXPECT_EQ(Rgb32(direct.Image()), Rgb32(painted)) << "batched " << batched;
    }
}

// The pen, origin and clip of the K-th drawing.
void SetUpDrawing(Canvas& c, int k, PenStyle style, PenMode mode) {
    c.Pen().SetStyle(style);
    c.Pen().SetMode(mode);
    c.Pen().SetColor(RgbColor(40 * k % 256, 0x80, 255 - 17 * k % 256));
    c.SetOrigin({k % 7 - 3, k % 5 - 2});
    if (k % 3 == 0)
        c.SetClipRect(Rect{5 + k % 11, 3 + k % 9, 50 + k % 13, 40 + k % 7});
    else
        c.ClearClipRect();
}

// One-pixel outlines of every pen style, copied and inverted (twice over one another), of thin
// and wide sizes, moved by an origin and cut by the clip and by the surface's edges.
void DrawOutlines(Canvas& c) {
    c.Brush().SetStyle(BrushStyle::Clear);
    c.Pen().SetWidth(1);
    const Rect sizes[] = {{0, 0, 1, 1}, {0, 0, 1, 9},   {0, 0, 9, 1},   {0, 0, 2, 2},
                          {0, 0, 7, 5}, {0, 0, 40, 23}, {0, 0, 61, 37}, {0, 0, 13, 44}};
    const PenStyle styles[] = {PenStyle::Dot, PenStyle::Dash, PenStyle::DashDot,
                               PenStyle::DashDotDot, PenStyle::Solid};
    int k = 0;
    for (const PenMode mode : {PenMode::Copy, PenMode::NotXor})
        for (const PenStyle style : styles)
            for (const Rect& size : sizes) {
                ++k;
                SetUpDrawing(c, k, style, mode);
                const int x = (k * 13) % 60 - 6, y = (k * 7) % 45 - 4;
                c.Rectangle(size.Offset(x, y));
                if (k % 4 == 0)
                    c.Rectangle(size.Offset(x + 1, y + 2));
            }
    c.ClearClipRect();
    c.SetOrigin({0, 0});
}

// Draw on a 32-bit RGB image (written into directly) and on an ARGB image (drawn by the
// painter) over the same colours: the same pixels.
void ExpectDirectAsPainted(void (*draw)(Canvas&)) {
    QImage direct(70, 50, QImage::Format_RGB32);
    QImage painted(70, 50, QImage::Format_ARGB32);
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) {
            const QRgb c = qRgb(x * 3, y * 5, (x * y) % 256);
            direct.setPixel(x, y, c);
            painted.setPixel(x, y, c);
        }
    {
        RasterCanvas a(direct);
        RasterCanvas b(painted);
        draw(a);
        draw(b);
    }
    EXPECT_EQ(direct, Rgb32(painted));
}

TEST(CanvasRasterDirect, OutlinePixelsEqualThePaintersPixels) {
    ExpectDirectAsPainted(DrawOutlines);
}

// 24-bit pictures of every row padding (widths 1 to 9), scaled up and down onto 32-bit pixels,
// give the pixels of the same pictures in 32 bits.
TEST(CanvasRasterDirect, TwentyFourBitPicturesScaleAsTheirThirtyTwoBitForms) {
    for (int w = 1; w <= 9; ++w)
        for (int h = 1; h <= 3; ++h) {
            const QImage picture = Colourful(w, h).Image();
            ASSERT_EQ(picture.format(), QImage::Format_BGR888);
            const QImage words = picture.convertToFormat(QImage::Format_RGB32);
            for (int dw : {1, w, 2 * w + 1, 3 * w})
                for (const Rect& part : {Rect{0, 0, w, h}, Rect{w - 1, 0, w, h}}) {
                    QImage a(40, 12, QImage::Format_RGB32), b(40, 12, QImage::Format_RGB32);
                    a.fill(0xFF123456u);
                    b.fill(0xFF123456u);
                    RasterCanvas(a).StretchBlt(Rect{1, 1, 1 + dw, 1 + 2 * h}, picture, part,
                                               CopyMode::SrcCopy);
                    RasterCanvas(b).StretchBlt(Rect{1, 1, 1 + dw, 1 + 2 * h}, words, part,
                                               CopyMode::SrcCopy);
                    ASSERT_EQ(a, b) << w << "x" << h << " to " << dw << " from " << part.Left;
                }
        }
}

// One-pixel lines of every pen style in every direction and length, copied and inverted (some
// crossing one another), moved by an origin and cut by the clip and by the surface's edges.
void DrawLines(Canvas& c) {
    c.Pen().SetWidth(1);
    const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dot, PenStyle::Dash, PenStyle::DashDot,
                               PenStyle::DashDotDot};
    int k = 0;
    for (const PenMode mode : {PenMode::Copy, PenMode::NotXor})
        for (const PenStyle style : styles)
            for (int dx = -24; dx <= 24; dx += 7)
                for (int dy = -19; dy <= 19; dy += 6) {
                    ++k;
                    SetUpDrawing(c, k, style, mode);
                    const int x = (k * 13) % 70 - 4, y = (k * 7) % 50 - 3;
                    c.MoveTo(x, y);
                    c.LineTo(x + dx, y + dy);
                    c.LineTo(x + dx / 2, y);
                }
    c.ClearClipRect();
    c.SetOrigin({0, 0});
}

TEST(CanvasRasterDirect, LinePixelsEqualThePaintersPixels) {
    ExpectDirectAsPainted(DrawLines);
}

// Unscaled copies of a 32-bit picture's parts, moved by an origin and cut by the clip and by
// the surface's edges, beside a scaled one.
TEST(CanvasRasterDirect, UnscaledCopiesEqualThePaintersPixels) {
    const QImage picture = Colourful(23, 17).Image().convertToFormat(QImage::Format_RGB32);
    QImage direct(70, 50, QImage::Format_RGB32);
    QImage painted(70, 50, QImage::Format_ARGB32);
    direct.fill(0xFF204060u);
    painted.fill(0xFF204060u);
    const auto draw = [&](Canvas& c) {
        c.StretchBlt(Rect{5, 4, 28, 21}, picture, Rect{0, 0, 23, 17}, CopyMode::SrcCopy);
        c.StretchBlt(Rect{-6, 30, 8, 41}, picture, Rect{3, 2, 17, 13}, CopyMode::SrcCopy);
        c.SetOrigin({4, -3});
        c.SetClipRect(Rect{10, 10, 40, 30});
        c.StretchBlt(Rect{20, 15, 43, 32}, picture, Rect{0, 0, 23, 17}, CopyMode::SrcCopy);
        c.StretchBlt(Rect{30, 25, 53, 42}, picture, Rect{0, 0, 23, 17}, CopyMode::SrcCopy);
        c.ClearClipRect();
        c.StretchBlt(Rect{55, 40, 78, 57}, picture, Rect{0, 0, 23, 17}, CopyMode::SrcCopy);
        c.StretchBlt(Rect{40, 0, 60, 10}, picture, Rect{0, 0, 23, 17}, CopyMode::SrcCopy);
    };
    {
        RasterCanvas a(direct);
        RasterCanvas b(painted);
        draw(a);
        draw(b);
    }
    EXPECT_EQ(direct, Rgb32(painted));
}

TEST(CanvasRasterDirect, OneBitPixelsEqualThePaintersPixels) {
    // Format_Mono through the work copy against a 24-bit image quantised by the same canvas.
    for (const bool batched : {false, true}) {
        Bitmap direct(61, 45, PixelFormat::Bpp1);
        QImage painted(61, 45, QImage::Format_RGB888);
        painted.fill(Qt::white);
        {
            OneBitCanvas a(direct);
            OneBitCanvas b(painted);
            DrawOnBoth(a, b, batched);
        }
        EXPECT_EQ(Rgb32(direct.Image()), Rgb32(painted)) << "batched " << batched;
    }
}

// A one-bit target with a pattern (or of one colour) keeps every pixel outside what is drawn,
// the bits past the width of its last byte included, in both bit orders.
TEST(CanvasRasterDirect, OneBitTargetKeepsWhatIsNotDrawnOn) {
    struct Case {
        QImage::Format format;
        bool pattern;
    } cases[] = {{QImage::Format_Mono, true},
                 {QImage::Format_MonoLSB, true},
                 {QImage::Format_Mono, false},
                 {QImage::Format_MonoLSB, false}};
    for (const Case& k : cases) {
        QImage target(37, 9, k.format);
        target.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < target.height(); ++y) {
            uchar* line = target.scanLine(y);
            for (int i = 0; i < target.bytesPerLine(); ++i)
                line[i] = k.pattern ? static_cast<uchar>(y * 37 + i * 11) : 0x00;
        }
        const QImage before = target.copy();
        const Rect filled{10, 2, 21, 6};
        {
            OneBitCanvas c(target);
            const CanvasBatch batch(c);
            c.Brush().SetColor(kWhite);
            c.FillRect(filled);
        }
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                const bool inside = filled.Contains(x, y);
                EXPECT_EQ(target.pixelIndex(x, y), inside ? 1 : before.pixelIndex(x, y))
                    << k.format << " " << x << "," << y;
            }
            const int last = target.width() / 8;
            const int used = target.width() % 8;
            const unsigned mask =
                k.format == QImage::Format_MonoLSB ? ~((1u << used) - 1) & 0xFFu : (0xFFu >> used);
            EXPECT_EQ(target.constScanLine(y)[last] & mask, before.constScanLine(y)[last] & mask);
        }
    }
}

// Colours on either side of the black-white threshold, one per column, come out as the nearer
// palette colour for every width (whole groups of sixteen and eight pixels and the rest), in
// both bit orders and with either palette order.
TEST(CanvasRasterDirect, OneBitTargetTakesTheNearerColourOfEveryPixel) {
    for (int width : {1, 7, 8, 15, 16, 17, 31, 45}) {
        for (QImage::Format format : {QImage::Format_Mono, QImage::Format_MonoLSB}) {
            for (bool whiteFirst : {false, true}) {
                QImage target(width, 3, format);
                const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
                target.setColorTable(whiteFirst ? QList<QRgb>{white, black}
                                                : QList<QRgb>{black, white});
                target.fill(0);
                const auto shade = [](int x, int y) {
                    // Sums of 379 to 386 around the threshold of 382, and far from it.
                    const int sum = (x + y) % 3 == 2 ? (x * 97) % 766 : 379 + (x * 5 + y) % 8;
                    const int r = std::min(sum, 255), g = std::min(sum - r, 255);
                    return RgbColor(r, g, sum - r - g);
                };
                {
                    OneBitCanvas c(target);
                    const CanvasBatch batch(c);
                    for (int y = 0; y < 3; ++y)
                        for (int x = 0; x < width; ++x) {
                            c.Brush().SetColor(shade(x, y));
                            c.FillRect(Rect{x, y, x + 1, y + 1});
                        }
                }
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < width; ++x) {
                        const Color c = shade(x, y);
                        const bool nearerWhite = RedOf(c) + GreenOf(c) + BlueOf(c) > 382;
                        EXPECT_EQ(target.pixel(x, y), nearerWhite ? white : black)
                            << "width " << width << " format " << format << " white first "
                            << whiteFirst << " at " << x << "," << y;
                    }
            }
        }
    }
}

} // namespace
} // namespace lm::gfx
