/*
 * Checks the BMP reader and writer against files built byte by byte. A spec describes the header,
 * palette, masks and pixels, MakeBmp turns it into a file, and the reader must give the same small
 * picture for each supported layout or throw ImageError for damaged ones. The writer is compared
 * with literal bytes first and then fed back through the reader, so an error shared by both sides
 * cannot hide in the round trip alone.
 */
#include "platform/gfx/BmpCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm::gfx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low n bytes of x, least significant first, as BMP stores its numbers: 0x1234 with n
// = 2 gives 34 12. Higher bytes are dropped.
void Put(Bytes& v, std::uint32_t x, int n) {
    for (int i = 0; i < n; ++i)
        v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}

// A BMP file from its parts; pixel rows are given in file order, already padded.
struct BmpSpec {
    std::uint32_t headerSize = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bpp = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB
    std::vector<std::uint32_t> masks;   // after a 40-byte header, or inside a larger one
    Bytes pixels;
    int planes = 1;
    // Written as given and not derived from the palette, so a test can make the two disagree. Zero
    // means the full palette for the bit depth.
    std::uint32_t colorsUsed = 0;
};

// Builds header, masks and palette in one buffer first, because the file header in front needs
// their total length for the pixel offset. No field is validated, which lets the refusal tests
// pass in broken values.
Bytes MakeBmp(const BmpSpec& s) {
    Bytes h;
    // The 12-byte core header has 16-bit sizes and no fields for compression, image size or colour
    // count.
    if (s.headerSize == 12) {
        Put(h, 12, 4);
        Put(h, static_cast<std::uint32_t>(s.width), 2);
        Put(h, static_cast<std::uint32_t>(s.height), 2);
        Put(h, static_cast<std::uint32_t>(s.planes), 2);
        Put(h, static_cast<std::uint32_t>(s.bpp), 2);
    } else {
        Put(h, s.headerSize, 4);
        Put(h, static_cast<std::uint32_t>(s.width), 4);
        // A negative height goes through as two's complement, so -2 is stored as FE FF FF FF and
        // marks a top-down picture.
        Put(h, static_cast<std::uint32_t>(s.height), 4);
        Put(h, static_cast<std::uint32_t>(s.planes), 2);
        Put(h, static_cast<std::uint32_t>(s.bpp), 2);
        Put(h, s.compression, 4);
        Put(h, static_cast<std::uint32_t>(s.pixels.size()), 4);
        Put(h, 0, 4);
        Put(h, 0, 4);
        Put(h, s.colorsUsed, 4);
        Put(h, 0, 4);
        // Masks come right after the first 40 bytes in either case. In a larger header they are
        // part of it and the rest is filled with zeros; after a 40-byte header they are extra
        // bytes that push the palette back.
        if (s.headerSize > 40) {
            for (auto m : s.masks)
                Put(h, m, 4);
            h.resize(s.headerSize, 0);
        } else {
            for (auto m : s.masks)
                Put(h, m, 4);
        }
    }
    // Written low byte first, 0x00RRGGBB lands as blue, green, red and a zero byte. The core
    // header has three-byte entries, without the zero.
    for (auto c : s.palette)
        Put(h, c, s.headerSize == 12 ? 3 : 4);
    Bytes f{'B', 'M'};
    // File size and pixel offset both count the 14 bytes of the file header, which h does not
    // contain.
    Put(f, static_cast<std::uint32_t>(14 + h.size() + s.pixels.size()), 4);
    Put(f, 0, 4);
    Put(f, static_cast<std::uint32_t>(14 + h.size()), 4);
    f.insert(f.end(), h.begin(), h.end());
    f.insert(f.end(), s.pixels.begin(), s.pixels.end());
    return f;
}

constexpr Color kRed = RgbColor(255, 0, 0);
constexpr Color kGreen = RgbColor(0, 255, 0);
constexpr Color kBlue = RgbColor(0, 0, 255);

// Every fixture shows a 2 x 2 picture: top row red, green; bottom row blue, white.
struct ReadCase {
    const char* name;
    BmpSpec spec;
};

BmpSpec Spec(std::int32_t width, std::int32_t height, int bpp, Bytes pixels) {
    BmpSpec s;
    s.width = width;
    s.height = height;
    s.bpp = bpp;
    s.pixels = std::move(pixels);
    return s;
}

// Palette indexes 0 to 3 are red, green, blue and white, so the expected picture is the indexes 2,
// 3 for the bottom row followed by 0, 1 for the top row.
BmpSpec Indexed(int bpp, std::uint32_t compression, Bytes pixels) {
    BmpSpec s = Spec(2, 2, bpp, std::move(pixels));
    s.compression = compression;
    s.palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    s.colorsUsed = 4;
    return s;
}

