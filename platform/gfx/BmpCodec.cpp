/*
 * Reads BMP data into a Bitmap and writes a Bitmap as BMP. When reading, ParseHeader checks the
 * sizes and offsets and gathers the palette and channel masks before a pixel is touched. ReadBmp
 * then picks the path: DecodeRle for run-length data, a plain copy for 1-bit rows, DecodeRow for
 * the rest. The row paths do no bounds checks and depend on ParseHeader having proved that the
 * rows are present. WriteBmp produces an uncompressed bottom-up file, 1-bit or 24-bit.
 */
#include "platform/gfx/BmpCodec.h"

#include "platform/gfx/FileBytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace lm::gfx {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

[[noreturn]] void Fail(const std::string& what) {
    throw ImageError("Invalid BMP: " + what);
}

// Little-endian view of the file data, which it does not own. U16, U32 and I32 check their range
// and throw; At does not, so its callers must have checked the offset.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> d) : d_(d) {}
    size_t Size() const { return d_.size(); }
    void Need(size_t off, size_t n) const {
        // Comparing with the bytes left avoids an overflow in off + n: with 50 bytes, off 48 and n
        // 4 fails because 4 > 2.
        if (off > d_.size() || n > d_.size() - off)
            Fail("truncated header");
    }
    std::uint16_t U16(size_t off) const {
        Need(off, 2);
        return static_cast<std::uint16_t>(d_[off] | (d_[off + 1] << 8));
    }
    std::uint32_t U32(size_t off) const {
        Need(off, 4);
        return static_cast<std::uint32_t>(d_[off]) |
               (static_cast<std::uint32_t>(d_[off + 1]) << 8) |
               (static_cast<std::uint32_t>(d_[off + 2]) << 16) |
               (static_cast<std::uint32_t>(d_[off + 3]) << 24);
    }
    std::int32_t I32(size_t off) const { return static_cast<std::int32_t>(U32(off)); }
    const std::uint8_t* At(size_t off) const { return d_.data() + off; }

private:
    std::span<const std::uint8_t> d_;
};

// One colour channel of a bit-field pixel.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // The mask 0x03E0 gives shift 5 and bits 5; a zero mask leaves bits at 0, and Get then returns
    // 0.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (m == 0)
            return;
        shift = std::countr_zero(m);
        bits = std::popcount(m);
    }
    // Scales the channel to 0..255. Narrow channels are stretched, so of 5 bits 31 becomes 255 and
    // 16 becomes 131; wider ones keep their top eight bits.
    std::uint8_t Get(std::uint32_t v) const {
        if (bits == 0)
            return 0;
        std::uint32_t c = (v & mask) >> shift;
        if (bits >= 8)
            return static_cast<std::uint8_t>(c >> (bits - 8));
        return static_cast<std::uint8_t>(c * 255u / ((1u << bits) - 1u));
    }
};

// What the decoders may rely on after ParseHeader: both sides are positive, height is a magnitude
// with the direction in topDown, masks are in the order red, green, blue, and pixelOffset <=
// pixelEnd <= file size. The palette may be shorter than the bit count allows.
struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = kBiRgb;
    std::array<std::uint32_t, 3> masks{};
    std::vector<Color> palette;
    size_t pixelOffset = 0;
    size_t pixelEnd = 0;
};

