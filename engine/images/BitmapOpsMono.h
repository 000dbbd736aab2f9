#pragma once
// Inverting a one-bit bitmap.
#include "platform/gfx/Bitmap.h"

namespace lm {

// Every pixel of a 1-bit bitmap becomes the other palette entry; other bitmaps stay as they
// are.
void InvertMonoBitmap(gfx::Bitmap& bitmap);

} // namespace lm
