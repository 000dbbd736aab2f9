#include "platform/text/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lm {

double RoundHalfEven(double v) {
    if (!std::isfinite(v))
        return v;
    // floor and the subtraction below are exact, so the result does not depend on the
    // rounding mode (which a host may have changed).
    const double down = std::floor(v);
    const double frac = v - down;
    if (frac < 0.5)
        return down;
    if (frac > 0.5)
        return down + 1.0;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

std::int64_t RoundToInt64(double v) {
    if (std::isnan(v))
        return 0;
    const double r = RoundHalfEven(v);
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double limit = 9223372036854775808.0;
    if (r >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (r <= -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

int RoundToInt(double v) {
    if (std::isnan(v))
        return 0;
    const double r = RoundHalfEven(v);
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

int RoundToPixels(double pixels) {
    if (std::isnan(pixels))
        return 0;
    const double r = RoundHalfEven(pixels);
    return static_cast<int>(
        std::clamp(r, -double(kMaxPixelCoordinate), double(kMaxPixelCoordinate)));
}

} // namespace lm
