/*
 * Grays the pixels in place and the transparent colour by the same formula, so pixels that matched
 * the key before still match it afterwards.
 */
#include "engine/images/BitmapOpsGray.h"

#include "engine/images/BitmapOpsColors.h"

namespace lm {

namespace {
gfx::Color GrayOf(gfx::Color c) {
    const int r = gfx::RedOf(c), g = gfx::GreenOf(c), b = gfx::BlueOf(c);
    if (r == g && g == b)
        return c;
    const int y = Luminance(r, g, b);
    return gfx::RgbColor(y, y, y);
}
} // namespace

void GrayScaleBitmap(gfx::Bitmap& bitmap) {
    bitmap.SetPixelFormat(gfx::PixelFormat::Bpp24);
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* p = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x, p += 3) {
            const int b = p[0], g = p[1], r = p[2];
            // Skipping loses nothing: the luminance weights add up to 256, so equal channels would
            // give the same value again.
            if (r == g && g == b)
                continue;
            const auto l = static_cast<std::uint8_t>(Luminance(r, g, b));
            p[0] = p[1] = p[2] = l;
        }
    }
    if (bitmap.Transparent)
        bitmap.TransparentColor = GrayOf(bitmap.TransparentColor);
}

} // namespace lm