std::vector<ReadCase> ReadCases() {
    std::vector<ReadCase> cases;
    // Two pixels take 6 bytes and are padded to 8; the bottom row, blue and white, comes first.
    cases.push_back({"24-bit bottom-up",
                     Spec(2, 2, 24, {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0})});
    // With a negative height the rows run from the top, so red and green lead.
    cases.push_back(
        {"24-bit top-down",
         Spec(2, -2, 24, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0})});
    cases.push_back(
        {"32-bit", Spec(2, 2, 32, {255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0})});
    cases.push_back({"32-bit bit fields (RGBX order)",
                     Spec(2, 2, 32, {0, 0, 255, 0, 255, 255, 255, 0, 255, 0, 0, 0, 0, 255, 0, 0})});
    cases.back().spec.compression = 3;
    // Red sits in the lowest byte here, the reverse of the default order, so a reader that ignores
    // the masks would swap red and blue.
    cases.back().spec.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
    // The words are 0x001F, 0x7FFF, 0x7C00 and 0x03E0. A full five-bit channel of 31 must widen to
    // 255, not to 248, to match the expected colours.
    cases.push_back(
        {"16-bit 5-5-5", Spec(2, 2, 16, {0x1F, 0x00, 0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03})});
    cases.push_back({"16-bit 5-6-5 bit fields in a V5 header",
                     Spec(2, 2, 16, {0x1F, 0x00, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07})});
    cases.back().spec.headerSize = 124;
    cases.back().spec.compression = 3;
    // Green has six bits here, so 0x07E0 is full green; read as 5-5-5 it would also set a red bit.
    cases.back().spec.masks = {0xF800, 0x07E0, 0x001F};
    cases.push_back({"8-bit palette", Indexed(8, 0, {2, 3, 0, 0, 0, 1, 0, 0})});
    // The high half of the byte is the left pixel: 0x23 is index 2, then index 3.
    cases.push_back({"4-bit palette", Indexed(4, 0, {0x23, 0, 0, 0, 0x01, 0, 0, 0})});
    cases.push_back({"8-bit core header", Indexed(8, 0, {2, 3, 0, 0, 0, 1, 0, 0})});
    cases.back().spec.headerSize = 12;
    // A core header cannot state a colour count, so an 8-bit file has to carry all 256 entries.
    cases.back().spec.palette.resize(256, 0);
    // Decoded: one pixel of 2, one of 3, end of line, then three literal indexes 0, 1, 3 with a
    // pad byte, and end of bitmap. The third literal falls at x = 2, outside the width, and must
    // be dropped without moving into another row.
    cases.push_back({"RLE8 with runs, a clipped absolute run and end of bitmap",
                     Indexed(8, 1, {1, 2, 1, 3, 0, 0, 0, 3, 0, 1, 3, 0, 0, 1})});
    // In RLE4 a run alternates between the two halves of its byte, so a run of 2 with 0x23 paints
    // indexes 2 and 3.
    cases.push_back({"RLE4 with a two-colour run", Indexed(4, 2, {2, 0x23, 0, 0, 2, 0x01, 0, 1})});
    return cases;
}

TEST(BmpReader, ReadsEveryFormat) {
    for (const auto& c : ReadCases()) {
        SCOPED_TRACE(c.name);
        const Bitmap bmp = ReadBmp(MakeBmp(c.spec));
        ASSERT_EQ(bmp.Width(), 2);
        ASSERT_EQ(bmp.Height(), 2);
        // Palette pictures of 4 and 8 bits are expanded to 24 bits on reading; only one-bit files
        // keep their indexes.
        EXPECT_EQ(bmp.Format(), PixelFormat::Bpp24);
        EXPECT_EQ(bmp.Pixel(0, 0), kRed);
        EXPECT_EQ(bmp.Pixel(1, 0), kGreen);
        EXPECT_EQ(bmp.Pixel(0, 1), kBlue);
        EXPECT_EQ(bmp.Pixel(1, 1), kWhite);
    }
}

