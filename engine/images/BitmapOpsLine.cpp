/*
 * Lines are painted into a new bitmap while brightness is read from the source, so painted rows
 * never influence later tests. The source is turned before and the result turned back, which makes
 * the lines run across the picture at that angle.
 */
#include "engine/images/BitmapOpsLine.h"

#include "engine/images/BitmapOpsColors.h"
#include "engine/images/BitmapOpsRotate.h"

namespace lm {

void LineEffect(gfx::Bitmap& bitmap, std::uint8_t threshold, std::uint8_t spacing, gfx::Color color,
                int angle) {
    // A step of 0 would keep the row loop from ever advancing.
    const int step = spacing == 0 ? 1 : spacing;
    if (angle > 0)
        RotateBitmap(angle, bitmap);
    bitmap.SetPixelFormat(gfx::PixelFormat::Bpp24);
    // Read after the turn, because a quarter turn exchanges the sides.
    const int w = bitmap.Width(), h = bitmap.Height();
    gfx::Bitmap n(w, h);
    const std::uint8_t b = static_cast<std::uint8_t>(gfx::BlueOf(color));
    const std::uint8_t g = static_cast<std::uint8_t>(gfx::GreenOf(color));
    const std::uint8_t r = static_cast<std::uint8_t>(gfx::RedOf(color));
    auto paint = [&](int x, int y) {
        std::uint8_t* p = n.ScanLine(y) + 3 * x;
        p[0] = b;
        p[1] = g;
        p[2] = r;
    };
    // A spacing of 4 gives lines at rows 3, 7, 11 and so on.
    for (int y = step - 1; y < h; y += step) {
        const std::uint8_t* s = bitmap.ScanLine(y);
        for (int x = 0; x < w; ++x, s += 3) {
            paint(x, y);
            if (Luminance(s[2], s[1], s[0]) < threshold) {
                if (y > 0)
                    paint(x, y - 1);
                if (y < h - 2)
                    paint(x, y + 1);
            }
        }
    }
    bitmap = std::move(n);
    if (angle > 0)
        RotateBitmap(360 - angle, bitmap);
    bitmap.TransparentColor = gfx::kWhite;
    bitmap.Transparent = true;
}

} // namespace lm
