// The resampler against a plain reference computed per output pixel from each filter's own
// formula: output pixel i of an axis is centred on source (i + 0.5) * src / dst - 0.5, the
// filter is widened by the shrink factor, source positions outside the picture take the edge
// pixel and the weights are normalised to sum 1. The double result must lie within 1 of the
// bytes; with the weights quantised to 1/16384 (the rest of the rounding on the largest, the
// first of equal ones), the horizontal pass rounded to 1/64 and the vertical pass rounded and
// clamped to 0..255, the bytes must match exactly.
#include "engine/images/ResampleBitmap.h"
#include "engine/images/ResampleContributions.h"
#include "engine/images/ResampleFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace lm {
namespace {

using gfx::Bitmap;
using gfx::PixelFormat;

// Open at -0.5 and closed at 0.5, so a source pixel on the border of two outputs counts for one of
// them only. From 3 to 2 pixels, source 1 lies at -0.5 for output 0 and at 0.5 for output 1, and
// output 1 alone takes it.
double Box(double x) {
    return (x > -0.5 && x <= 0.5) ? 1.0 : 0.0;
}
double Triangle(double x) {
    return std::max(0.0, 1.0 - std::fabs(x));
}
double Hermite(double x) {
    const double a = std::fabs(x);
    return a < 1.0 ? 2.0 * a * a * a - 3.0 * a * a + 1.0 : 0.0;
}
// The two pieces meet at 0.5, where both give 0.5.
double Bell(double x) {
    const double a = std::fabs(x);
    if (a < 0.5)
        return 0.75 - a * a;
    return a < 1.5 ? (a - 1.5) * (a - 1.5) / 2.0 : 0.0;
}
// The value is 2/3 at the centre and 1/6 at distance 1. These add up to 1 over three pixels, so
// even a resample to the same size softens the picture.
double BSpline(double x) {
    const double a = std::fabs(x);
    if (a < 1.0)
        return (3.0 * a * a * a - 6.0 * a * a + 4.0) / 6.0;
    return a < 2.0 ? (2.0 - a) * (2.0 - a) * (2.0 - a) / 6.0 : 0.0;
}
double Sinc(double x) {
    // The quotient would be 0 / 0 at zero, where its limit is 1.
    return x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}
double Lanczos3(double x) {
    // Negative between 1 and 2, which is why results can overshoot 0..255 next to hard edges.
    return std::fabs(x) < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
}
// B = C = 1/3.
double Mitchell(double x) {
    // Gives 8/9 at the centre and 1/18 at distance 1, and dips below zero further out, so it
    // overshoots too, though less than Lanczos3.
    const double a = std::fabs(x);
    if (a < 1.0)
        return (7.0 * a * a * a - 12.0 * a * a + 16.0 / 3.0) / 6.0;
    if (a < 2.0)
        return (-7.0 / 3.0 * a * a * a + 12.0 * a * a - 20.0 * a + 32.0 / 3.0) / 6.0;
    return 0.0;
}

struct Filter {
    const char* name;
    double (*f)(double);
    // Distance from the centre beyond which the filter is zero, in source pixels when the picture
    // is not shrunk.
    double support;
};

// In the order of the resampler's table.
const Filter kFilters[] = {{"Box", Box, 0.5},          {"Triangle", Triangle, 1.0},
                           {"Hermite", Hermite, 1.0},  {"Bell", Bell, 1.5},
                           {"B-Spline", BSpline, 2.0}, {"Lanczos3", Lanczos3, 3.0},
                           {"Mitchell", Mitchell, 2.0}};

struct Weight {
    int index;
    // The double weights of one output pixel sum to 1 and the fixed ones to exactly 16384, so that
    // a constant picture stays constant in both calculations.
    double exact;  // normalised
    int fixed = 0; // in 1/16384
};
using Axis = std::vector<std::vector<Weight>>;

// The weights of every output index of one axis, equal source positions merged.
Axis AxisWeights(int srcSize, int dstSize, const Filter& filter) {
    const double scale = static_cast<double>(dstSize) / srcSize;
    // Below 1 only when shrinking. Enlarging leaves the filter at its own width, otherwise it
    // could fall between two source pixels.
    const double fs = std::min(scale, 1.0);
    // From 100 to 50 pixels, Lanczos3 reaches 3 / 0.5 = 6 source pixels to each side.
    const double width = filter.support / fs;
    Axis axis(static_cast<size_t>(dstSize));
    for (int i = 0; i < dstSize; ++i) {
        const double center = (i + 0.5) / scale - 0.5;
        std::map<int, double> merged;
        double sum = 0;
        // The range may run a little past the support on purpose. The filter gives zero there and
        // such positions are skipped below, so no exact end has to be worked out.
        for (int j = static_cast<int>(std::floor(center - width)); j <= center + width + 1; ++j) {
            const double v = filter.f((center - j) * fs);
            if (v == 0.0)
                continue;
            // Positions outside the picture add their weight to the edge pixel. Triangle from 4 to
            // 2 pixels has centre 0.5 for output 0 and weights 0.25, 0.75, 0.75, 0.25 on sources
            // -1 to 2. Source 0 takes the first two, which gives 1/2, 3/8 and 1/8 after the
            // division by the sum.
            merged[std::clamp(j, 0, srcSize - 1)] += v;
            sum += v;
        }
        auto& out = axis[static_cast<size_t>(i)];
        // Without any weight there is nothing to divide by, so the nearest source pixel is taken
        // whole.
        if (sum == 0.0) {
            out.push_back(
                {std::clamp(static_cast<int>(std::lround(center)), 0, srcSize - 1), 1.0, 1 << 14});
            continue;
        }
        int total = 0;
        size_t biggest = 0;
        for (const auto& [index, v] : merged) {
            const double w = v / sum;
            out.push_back({index, w, static_cast<int>(std::lround(w * 16384.0))});
            total += out.back().fixed;
            // The comparison is strict and the map runs in ascending order, so the first of equal
            // weights stays the largest.
            if (out.back().fixed > out[biggest].fixed)
                biggest = out.size() - 1;
        }
        // Three equal weights of 5461.33 round to 5461 each and sum to 16383. The missing 1 goes
        // to the first, giving 5462, 5461, 5461. The rest can also be negative.
        out[biggest].fixed += 16384 - total;
    }
    return axis;
}

struct Expected {
    std::vector<double> exact;       // unrounded, B G R per pixel
    std::vector<std::uint8_t> bytes; // the fixed-point result
};

// Filters the rows first and then the columns of that result. The order matters for the bytes,
// because the fixed-point values are rounded between the passes. The source must be 24-bit, since
// its rows are read as three bytes per pixel.
Expected Reference(const Bitmap& src24, int dw, int dh, const Filter& filter) {
    const int sw = src24.Width(), sh = src24.Height();
    const Axis ax = AxisWeights(sw, dw, filter);
    const Axis ay = AxisWeights(sh, dh, filter);
    // Already as wide as the destination but still as high as the source.
    std::vector<double> midExact(static_cast<size_t>(3) * dw * sh);
    std::vector<int> midFixed(midExact.size());
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < dw; ++x)
            for (int c = 0; c < 3; ++c) {
                double e = 0;
                int f = 0;
                for (const Weight& w : ax[static_cast<size_t>(x)]) {
                    const int s = src24.ScanLine(y)[3 * w.index + c];
                    e += w.exact * s;
                    f += w.fixed * s;
                }
                const size_t at = (static_cast<size_t>(y) * dw + x) * 3 + c;
                midExact[at] = e;
                // A byte times a weight in 1/16384 is shifted by 8 bits, which leaves units of
                // 1/64; 128 is half a unit, for rounding. A full 255 becomes 16320. The clamp is
                // to 16 bits and not to 0..255, so overshoot survives into the vertical pass,
                // where opposite weights may cancel it.
                midFixed[at] = std::clamp((f + 128) >> 8, -32768, 32767);
            }
    Expected r;
    r.exact.resize(static_cast<size_t>(3) * dw * dh);
    r.bytes.resize(r.exact.size());
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x)
            for (int c = 0; c < 3; ++c) {
                double e = 0;
                int f = 0;
                for (const Weight& w : ay[static_cast<size_t>(y)]) {
                    const size_t at = (static_cast<size_t>(w.index) * dw + x) * 3 + c;
                    e += w.exact * midExact[at];
                    f += w.fixed * midFixed[at];
                }
                const size_t at = (static_cast<size_t>(y) * dw + x) * 3 + c;
                r.exact[at] = e;
                // The 6 fraction bits of the first pass and the 14 of the weight make 20, and 1 <<
                // 19 is one half. So 16320 * 16384 comes back as 255. Overshoot is cut only here.
                r.bytes[at] = static_cast<std::uint8_t>(std::clamp((f + (1 << 19)) >> 20, 0, 255));
            }
    return r;
}

