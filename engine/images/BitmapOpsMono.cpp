/*
 * Flips the pixel bits in place, row by row.
 */
#include "engine/images/BitmapOpsMono.h"

namespace lm {

void InvertMonoBitmap(gfx::Bitmap& bitmap) {
    if (bitmap.Format() != gfx::PixelFormat::Bpp1)
        return;
    // Rounds up to whole bytes: width 10 gives 17 / 8 = 2.
    const int bytes = (bitmap.Width() + 7) / 8;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int i = 0; i < bytes; ++i)
            row[i] = static_cast<std::uint8_t>(~row[i]);
    }
}

} // namespace lm
