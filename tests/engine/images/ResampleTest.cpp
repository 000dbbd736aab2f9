/*
 * Checks the resampler in three stages, from the filter formulas to the integer weights of one
 * axis to whole bitmaps. The filter table supplies a function and its support,
 * ComputeContributions turns these into a window of weights for each output pixel, and
 * ResampleBitmap is judged by the pixels it leaves in the destination. The expected values are
 * either small enough to work out by hand or follow from a property, such as a constant picture
 * staying constant. Each test builds its own bitmaps, so the tests can run in any order.
 */
#include "engine/images/ResampleBitmap.h"
#include "engine/images/ResampleContributions.h"
#include "engine/images/ResampleFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace lm {
namespace {

using gfx::Bitmap;
using gfx::Color;
using gfx::PixelFormat;
using gfx::RgbColor;

TEST(ResampleFilters, TableNamesAndSupports) {
    const struct {
        const char* name;
        double support;
    } expected[] = {{"Box", 0.5},      {"Triangle", 1.0}, {"Hermite", 1.0}, {"Bell", 1.5},
                    {"B-Spline", 2.0}, {"Lanczos3", 3.0}, {"Mitchell", 2.0}};
    const auto& table = ResampleFilters();
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].name, expected[i].name);
        EXPECT_EQ(table[i].support, expected[i].support);
        // The filter must be zero just past its support, as contributions beyond it would
        // otherwise be cut off.
        EXPECT_EQ(table[i].function(table[i].support + 0.01), 0.0) << table[i].name;
        EXPECT_GT(table[i].function(0.0), 0.0) << table[i].name;
    }
    // The sine of the double nearest to pi is not quite zero, so the filter gives a tiny value at
    // 1. Adding 1 to both sides lets the comparison, which is relative to the size of its
    // operands, accept it.
    EXPECT_DOUBLE_EQ(Lanczos3Filter(1.0) + 1.0, 1.0);
    EXPECT_DOUBLE_EQ(MitchellFilter(0.0), 8.0 / 9.0);
    EXPECT_DOUBLE_EQ(BSplineFilter(0.0), 2.0 / 3.0);
}

