#pragma once
// A device-independent bitmap: 24-bit BGR or 1-bit with a two-colour palette, rows laid out as
// DIB scan lines (DWORD-aligned), new pixels white. Backed by a QImage so that QPainter can draw
// on it directly (24-bit only; Qt cannot paint on 1-bit images).
#include <QImage>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace lm::gfx {

// 0x00BBGGRR: red in the low byte.
using Color = std::uint32_t;

constexpr Color RgbColor(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;

// Refused picture sizes, unreadable picture data, coding errors.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest pixel count a bitmap may have (100 megapixels; a build may set it lower).
#ifdef LM_MAX_BITMAP_PIXELS
constexpr std::int64_t kMaxBitmapPixels = LM_MAX_BITMAP_PIXELS;
#else
constexpr std::int64_t kMaxBitmapPixels = 100'000'000;
#endif

// Throws ImageError for negative sizes or more than kMaxBitmapPixels pixels.
void CheckBitmapSize(std::int64_t width, std::int64_t height);

enum class PixelFormat { Bpp1, Bpp24 };

class Bitmap {
public:
    Bitmap();
    Bitmap(int width, int height, PixelFormat format = PixelFormat::Bpp24);
    // A 24-bit bitmap whose pixels are left as the allocator gives them, for a caller that
    // writes every pixel itself (a decoder, a resampler).
    static Bitmap Uninitialised(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelFormat Format() const { return format_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Keeps the content where old and new sizes overlap; the new area is white.
    void SetSize(int width, int height);
    // Converts the pixels; to 1-bit each pixel becomes the nearer of black and white.
    void SetPixelFormat(PixelFormat format);

    // Row y counted from the top: 3 bytes B, G, R per pixel, or bits most significant first.
    std::uint8_t* ScanLine(int y);
    const std::uint8_t* ScanLine(int y) const;
    // Bytes per row, a multiple of 4 (0 when empty).
    int BytesPerLine() const;

    // Range-checked: out-of-range reads give black, writes are ignored. On a 1-bit bitmap a
    // colour is stored as the nearer palette entry.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    bool Transparent = false;
    Color TransparentColor = 0;

    // Palette of a 1-bit bitmap (index 0, index 1); {black, white} unless set. A 24-bit
    // bitmap reports {black, white} and ignores SetPalette.
    std::array<Color, 2> Palette() const;
    void SetPalette(std::array<Color, 2> palette);

    // Fills every pixel with c (on 1-bit: the nearer palette entry).
    void Fill(Color c);

    // The backing image: Format_BGR888 or Format_Mono; a null image when empty. Draw on it or
    // change its pixels; keep its size and format (use SetSize / SetPixelFormat).
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    // A 24-bit copy of any image; pixels with alpha are composed over white.
    static Bitmap FromQImage(const QImage& image);

private:
    int NearestPaletteIndex(Color c) const;
    static QImage MakeImage(int width, int height, PixelFormat format, bool fill = true);

    QImage image_;
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Bpp24;
};

} // namespace lm::gfx
