/*
 * Loads metafiles built by the fixtures and checks their kind, size, refusal of damaged data and
 * drawing through QPainter. The drawing tests paint onto a white image and probe one point inside
 * and one outside the rectangle, or write a PDF and look for embedded images. They skip themselves
 * when the library they need is not there, while the header tests run regardless.
 */
#include "platform/gfx/Metafile.h"

#include "MetafileFixtures.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/MetafileSvg.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace lm::gfx {
namespace {

using testing::MakeEmf;
using testing::MakeWmf;

TEST(Metafile, SizeFromHeader) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        MetafileKind kind;
        int w, h;
    };
    // Sizes are expected at 96 pixels per inch: 720 units at 1440 per inch are half an inch, so
    // 48, and 2540 hundredths of a millimetre are one inch, so 96. A plain WMF has no unit and its
    // window extent counts as pixels. The EMF's 500 x 500 bounds differ from its frame to show
    // that the frame decides.
    const Case cases[] = {
        {"placeable, 1440 per inch", MakeWmf(1440, 720, 1440, 0xFF, 0, 0, 10, 10),
         MetafileKind::PlaceableWmf, 96, 48},
        {"placeable, 1000 per inch", MakeWmf(1000, 500, 1000, 0xFF, 0, 0, 10, 10),
         MetafileKind::PlaceableWmf, 96, 48},
        {"plain WMF: window extent", MakeWmf(120, 80, 0, 0xFF, 0, 0, 10, 10), MetafileKind::Wmf,
         120, 80},
        {"EMF: frame in 0.01 mm", MakeEmf(2540, 1270, 500, 500, 0xFF, 0, 0, 10, 10),
         MetafileKind::Emf, 96, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Metafile m = Metafile::FromBytes(c.data);
        EXPECT_EQ(m.Kind(), c.kind);
        EXPECT_EQ(m.Width(), c.w);
        EXPECT_EQ(m.Height(), c.h);
        EXPECT_FALSE(m.Empty());
    }
}

TEST(Metafile, RefusesBadData) {
    auto wmf = MakeWmf(1440, 720, 1440, 0xFF, 0, 0, 10, 10);
    auto emf = MakeEmf(2540, 1270, 96, 48, 0xFF, 0, 0, 10, 10);
    std::vector<std::vector<std::uint8_t>> bad;
    // Takes each proper prefix, from no bytes up to all but the last one, so a file cut at any
    // point has to be refused.
    for (size_t n = 0; n < wmf.size(); ++n)
        bad.emplace_back(wmf.begin(), wmf.begin() + static_cast<long>(n));
    for (size_t n = 0; n < emf.size(); ++n)
        bad.emplace_back(emf.begin(), emf.begin() + static_cast<long>(n));
    auto badChecksum = wmf;
    // Bytes 20 and 21 hold the checksum of the placeable header.
    badChecksum[20] ^= 1;
    bad.push_back(badChecksum);
    auto zeroInch = wmf;
    // Bytes 14 and 15 hold the units per inch, by which the size is divided.
    zeroInch[14] = zeroInch[15] = 0;
    bad.push_back(zeroInch);
    auto hugeFrame = emf;
    // The frame's right edge takes bytes 32 to 35, so this sets its highest byte.
    hugeFrame[35] = 0x7F; // frame right ~ 2 * 10^9
    bad.push_back(hugeFrame);
    auto hugeMaxRecord = wmf;
    hugeMaxRecord[22 + 14] = 0x45; // largest record ~ 2 GB
    bad.push_back(hugeMaxRecord);
    auto bigFileSize = wmf;
    // The standard header starts at 22 and its file size at offset 6, so this is the third byte:
    // 0x10 adds 0x100000 words, about 2 MB.
    bigFileSize[22 + 8] = 0x10; // file size beyond the data
    bad.push_back(bigFileSize);
    auto description = emf;
    description[60] = 40; // 40 characters at offset 0
    bad.push_back(description);
    auto zeroRecord = emf;
    // Records start behind the 88-byte header. A reader that steps by the record size would never
    // get past a size of zero.
    zeroRecord[88 + 4] = 0; // first record's size 0
    bad.push_back(zeroRecord);
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_THROW(Metafile::FromBytes(bad[i]), ImageError) << i;
}

// Draws the picture over the whole of a white image, so a pixel that is still white was not
// painted. A failed Draw is reported here and the image returned anyway.
QImage Rendered(const Metafile& m, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_TRUE(m.Draw(painter, QRectF(0, 0, w, h)));
    return image;
}

TEST(Metafile, DrawsWmfOntoImages) {
    if (!WmfLibraryAvailable())
        GTEST_SKIP() << "WMF library not available";
    // Left half red.
    const Metafile wmf = Metafile::FromBytes(MakeWmf(200, 100, 0, 0x0000FF, 0, 0, 100, 100));
    const QImage a = Rendered(wmf, 200, 100);
    // COLORREF keeps red in the low byte and QRgb in the third, so 0x0000FF in the file appears as
    // 0xFF0000. The mask removes alpha.
    EXPECT_EQ(a.pixel(50, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(a.pixel(150, 50) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Metafile, DrawsEmfOntoImages) {
    if (!EmfLibraryAvailable())
        GTEST_SKIP() << "EMF library not available";
    const Metafile emf =
        Metafile::FromBytes(MakeEmf(5080, 2540, 192, 96, 0xFF0000, 0, 0, 96, 96)); // blue
    // The image has the picture's own size of 2 x 1 inches, so the rectangle's edge at 96 falls in
    // the middle of the 192 pixels.
    const QImage b = Rendered(emf, 192, 96);
    EXPECT_EQ(b.pixel(40, 50) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(b.pixel(150, 50) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Metafile, DrawsAsVectorsOnPdf) {
    if (!EmfLibraryAvailable())
        GTEST_SKIP() << "metafile libraries not installed";
    const Metafile emf = Metafile::FromBytes(MakeEmf(5080, 2540, 192, 96, 0xFF0000, 0, 0, 96, 96));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter first and the writer after it, which completes the PDF
        // before the buffer is examined.
        QPdfWriter pdf(&buffer);
        QPainter painter(&pdf);
        EXPECT_TRUE(emf.Draw(painter, QRectF(0, 0, 2000, 1000)));
    }
    EXPECT_GT(buffer.data().size(), 0);
    // An image object in the PDF would mean that the picture had been rasterised on its way.
    EXPECT_FALSE(buffer.data().contains("/Subtype /Image"));
}

TEST(Metafile, EmptyPictureDrawsNothing) {
    const Metafile empty;
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_FALSE(empty.Draw(painter, QRectF(0, 0, 4, 4)));
    // A file with zero extents loads without an error but counts as empty, and drawing it reports
    // false just like the default-constructed picture.
    const Metafile zero = Metafile::FromBytes(MakeWmf(0, 0, 1440, 0xFF, 0, 0, 0, 0));
    EXPECT_TRUE(zero.Empty());
    EXPECT_FALSE(zero.Draw(painter, QRectF(0, 0, 4, 4)));
}

} // namespace
} // namespace lm::gfx
