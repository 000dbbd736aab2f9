#include "platform/text/Rounding.h"

#include <cfenv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace lm {
namespace {

struct RoundCase {
    double in;
    double out;
};

// 4503599627370495.5 is 2^52 - 0.5, the largest double with a fractional part. The -0 entry is
// plain integer zero, and == ignores the sign of zero.
constexpr RoundCase kHalves[] = {
    {0.5, 0},       {1.5, 2},
    {2.5, 2},       {-0.5, -0},
    {-1.5, -2},     {-2.5, -2},
    {0.49999, 0},   {0.50001, 1},
    {-3.7, -4},     {4503599627370495.5, 4503599627370496.0},
    {123.0, 123.0},
};

TEST(TextRounding, HalvesGoToEven) {
    for (const RoundCase& c : kHalves) {
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
        EXPECT_EQ(RoundToInt64(c.in), static_cast<std::int64_t>(c.out)) << c.in;
    }
}

// Rounding that followed the upward mode would give 3 and -0. The old mode returns before the
// comparisons.
TEST(TextRounding, DoesNotDependOnTheRoundingMode) {
    const int old = std::fegetround();
    std::fesetround(FE_UPWARD);
    const double a = RoundHalfEven(2.5);
    const double b = RoundHalfEven(-0.7);
    std::fesetround(old);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, -1.0);
}

// Out-of-range values and infinities clamp to the nearest limit; NaN becomes 0 as an int but stays
// NaN as a double.
TEST(TextRounding, IntegerResultsAreClamped) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(RoundToInt(-3.5), -4);
    EXPECT_EQ(RoundToInt(1e12), kMax);
    EXPECT_EQ(RoundToInt(-1e12), kMin);
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
    EXPECT_EQ(RoundToInt64(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(RoundToInt64(-std::numeric_limits<double>::infinity()),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

TEST(TextRounding, PixelsAreHeldToTheirRange) {
    constexpr int kMax = kMaxPixelCoordinate;
    const struct {
        double pixels;
        int expected;
    } cases[] = {
        {2.5, 2},
        {-2.5, -2},
        {kMax - 0.4, kMax},
        {kMax + 1.0, kMax},
        {1e300, kMax},
        {-1e300, -kMax},
        {3999999996.0, kMax},
        {std::numeric_limits<double>::infinity(), kMax},
        {std::nan(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToPixels(c.pixels), c.expected) << c.pixels;
}

} // namespace
} // namespace lm
