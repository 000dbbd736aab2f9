/*
 * Keeps pixels in a QImage, as BGR bytes or as one bit per pixel with a two-entry colour table,
 * and stores width, height and format beside it because a bitmap with a zero side has a null
 * image. MakeImage is the allocator behind the sized constructor, SetSize and SetPixelFormat, so
 * the size check applies to them all. Resizing and converting fill a new image and swap it in
 * last, so a refused size leaves the old bitmap untouched.
 */
#include "platform/gfx/Bitmap.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace lm::gfx {

namespace {

QRgb ToQRgb(Color c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}
Color FromQRgb(QRgb c) {
    return RgbColor(qRed(c), qGreen(c), qBlue(c));
}

// The root is not needed because distances are only compared; the largest value, 3 * 255 * 255 =
// 195075, fits an int.
int SquaredDistance(Color a, Color b) {
    const int dr = RedOf(a) - RedOf(b);
    const int dg = GreenOf(a) - GreenOf(b);
    const int db = BlueOf(a) - BlueOf(b);
    return dr * dr + dg * dg + db * db;
}

// The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 7 - 2 = 5.
bool BitAt(const std::uint8_t* row, int x) {
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

void SetBit(std::uint8_t* row, int x, bool on) {
    const auto mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
    if (on)
        row[x >> 3] |= mask;
    else
        row[x >> 3] &= static_cast<std::uint8_t>(~mask);
}

} // namespace

void CheckBitmapSize(std::int64_t width, std::int64_t height) {
    if (width < 0 || height < 0)
        throw ImageError("Invalid bitmap size " + std::to_string(width) + " x " +
                         std::to_string(height));
    // The product is taken in 64 bits, so two int sides cannot overflow it. A zero side passes
    // here, and MakeImage then returns a null image.
    if (width > 0 && height > 0 && width * height > kMaxBitmapPixels)
        throw ImageError("Bitmap too large: " + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels");
}

QImage Bitmap::MakeImage(int width, int height, PixelFormat format, bool fill) {
    CheckBitmapSize(width, height);
    if (width == 0 || height == 0)
        return {};
    QImage image(width, height,
                 format == PixelFormat::Bpp1 ? QImage::Format_Mono : QImage::Format_BGR888);
    if (image.isNull())
        throw ImageError("Out of memory for a bitmap of " + std::to_string(width) + " x " +
                         std::to_string(height));
    // Index 1 is white in this table, so filling with 1 gives a white bitmap. A 1-bit image is
    // filled even when fill is false.
    if (format == PixelFormat::Bpp1) {
        image.setColorTable({ToQRgb(kBlack), ToQRgb(kWhite)});
        image.fill(1);
    } else if (fill) {
        std::memset(image.bits(), 0xFF, static_cast<size_t>(image.sizeInBytes()));
    }
    return image;
}

Bitmap::Bitmap() = default;

Bitmap::Bitmap(int width, int height, PixelFormat format)
    : image_(MakeImage(width, height, format)), width_(width), height_(height), format_(format) {}

Bitmap Bitmap::Uninitialised(int width, int height) {
    Bitmap b;
    b.image_ = MakeImage(width, height, PixelFormat::Bpp24, false);
    b.width_ = width;
    b.height_ = height;
    return b;
}

void Bitmap::SetSize(int width, int height) {
    if (width == width_ && height == height_)
        return;
    QImage next = MakeImage(width, height, format_);
    if (!next.isNull() && !image_.isNull()) {
        // The rows are copied as palette indexes, so the old table has to come along or the pixels
        // would change colour.
        if (format_ == PixelFormat::Bpp1)
            next.setColorTable(image_.colorTable());
        const int rows = std::min(height, height_);
        const int cols = std::min(width, width_);
        for (int y = 0; y < rows; ++y) {
            const std::uint8_t* src = image_.constScanLine(y);
            std::uint8_t* dst = next.scanLine(y);
            if (format_ == PixelFormat::Bpp24) {
                std::memcpy(dst, src, static_cast<size_t>(cols) * 3);
            } else {
                // New area of a 1-bit bitmap stays white: index of the palette's white.
                for (int x = 0; x < cols; ++x)
                    SetBit(dst, x, BitAt(src, x));
            }
        }
        if (format_ == PixelFormat::Bpp1) {
            // The fill above used index 1; the new area must show white whatever the palette.
            const int white = NearestPaletteIndex(kWhite);
            if (white == 0) {
                // With a palette of {white, black} the initial fill with index 1 would show black.
                // Clear the bits outside the copied area: from cols on in the copied rows, from 0
                // in the rows below.
                for (int y = 0; y < height; ++y) {
                    std::uint8_t* dst = next.scanLine(y);
                    for (int x = (y < rows ? cols : 0); x < width; ++x)
                        SetBit(dst, x, false);
                }
            }
        }
    }
    // next is null when a side is zero; the requested width and height are recorded all the same.
    image_ = std::move(next);
    width_ = width;
    height_ = height;
}

void Bitmap::SetPixelFormat(PixelFormat format) {
    if (format == format_)
        return;
    QImage next = MakeImage(width_, height_, format);
    if (!next.isNull()) {
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* src = image_.constScanLine(y);
            std::uint8_t* dst = next.scanLine(y);
            if (format == PixelFormat::Bpp1) {
                for (int x = 0; x < width_; ++x) {
                    // The sum runs from 0 to 765, and a colour is equally far from black and white
                    // at 382.5, so 382 becomes black and 383 white.
                    const int sum = src[3 * x] + src[3 * x + 1] + src[3 * x + 2];
                    SetBit(dst, x, sum > 382); // nearer to white than to black
                }
            } else {
                // image_ and format_ still describe the old bitmap here, so this is the palette
                // the source bits refer to.
                const auto pal = Palette();
                for (int x = 0; x < width_; ++x) {
                    const Color c = pal[BitAt(src, x) ? 1 : 0];
                    dst[3 * x] = static_cast<std::uint8_t>(BlueOf(c));
                    dst[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(c));
                    dst[3 * x + 2] = static_cast<std::uint8_t>(RedOf(c));
                }
            }
        }
    }
    image_ = std::move(next);
    format_ = format;
}

std::uint8_t* Bitmap::ScanLine(int y) {
    if (y < 0 || y >= height_ || image_.isNull())
        throw ImageError("Scan line index out of range");
    return image_.scanLine(y);
}

const std::uint8_t* Bitmap::ScanLine(int y) const {
    if (y < 0 || y >= height_ || image_.isNull())
        throw ImageError("Scan line index out of range");
    return image_.constScanLine(y);
}

int Bitmap::BytesPerLine() const {
    return image_.isNull() ? 0 : static_cast<int>(image_.bytesPerLine());
}

Color Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || image_.isNull())
        return kBlack;
    const std::uint8_t* row = image_.constScanLine(y);
    if (format_ == PixelFormat::Bpp1)
        return Palette()[BitAt(row, x) ? 1 : 0];
    return RgbColor(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
}

void Bitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || image_.isNull())
        return;
    std::uint8_t* row = image_.scanLine(y);
    if (format_ == PixelFormat::Bpp1) {
        SetBit(row, x, NearestPaletteIndex(c) == 1);
        return;
    }
    row[3 * x] = static_cast<std::uint8_t>(BlueOf(c));
    row[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(c));
    row[3 * x + 2] = static_cast<std::uint8_t>(RedOf(c));
}

// Falls back to black and white for 24-bit and empty bitmaps, and for an image whose table has
// fewer than two entries, so both elements can be used without a check.
std::array<Color, 2> Bitmap::Palette() const {
    if (format_ != PixelFormat::Bpp1 || image_.isNull() || image_.colorCount() < 2)
        return {kBlack, kWhite};
    return {FromQRgb(image_.color(0)), FromQRgb(image_.color(1))};
}

void Bitmap::SetPalette(std::array<Color, 2> palette) {
    if (format_ != PixelFormat::Bpp1 || image_.isNull())
        return;
    // Only the table changes; the stored bits stay, so existing pixels take on the new colours.
    image_.setColorTable({ToQRgb(palette[0]), ToQRgb(palette[1])});
}

void Bitmap::Fill(Color c) {
    if (image_.isNull())
        return;
    if (format_ == PixelFormat::Bpp1) {
        // On a mono image the fill value is a palette index, not a colour.
        image_.fill(NearestPaletteIndex(c));
        return;
    }
    const auto b = static_cast<std::uint8_t>(BlueOf(c));
    const auto g = static_cast<std::uint8_t>(GreenOf(c));
    const auto r = static_cast<std::uint8_t>(RedOf(c));
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = image_.scanLine(y);
        for (int x = 0; x < width_; ++x) {
            row[3 * x] = b;
            row[3 * x + 1] = g;
            row[3 * x + 2] = r;
        }
    }
}

// An exact match wins first, index 1 before index 0. Otherwise the nearer entry is taken, and a
// tie goes to index 0.
int Bitmap::NearestPaletteIndex(Color c) const {
    const auto pal = Palette();
    if (c == pal[1])
        return 1;
    if (c == pal[0])
        return 0;
    return SquaredDistance(c, pal[1]) < SquaredDistance(c, pal[0]) ? 1 : 0;
}

Bitmap Bitmap::FromQImage(const QImage& image) {
    Bitmap result(image.width(), image.height(), PixelFormat::Bpp24);
    if (result.Empty())
        return result;
    if (image.hasAlphaChannel()) {
        // The constructor left result white, so painting blends transparent pixels with white.
        QPainter painter(&result.image_);
        painter.drawImage(0, 0, image);
    } else if (image.format() == QImage::Format_BGR888) {
        result.image_ = image.copy();
    } else {
        result.image_ = image.convertToFormat(QImage::Format_BGR888);
        if (result.image_.isNull())
            throw ImageError("Out of memory converting an image");
    }
    return result;
}

} // namespace lm::gfx