std::uint8_t Noise(int x, int y, int c, int seed) {
    // Unsigned arithmetic wraps by definition, so the noise is the same on each run and a failure
    // can be repeated. The top byte is returned because the low bits of such a generator vary
    // least.
    std::uint32_t s = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(c + 3 * seed) * 83492791u;
    s = s * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(s >> 24);
}

// Noise with hard black and white bars, so that the ringing filters overshoot both ends.
Bitmap Picture(int w, int h, int seed = 0) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                // Cells three pixels wide and two high step through five kinds: black, white and
                // three of noise. The seed moves the pattern along.
                const int bar = (x / 3 + y / 2 + seed) % 5;
                b.ScanLine(y)[3 * x + c] = bar == 0 ? 0 : bar == 1 ? 255 : Noise(x, y, c, seed);
            }
    return b;
}

// Compares Got (24-bit, Dw x Dh) with the reference of Src; returns the failure text or "".
std::string Compare(const Bitmap& src, const Bitmap& got, const Filter& filter) {
    // The reference reads three bytes per pixel, so a one-bit source is converted in a copy and
    // the caller's picture stays as it is.
    Bitmap src24 = src;
    src24.SetPixelFormat(PixelFormat::Bpp24);
    const Expected e = Reference(src24, got.Width(), got.Height(), filter);
    for (int y = 0; y < got.Height(); ++y)
        for (int x = 0; x < got.Width(); ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t at = (static_cast<size_t>(y) * got.Width() + x) * 3 + c;
                const int v = got.ScanLine(y)[3 * x + c];
                // The exact value may lie outside 0..255 where a filter overshoots, whereas a byte
                // cannot, so it is clamped before the two are compared.
                const double r = std::clamp(std::nearbyint(e.exact[at]), 0.0, 255.0);
                // The fixed-point check demands the same arithmetic to the bit. The second check
                // keeps that arithmetic honest, since it measures the byte against the unrounded
                // result.
                if (v != e.bytes[at] || std::fabs(v - r) > 1)
                    return std::string("at ") + std::to_string(x) + "," + std::to_string(y) +
                           " channel " + std::to_string(c) + ": " + std::to_string(v) + ", fixed " +
                           std::to_string(e.bytes[at]) + ", exact " + std::to_string(e.exact[at]);
            }
    return "";
}

