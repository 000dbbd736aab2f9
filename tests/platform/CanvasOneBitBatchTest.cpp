// A one-bit canvas gives the same pixels whether it quantises after every operation or once
// at the end of a batch.
#include "CanvasFixtures.h"
#include "platform/gfx/CanvasOneBit.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace lm::gfx {
namespace {

using testing::Colourful;
using testing::EveryStep;

// Operations that cover what is under them and operations that combine with it, in turn;
// what is read back through the canvas goes into Seen.
void Draw(Canvas& c, std::vector<Color>& seen) {
    // The picture changes colour between neighbouring pixels, so many of its values lie away from
    // pure black and white and depend on quantisation.
    const Bitmap picture = Colourful(20, 12);
    c.Brush().SetColor(0x909090);
    c.FillRect(Rect{2, 2, 40, 20});
    c.Pen().SetColor(0x707070);
    // Xor reads what lies beneath. The grey fill above must count as black or white by now, since
    // an Xor with the unquantised grey could give another result.
    c.Pen().SetMode(PenMode::Xor);
    c.MoveTo(0, 5);
    c.LineTo(60, 30);
    c.Pen().SetMode(PenMode::Copy);
    c.Brush().SetStyle(BrushStyle::DiagCross);
    c.Brush().SetColor(0x202020);
    c.Rectangle(10, 10, 50, 35);
    c.Brush().SetStyle(BrushStyle::Solid);
    c.Brush().SetColor(0xA0A0A0);
    c.Ellipse(30, 5, 60, 25);
    // A read in the middle of a batch must already show the quantised colour, although the target
    // may not have been written yet.
    seen.push_back(c.Pixel(35, 12));
    c.Font().SetColor(0x606060);
    c.Font().SetSize(10);
    c.TextOut(4, 22, "Abc 123");
    // The blend mixes with the pixels below, so a batched canvas has to quantise those first: over
    // a raw grey the sum could land on the other side of the cut.
    c.AlphaBlend(Rect{5, 8, 45, 32}, picture.Image(), Rect{0, 0, 20, 12}, 120);
    c.StretchBlt(Rect{40, 20, 64, 40}, picture.Image(), Rect{0, 0, 20, 12}, CopyMode::SrcInvert);
    c.TransparentBlt(Rect{0, 30, 20, 42}, picture.Image(), Rect{0, 0, 20, 12}, picture.Pixel(0, 0));
    c.SetPixel(3, 3, 0x808080);
    c.StretchBlt(Rect{22, 0, 42, 12}, picture.Image(), Rect{0, 0, 20, 12}, CopyMode::SrcCopy);
    // Antialiased edges and a translucent brush produce many in-between greys, drawn by code that
    // goes around the canvas operations.
    c.PaintNative([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(QColor(120, 120, 120, 160));
        p.drawEllipse(QRectF(12.5, 14.5, 30, 18));
    });
    // Source and target are the same canvas, so the copy must see the drawing made so far in this
    // batch.
    c.CopyRect(Rect{44, 0, 64, 10}, c, Rect{0, 0, 20, 10});
    seen.push_back(c.Pixel(20, 20));
    seen.push_back(c.Pixel(3, 3));
    const QImage grabbed = c.Grab(Rect{0, 0, 64, 48});
    // Samples a grid and not all pixels; the full target is compared byte by byte in ExpectSame.
    for (int y = 0; y < grabbed.height(); y += 7)
        for (int x = 0; x < grabbed.width(); x += 5)
            seen.push_back(FromQRgb(grabbed.pixel(x, y)));
}

// Runs Draw on two equal targets, once with a real batch and once with a canvas that stores after
// each operation, then compares the targets and the colours read on the way. canvasOf gets the
// target and a flag that is true for the stepwise canvas.
template <class Target, class Make>
void ExpectSame(const char* what, const std::function<Target()>& make, const Make& canvasOf) {
    // Two separate calls give each run its own target with the same starting picture.
    Target a = make(), b = make();
    std::vector<Color> seenA, seenB;
    {
        auto batched = canvasOf(a, false);
        // Declared after the canvas and so destroyed before it: the batch ends while the canvas
        // still exists, and both are gone before the target is examined.
        const CanvasBatch batch(*batched);
        Draw(*batched, seenA);
    }
    {
        auto stepwise = canvasOf(b, true);
        // The same code runs here, but the stepwise canvas overrides the batch calls with empty
        // ones, so this has no effect on it.
        const CanvasBatch batch(*stepwise);
        Draw(*stepwise, seenB);
    }
    const QImage& ia = [&]() -> const QImage& {
        // The branch must be chosen at compile time because QImage has no Image() and the other
        // branch would not compile for it.
        if constexpr (std::is_same_v<Target, Bitmap>)
            return a.Image();
        else
            return a;
    }();
    const QImage& ib = [&]() -> const QImage& {
        if constexpr (std::is_same_v<Target, Bitmap>)
            return b.Image();
        else
            return b;
    }();
    ASSERT_EQ(ia.sizeInBytes(), ib.sizeInBytes()) << what;
    // Raw memory is compared, so palette indexes and alpha bytes must agree as well as visible
    // colours.
    EXPECT_EQ(std::memcmp(ia.constBits(), ib.constBits(), static_cast<size_t>(ia.sizeInBytes())), 0)
        << what;
    EXPECT_EQ(seenA, seenB) << what;
    bool blackAndWhite = true;
    for (int y = 0; y < ia.height(); ++y)
        for (int x = 0; x < ia.width(); ++x) {
            // Alpha is masked off, as formats store it differently. Targets of depth 1 are exempt
            // because their two colours may be something else, such as grey and red below.
            const QRgb p = ia.pixel(x, y) & 0xFFFFFFu;
            blackAndWhite = blackAndWhite && (ia.depth() == 1 || p == 0 || p == 0xFFFFFFu);
        }
    EXPECT_TRUE(blackAndWhite) << what;
}

TEST(CanvasOneBitBatch, QuantisingOnceGivesTheSamePixelsAsAfterEveryOperation) {
    // With the palette inverted, index 0 is white, and in the last one neither entry is pure black
    // or white, so nothing may rely on index values or on the usual two colours.
    struct Palette {
        const char* name;
        std::array<Color, 2> colours;
    } palettes[] = {{"black on white", {kBlack, kWhite}},
                    {"inverted", {kWhite, kBlack}},
                    {"grey and red", {0x404040, RgbColor(255, 0, 0)}}};
    for (const Palette& pal : palettes)
        for (bool oneBitCanvas : {false, true}) {
            const auto make = [&] {
                Bitmap mono(64, 48, PixelFormat::Bpp1);
                mono.SetPalette(pal.colours);
                mono.Fill(kWhite);
                return mono;
            };
            ExpectSame<Bitmap>(pal.name, make,
                               [&](Bitmap& t, bool step) -> std::unique_ptr<RasterCanvas> {
                                   if (oneBitCanvas)
                                       return step ? std::make_unique<EveryStep<OneBitCanvas>>(t)
                                                   : std::make_unique<OneBitCanvas>(t);
                                   return step ? std::make_unique<EveryStep<RasterCanvas>>(t)
                                               : std::make_unique<RasterCanvas>(t);
                               });
        }
    // The target starts full of colours, and Draw never reaches its bottom right corner. The black
    // and white check covers that corner too, so the canvas has to quantise the whole picture, not
    // just what was drawn.
    ExpectSame<Bitmap>(
        "24-bit", [] { return Colourful(64, 48); },
        [](Bitmap& t, bool step) -> std::unique_ptr<RasterCanvas> {
            return step ? std::make_unique<EveryStep<OneBitCanvas>>(t)
                        : std::make_unique<OneBitCanvas>(t);
        });
    // These cover four bytes a pixel with and without alpha, three bytes a pixel, and one bit with
    // the lowest bit first, the reverse of the order in Bitmap rows.
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                  QImage::Format_RGB888, QImage::Format_MonoLSB}) {
        const auto make = [format] { return Colourful(64, 48).Image().convertToFormat(format); };
        ExpectSame<QImage>("image", std::function<QImage()>(make),
                           [](QImage& t, bool step) -> std::unique_ptr<RasterCanvas> {
                               return step ? std::make_unique<EveryStep<OneBitCanvas>>(t)
                                           : std::make_unique<OneBitCanvas>(t);
                           });
    }
}

