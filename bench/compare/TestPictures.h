#pragma once
// Deterministic pictures for the comparisons.
#include "platform/gfx/Bitmap.h"

namespace lm::bench {

// Smooth gradients, hard edges and noise.
gfx::Bitmap PhotoPicture(int width, int height);

} // namespace lm::bench
