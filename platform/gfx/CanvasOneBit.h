#pragma once
// A raster canvas whose every result is the nearest of black and white, without dithering or
// antialiasing (the look of the pad's one-bit background). A 1-bit bitmap keeps its palette.
#include "platform/gfx/CanvasRaster.h"

namespace lm::gfx {

class OneBitCanvas : public RasterCanvas {
public:
    explicit OneBitCanvas(Bitmap& bitmap, int dpi = 96);
    explicit OneBitCanvas(QImage& image, int dpi = 96);
};

} // namespace lm::gfx
