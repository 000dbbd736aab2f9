/*
 * Evaluates the filter curves a resampling weighs its source pixels with, and lists them with
 * their supports in one table. Each function takes a signed distance from the filter's centre and
 * returns an unnormalised weight that is 0 beyond its support. All but the box fold the distance
 * with fabs first, so they are symmetric.
 */
#include "engine/images/ResampleFilters.h"

#include <cmath>
#include <numbers>

namespace lm {

double BoxFilter(double x) {
    // Half-open on purpose: at a tie between two pixels, distances -0.5 and 0.5, just one of them
    // gets weight 1.
    return (x > -0.5 && x <= 0.5) ? 1.0 : 0.0;
}

double TriangleFilter(double x) {
    x = std::fabs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}

double HermiteFilter(double x) {
    x = std::fabs(x);
    return x < 1.0 ? (2.0 * x - 3.0) * x * x + 1.0 : 0.0;
}

double BellFilter(double x) {
    x = std::fabs(x);
    if (x < 0.5)
        return 0.75 - x * x;
    // The pieces meet at 0.5: 0.75 - 0.25 and 0.5 * 1 * 1 both give 0.5.
    if (x < 1.5) {
        const double t = x - 1.5;
        return 0.5 * t * t;
    }
    return 0.0;
}

double BSplineFilter(double x) {
    x = std::fabs(x);
    if (x < 1.0) {
        const double t = x * x;
        return 0.5 * t * x - t + 2.0 / 3.0;
    }
    if (x < 2.0) {
        const double t = 2.0 - x;
        return t * t * t / 6.0;
    }
    return 0.0;
}

namespace {
double Sinc(double x) {
    // The limit at 0, where the division below would give NaN.
    if (x == 0.0)
        return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}
} // namespace

double Lanczos3Filter(double x) {
    x = std::fabs(x);
    return x < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
}

double MitchellFilter(double x) {
    constexpr double B = 1.0 / 3.0;
    constexpr double C = 1.0 / 3.0;
    x = std::fabs(x);
    const double t = x * x;
    if (x < 1.0)
        return ((12.0 - 9.0 * B - 6.0 * C) * (x * t) + (-18.0 + 12.0 * B + 6.0 * C) * t +
                (6.0 - 2.0 * B)) /
               6.0;
    if (x < 2.0)
        return ((-B - 6.0 * C) * (x * t) + (6.0 * B + 30.0 * C) * t + (-12.0 * B - 48.0 * C) * x +
                (8.0 * B + 24.0 * C)) /
               6.0;
    return 0.0;
}

const std::array<ResampleFilter, 7>& ResampleFilters() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::array<ResampleFilter, 7> table = {{
        {"Box", BoxFilter, 0.5},
        {"Triangle", TriangleFilter, 1.0},
        {"Hermite", HermiteFilter, 1.0},
        {"Bell", BellFilter, 1.5},
        {"B-Spline", BSplineFilter, 2.0},
        {"Lanczos3", Lanczos3Filter, 3.0},
        {"Mitchell", MitchellFilter, 2.0},
    }};
    return table;
}

} // namespace lm