Header ParseHeader(const Bytes& b) {
    if (b.Size() < 2 || *b.At(0) != 'B' || *b.At(1) != 'M')
        Fail("no BM signature");
    Header h;
    const std::uint32_t offBits = b.U32(10);
    const std::uint32_t headerSize = b.U32(14);
    switch (headerSize) {
    case 12:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124:
        break;
    default:
        Fail("unknown header size " + std::to_string(headerSize));
    }
    b.Need(kFileHeaderSize, headerSize);
    int planes = 0;
    std::uint32_t colorsUsed = 0;
    size_t entrySize = 4;
    // A core header has unsigned 16-bit sides and three-byte palette entries. It has no
    // compression or colour count, so the defaults stand: uncompressed, full palette, bottom-up.
    if (headerSize == 12) {
        h.width = b.U16(18);
        h.height = b.U16(20);
        planes = b.U16(22);
        h.bpp = b.U16(24);
        entrySize = 3;
        if (h.bpp == 16 || h.bpp == 32)
            Fail("bit count not allowed in a core header");
    } else {
        h.width = b.I32(18);
        const std::int32_t height = b.I32(22);
        // The magnitude of this value, 2147483648, would not fit the int that ReadBmp uses for the
        // height.
        if (height == std::numeric_limits<std::int32_t>::min())
            Fail("height out of range");
        // A negative height means the top row is stored first: -200 gives topDown with height 200.
        h.topDown = height < 0;
        h.height = height < 0 ? -static_cast<std::int64_t>(height) : height;
        planes = b.U16(26);
        h.bpp = b.U16(28);
        h.compression = b.U32(30);
        colorsUsed = b.U32(46);
    }
    size_t afterHeader = kFileHeaderSize + headerSize;
    if (h.width <= 0 || h.height <= 0)
        Fail("empty or negative size");
    if (planes != 1)
        Fail("planes must be 1");
    if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32)
        Fail("unsupported bit count " + std::to_string(h.bpp));
    switch (h.compression) {
    case kBiRgb:
        break;
    case kBiRle8:
    case kBiRle4:
        if (h.bpp != (h.compression == kBiRle8 ? 8 : 4))
            Fail("run-length coding does not match the bit count");
        if (h.topDown)
            Fail("run-length coded bitmaps cannot be top-down");
        break;
    case kBiBitfields:
    case kBiAlphaBitfields:
        if (headerSize == 64)
            Fail("unsupported OS/2 compression");
        if (h.bpp != 16 && h.bpp != 32)
            Fail("bit fields need 16 or 32 bits per pixel");
        // Headers of 52 bytes or more contain the masks, so afterHeader stays where it is.
        if (headerSize >= 52) {
            for (size_t i = 0; i < 3; ++i)
                h.masks[i] = b.U32(kFileHeaderSize + 40 + 4 * i);
        } else {
            // Here the masks follow the 40-byte header and push on what comes next: from 54 to 66
            // with three masks, or to 70 with a fourth for alpha, which is skipped.
            for (size_t i = 0; i < 3; ++i)
                h.masks[i] = b.U32(afterHeader + 4 * i);
            afterHeader += h.compression == kBiAlphaBitfields ? 16 : 12;
        }
        break;
    default:
        Fail("unsupported compression " + std::to_string(h.compression));
    }
    // Uncompressed 16-bit pixels have five bits per channel and leave the top bit unused.
    if (h.compression == kBiRgb && h.bpp == 16)
        h.masks = {0x7C00, 0x03E0, 0x001F};
    if (h.compression == kBiRgb && h.bpp == 32)
        h.masks = {0xFF0000, 0xFF00, 0xFF};
    CheckBitmapSize(h.width, h.height);

    size_t paletteEnd = afterHeader;
    if (h.bpp <= 8) {
        const std::uint32_t maxColors = 1u << h.bpp;
        // A count of 0 stands for the full palette, 256 entries at 8 bits. The limit also keeps
        // the sizes computed below small.
        const std::uint32_t count = colorsUsed == 0 ? maxColors : colorsUsed;
        if (count > maxColors)
            Fail("too many palette entries");
        b.Need(afterHeader, count * entrySize);
        h.palette.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* e = b.At(afterHeader + i * entrySize);
            h.palette[i] = RgbColor(e[2], e[1], e[0]);
        }
        paletteEnd = afterHeader + count * entrySize;
    }
    // An offset of 0 means the pixels follow directly. A gap after the palette is accepted, an
    // offset inside the header or palette is not.
    h.pixelOffset = offBits == 0 ? paletteEnd : offBits;
    if (h.pixelOffset < paletteEnd || h.pixelOffset > b.Size())
        Fail("pixel data offset out of range");
    h.pixelEnd = b.Size();
    if (h.compression == kBiRle8 || h.compression == kBiRle4) {
        const std::uint32_t sizeImage = b.U32(34);
        // The stored size can only shorten the data; when it is 0 or too large, decoding runs up
        // to the end of the file.
        if (sizeImage != 0 && sizeImage < b.Size() - h.pixelOffset)
            h.pixelEnd = h.pixelOffset + sizeImage;
    } else {
        // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
        // bytes. Requiring all rows in full is what lets the row decoders read unchecked.
        const std::uint64_t stride = (static_cast<std::uint64_t>(h.width) * h.bpp + 31) / 32 * 4;
        if (stride * static_cast<std::uint64_t>(h.height) > b.Size() - h.pixelOffset)
            Fail("truncated pixel data");
    }
    return h;
}

// Pixels may use an index beyond a shortened palette; they become black.
Color PaletteColor(const Header& h, unsigned index) {
    return index < h.palette.size() ? h.palette[index] : kBlack;
}

void PutColor(std::uint8_t* row, std::int64_t x, Color c) {
    row[3 * x] = static_cast<std::uint8_t>(BlueOf(c));
    row[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(c));
    row[3 * x + 2] = static_cast<std::uint8_t>(RedOf(c));
}