// Every piece of each filter, on both sides of zero.
TEST(ResampleFilters, ValuesInEachPiece) {
    // The values come from the formulas by hand. Hermite at -0.25 is 2/64 - 3/16 + 1 = 0.84375,
    // and Lanczos3 at 0.5 is the product of sinc(1/2) = 2/pi and sinc(1/6) = 3/pi. Box differs at
    // its two ends because its interval is open at -0.5 and closed at 0.5.
    const struct {
        ResampleFilterFunction filter;
        double x;
        double value;
    } cases[] = {
        {BoxFilter, 0.0, 1.0},
        {BoxFilter, 0.5, 1.0},
        {BoxFilter, -0.5, 0.0},
        {TriangleFilter, 0.25, 0.75},
        {TriangleFilter, -0.75, 0.25},
        {HermiteFilter, 0.5, 0.5},
        {HermiteFilter, -0.25, 0.84375},
        {BellFilter, 0.0, 0.75},
        {BellFilter, 0.25, 0.6875},
        {BellFilter, -0.25, 0.6875},
        {BellFilter, 0.5, 0.5},
        {BellFilter, 1.0, 0.125},
        {BellFilter, -1.25, 0.03125},
        {BellFilter, 1.5, 0.0},
        {BSplineFilter, 0.5, 23.0 / 48.0},
        {BSplineFilter, -1.5, 1.0 / 48.0},
        {Lanczos3Filter, 0.5, (2.0 / std::numbers::pi) * (3.0 / std::numbers::pi)},
        {Lanczos3Filter, -1.5, -(2.0 / (3.0 * std::numbers::pi)) * (2.0 / std::numbers::pi)},
        {MitchellFilter, 0.5, 77.0 / 144.0},
        {MitchellFilter, -1.5, -5.0 / 144.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.filter(c.x), c.value, 1e-12) << c.x;
}

TEST(ResampleContributions, WeightsSumToOneAndStayInside) {
    for (const auto& f : ResampleFilters())
        for (auto [src, dst] : {std::pair{10, 3}, {3, 10}, {1, 7}, {7, 1}, {2560, 1280}, {5, 5}}) {
            const auto c = ComputeContributions(src, dst, f.function, f.support);
            for (int i = 0; i < dst; ++i) {
                ASSERT_GE(c.first[i], 0);
                ASSERT_LE(c.first[i] + c.count[i], src);
                ASSERT_LE(c.count[i], c.taps);
                int sum = 0;
                // Each output has room for taps weights but uses only count of them. The sum runs
                // over all the slots, so anything other than zero left in the unused ones would be
                // noticed.
                for (int k = 0; k < c.taps; ++k)
                    sum += c.weights[static_cast<size_t>(i * c.taps + k)];
                ASSERT_EQ(sum, 1 << kResampleWeightBits) << f.name << " " << src << "->" << dst;
            }
        }
    // Shrinking by 2 widens Lanczos3 to 6 source pixels each side.
    const auto c = ComputeContributions(100, 50, Lanczos3Filter, 3.0);
    // Output 25 is centred on 25.5 * 2 - 0.5 = 50.5, and 6 to each side covers sources 45 to 56,
    // which are 12 pixels.
    EXPECT_EQ(c.count[25], 12);
}

// A filter that gives nothing at all, or values that add up to nothing, leaves each output pixel
// its nearest source pixel, whole.
TEST(ResampleContributions, AFilterWithNothingUnderItTakesTheNearestPixel) {
    // The odd filter gives 1, 0 and -1 around each centre. Its values are not zero but their sum
    // is, so dividing by the sum would fail just as with the zero filter.
    const struct {
        const char* name;
        ResampleFilterFunction filter;
    } filters[] = {
        {"zero", [](double) { return 0.0; }},
        {"odd", [](double x) { return x; }},
    };
    for (const auto& f : filters)
        for (int size : {1, 5}) {
            const auto c = ComputeContributions(size, size, f.filter, 1.0);
            for (int i = 0; i < size; ++i) {
                SCOPED_TRACE(::testing::Message() << f.name << " " << size << " at " << i);
                // The window must contain source i, or the loop below would find no whole weight
                // and still pass.
                ASSERT_LE(c.first[i], i);
                ASSERT_GT(c.first[i] + c.count[i], i);
                for (int k = 0; k < c.count[i]; ++k)
                    EXPECT_EQ(c.weights[static_cast<size_t>(i * c.taps + k)],
                              c.first[i] + k == i ? 1 << kResampleWeightBits : 0)
                        << k;
            }
        }
}

// Rounding leaves the weights short of the whole; the rest goes to the first of the equally
// heavy source pixels.
TEST(ResampleContributions, RoundingRestGoesToTheFirstOfEqualWeights) {
    // Each output covers three source pixels with a third of 16384 each, 5461.33, rounded to 5461.
    // They sum to 16383, and the missing 1 makes the first 5462. The later outputs show that first
    // means first in the window, not in the picture.
    struct Case {
        int src, dst, output;
        std::vector<int> weights;
    } cases[] = {
        {3, 1, 0, {5462, 5461, 5461}},
        {9, 3, 1, {5462, 5461, 5461}},
        {12, 4, 3, {5462, 5461, 5461}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.src << "->" << c.dst);
        const auto r = ComputeContributions(c.src, c.dst, BoxFilter, 0.5);
        ASSERT_EQ(r.count[c.output], static_cast<int>(c.weights.size()));
        const auto* w = &r.weights[static_cast<size_t>(c.output * r.taps)];
        EXPECT_EQ(std::vector<int>(w, w + c.weights.size()), c.weights);
    }
}

Bitmap Constant(int w, int h, Color c) {
    Bitmap b(w, h);
    b.Fill(c);
    return b;
}

TEST(ResampleBitmap, ConstantImageStaysConstantForEveryFilter) {
    // Three different channel values, so channels swapped on the way would be noticed.
    const Color c = RgbColor(37, 141, 250);
    // Starts at -1 to include the default filter. The filters with negative weights must hold the
    // colour too, which works because the weights sum exactly to the whole.
    for (int filter = -1; filter < 7; ++filter)
        for (auto [sw, sh, dw, dh] : {std::array{40, 30, 17, 11}, {5, 4, 23, 19}, {1, 1, 3, 2}}) {
            Bitmap dst(dw, dh);
            ASSERT_TRUE(ResampleBitmap(Constant(sw, sh, c), dst, filter));
            ASSERT_EQ(dst.Width(), dw);
            ASSERT_EQ(dst.Height(), dh);
            for (int y = 0; y < dh; ++y)
                for (int x = 0; x < dw; ++x)
                    ASSERT_EQ(dst.Pixel(x, y), c) << filter << " at " << x << "," << y;
        }
}

TEST(ResampleBitmap, StepEdgeIsMonotoneForPositiveFilters) {
    Bitmap src(40, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 40; ++x)
            src.SetPixel(x, y, x < 17 ? gfx::kBlack : gfx::kWhite);
    // These two have no negative weights, so the brightness can only rise across the edge.
    // Lanczos3 would dip below black and overshoot white beside it.
    for (int filter : {0, 1}) // Box, Triangle
        for (int dw : {13, 40, 97}) {
            Bitmap dst(dw, 2);
            ASSERT_TRUE(ResampleBitmap(src, dst, filter));
            EXPECT_EQ(dst.Pixel(0, 0), gfx::kBlack);
            EXPECT_EQ(dst.Pixel(dw - 1, 1), gfx::kWhite);
            for (int x = 1; x < dw; ++x)
                ASSERT_GE(gfx::RedOf(dst.Pixel(x, 1)), gfx::RedOf(dst.Pixel(x - 1, 1)))
                    << filter << " " << dw << " at " << x;
        }
}

TEST(ResampleBitmap, HalvingAveragesPairs) {
    Bitmap src(4, 1);
    const int values[] = {0, 100, 200, 250};
    for (int x = 0; x < 4; ++x)
        src.SetPixel(x, 0, RgbColor(values[x], values[x], values[x]));
    Bitmap dst(2, 1);
    ASSERT_TRUE(ResampleBitmap(src, dst, 1)); // Triangle at 2:1 weighs (1, 3, 3, 1) / 8
    // The weight 1 of the position left of the picture falls on pixel 0, which makes its weight 4.
    // The sum is 0 + 300 + 200 = 500, and 500 / 8 = 62.5 rounds to 63; the added 4 is half of the
    // divisor. The right edge gives 1700 / 8 = 212.5, so 213.
    EXPECT_EQ(gfx::RedOf(dst.Pixel(0, 0)), (0 * 4 + 100 * 3 + 200 * 1 + 4) / 8);
    EXPECT_EQ(gfx::RedOf(dst.Pixel(1, 0)), (100 * 1 + 200 * 3 + 250 * 4 + 4) / 8);
}

TEST(ResampleBitmap, TinyAndOneWideSources) {
    Bitmap column(1, 9);
    for (int y = 0; y < 9; ++y)
        column.SetPixel(0, y, RgbColor(y * 20, 0, 0));
    Bitmap wide(5, 18);
    ASSERT_TRUE(ResampleBitmap(column, wide, -1));
    for (int x = 1; x < 5; ++x)
        EXPECT_EQ(wide.Pixel(x, 9), wide.Pixel(0, 9)); // columns equal
    Bitmap one(1, 1);
    ASSERT_TRUE(ResampleBitmap(column, one, 0));
    // Box averages the nine values 0, 20, up to 160. Their mean is 80, the value of the middle
    // pixel.
    EXPECT_EQ(one.Pixel(0, 0), column.Pixel(0, 4));
    // Two source pixels are fewer than Lanczos3 reaches, so much of the weight falls outside and
    // is folded onto the edges.
    Bitmap row(7, 1);
    ASSERT_TRUE(ResampleBitmap(Constant(2, 1, gfx::kBlack), row, 5));
    EXPECT_EQ(row.Pixel(6, 0), gfx::kBlack);
}

TEST(ResampleBitmap, EmptyBitmapsAndBadIndices) {
    Bitmap empty;
    Bitmap dst(4, 4);
    EXPECT_THROW(ResampleBitmap(empty, dst, -1), gfx::ImageError);
    // A width of zero is enough to make the destination empty, whatever its height.
    Bitmap emptyDest(0, 5);
    EXPECT_TRUE(ResampleBitmap(Constant(3, 3, gfx::kBlack), emptyDest, -1));
    EXPECT_TRUE(emptyDest.Empty());
    EXPECT_FALSE(ResampleBitmap(Constant(3, 3, gfx::kBlack), dst, 7));
    EXPECT_FALSE(ResampleBitmap(Constant(3, 3, gfx::kBlack), dst, -2));
    EXPECT_EQ(dst.Pixel(0, 0), gfx::kWhite); // untouched
}

TEST(ResampleBitmap, FormatsAndAliasing) {
    Bitmap mono(8, 8, PixelFormat::Bpp1);
    mono.Fill(gfx::kBlack);
    Bitmap dst24(4, 4);
    ASSERT_TRUE(ResampleBitmap(mono, dst24, -1));
    EXPECT_EQ(dst24.Format(), PixelFormat::Bpp24);
    EXPECT_EQ(dst24.Pixel(2, 2), gfx::kBlack);
    Bitmap dst1(16, 16, PixelFormat::Bpp1);
    ASSERT_TRUE(ResampleBitmap(dst24, dst1, -1));
    EXPECT_EQ(dst1.Format(), PixelFormat::Bpp1);
    EXPECT_EQ(dst1.Pixel(9, 9), gfx::kBlack);
    Bitmap self = Constant(6, 6, RgbColor(9, 8, 7));
    // One pixel that differs makes a shifted or mirrored result visible, which a constant picture
    // would hide.
    self.SetPixel(0, 0, gfx::kWhite);
    Bitmap before = self;
    ASSERT_TRUE(ResampleBitmap(self, self, 0)); // same size, Box: unchanged
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(self.Pixel(x, y), before.Pixel(x, y));
}

TEST(ResampleBitmap, LargePicturesKeepRowsAndColumnsApart) {
    // Large enough to be split into bands: a picture varying only along x gives equal rows,
    // one varying only along y gives equal columns, whatever band a row is computed in.
    for (bool alongX : {true, false}) {
        Bitmap src(1200, 900);
        for (int y = 0; y < 900; ++y)
            for (int x = 0; x < 1200; ++x) {
                const int v = alongX ? x : y;
                // The low byte of three multiples makes steep ramps that jump back at different
                // places in each channel, so a row or column taken from the wrong place is
                // unlikely to match.
                src.SetPixel(x, y, RgbColor((v * 7) & 255, (v * 5) & 255, v & 255));
            }
        Bitmap dst(600, 451);
        ASSERT_TRUE(ResampleBitmap(src, dst, -1));
        // Sampling every seventh row and fifth column keeps the check quick while still reaching
        // over the whole height and width.
        for (int y = 0; y < 451; y += 7)
            for (int x = 0; x < 600; x += 5) {
                // Row 0 or column 0 serves as the reference, so the test needs no knowledge of the
                // filtered values or of where the bands begin.
                const Color ref = alongX ? dst.Pixel(x, 0) : dst.Pixel(0, y);
                ASSERT_EQ(dst.Pixel(x, y), ref) << alongX << " " << x << "," << y;
            }
    }
}

} // namespace
} // namespace lm