struct Size {
    int sw, sh, dw, dh;
};

// Sizes 1 and 2, odd sizes, each axis alone enlarged, shrunk or kept, both together, rows of
// fewer than 32 values, of exactly 32 * k and with a tail, wide and flat pictures.
const Size kSizes[] = {
    {1, 1, 1, 1},     {1, 1, 5, 3},   {2, 2, 1, 1},   {2, 1, 2, 1},     {2, 3, 5, 7},
    {7, 5, 3, 2},     {5, 5, 5, 5},   {9, 4, 9, 11},  {13, 6, 4, 6},    {6, 13, 6, 4},
    {6, 9, 6, 9},     {11, 3, 29, 2}, {3, 11, 2, 29}, {40, 3, 11, 37},  {33, 7, 32, 7},
    {50, 20, 43, 17}, {17, 9, 64, 5}, {64, 6, 21, 6}, {1, 1, 400, 1},   {700, 2, 301, 1},
    {2, 700, 1, 233}, {1, 9, 7, 1},   {9, 1, 1, 9},   {31, 31, 10, 10}, {10, 10, 31, 31},
};

TEST(ResampleReference, EveryFilterAndSizeMatchesTheReference) {
    for (int index = 0; index < 7; ++index)
        for (const Size& s : kSizes) {
            // The filter index doubles as the seed, so each filter meets a different picture.
            const Bitmap src = Picture(s.sw, s.sh, index);
            Bitmap dst(s.dw, s.dh);
            // The last argument asks for one thread, which keeps this test to the arithmetic
            // alone.
            ASSERT_TRUE(ResampleBitmap(src, dst, index, 1));
            ASSERT_EQ(dst.Width(), s.dw);
            ASSERT_EQ(dst.Height(), s.dh);
            ASSERT_EQ(dst.Format(), PixelFormat::Bpp24);
            EXPECT_EQ(Compare(src, dst, kFilters[index]), "")
                << kFilters[index].name << " " << s.sw << "x" << s.sh << " -> " << s.dw << "x"
                << s.dh;
        }
}

