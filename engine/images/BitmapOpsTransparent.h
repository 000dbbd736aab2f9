#pragma once
// Replacing the colours near a key colour and making that colour transparent.
#include "platform/gfx/Bitmap.h"

namespace lm {

// Pixels within Tolerance of Color on every channel become Color exactly, over the whole
// bitmap (X = -1 or below) or over the 4-connected region grown from (X, Y), widened by Spread
// pixels along rows and columns; then Color is made the bitmap's transparent colour. True when
// the bitmap ends up transparent; false (bitmap unchanged apart from being 24-bit) on failure.
bool MakeColorTransparent(gfx::Bitmap& bitmap, gfx::Color color, int tolerance, int x, int y,
                          int spread);

} // namespace lm