TEST(BmpReader, OneBitKeepsFormatAndPalette) {
    // The bottom row 0x40 starts with bits 010 and the top row 0xA0 with 101, highest bit first.
    BmpSpec s = Spec(3, 2, 1, {0x40, 0, 0, 0, 0xA0, 0, 0, 0});
    s.palette = {0x102030, 0xFFFF00};
    const Bitmap bmp = ReadBmp(MakeBmp(s));
    EXPECT_EQ(bmp.Format(), PixelFormat::Bpp1);
    EXPECT_EQ(bmp.Palette()[0], RgbColor(0x10, 0x20, 0x30));
    EXPECT_EQ(bmp.Palette()[1], RgbColor(0xFF, 0xFF, 0));
    EXPECT_EQ(bmp.Pixel(0, 0), bmp.Palette()[1]); // top row is the last in the file
    EXPECT_EQ(bmp.Pixel(1, 0), bmp.Palette()[0]);
    EXPECT_EQ(bmp.Pixel(2, 0), bmp.Palette()[1]);
    EXPECT_EQ(bmp.Pixel(1, 1), bmp.Palette()[1]);
}

TEST(BmpReader, RefusesBadHeaders) {
    const BmpSpec good = Spec(2, 2, 24, Bytes(16, 0));
    struct Bad {
        const char* name;
        BmpSpec spec;
    };
    std::vector<Bad> bad;
    // Changes one aspect of a copy of the good file and leaves the original as it was for the next
    // case.
    auto with = [&](const char* name, auto change) {
        BmpSpec s = good;
        change(s);
        bad.push_back({name, s});
    };
    with("zero width", [](BmpSpec& s) { s.width = 0; });
    with("negative width", [](BmpSpec& s) { s.width = -2; });
    with("zero height", [](BmpSpec& s) { s.height = 0; });
    with("planes 2", [](BmpSpec& s) { s.planes = 2; });
    with("7 bits", [](BmpSpec& s) { s.bpp = 7; });
    with("JPEG compression", [](BmpSpec& s) { s.compression = 4; });
    with("RLE8 on 24 bits", [](BmpSpec& s) { s.compression = 1; });
    with("header size 20", [](BmpSpec& s) { s.headerSize = 20; });
    // The product is 10,000,000,000 pixels, more than 32 bits can hold, so a size check done in
    // 32-bit arithmetic could wrap.
    with("huge", [](BmpSpec& s) {
        s.width = 100000;
        s.height = 100000;
    });
    // 10001 x 10000 is 100,010,000 pixels, against a limit of 100,000,000.
    with("just over 100 MP", [](BmpSpec& s) {
        s.width = 10001;
        s.height = 10000;
    });
    with("truncated pixels", [](BmpSpec& s) { s.pixels.resize(15); });
    // One bit can address only two colours, so a count of three contradicts the depth.
    with("too many colours", [](BmpSpec& s) {
        s.bpp = 1;
        s.colorsUsed = 3;
        s.palette = {0, 0, 0};
    });
    with("top-down RLE", [](BmpSpec& s) {
        s.bpp = 8;
        s.height = -2;
        s.compression = 1;
        s.colorsUsed = 1;
        s.palette = {0};
    });
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_THROW(ReadBmp(MakeBmp(b.spec)), ImageError);
    }
    Bytes noMagic = MakeBmp(good);
    noMagic[0] = 'X';
    EXPECT_THROW(ReadBmp(noMagic), ImageError);
    Bytes badOffset = MakeBmp(good);
    // The low byte of the pixel offset, 54 in the good file, becomes 240, past the end of its 70
    // bytes.
    badOffset[10] = 0xF0;
    EXPECT_THROW(ReadBmp(badOffset), ImageError);
}

TEST(BmpReader, EveryTruncationIsRefused) {
    for (const auto& c : ReadCases()) {
        const Bytes full = MakeBmp(c.spec);
        const bool rle = c.spec.compression == 1 || c.spec.compression == 2;
        // Run-length data may end early (the rest stays the first palette colour).
        const size_t pixelStart = full.size() - c.spec.pixels.size();
        // The full length is left out, as that file is valid; n = 0 covers an empty buffer.
        for (size_t n = 0; n < (rle ? pixelStart : full.size()); ++n) {
            const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_THROW(ReadBmp(part), ImageError) << c.name << " at " << n;
        }
    }
}

TEST(BmpReader, RunLengthOutsideThePictureIsClipped) {
    // A run of 200 in a row of two pixels, a move 50 right and 50 up, two line ends around a zero
    // move, and no end-of-bitmap code. Only the first two pixels of the run land in the picture;
    // the top row keeps index 0, black.
    BmpSpec s = Indexed(8, 1, {200, 3, 0, 2, 50, 50, 0, 0, 0, 2, 0, 0, 0, 0});
    s.palette = {0x000000, 0x000000, 0x000000, 0xFFFFFF};
    const Bitmap bmp = ReadBmp(MakeBmp(s));
    EXPECT_EQ(bmp.Pixel(0, 1), kWhite);
    EXPECT_EQ(bmp.Pixel(1, 1), kWhite);
    EXPECT_EQ(bmp.Pixel(0, 0), kBlack);
}

