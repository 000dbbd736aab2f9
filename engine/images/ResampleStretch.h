#pragma once
// The separable resampler: a horizontal pass into 16-bit rows, then a vertical pass back to
// 8 bits, with precomputed contributions and 14-bit fixed-point weights.
#include "engine/images/ResampleFilters.h"
#include "platform/gfx/Bitmap.h"

namespace lm {

// Stretches Source into Dest's current width and height (24-bit work; a 1-bit Dest is
// converted back to 1-bit at the end) on at most Threads threads; 0 stands for the CPUs the
// process may run on. The bytes do not depend on the thread count. An empty Source throws
// gfx::ImageError ("Source bitmap too small"); an empty Dest is left as it is.
void ResampleStretch(const gfx::Bitmap& source, gfx::Bitmap& dest, ResampleFilterFunction filter,
                     double support, int threads = 0);

} // namespace lm
