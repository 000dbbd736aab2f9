/*
 * Works out, for one axis, which source pixels feed each destination pixel and with what integer
 * weights. Each destination pixel has a row of c.taps weights, of which the first count are used,
 * beginning at source pixel first. Weights are summed in double, normalised, then rounded so that
 * each row totals exactly 1 << kResampleWeightBits. srcSize must be at least 1, as it is a divisor
 * and sets the clamping range.
 */
#include "engine/images/ResampleContributions.h"

#include <algorithm>
#include <cmath>

namespace lm {

ResampleContributions ComputeContributions(int srcSize, int dstSize, ResampleFilterFunction filter,
                                           double support) {
    ResampleContributions c;
    const double scale = static_cast<double>(dstSize) / srcSize;
    // Shrinking widens the filter so that no source pixels are skipped: 100 to 50 gives 0.5, and a
    // support of 3 becomes a width of 6. Enlarging keeps the filter's own width.
    const double filterScale = std::min(scale, 1.0);
    const double width = support / filterScale;
    c.taps = std::max(1, std::min(srcSize, static_cast<int>(std::floor(2.0 * width)) + 2));
    c.first.resize(static_cast<size_t>(dstSize));
    c.count.resize(static_cast<size_t>(dstSize));
    c.weights.assign(static_cast<size_t>(dstSize) * static_cast<size_t>(c.taps), 0);
    std::vector<double> w(static_cast<size_t>(c.taps));
    constexpr double one = 1 << kResampleWeightBits;

    for (int i = 0; i < dstSize; ++i) {
        // Maps pixel centre to pixel centre: at scale 0.5, destination pixel 0 lands on 0.5 / 0.5
        // - 0.5 = 0.5, midway between source pixels 0 and 1.
        const double center = (i + 0.5) / scale - 0.5;
        const int left = static_cast<int>(std::floor(center - width));
        const int right = static_cast<int>(std::ceil(center + width));
        int first = srcSize;
        int last = -1;
        for (int j = left; j <= right; ++j) {
            if (filter((center - j) * filterScale) != 0.0) {
                first = std::min(first, std::clamp(j, 0, srcSize - 1));
                last = std::max(last, std::clamp(j, 0, srcSize - 1));
            }
        }
        if (last < first)
            first = last = std::clamp(static_cast<int>(std::lround(center)), 0, srcSize - 1);
        // Keeps n within c.taps, so the writes below cannot run into the next pixel's row.
        last = std::min(last, first + c.taps - 1);
        const int n = last - first + 1;
        std::fill(w.begin(), w.end(), 0.0);
        double sum = 0.0;
        for (int j = left; j <= right; ++j) {
            const double v = filter((center - j) * filterScale);
            if (v == 0.0)
                continue;
            // Positions beyond the range fall on its end pixels, which is why weights are added up
            // rather than stored.
            const int k = std::clamp(j, first, last) - first;
            w[static_cast<size_t>(k)] += v;
            sum += v;
        }
        if (sum == 0.0) { // nothing under the filter: take the nearest pixel
            std::fill(w.begin(), w.end(), 0.0);
            const int nearest = std::clamp(static_cast<int>(std::lround(center)), first, last);
            w[static_cast<size_t>(nearest - first)] = 1.0;
            sum = 1.0;
        }
        std::int16_t* out = &c.weights[static_cast<size_t>(i) * static_cast<size_t>(c.taps)];
        int total = 0;
        int biggest = 0;
        for (int k = 0; k < n; ++k) {
            out[k] = static_cast<std::int16_t>(std::lround(w[static_cast<size_t>(k)] / sum * one));
            total += out[k];
            if (out[k] > out[biggest])
                biggest = k;
        }
        // Rounding can miss the total: with 14 weight bits, three equal weights give 3 * 5461 =
        // 16383, one short of 16384. The largest weight takes the difference, where it matters
        // least; without this, flat areas would change brightness slightly.
        out[biggest] = static_cast<std::int16_t>(out[biggest] + (static_cast<int>(one) - total));
        c.first[static_cast<size_t>(i)] = first;
        c.count[static_cast<size_t>(i)] = n;
    }
    return c;
}

} // namespace lm