// Checks the weights without any picture, so a wrong weight shows up even where the pixels would
// hide it.
TEST(ResampleReference, ContributionsOfEverySizePairMatchTheReferenceWeights) {
    const auto& table = ResampleFilters();
    for (int index = 0; index < 7; ++index)
        for (int src = 1; src <= 40; ++src)
            for (int dst : {1, 2, 3, 5, 7, 8, 11, 16, 19, 24, 31, 40, 41, 64, 97}) {
                const ResampleContributions c =
                    ComputeContributions(src, dst, table[static_cast<size_t>(index)].function,
                                         table[static_cast<size_t>(index)].support);
                const Axis ref = AxisWeights(src, dst, kFilters[index]);
                for (int i = 0; i < dst; ++i) {
                    // Both sides are spread over the whole source axis. The comparison then does
                    // not depend on where a window starts or on zero weights stored at its ends.
                    std::vector<int> got(static_cast<size_t>(src)), want(got.size());
                    const int first = c.first[static_cast<size_t>(i)];
                    for (int k = 0; k < c.count[static_cast<size_t>(i)]; ++k)
                        got[static_cast<size_t>(first + k)] =
                            c.weights[static_cast<size_t>(i) * c.taps + k];
                    // A weight on a tie of the rounding may go either way, its rest then
                    // landing on the largest weight.
                    int ties = 0;
                    for (const Weight& w : ref[static_cast<size_t>(i)]) {
                        want[static_cast<size_t>(w.index)] = w.fixed;
                        const double scaled = w.exact * 16384.0;
                        // A scaled weight such as 5461.5 may round up or down depending on the
                        // last bits of the double. Each tie allows a difference of 1, because the
                        // largest weight absorbs the opposite change. Without ties the weights
                        // must be equal.
                        ties += std::fabs(scaled - std::floor(scaled) - 0.5) < 1e-9;
                    }
                    for (int j = 0; j < src; ++j)
                        ASSERT_LE(
                            std::abs(got[static_cast<size_t>(j)] - want[static_cast<size_t>(j)]),
                            ties)
                            << kFilters[index].name << " " << src << " -> " << dst << " output "
                            << i << " source " << j;
                }
            }
}

TEST(ResampleReference, MinusOneIsLanczos3) {
    const Bitmap src = Picture(23, 17);
    Bitmap dst(41, 8);
    ASSERT_TRUE(ResampleBitmap(src, dst, -1));
    EXPECT_EQ(Compare(src, dst, kFilters[5]), "");
}

TEST(ResampleReference, ThreadCountsGiveTheSamePixels) {
    // Large enough for the passes to be split over several threads; 512 pixels make rows of
    // 96 * 16 values between the passes, where a row's spare value meets the next row.
    const Size sizes[] = {
        {320, 240, 517, 333}, {640, 480, 213, 161}, {300, 500, 900, 97}, {700, 600, 512, 40}};
    for (const Size& s : sizes) {
        const Bitmap src = Picture(s.sw, s.sh, 3);
        for (int index : {0, 5, 6}) {
            Bitmap one(s.dw, s.dh);
            ASSERT_TRUE(ResampleBitmap(src, one, index, 1));
            // The single-threaded picture is proved against the reference first, so the runs with
            // more threads need only be equal to it.
            EXPECT_EQ(Compare(src, one, kFilters[index]), "")
                << kFilters[index].name << " " << s.sw << "x" << s.sh;
            for (int threads : {2, 3, 7, 0}) {
                Bitmap many(s.dw, s.dh);
                ASSERT_TRUE(ResampleBitmap(src, many, index, threads));
                // Only the 3 * dw bytes of the pixels are compared, so bytes a row may have after
                // them do not count.
                for (int y = 0; y < s.dh; ++y)
                    ASSERT_TRUE(
                        std::equal(one.ScanLine(y), one.ScanLine(y) + 3 * s.dw, many.ScanLine(y)))
                        << kFilters[index].name << " threads " << threads << " row " << y;
            }
        }
    }
}

