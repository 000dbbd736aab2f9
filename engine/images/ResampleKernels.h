#pragma once
// The inner loops of the separable resampler. The horizontal pass turns 8-bit BGR rows into
// rows of 16-bit values with kResampleMidBits fraction bits, so that the ringing of the first
// pass is kept for the second; the vertical pass turns those back into 8-bit rows, clamped to
// 0..255. SSE2/SSSE3/AVX2 paths are chosen at run time; every path gives the same bytes.
#include "engine/images/ResampleContributions.h"

#include <cstdint>
#include <vector>

namespace lm {

constexpr int kResampleMidBits = 6;

// Contributions with their weights in pairs (two 16-bit weights in one 32-bit word, the
// lower index in the low half), pairsPerOutput words per output index.
struct ResamplePairs {
    int pairsPerOutput = 0;
    std::vector<int> first;
    std::vector<int> pairs; // pairs used by each output index
    std::vector<std::int32_t> weights;
};

ResamplePairs PairContributions(const ResampleContributions& c);

// Output rows Begin..End of the horizontal pass: dst[y] gets DstWidth pixels from the
// SrcWidth pixels of src[y]. Every dst row must have room for 3 * DstWidth + 1 values.
void ResampleRowsHorizontal(const std::uint8_t* const* src, int srcWidth, std::int16_t* const* dst,
                            int dstWidth, const ResamplePairs& c, int begin, int end);

// Output rows Begin..End of the vertical pass: dst[y] (Width pixels) from the rows
// src[c.first[y]..] of Width pixels.
void ResampleRowsVertical(const std::int16_t* const* src, std::uint8_t* const* dst, int width,
                          const ResamplePairs& c, int begin, int end);

} // namespace lm
