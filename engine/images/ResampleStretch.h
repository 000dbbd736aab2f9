#pragma once
// The separable resampler: a horizontal and a vertical pass with precomputed contributions,
// 8-bit rows and 14-bit fixed-point weights.
#include "engine/images/ResampleFilters.h"
#include "platform/gfx/Bitmap.h"

namespace lm {

// Stretches Source into Dest's current width and height (24-bit work; a 1-bit Dest is
// converted back to 1-bit at the end). An empty Source throws gfx::ImageError
// ("Source bitmap too small"); an empty Dest is left as it is.
void ResampleStretch(const gfx::Bitmap& source, gfx::Bitmap& dest, ResampleFilterFunction filter,
                     double support);

} // namespace lm
