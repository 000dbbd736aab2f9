#pragma once
// Turning a bitmap to gray.
#include "platform/gfx/Bitmap.h"

namespace lm {

// Every pixel whose channels differ becomes its luminance in all three; gray pixels stay. The
// bitmap ends 24-bit; a transparent colour is turned to gray the same way.
void GrayScaleBitmap(gfx::Bitmap& bitmap);

} // namespace lm
