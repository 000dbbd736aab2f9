// The fixed-point resampler against a double-precision Lanczos3 with the same geometry
// (output pixel i centred on source (i + 0.5) * src / dst - 0.5, the filter widened when
// shrinking, edges clamped, weights normalised).
#include "engine/images/ResampleBitmap.h"
#include "engine/images/ResampleFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace lm {
namespace {

using gfx::Bitmap;

// Planes of doubles, one per channel, row-major.
using Plane = std::vector<double>;

// Weights of every output index of one pass: source index and weight, normalised.
using Taps = std::vector<std::vector<std::pair<int, double>>>;

// Works out the taps for one axis. Shrinking 4 to 2 gives scale 0.5 and a half width of 3 / 0.5 =
// 6; output 0 is centred on source 0.5 / 0.5 - 0.5 = 0.5, so j runs from -6 to 7.
Taps ReferenceTaps(int srcSize, int dstSize) {
    const double scale = static_cast<double>(dstSize) / srcSize;
    // Capped at 1 so that enlarging keeps the filter at its natural width of 3 source pixels; only
    // shrinking widens it.
    const double fs = std::min(scale, 1.0);
    const double width = 3.0 / fs;
    Taps taps(static_cast<size_t>(dstSize));
    for (int i = 0; i < dstSize; ++i) {
        const double center = (i + 0.5) / scale - 0.5;
        double weights = 0;
        auto& t = taps[static_cast<size_t>(i)];
        // Rounding outwards may add a tap beyond the support at either end, which does no harm
        // because the filter is zero there.
        for (int j = static_cast<int>(std::floor(center - width));
             j <= static_cast<int>(std::ceil(center + width)); ++j) {
            const double w = Lanczos3Filter((center - j) * fs);
            // The weight comes from the unclamped position and only the index is clamped. Near an
            // edge the same pixel therefore appears several times, and its weights add up when the
            // line is summed.
            t.emplace_back(std::clamp(j, 0, srcSize - 1), w);
            weights += w;
        }
        // Sampled filter weights do not sum exactly to 1. Dividing by their total, known only
        // after the loop, keeps flat areas at their own value.
        for (auto& [index, w] : t)
            w /= weights;
    }
    return taps;
}

// One pass along a line of values Stride apart.
void ReferenceLine(const double* in, int inStride, double* out, int outStride, const Taps& taps) {
    // The number of taps entries sets the output length, so the caller has to provide room for
    // that many values at the output stride.
    for (size_t i = 0; i < taps.size(); ++i) {
        double sum = 0;
        for (const auto& [index, w] : taps[i])
            sum += w * in[index * inStride];
        out[i * static_cast<size_t>(outStride)] = sum;
    }
}

// The exact result, before rounding and clamping, of channel C.
Plane Reference(const Bitmap& src, int dw, int dh, int c) {
    const int sw = src.Width(), sh = src.Height();
    // The middle plane already has the new width but still the old height, because rows are
    // filtered before columns.
    Plane in(static_cast<size_t>(sw) * sh), mid(static_cast<size_t>(dw) * sh),
        out(static_cast<size_t>(dw) * dh);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            in[static_cast<size_t>(y) * sw + x] = src.ScanLine(y)[3 * x + c];
    const Taps tx = ReferenceTaps(sw, dw);
    const Taps ty = ReferenceTaps(sh, dh);
    for (int y = 0; y < sh; ++y)
        ReferenceLine(&in[static_cast<size_t>(y) * sw], 1, &mid[static_cast<size_t>(y) * dw], 1,
                      tx);
    // Columns are walked with a stride of dw, the row length of both the middle and the output
    // plane.
    for (int x = 0; x < dw; ++x)
        ReferenceLine(&mid[static_cast<size_t>(x)], dw, &out[static_cast<size_t>(x)], dw, ty);
    return out;
}

// Fills the three bytes of each pixel from a function of x, y and channel. The cast keeps the low
// 8 bits, so the function should return 0 to 255.
Bitmap Picture(int w, int h, const std::function<int(int, int, int)>& value) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                b.ScanLine(y)[3 * x + c] = static_cast<std::uint8_t>(value(x, y, c));
    return b;
}

// Dark strokes of 2 to 4 pixels on white, like a captured signature.
int Signature(int x, int y, int c) {
    const double t = x * 0.013;
    const double curve = 0.5 + 0.3 * std::sin(t * 3.1) + 0.1 * std::sin(t * 11.0);
    // The height is fixed, not taken from the picture: in the 900-row source, parts of the curve
    // that fall lower are simply not drawn.
    const int h = 1440;
    const int dy = std::abs(y - static_cast<int>(curve * h * 0.8));
    const bool stroke = dy < 2 + (x / 50) % 3 || (x % 211 < 3 && y > 300 && y < 900);
    return stroke ? 20 + 10 * c : 255;
}