TEST(ResampleReference, OneBitSourceAndDestination) {
    // A width of 19 is not a multiple of 8, so the last byte of each one-bit row is only partly
    // used.
    Bitmap mono(19, 13, PixelFormat::Bpp1);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 19; ++x)
            mono.SetPixel(x, y, (x * x + 3 * y) % 7 < 3 ? gfx::kBlack : gfx::kWhite);
    for (int index = 0; index < 7; ++index) {
        Bitmap dst(30, 7);
        ASSERT_TRUE(ResampleBitmap(mono, dst, index));
        EXPECT_EQ(dst.Format(), PixelFormat::Bpp24);
        EXPECT_EQ(Compare(mono, dst, kFilters[index]), "") << kFilters[index].name;
    }
    const Bitmap src = Picture(21, 14, 2);
    for (int index = 0; index < 7; ++index) {
        Bitmap dst1(9, 29, PixelFormat::Bpp1);
        // The transparency settings belong to the destination and must survive while its pixels
        // are replaced.
        dst1.Transparent = true;
        dst1.TransparentColor = gfx::RgbColor(1, 2, 3);
        ASSERT_TRUE(ResampleBitmap(src, dst1, index));
        ASSERT_EQ(dst1.Format(), PixelFormat::Bpp1);
        EXPECT_TRUE(dst1.Transparent);
        EXPECT_EQ(dst1.TransparentColor, gfx::RgbColor(1, 2, 3));
        // The same resample into 24 bits is checked against the reference and then reduced, which
        // gives the expected one-bit pixels.
        Bitmap dst24(9, 29);
        ASSERT_TRUE(ResampleBitmap(src, dst24, index));
        ASSERT_EQ(Compare(src, dst24, kFilters[index]), "") << kFilters[index].name;
        dst24.SetPixelFormat(PixelFormat::Bpp1); // the nearer of black and white
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(dst1.Pixel(x, y), dst24.Pixel(x, y))
                    << kFilters[index].name << " " << x << "," << y;
    }
}

TEST(ResampleReference, ABitmapResampledIntoItselfIsFilteredInPlace) {
    for (int index = 0; index < 7; ++index) {
        // An untouched copy is needed because the resample overwrites its own source. Returning
        // early for equal sizes would fail here: B-Spline, for one, gives a pixel only 2/3 of its
        // own value.
        const Bitmap src = Picture(14, 9, index);
        Bitmap self = src;
        ASSERT_TRUE(ResampleBitmap(self, self, index));
        EXPECT_EQ(Compare(src, self, kFilters[index]), "") << kFilters[index].name;
    }
}

TEST(ResampleReference, EmptyAndBadInput) {
    const Bitmap src = Picture(4, 3);
    // One side of zero is enough to make a bitmap empty, so each side is tried alone as well.
    for (auto [w, h] : {std::pair{0, 0}, {0, 5}, {5, 0}}) {
        Bitmap empty(w, h);
        Bitmap dst(3, 3);
        try {
            ResampleBitmap(empty, dst, -1);
            // Reached only if nothing was thrown. The try block is used instead of EXPECT_THROW so
            // that the message can be checked too.
            ADD_FAILURE() << w << "x" << h << " source accepted";
        } catch (const gfx::ImageError& e) {
            EXPECT_STREQ(e.what(), "Source bitmap too small");
        }
        Bitmap emptyDest(w, h);
        // An empty destination counts as success with nothing to do, unlike an empty source.
        EXPECT_TRUE(ResampleBitmap(src, emptyDest, -1));
        EXPECT_EQ(emptyDest.Width(), w);
        EXPECT_EQ(emptyDest.Height(), h);
    }
    EXPECT_THROW(Bitmap(-1, 4), gfx::ImageError);
    EXPECT_THROW(Bitmap(4, -1), gfx::ImageError);
    // The values -2 and 7 lie just outside the accepted -1..6. A bad index is reported by the
    // result, not by an exception, and the destination keeps its pixels.
    for (int index : {-2, 7, 8, -1000, 1 << 30}) {
        Bitmap dst(2, 2);
        dst.Fill(gfx::RgbColor(5, 6, 7));
        EXPECT_FALSE(ResampleBitmap(src, dst, index)) << index;
        EXPECT_EQ(dst.Pixel(1, 1), gfx::RgbColor(5, 6, 7)) << index;
    }
}

} // namespace
} // namespace lm