// Expands one file row to B, G, R bytes; src must hold a whole row and dst 3 * width bytes. ch is
// in the order red, green, blue, so ch[2] supplies the first byte. Rows of 1 bit do not come here.
void DecodeRow(const Header& h, const std::uint8_t* src, std::uint8_t* dst,
               const std::array<Channel, 3>& ch) {
    const std::int64_t w = h.width;
    switch (h.bpp) {
    case 4:
        for (std::int64_t x = 0; x < w; ++x) {
            // The high half of a byte is the left pixel: 0x3A gives index 3, then 10.
            const unsigned v = (x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4);
            PutColor(dst, x, PaletteColor(h, v));
        }
        break;
    case 8:
        for (std::int64_t x = 0; x < w; ++x)
            PutColor(dst, x, PaletteColor(h, src[x]));
        break;
    case 16:
        for (std::int64_t x = 0; x < w; ++x) {
            const std::uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
            dst[3 * x] = ch[2].Get(v);
            dst[3 * x + 1] = ch[1].Get(v);
            dst[3 * x + 2] = ch[0].Get(v);
        }
        break;
    case 24:
        std::memcpy(dst, src, static_cast<size_t>(w) * 3);
        break;
    case 32:
        for (std::int64_t x = 0; x < w; ++x) {
            const std::uint8_t* p = src + 4 * x;
            const std::uint32_t v =
                p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
            dst[3 * x] = ch[2].Get(v);
            dst[3 * x + 1] = ch[1].Get(v);
            dst[3 * x + 2] = ch[0].Get(v);
        }
        break;
    default:
        break;
    }
}

void DecodeRle(const Bytes& b, const Header& h, Bitmap& out) {
    const bool four = h.compression == kBiRle4;
    // Pixels that the data skips, by a delta, a short line or an early end, keep palette entry 0.
    out.Fill(PaletteColor(h, 0));
    const std::int64_t w = h.width;
    const std::int64_t height = h.height;
    std::int64_t x = 0;
    std::int64_t y = 0; // counted from the bottom
    size_t pos = h.pixelOffset;
    const size_t end = h.pixelEnd;
    auto put = [&](unsigned index) {
        // A delta can move the position outside the picture; such pixels are dropped. Row y = 0 is
        // the bottom one, so it goes to scan line height - 1.
        if (x < w && y < height)
            PutColor(out.ScanLine(static_cast<int>(height - 1 - y)), x, PaletteColor(h, index));
        ++x;
    };
    // pos never passes end, so the unsigned subtraction cannot wrap. Data that stops without an
    // end code is accepted, and a single leftover byte is ignored.
    while (y < height && end - pos >= 2) {
        const unsigned count = *b.At(pos);
        const unsigned value = *b.At(pos + 1);
        pos += 2;
        if (count > 0) {
            // In 4-bit data the two halves of value alternate: count 5 with 0x12 gives 1, 2, 1, 2,
            // 1. What runs past the right edge is dropped.
            for (unsigned i = 0; i < count && x < w; ++i)
                put(four ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return;
        } else if (value == 2) { // delta
            if (end - pos < 2)
                Fail("truncated run-length data");
            x += *b.At(pos);
            y += *b.At(pos + 1);
            pos += 2;
        } else { // absolute run
            const size_t bytes = four ? (value + 1) / 2 : value;
            // Absolute runs are padded to an even length: five 4-bit pixels take 3 bytes, padded
            // to 4.
            const size_t padded = (bytes + 1) & ~static_cast<size_t>(1);
            if (end - pos < bytes)
                Fail("truncated run-length data");
            for (unsigned i = 0; i < value && x < w; ++i) {
                const std::uint8_t byte = *b.At(pos + (four ? i / 2 : i));
                put(four ? ((i & 1) ? (byte & 0x0F) : (byte >> 4)) : byte);
            }
            // The pad byte may be absent at the very end of the data, so the step is limited to
            // what is left.
            pos += std::min(padded, end - pos);
        }
    }
}

void PutU16(std::vector<std::uint8_t>& v, size_t off, std::uint32_t x) {
    v[off] = static_cast<std::uint8_t>(x);
    v[off + 1] = static_cast<std::uint8_t>(x >> 8);
}

void PutU32(std::vector<std::uint8_t>& v, size_t off, std::uint32_t x) {
    PutU16(v, off, x & 0xFFFF);
    PutU16(v, off + 2, x >> 16);
}

} // namespace

