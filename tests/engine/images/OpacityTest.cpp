// Constant-opacity blending: the alpha of a percent, saving and blending back the
// background, the one-blend-at-a-time guard.
#include "engine/images/Opacity.h"
#include "platform/gfx/CanvasRaster.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

TEST(Opacity, AlphaOfAPercent) {
    // The values fit 255 * (100 - percent) / 100 with a tie rounded to the even neighbour: 90
    // gives 25.5 and so 26, while 70 gives 76.5 and so 76. A percent outside 0..100 counts as the
    // nearer end, so 150 gives 0 and -20 gives 255.
    struct Case {
        int percent, alpha;
    } cases[] = {{100, 0},  {90, 26}, {70, 76}, {50, 128}, {30, 178},
                 {10, 230}, {0, 255}, {150, 0}, {-20, 255}};
    for (const Case& k : cases)
        EXPECT_EQ(OpacityToAlpha(k.percent), k.alpha) << k.percent;
}

TEST(Opacity, SavedBackgroundIsBlendedBackOverTheObject) {
    gfx::Bitmap card(20, 20); // white
    gfx::RasterCanvas canvas(card);
    const gfx::Rect r{5, 5, 15, 15};
    SaveBackground(canvas, r);
    ASSERT_NE(SavedBackground(), nullptr);
    // The right edge of a rectangle is exclusive: 15 - 5 is 10 columns, not 11.
    EXPECT_EQ(SavedBackground()->Width(), 10);
    canvas.Brush().SetColor(0x000000);
    canvas.FillRect(r); // the object, black
    // A null source canvas selects the saved background as the picture to blend, so the object
    // fades towards what was there before it was drawn.
    ASSERT_TRUE(AlphaBlendRectPercent(50, r, canvas, nullptr));
    FreeSavedBackground();
    EXPECT_EQ(SavedBackground(), nullptr);
    EXPECT_EQ(gfx::RedOf(card.Pixel(10, 10)), 128); // white back with alpha 128
    EXPECT_EQ(card.Pixel(2, 2), gfx::kWhite);
    // With the background freed there is nothing to blend from, and the call reports that by its
    // result.
    EXPECT_FALSE(AlphaBlendRectPercent(50, r, canvas, nullptr)); // nothing saved
}

TEST(Opacity, SavingAnEmptyRectangleLeavesNoOlderBackground) {
    gfx::Bitmap card(20, 20); // white
    gfx::RasterCanvas canvas(card);
    SaveBackground(canvas, gfx::Rect{5, 5, 15, 15});
    ASSERT_NE(SavedBackground(), nullptr);
    // Left and right are both 8, so the rectangle has no columns. The save must still drop the
    // earlier background.
    SaveBackground(canvas, gfx::Rect{8, 8, 8, 12});
    EXPECT_EQ(SavedBackground(), nullptr);
    canvas.Brush().SetColor(0x000000);
    canvas.FillRect(gfx::Rect{5, 5, 15, 15});
    // A leftover 10 x 10 background would fit this rectangle, and the blend would succeed with
    // outdated pixels and turn the black square grey.
    EXPECT_FALSE(AlphaBlendRectPercent(50, gfx::Rect{5, 5, 15, 15}, canvas, nullptr));
    EXPECT_EQ(card.Pixel(10, 10), gfx::kBlack);
    FreeSavedBackground();
}

TEST(Opacity, BlendFromASourceCanvas) {
    gfx::Bitmap a(4, 4), b(4, 4);
    b.Fill(0x000000);
    gfx::RasterCanvas ca(a), cb(b);
    // Alpha 255 replaces the destination outright. Nothing has been saved here, so the pixels can
    // only come from the given source canvas. The rectangle covers pixels 0 and 1 of each axis,
    // which leaves (2, 2) white.
    ASSERT_TRUE(AlphaBlendRect(255, gfx::Rect{0, 0, 2, 2}, ca, &cb));
    EXPECT_EQ(a.Pixel(1, 1), gfx::kBlack);
    EXPECT_EQ(a.Pixel(2, 2), gfx::kWhite);
}

