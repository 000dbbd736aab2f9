#pragma once
// Which devices take pictures as device-independent bitmaps.
#include "platform/gfx/Canvas.h"

namespace lm {

// True for a one-bit device, a 600 x 600 dpi device, a printer at 96 dpi (a page size
// reported), a device of 16777216 colours at 24 bits, and for every device while the
// selected printer's name contains "acrobat pdf" or "rimage everest ii" or ends in "pdf"
// (any case).
bool IsDibOutputDevice(const gfx::Canvas& dc);
// IsDibOutputDevice of the active rendering's target; false when no rendering runs.
bool IsDibTarget();

} // namespace lm
