// The opacity scope of a control drawing on its own canvas: what lay under the scope's rectangle
// is blended back over the drawing, wherever that rectangle lies on the canvas.
#include "engine/controls/ControlOpacity.h"

#include "platform/gfx/CanvasRaster.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

constexpr gfx::Color kBlack = 0x000000;
constexpr gfx::Color kGreen = 0x00FF00;
constexpr gfx::Color kBlue = 0xFF0000;

struct PlaceCase {
    const char* name;
    gfx::Point origin; // the canvas's origin while the scope is open
    gfx::Rect rect;    // the scope's rectangle in the canvas's coordinates
};

TEST(ControlOpacity, LocalCopyBlendsWhatLayUnderTheRectangleWhereverItLies) {
    // Blue over green at 50 %: the background weight is 128.
    const auto mix = [](int fg, int bg) { return (fg * 127 + bg * 128 + 127) / 255; };
    const gfx::Color blended = gfx::RgbColor(0, mix(0, 255), mix(255, 0));
    const PlaceCase cases[] = {
        {"rectangle away from the origin", {0, 0}, gfx::Rect::FromSize(30, 20, 10, 10)},
        {"origin moved to the rectangle", {30, 20}, gfx::Rect::FromSize(0, 0, 10, 10)},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Black at the canvas's top-left corner, green where the scope draws.
        gfx::Bitmap bmp(60, 40);
        bmp.Fill(kBlack);
        {
            gfx::RasterCanvas canvas(bmp);
            canvas.Brush().SetColor(kGreen);
            canvas.FillRect(gfx::Rect::FromSize(20, 10, 40, 30));
        }
        {
            gfx::RasterCanvas canvas(bmp);
            canvas.SetOrigin(c.origin);
            ControlOpacity opacity(canvas, c.rect, 50, ControlOpacity::Keep::Local);
            ASSERT_TRUE(opacity.Active());
            canvas.Brush().SetColor(kBlue);
            canvas.FillRect(c.rect);
        }
        EXPECT_EQ(bmp.Pixel(30, 20), blended);
        EXPECT_EQ(bmp.Pixel(39, 29), blended);
        EXPECT_EQ(bmp.Pixel(29, 20), kGreen);
        EXPECT_EQ(bmp.Pixel(40, 29), kGreen);
        EXPECT_EQ(bmp.Pixel(5, 5), kBlack);
    }
}

} // namespace
} // namespace lm
