#pragma once
// The one rounding rule of the system: halves to even.
#include <cstdint>

namespace lm {

// Nearest integral value, halves to even (0.5 -> 0, 1.5 -> 2, -2.5 -> -2). Independent of the
// floating-point rounding mode in force. NaN and infinities come back unchanged.
double RoundHalfEven(double v);

// RoundHalfEven, clamped to the range of the result type; NaN gives 0.
std::int64_t RoundToInt64(double v);
int RoundToInt(double v);

// The largest pixel coordinate or extent computed from a measure (millimetres, points): far
// beyond any card at any resolution, and small enough that positions and sizes add up
// without leaving the range of int.
inline constexpr int kMaxPixelCoordinate = 1 << 28;
// RoundHalfEven of Pixels, held to -kMaxPixelCoordinate..kMaxPixelCoordinate; NaN gives 0.
int RoundToPixels(double pixels);

} // namespace lm