TEST(Opacity, BitmapBlendOverTheWholeDestination) {
    gfx::Bitmap dest(3, 3), src(3, 3);
    src.Fill(0x000000);
    // White under black at alpha 230 keeps 255 - 230 = 25.
    ASSERT_TRUE(AlphaBlendBitmapPercent(10, dest, src)); // alpha 230 of black
    EXPECT_EQ(gfx::RedOf(dest.Pixel(1, 1)), 25);
    gfx::Bitmap empty, small(2, 2);
    EXPECT_FALSE(AlphaBlendBitmapPercent(50, empty, src));
    // A source of another size than the destination is refused, not stretched or clipped.
    EXPECT_FALSE(AlphaBlendBitmapPercent(50, dest, small));

    // A one-bit destination takes the blend in 24 bits: grey, not black or white.
    gfx::Bitmap mono(3, 3, gfx::PixelFormat::Bpp1);
    mono.Fill(gfx::kWhite);
    ASSERT_TRUE(AlphaBlendBitmapPercent(50, mono, src));
    EXPECT_EQ(mono.Format(), gfx::PixelFormat::Bpp24);
    EXPECT_NEAR(gfx::RedOf(mono.Pixel(1, 1)), 128, 2);
}

TEST(Opacity, BlendingWithAnEmptyPictureLeavesTheDestination) {
    gfx::Bitmap black(3, 3);
    black.Fill(0x000000);
    struct Case {
        const char* name;
        gfx::Bitmap dest;
        gfx::Bitmap src;
        // The format expected after the refused blend. A one-bit destination must not have been
        // turned into 24 bits before the source was found to be empty.
        gfx::PixelFormat format;
    } cases[] = {
        {"empty source, one-bit destination", gfx::Bitmap(3, 3, gfx::PixelFormat::Bpp1),
         gfx::Bitmap(), gfx::PixelFormat::Bpp1},
        {"empty source, 24-bit destination", gfx::Bitmap(3, 3), gfx::Bitmap(),
         gfx::PixelFormat::Bpp24},
        {"empty destination", gfx::Bitmap(), black, gfx::PixelFormat::Bpp24},
    };
    for (Case& c : cases) {
        const gfx::Bitmap before = c.dest;
        EXPECT_FALSE(AlphaBlendBitmapPercent(50, c.dest, c.src)) << c.name;
        EXPECT_EQ(c.dest.Format(), c.format) << c.name;
        ASSERT_EQ(c.dest.Width(), before.Width()) << c.name;
        ASSERT_EQ(c.dest.Height(), before.Height()) << c.name;
        for (int y = 0; y < c.dest.Height(); ++y)
            for (int x = 0; x < c.dest.Width(); ++x)
                EXPECT_EQ(c.dest.Pixel(x, y), before.Pixel(x, y)) << c.name;
    }
}

// A canvas whose blend starts another blend, as a paint request arriving mid-blend would.
class ReentrantCanvas : public gfx::RasterCanvas {
public:
    using gfx::RasterCanvas::RasterCanvas;
    // Starts as true, so the later check for false also proves that the override ran.
    bool nested = true;
    bool AlphaBlend(const gfx::Rect& d, const QImage& s, const gfx::Rect& sr,
                    std::uint8_t a) override {
        // The outer blend is still in progress here, so this call must fail although a background
        // is saved.
        nested = AlphaBlendRect(255, d, *this, nullptr);
        FreeSavedBackground(); // must not pull the background from under the outer blend
        return gfx::RasterCanvas::AlphaBlend(d, s, sr, a);
    }
};

TEST(Opacity, ANestedBlendFailsAndTheOuterOneCompletes) {
    gfx::Bitmap card(10, 10);
    ReentrantCanvas canvas(card);
    const gfx::Rect r{0, 0, 10, 10};
    SaveBackground(canvas, r);
    canvas.Brush().SetColor(0x000000);
    canvas.FillRect(r);
    EXPECT_TRUE(AlphaBlendRect(128, r, canvas, nullptr));
    EXPECT_FALSE(canvas.nested);
    EXPECT_EQ(gfx::RedOf(card.Pixel(5, 5)), 128);
    // Alpha 0 changes no pixel, so only the result matters. The canvas is its own source, which
    // makes the call independent of the saved background.
    EXPECT_TRUE(AlphaBlendRect(0, r, canvas, &canvas)); // the guard is released
}

} // namespace
} // namespace lm