TEST(CanvasOneBitBatch, TheTargetIsWrittenWhenTheBatchEnds) {
    Bitmap mono(16, 8, PixelFormat::Bpp1);
    mono.Fill(kWhite);
    RasterCanvas c(mono);
    {
        const CanvasBatch outer(c);
        {
            const CanvasBatch inner(c);
            c.Brush().SetColor(0x303030);
            c.FillRect(Rect{0, 0, 4, 4});
        }
        // The inner batch has ended but the outer one is open. The read goes through the canvas,
        // not the bitmap, because the bitmap is only due when the outermost batch ends.
        EXPECT_EQ(c.Pixel(1, 1), kBlack);
    }
    // 0x303030 has a channel sum of 144 and is stored as black; the bitmap itself is read now that
    // the outer batch is closed.
    EXPECT_EQ(mono.Pixel(1, 1), kBlack);
    EXPECT_EQ(mono.Pixel(8, 4), kWhite);
    // Outside a batch every operation reaches the target at once.
    c.Brush().SetColor(0x303030);
    // This fill starts at x = 8, where the bitmap is still white, so the next check can only pass
    // through this call.
    c.FillRect(Rect{8, 0, 12, 4});
    EXPECT_EQ(mono.Pixel(9, 1), kBlack);
}

} // namespace
} // namespace lm::gfx
