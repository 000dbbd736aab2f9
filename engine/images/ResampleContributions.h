#pragma once
// Filter weights of every output column (or row) of a resampling: the source pixels each one
// takes and their weights in 1/16384, computed once per pass.
#include "engine/images/ResampleFilters.h"

#include <cstdint>
#include <vector>

namespace lm {

constexpr int kResampleWeightBits = 14;

struct ResampleContributions {
    int taps = 0;                      // the largest count; weights are stored taps apart
    std::vector<int> first;            // first source index of each output index
    std::vector<int> count;            // number of source indices used
    std::vector<std::int16_t> weights; // [output * taps + k], summing to 1 << 14
};

// Output pixel i is centred on source position (i + 0.5) * srcSize / dstSize - 0.5. When
// shrinking, the filter is widened by the shrink factor. Source positions outside
// 0..srcSize-1 are clamped to the edge. srcSize and dstSize must be at least 1.
ResampleContributions ComputeContributions(int srcSize, int dstSize, ResampleFilterFunction filter,
                                           double support);

} // namespace lm