// A hash of the coordinates instead of a random generator, so each run sees the same picture.
// Unsigned arithmetic wraps by definition, and the top 8 bits give 0 to 255.
int Noise(int x, int y, int c) {
    std::uint32_t s = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(c) * 83492791u;
    s = s * 1664525u + 1013904223u;
    return static_cast<int>(s >> 24);
}

// Neighbours differ by the full range, the highest frequency a pixel grid can hold.
int Checker(int x, int y, int) {
    return ((x + y) & 1) ? 255 : 0;
}

// Channel 2 holds hard-edged tiles of 37 x 23 pixels. The other two hold ramps with noise of 0 to
// 15 added, and the mask makes them jump back to 0 after about 85 pixels.
int Photo(int x, int y, int c) {
    const bool edge = ((x / 37) + (y / 23)) & 1;
    return c == 2 ? (edge ? 230 : 20) : ((c == 0 ? x : y) * 3 + Noise(x, y, c) / 16) & 255;
}

TEST(ResamplePrecision, WithinOneOfDoubleLanczos3) {
    const struct {
        const char* name;
        int (*value)(int, int, int);
        int sw, sh, dw, dh;
    } cases[] = {
        {"signature 3x", Signature, 1920, 1440, 640, 480},
        {"signature 2x", Signature, 1200, 900, 600, 450},
        {"noise 2x", Noise, 400, 300, 200, 150},
        {"noise 3x", Noise, 390, 300, 130, 100},
        {"noise 1.5x", Noise, 300, 210, 200, 140},
        {"noise enlarged", Noise, 60, 45, 150, 110},
        {"checker 2x", Checker, 200, 160, 100, 80},
        {"checker enlarged", Checker, 40, 30, 97, 71},
        {"photo 2.5x", Photo, 500, 375, 200, 150},
        {"photo odd", Photo, 333, 257, 101, 199},
    };
    for (const auto& k : cases) {
        const Bitmap src = Picture(k.sw, k.sh, k.value);
        // The same tolerance must hold with one thread and with four, so splitting the work may
        // not shift any row.
        for (int threads : {1, 4}) {
            Bitmap dst(k.dw, k.dh);
            ASSERT_TRUE(ResampleBitmap(src, dst, -1, threads));
            for (int c = 0; c < 3; ++c) {
                const Plane ref = Reference(src, k.dw, k.dh, c);
                for (int y = 0; y < k.dh; ++y)
                    for (int x = 0; x < k.dw; ++x) {
                        // The reference is rounded and clamped only now, because the bytes it is
                        // compared with cannot hold its overshoot.
                        const double r = std::clamp(
                            std::nearbyint(ref[static_cast<size_t>(y) * k.dw + x]), 0.0, 255.0);
                        const int d = std::abs(dst.ScanLine(y)[3 * x + c] - static_cast<int>(r));
                        ASSERT_LE(d, 1) << k.name << " threads " << threads << " at " << x << ","
                                        << y << " channel " << c;
                    }
            }
        }
    }
}

TEST(ResamplePrecision, OvershootAtAHardEdgeIsClampedTo255And0) {
    // Black and white halves enlarged 5 times: Lanczos3 rings above 255 on the white side and
    // below 0 on the black side of the edge.
    const Bitmap src = Picture(24, 3, [](int x, int, int) { return x < 12 ? 0 : 255; });
    Bitmap dst(120, 3);
    ASSERT_TRUE(ResampleBitmap(src, dst, -1));
    const Plane ref = Reference(src, 120, 3, 1);
    int above = 0, below = 0;
    for (int x = 0; x < 120; ++x) {
        // Index 120 + x is row 1 of the reference, the same row and channel that are read from the
        // result.
        const double r = ref[static_cast<size_t>(120 + x)];
        const int v = dst.ScanLine(1)[3 * x + 1];
        // Beyond 255.5 or below -0.5 even the rounded value does not fit a byte, so the exact
        // limit is required. In between, a difference of 1 is allowed.
        if (r > 255.5) {
            ++above;
            EXPECT_EQ(v, 255) << x;
        } else if (r < -0.5) {
            ++below;
            EXPECT_EQ(v, 0) << x;
        } else {
            EXPECT_LE(std::abs(v - std::nearbyint(r)), 1) << x;
        }
    }
    // Without these counts the test would also pass if the reference never overshot and the
    // clamping checks never ran.
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
}

} // namespace
} // namespace lm
