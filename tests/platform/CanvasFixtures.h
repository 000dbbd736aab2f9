#pragma once
// Pictures drawn by the canvas tests.
#include "platform/gfx/Bitmap.h"

namespace lm::gfx::testing {

// A 24-bit bitmap whose colours change from pixel to pixel.
inline Bitmap Colourful(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, RgbColor(x * 9 & 255, y * 13 & 255, (x * y) & 255));
    return b;
}

} // namespace lm::gfx::testing
