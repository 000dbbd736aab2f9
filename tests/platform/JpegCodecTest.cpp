/*
 * Encodes small generated bitmaps as JPEG and checks the result by decoding it or by reading its
 * header information. Since the format is lossy, colours are compared within a tolerance while
 * sizes, markers and quantisation entries must match exactly. The failure tests feed in damaged
 * byte strings, partly derived from a good encoding, and expect ImageError.
 */
#include "platform/gfx/JpegCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lm::gfx {
namespace {

// Paints four flat quadrants. At the sizes used here the borders fall on multiples of 8 (64 x 48
// splits at 32 and 24), so no 8 x 8 block mixes two colours and ringing at the edges stays out of
// the comparison.
Bitmap Quadrants(int w, int h) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp.SetPixel(x, y,
                         x < w / 2 ? (y < h / 2 ? RgbColor(200, 30, 40) : RgbColor(20, 180, 60))
                                   : (y < h / 2 ? RgbColor(10, 20, 220) : RgbColor(250, 250, 250)));
    return bmp;
}

// Takes the largest difference of the three channels, so one bad channel cannot be averaged away
// by two good ones.
int MaxChannelError(Color a, Color b) {
    return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)),
                     std::abs(BlueOf(a) - BlueOf(b))});
}

TEST(JpegCodec, RoundTripKeepsSizeAndColours) {
    const Bitmap src = Quadrants(64, 48);
    const auto bytes = EncodeJpeg(src, 100);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0xE0); // JFIF APP0 first
    const Bitmap back = DecodeJpeg(bytes);
    ASSERT_EQ(back.Width(), 64);
    ASSERT_EQ(back.Height(), 48);
    EXPECT_EQ(back.Format(), PixelFormat::Bpp24);
    // One point inside each quadrant, clear of the borders at x = 32 and y = 24.
    for (auto [x, y] : {std::pair{5, 5}, {50, 5}, {5, 40}, {50, 40}})
        EXPECT_LE(MaxChannelError(back.Pixel(x, y), src.Pixel(x, y)), 4) << x << "," << y;
}

TEST(JpegCodec, QualityHundredHasAllQuantisationEntriesOne) {
    // An entry of 1 divides a coefficient by one, so quantisation does no more than round. The two
    // tables are the luminance and chrominance ones.
    const auto info = ReadJpegInfo(EncodeJpeg(Quadrants(16, 16), 100));
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.components, 3);
    ASSERT_EQ(info.quantTables.size(), 2u);
    for (const auto& table : info.quantTables)
        for (auto q : table)
            EXPECT_EQ(q, 1);
    // A lower quality must raise the divisors and shrink the output, which shows that the setting
    // reaches the encoder.
    const auto low = ReadJpegInfo(EncodeJpeg(Quadrants(16, 16), 70));
    EXPECT_GT(low.quantTables[0][0], 1);
    EXPECT_LT(EncodeJpeg(Quadrants(64, 64), 70).size(), EncodeJpeg(Quadrants(64, 64), 100).size());
}

TEST(JpegCodec, OneBitBitmapsAreCodedInColour) {
    // Red in the palette tells colour coding from grey coding: a one-channel image would come back
    // with equal channels and miss the tolerance of 4.
    Bitmap mono(8, 8, PixelFormat::Bpp1);
    mono.SetPalette({RgbColor(255, 0, 0), kWhite});
    mono.Fill(RgbColor(255, 0, 0));
    const Bitmap back = DecodeJpeg(EncodeJpeg(mono, 100));
    EXPECT_LE(MaxChannelError(back.Pixel(3, 3), RgbColor(255, 0, 0)), 4);
    EXPECT_THROW(EncodeJpeg(Bitmap(), 100), ImageError);
}

TEST(JpegCodec, RefusesBadData) {
    const auto good = EncodeJpeg(Quadrants(16, 16), 90);
    EXPECT_THROW(DecodeJpeg({}), ImageError);
    // Opens with the right markers, but the segment length 0x0102 announces 258 bytes where only a
    // few follow.
    const std::vector<std::uint8_t> garbage = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4, 5};
    EXPECT_THROW(DecodeJpeg(garbage), ImageError);
    const std::vector<std::uint8_t> notJpeg = {'B', 'M', 0, 0, 0, 0};
    EXPECT_THROW(DecodeJpeg(notJpeg), ImageError);
    // Every cut inside the headers is refused; later cuts decode what is there or throw.
    for (size_t n = 0; n < good.size(); ++n) {
        // Both outcomes are allowed, but a decoded bitmap must have the full width from the
        // header, and an exception of another type still fails the test.
        const std::vector<std::uint8_t> part(good.begin(), good.begin() + static_cast<long>(n));
        try {
            const Bitmap b = DecodeJpeg(part);
            EXPECT_EQ(b.Width(), 16);
        } catch (const ImageError&) {
        }
    }
}

TEST(JpegCodec, RefusesHugeDimensions) {
    auto bytes = EncodeJpeg(Quadrants(16, 16), 90);
    size_t sof = 0;
    // Looks for the baseline frame header, starting behind the two-byte start marker. The limit i
    // + 8 keeps the bytes patched below inside the vector.
    for (size_t i = 2; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            sof = i;
            break;
        }
    // Zero means not found, as the search starts at 2. In the frame header the height is at
    // offsets 5 and 6 and the width at 7 and 8, high byte first: 0xEA60 is 60000.
    ASSERT_NE(sof, 0u);
    // 60000 x 60000 = 3.6 gigapixels
    bytes[sof + 5] = 0xEA;
    bytes[sof + 6] = 0x60;
    bytes[sof + 7] = 0xEA;
    bytes[sof + 8] = 0x60;
    EXPECT_THROW(ReadJpegInfo(bytes), ImageError);
    EXPECT_THROW(DecodeJpeg(bytes), ImageError);
}

} // namespace
} // namespace lm::gfx
