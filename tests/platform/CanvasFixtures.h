#pragma once
// Canvases and pictures shared by the canvas tests.
#include "platform/gfx/Bitmap.h"

namespace lm::gfx::testing {

// A canvas that ignores batches, so every operation is quantised and stored at once: the
// reference the batched canvas must match.
template <class Base> class EveryStep : public Base {
public:
    using Base::Base;
    void BeginBatch() override {}
    void EndBatch() override {}
};

// A 24-bit bitmap whose colours change from pixel to pixel.
inline Bitmap Colourful(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, RgbColor(x * 9 & 255, y * 13 & 255, (x * y) & 255));
    return b;
}

} // namespace lm::gfx::testing
