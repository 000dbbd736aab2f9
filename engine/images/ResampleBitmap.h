#pragma once
// Resampling a bitmap into another one's size with a filter of the resampler's table.
#include "platform/gfx/Bitmap.h"

namespace lm {

// Resamples Source into Dest's current width and height with filter FilterIndex of
// ResampleFilters() (-1 stands for 5, Lanczos3). True when done; false for an index outside
// the table. An empty Source throws gfx::ImageError ("Source bitmap too small"); an empty Dest
// is left empty (true). Threads caps the threads used (0: the CPUs the process may run on);
// the result does not depend on it.
bool ResampleBitmap(const gfx::Bitmap& Source, gfx::Bitmap& Dest, int FilterIndex, int Threads = 0);

} // namespace lm
