// Edges of the BMP reader: where the pixel data may start, and the 8-bit run-length codes
// that move the position or carry a pad byte.
#include "platform/gfx/BmpCodec.h"

#include <gtest/gtest.h>

#include <vector>

namespace lm::gfx {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& v, std::uint32_t x, int n) {
    for (int i = 0; i < n; ++i)
        v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}

constexpr Color kRed = RgbColor(255, 0, 0);
constexpr Color kGreen = RgbColor(0, 255, 0);
constexpr Color kBlue = RgbColor(0, 0, 255);

// An 8-bit file of Width x Height with the palette red, green, blue, white; compression 1 is
// RLE8. OffBits 0 places the pixels right after the palette.
Bytes Rle8File(int width, int height, const Bytes& pixels, std::uint32_t compression = 1,
               std::uint32_t offBits = 0) {
    Bytes f{'B', 'M'};
    const std::uint32_t start = 14 + 40 + 16;
    Put(f, start + static_cast<std::uint32_t>(pixels.size()), 4);
    Put(f, 0, 4);
    Put(f, offBits == 0 ? start : offBits, 4);
    Put(f, 40, 4);
    Put(f, static_cast<std::uint32_t>(width), 4);
    Put(f, static_cast<std::uint32_t>(height), 4);
    Put(f, 1, 2);
    Put(f, 8, 2);
    Put(f, compression, 4);
    Put(f, static_cast<std::uint32_t>(pixels.size()), 4);
    Put(f, 0, 4);
    Put(f, 0, 4);
    Put(f, 4, 4);
    Put(f, 0, 4);
    for (std::uint32_t c : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu})
        Put(f, c, 4);
    f.insert(f.end(), pixels.begin(), pixels.end());
    return f;
}

TEST(BmpRunLength, PixelDataMayNotStartInsideThePalette) {
    const Bytes pixels = {0, 1, 2, 3};
    EXPECT_NO_THROW(ReadBmp(Rle8File(4, 1, pixels, 0)));
    for (std::uint32_t offBits : {14u + 40u, 14u + 40u + 4u, 14u + 40u + 15u, 14u})
        EXPECT_THROW(ReadBmp(Rle8File(4, 1, pixels, 0, offBits)), ImageError) << offBits;
    EXPECT_EQ(ReadBmp(Rle8File(4, 1, pixels, 0, 14 + 40 + 16)).Pixel(3, 0), kWhite);
}

TEST(BmpRunLength, AnOddAbsoluteRunSkipsItsPadByte) {
    // Absolute run of three (1, 2, 3) and its pad byte, then a run of one white, end.
    const Bitmap bmp = ReadBmp(Rle8File(4, 1, {0, 3, 1, 2, 3, 0, 1, 3, 0, 1}));
    EXPECT_EQ(bmp.Pixel(0, 0), kGreen);
    EXPECT_EQ(bmp.Pixel(1, 0), kBlue);
    EXPECT_EQ(bmp.Pixel(2, 0), kWhite);
    EXPECT_EQ(bmp.Pixel(3, 0), kWhite);
    // An even run has no pad byte.
    const Bitmap even = ReadBmp(Rle8File(4, 1, {0, 4, 1, 2, 3, 1, 0, 1}));
    EXPECT_EQ(even.Pixel(3, 0), kGreen);
}

TEST(BmpRunLength, ADeltaMovesDownAsWellAsRight) {
    // From the bottom left corner: one right and one up the rows of the file (which is one
    // down counted from the bottom), then a run of one blue.
    const Bitmap bmp = ReadBmp(Rle8File(3, 3, {0, 2, 1, 1, 1, 2, 0, 1}));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const bool moved = x == 1 && y == 1; // the middle row from the top
            EXPECT_EQ(bmp.Pixel(x, y), moved ? kBlue : kRed) << x << "," << y;
        }
    }
    // Two up: the top row.
    const Bitmap twoUp = ReadBmp(Rle8File(3, 3, {0, 2, 2, 2, 1, 2, 0, 1}));
    EXPECT_EQ(twoUp.Pixel(2, 0), kBlue);
    EXPECT_EQ(twoUp.Pixel(2, 2), kRed);
}

} // namespace
} // namespace lm::gfx