std::uint32_t U32(const Bytes& b, size_t off) {
    // The top byte is widened before the shift because 24 places would push its high bit into the
    // sign of an int.
    return b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) |
           (static_cast<std::uint32_t>(b[off + 3]) << 24);
}

TEST(BmpWriter, OneBitFileIsByteExact) {
    Bitmap bmp(3, 2, PixelFormat::Bpp1);
    bmp.SetPixel(0, 0, kBlack);
    bmp.SetPixel(2, 1, kBlack);
    // Pixels start at 14 + 40 + 8 = 62, after a two-entry palette, and two rows of 4 bytes bring
    // the file to 70. Index 0 is black, so white white black is 110, or 0xC0, with unused bits
    // zero.
    const Bytes expected = {
        'B',  'M', 70, 0, 0,   0,   0,   0, 0, 0, 62, 0, 0, 0, // file header
        40,   0,   0,  0, 3,   0,   0,   0, 2, 0, 0,  0, 1, 0,
        1,    0, // size, width, height, planes, bits
        0,    0,   0,  0, 8,   0,   0,   0, 0, 0, 0,  0, 0, 0,
        0,    0,                            // compression, image size, resolution
        2,    0,   0,  0, 0,   0,   0,   0, // colours used, important
        0,    0,   0,  0, 255, 255, 255, 0, // palette
        0xC0, 0,   0,  0,                   // bottom row: white white black
        0x60, 0,   0,  0,                   // top row: black white white
    };
    EXPECT_EQ(WriteBmp(bmp), expected);
}

TEST(BmpWriter, TwentyFourBitFileIsByteExact) {
    Bitmap bmp(2, 2);
    bmp.SetPixel(0, 0, kRed);
    bmp.SetPixel(1, 1, kBlue);
    // There is no palette, so pixels start at 54. Each row is 6 bytes padded to 8, and the padding
    // must be zero for the comparison to hold.
    const Bytes expected = {
        'B', 'M', 70,  0,   0,   0,   0, 0, 0, 0, 54, 0, 0, 0, // file header
        40,  0,   0,   0,   2,   0,   0, 0, 2, 0, 0,  0, 1, 0,
        24,  0, // size, width, height, planes, bits
        0,   0,   0,   0,   16,  0,   0, 0, 0, 0, 0,  0, 0, 0,
        0,   0,                             // compression, image size, resolution
        0,   0,   0,   0,   0,   0,   0, 0, // colours used, important
        255, 255, 255, 255, 0,   0,   0, 0, // bottom row: white, blue, padding
        0,   0,   255, 255, 255, 255, 0, 0, // top row: red, white, padding
    };
    EXPECT_EQ(WriteBmp(bmp), expected);
}

TEST(BmpWriter, PadBackgroundSizeAndRoundTrips) {
    Bitmap mono(320, 199, PixelFormat::Bpp1);
    mono.SetPixel(5, 7, kBlack);
    const Bytes file = WriteBmp(mono);
    // 320 pixels take 40 bytes a row, times 199 rows is 7960, plus 62 bytes of headers and
    // palette.
    EXPECT_EQ(file.size(), 8022u);
    EXPECT_EQ(U32(file, 2), 8022u);
    // Offset 34 is the image size field, which counts the pixel rows only.
    EXPECT_EQ(U32(file, 34), 7960u);
    const Bitmap back = ReadBmp(file);
    EXPECT_EQ(back.Format(), PixelFormat::Bpp1);
    EXPECT_EQ(back.Pixel(5, 7), kBlack);
    EXPECT_EQ(back.Pixel(6, 7), kWhite);

    Bitmap color(5, 3);
    color.SetPixel(4, 2, RgbColor(1, 2, 3));
    const Bytes file24 = WriteBmp(color);
    // Five pixels take 15 bytes, padded to 16, in three rows.
    EXPECT_EQ(file24.size(), 54u + 16u * 3u);
    EXPECT_EQ(ReadBmp(file24).Pixel(4, 2), RgbColor(1, 2, 3));
    // An empty bitmap has no valid file, since the reader refuses zero sizes too.
    EXPECT_THROW(WriteBmp(Bitmap()), ImageError);
}

} // namespace
} // namespace lm::gfx
