/*
 * Encodes generated pictures as GIF, reads the bytes back through Qt's own decoder and compares
 * every pixel, so the encoder is checked against an independent reader. A picture without any
 * content must be refused with an exception.
 */
#include "padruntime/core/GifEncoder.h"

#include <QImage>

#include <gtest/gtest.h>

namespace lm::padrt {
namespace {

QImage Decode(const std::vector<std::uint8_t>& bytes) {
    return QImage::fromData(bytes.data(), int(bytes.size()), "GIF");
}

TEST(GifEncoder, PicturesReadBackPixelForPixel) {
    struct Case {
        int width, height, colours;
    };
    // Sizes and colour counts that exercise the code width growth and the table reset.
    const Case cases[] = {{1, 1, 1}, {7, 3, 2}, {64, 64, 5}, {300, 200, 17}, {256, 256, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width * 1000 + c.colours);
        gfx::Bitmap picture(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Red equals k, so different k give different colours and a case has at most 250,
                // within GIF's limit of 256. At x = 1, y = 1 with 2 colours, 21 % 2 gives k = 1
                // and the colour (1, 254, 37).
                const int k = (x * 7 + y * 13 + x * y) % c.colours;
                picture.SetPixel(x, y, gfx::RgbColor(k, 255 - k, (k * 37) & 0xFF));
            }
        const QImage image = Decode(EncodeGif(picture));
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.size(), QSize(c.width, c.height));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const gfx::Color p = picture.Pixel(x, y);
                const QRgb q = image.pixel(x, y);
                ASSERT_EQ(gfx::RgbColor(qRed(q), qGreen(q), qBlue(q)), p) << x << "," << y;
            }
    }
}

TEST(GifEncoder, RefusesEmptyPictures) {
    EXPECT_THROW(EncodeGif(gfx::Bitmap()), gfx::ImageError);
}

} // namespace
} // namespace lm::padrt
