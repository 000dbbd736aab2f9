/*
 * Builds a complete GIF in memory. EncodeGif checks the size, IndexPixels turns pixels into
 * palette indexes while collecting the palette, and the header and colour table are written from
 * that result. EncodeLzw then compresses the indexes through CodeWriter, which packs codes into
 * bytes and bytes into length-prefixed blocks. The palette must be finished before the header, as
 * its size sets both the table size and the starting code width.
 */
#include "padruntime/core/GifEncoder.h"

#include <limits>
#include <unordered_map>

namespace lm::padrt {
namespace {

// Collects variable-width codes least significant bit first into 255-byte sub-blocks.
class CodeWriter {
public:
    explicit CodeWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void Put(int code, int width) {
        // Fewer than 8 bits are pending between calls and codes have at most 12, so 32 bits are
        // enough. With width 3, codes 4, 0, 6, 5 pack into the bytes 0x84, 0x0B.
        bits_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            Byte(static_cast<std::uint8_t>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    // Must be called once after the last code: it pads the last partial byte with zero bits and
    // writes out the block still held back.
    void Finish() {
        if (count_ > 0)
            Byte(static_cast<std::uint8_t>(bits_ & 0xFF));
        Flush();
        out_.push_back(0); // block terminator
    }

private:
    void Byte(std::uint8_t b) {
        block_.push_back(b);
        // The length prefix is a single byte, so a block cannot hold more than 255.
        if (block_.size() == 255)
            Flush();
    }
    void Flush() {
        if (block_.empty())
            return;
        out_.push_back(static_cast<std::uint8_t>(block_.size()));
        out_.insert(out_.end(), block_.begin(), block_.end());
        block_.clear();
    }

    std::vector<std::uint8_t>& out_;
    std::vector<std::uint8_t> block_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

void Put16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Squared distance is enough for comparing and avoids a square root.
int Distance(gfx::Color a, gfx::Color b) {
    const int dr = gfx::RedOf(a) - gfx::RedOf(b);
    const int dg = gfx::GreenOf(a) - gfx::GreenOf(b);
    const int db = gfx::BlueOf(a) - gfx::BlueOf(b);
    return dr * dr + dg * dg + db * db;
}

// Palette indexes of every pixel, rows from the top.
std::vector<std::uint8_t> IndexPixels(const gfx::Bitmap& picture,
                                      std::vector<gfx::Color>& palette) {
    std::unordered_map<gfx::Color, std::uint8_t> index;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(picture.Width()) * picture.Height());
    const bool rgb = picture.Format() == gfx::PixelFormat::Bpp24;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            // 24-bit rows store blue, green, red, and reading them directly skips a Pixel call for
            // each pixel; other formats go through Pixel.
            const gfx::Color c = rgb ? gfx::RgbColor(row[3 * x + 2], row[3 * x + 1], row[3 * x])
                                     : picture.Pixel(x, y);
            auto it = index.find(c);
            if (it == index.end()) {
                std::uint8_t i = 0;
                // The first 255 distinct colours get entries of their own. Later ones take the
                // nearest entry, the earliest on a tie, and the result is cached in index so the
                // search runs once per colour.
                if (palette.size() < 255) {
                    i = static_cast<std::uint8_t>(palette.size());
                    palette.push_back(c);
                } else {
                    int best = std::numeric_limits<int>::max();
                    for (std::size_t k = 0; k < palette.size(); ++k)
                        if (Distance(c, palette[k]) < best) {
                            best = Distance(c, palette[k]);
                            i = static_cast<std::uint8_t>(k);
                        }
                }
                it = index.emplace(c, i).first;
            }
            pixels.push_back(it->second);
        }
    }
    return pixels;
}

// Needs at least one pixel, which EncodeGif ensures by refusing empty pictures. Pixels 0, 0, 0
// with minCodeSize 2 give clear 4, then 0, then 6 (the new code for the pair 0, 0), then end 5.
void EncodeLzw(const std::vector<std::uint8_t>& pixels, int minCodeSize,
               std::vector<std::uint8_t>& out) {
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    CodeWriter writer(out);
    std::unordered_map<std::uint32_t, int> table; // (prefix code << 8 | byte) -> code
    int next = end + 1;
    int width = minCodeSize + 1;
    writer.Put(clear, width);
    int prefix = pixels.front();
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        // Prefix codes stay below 4096, so prefix and byte fit the key without overlapping.
        const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | pixels[i];
        auto it = table.find(key);
        if (it != table.end()) {
            prefix = it->second;
            continue;
        }
        writer.Put(prefix, width);
        if (next < 4096) {
            table.emplace(key, next);
            // The decoder adds each entry one code later than this encoder, so the width grows
            // when the code just assigned no longer fits: from 3 to 4 bits at code 8, not at 7.
            if (next == (1 << width) && width < 12)
                ++width;
            ++next;
        } else {
            // Codes are limited to 12 bits. With all 4096 in use, the clear code goes out at the
            // old width before table and width start afresh; the decoder resets at the same point.
            writer.Put(clear, width);
            table.clear();
            next = end + 1;
            width = minCodeSize + 1;
        }
        prefix = pixels[i];
    }
    writer.Put(prefix, width);
    writer.Put(end, width);
    writer.Finish();
}

} // namespace

std::vector<std::uint8_t> EncodeGif(const gfx::Bitmap& picture) {
    if (picture.Empty())
        throw gfx::ImageError("cannot write an empty picture as GIF");
    if (picture.Width() > 0xFFFF || picture.Height() > 0xFFFF)
        throw gfx::ImageError("picture too large for GIF");
    std::vector<gfx::Color> palette;
    const std::vector<std::uint8_t> pixels = IndexPixels(picture, palette);
    int bits = 1;
    // Smallest table that holds the palette: 5 colours give bits 3, a table of 8 filled up with
    // black, and 0xA2 as the packed byte below.
    while ((1 << bits) < int(palette.size()))
        ++bits;
    palette.resize(std::size_t(1) << bits, gfx::kBlack);

    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, picture.Width());
    Put16(out, picture.Height());
    out.push_back(static_cast<std::uint8_t>(0x80 | (bits - 1) << 4 | (bits - 1)));
    out.push_back(0); // background colour index
    out.push_back(0); // no aspect ratio
    for (gfx::Color c : palette) {
        out.push_back(static_cast<std::uint8_t>(gfx::RedOf(c)));
        out.push_back(static_cast<std::uint8_t>(gfx::GreenOf(c)));
        out.push_back(static_cast<std::uint8_t>(gfx::BlueOf(c)));
    }
    out.push_back(0x2C); // image descriptor
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, picture.Width());
    Put16(out, picture.Height());
    out.push_back(0); // no local palette, not interlaced
    // GIF requires at least 2 here, even for a two-colour table.
    const int minCodeSize = bits < 2 ? 2 : bits;
    out.push_back(static_cast<std::uint8_t>(minCodeSize));
    EncodeLzw(pixels, minCodeSize, out);
    out.push_back(0x3B); // trailer
    return out;
}

} // namespace lm::padrt
