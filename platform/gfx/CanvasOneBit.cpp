/*
 * Both constructors pass quantise as true, so RasterCanvas reduces results to black and white.
 */
#include "platform/gfx/CanvasOneBit.h"

namespace lm::gfx {

OneBitCanvas::OneBitCanvas(Bitmap& bitmap, int dpi) : RasterCanvas(&bitmap, nullptr, dpi, true) {}
OneBitCanvas::OneBitCanvas(QImage& image, int dpi) : RasterCanvas(nullptr, &image, dpi, true) {}

} // namespace lm::gfx
