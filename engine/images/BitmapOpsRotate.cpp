/*
 * Fills a new bitmap by looking up the source pixel for each target pixel, then replaces the
 * original with it.
 */
#include "engine/images/BitmapOpsRotate.h"

#include <cstring>

namespace lm {

void RotateBitmap(int angle, gfx::Bitmap& bitmap) {
    // One correction step each way: -90 becomes 270, 450 becomes 90, and 360 becomes 0, which is
    // no turn.
    if (angle < 0)
        angle += 360;
    if (angle > 270)
        angle -= 360;
    if (angle != 90 && angle != 180 && angle != 270)
        return;
    bitmap.SetPixelFormat(gfx::PixelFormat::Bpp24);
    const int w = bitmap.Width(), h = bitmap.Height();
    if (w == 0 || h == 0)
        return;
    const bool quarter = angle != 180;
    gfx::Bitmap out(quarter ? h : w, quarter ? w : h);
    for (int y = 0; y < out.Height(); ++y) {
        std::uint8_t* d = out.ScanLine(y);
        for (int x = 0; x < out.Width(); ++x, d += 3) {
            int sx, sy;
            // In a bitmap 3 wide and 2 high, new (0, 0) comes from old (0, 1): the bottom-left
            // corner moves to the top left.
            if (angle == 90) { // new (x, y) = old (y, H - 1 - x)
                sx = y;
                sy = h - 1 - x;
            } else if (angle == 270) { // new (x, y) = old (W - 1 - y, x)
                sx = w - 1 - y;
                sy = x;
            } else {
                sx = w - 1 - x;
                sy = h - 1 - y;
            }
            std::memcpy(d, bitmap.ScanLine(sy) + 3 * sx, 3);
        }
    }
    // The new bitmap does not inherit these, so they are copied before the original is
    // overwritten.
    out.Transparent = bitmap.Transparent;
    out.TransparentColor = bitmap.TransparentColor;
    bitmap = std::move(out);
}

} // namespace lm
