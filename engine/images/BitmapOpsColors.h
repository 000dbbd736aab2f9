#pragma once
// The 16 standard colours and the luminance of a colour.
#include "platform/gfx/Bitmap.h"

#include <array>

namespace lm {

// Black, maroon, green, olive, navy, purple, teal, gray, silver, red, lime, yellow, blue,
// fuchsia, aqua, white (0x00BBGGRR).
extern const std::array<gfx::Color, 16> StdColors;

// Index 0 to 15 of the first entry equal to Color (all 32 bits compared), -1 when none.
int IndexOfStdColor(gfx::Color color);

// (R * 77 + G * 150 + B * 29) shr 8, 0 to 255.
inline int Luminance(int r, int g, int b) {
    return (r * 77 + g * 150 + b * 29) >> 8;
}
inline int Luminance(gfx::Color c) {
    return Luminance(gfx::RedOf(c), gfx::GreenOf(c), gfx::BlueOf(c));
}

} // namespace lm
