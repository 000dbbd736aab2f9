#pragma once
// The line effect: a picture redrawn as horizontal lines.
#include "platform/gfx/Bitmap.h"

#include <cstdint>

namespace lm {

// Every Spacing-th row (y mod Spacing = Spacing - 1) becomes a line of Color, three pixels
// thick where the picture is darker than Threshold; everything else white and transparent.
// Angle > 0 turns the picture first and back afterwards. A spacing of 0 counts as 1.
void LineEffect(gfx::Bitmap& bitmap, std::uint8_t threshold, std::uint8_t spacing, gfx::Color color,
                int angle);

} // namespace lm
