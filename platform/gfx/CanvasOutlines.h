#pragma once
// The pixels Qt's painter draws for the one-pixel outline of a rectangle with a pen's dash
// pattern, found once for every size and pattern by drawing it, so that raster canvases can
// write them straight into their pixels.
#include "platform/gfx/CanvasTools.h"

#include <QPoint>
#include <vector>

namespace lm::gfx {

// The outline's pixels relative to its top-left corner, for a W x H rectangle (both above 0)
// and the style of a pen of width 1. Combined: the pixels a raster operation changes (those the
// painter reaches an odd number of times); else every pixel it reaches.
const std::vector<QPoint>& OutlinePixels(int w, int h, PenStyle style, bool combined);

} // namespace lm::gfx