Bitmap ReadBmp(std::span<const std::uint8_t> data) {
    const Bytes b(data);
    const Header h = ParseHeader(b);
    const int w = static_cast<int>(h.width);
    const int height = static_cast<int>(h.height);
    if (h.compression == kBiRle8 || h.compression == kBiRle4) {
        Bitmap out(w, height, PixelFormat::Bpp24);
        DecodeRle(b, h, out);
        return out;
    }
    const size_t stride = (static_cast<size_t>(w) * h.bpp + 31) / 32 * 4;
    auto srcRow = [&](int y) {
        // Bottom-up files store the last picture row first, so row 0 is read from file row height
        // - 1.
        const int fileRow = h.topDown ? y : height - 1 - y;
        return b.At(h.pixelOffset + static_cast<size_t>(fileRow) * stride);
    };
    if (h.bpp == 1) {
        Bitmap out(w, height, PixelFormat::Bpp1);
        // The bits are copied unchanged below, so the palette must keep the file's index order.
        out.SetPalette({PaletteColor(h, 0), PaletteColor(h, 1)});
        const size_t rowBytes = (static_cast<size_t>(w) + 7) / 8;
        for (int y = 0; y < height; ++y)
            std::memcpy(out.ScanLine(y), srcRow(y), rowBytes);
        return out;
    }
    Bitmap out(w, height, PixelFormat::Bpp24);
    const std::array<Channel, 3> ch{Channel(h.masks[0]), Channel(h.masks[1]), Channel(h.masks[2])};
    for (int y = 0; y < height; ++y)
        DecodeRow(h, srcRow(y), out.ScanLine(y), ch);
    return out;
}

Bitmap ReadBmpFile(const std::filesystem::path& path) {
    return ReadBmp(ReadFileBytes(path));
}

std::vector<std::uint8_t> WriteBmp(const Bitmap& bitmap) {
    if (bitmap.Empty())
        throw ImageError("Cannot write an empty bitmap");
    const bool mono = bitmap.Format() == PixelFormat::Bpp1;
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    const size_t stride = (static_cast<size_t>(w) * (mono ? 1 : 24) + 31) / 32 * 4;
    const size_t paletteSize = mono ? 8 : 0;
    const size_t offBits = kFileHeaderSize + kInfoHeaderSize + paletteSize;
    const size_t imageSize = stride * static_cast<size_t>(h);
    // The file size and pixel offset are stored in 32-bit fields.
    if (offBits + imageSize > std::numeric_limits<std::uint32_t>::max())
        throw ImageError("Bitmap too large for a BMP file");
    // Starting from zeros takes care of the row padding and of the header fields not set below.
    std::vector<std::uint8_t> out(offBits + imageSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutU32(out, 2, static_cast<std::uint32_t>(out.size()));
    PutU32(out, 10, static_cast<std::uint32_t>(offBits));
    PutU32(out, 14, kInfoHeaderSize);
    PutU32(out, 18, static_cast<std::uint32_t>(w));
    // The positive height marks the rows as bottom-up, which the copy loop below follows.
    PutU32(out, 22, static_cast<std::uint32_t>(h));
    PutU16(out, 26, 1);
    PutU16(out, 28, mono ? 1 : 24);
    PutU32(out, 30, kBiRgb);
    PutU32(out, 34, static_cast<std::uint32_t>(imageSize));
    PutU32(out, 46, mono ? 2 : 0);
    if (mono) {
        const auto pal = bitmap.Palette();
        for (size_t i = 0; i < 2; ++i) {
            // Entries are four bytes apart; the fourth byte stays 0.
            std::uint8_t* e = out.data() + kFileHeaderSize + kInfoHeaderSize + 4 * i;
            e[0] = static_cast<std::uint8_t>(BlueOf(pal[i]));
            e[1] = static_cast<std::uint8_t>(GreenOf(pal[i]));
            e[2] = static_cast<std::uint8_t>(RedOf(pal[i]));
        }
    }
    const size_t rowBytes = mono ? (static_cast<size_t>(w) + 7) / 8 : static_cast<size_t>(w) * 3;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* dst = out.data() + offBits + static_cast<size_t>(h - 1 - y) * stride;
        std::memcpy(dst, bitmap.ScanLine(y), rowBytes);
        // For 10 pixels the row has 2 bytes and w & 7 is 2, so the mask 0xC0 keeps the two used
        // bits.
        if (mono && (w & 7)) // unused bits of the last byte are 0
            dst[rowBytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - (w & 7)));
    }
    return out;
}

void WriteBmpFile(const Bitmap& bitmap, const std::filesystem::path& path) {
    WriteFileBytes(path, WriteBmp(bitmap));
}

} // namespace lm::gfx
