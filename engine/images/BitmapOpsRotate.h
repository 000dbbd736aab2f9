#pragma once
// Quarter turns of a bitmap.
#include "platform/gfx/Bitmap.h"

namespace lm {

// Rotates clockwise by 90, 180 or 270 degrees; a negative angle gets 360 added and one above
// 270 360 subtracted first; any other angle leaves the bitmap as it is. A 1-bit bitmap is
// made 24-bit first.
void RotateBitmap(int angle, gfx::Bitmap& bitmap);

} // namespace lm
