#pragma once
// The resampler's filter table: name, filter function and support radius in source pixels.
#include <array>

namespace lm {

using ResampleFilterFunction = double (*)(double);

struct ResampleFilter {
    const char* name;
    ResampleFilterFunction function;
    double support;
};

double BoxFilter(double x);
double TriangleFilter(double x);
double HermiteFilter(double x);
double BellFilter(double x);
double BSplineFilter(double x);
double Lanczos3Filter(double x);
double MitchellFilter(double x);

// Index 0 Box, 1 Triangle, 2 Hermite, 3 Bell, 4 B-Spline, 5 Lanczos3, 6 Mitchell.
const std::array<ResampleFilter, 7>& ResampleFilters();

} // namespace lm
