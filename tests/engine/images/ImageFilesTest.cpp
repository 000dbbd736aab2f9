/*
 * Checks how picture files are recognised, loaded, saved and stretched, mostly with tables of
 * cases run through one loop. Inputs are made in the test itself by the codecs, Qt's icon writer
 * and the metafile fixtures, then written to a temporary folder, so the functions under test read
 * real files by real names. Results are judged by size, pixel format and single pixels, where the
 * sample colour stands out from the white of a new bitmap. Several tests start with an output that
 * differs from the expected result, so that both a missing write and an unwanted one show up.
 */
#include "engine/images/ImageFileType.h"
#include "engine/images/ImageFilesLoad.h"
#include "engine/images/ImageFilesSave.h"
#include "engine/images/ImageFilesStretch.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/FileBytes.h"
#include "platform/gfx/JpegCodec.h"
#include "tests/platform/MetafileFixtures.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lm {
namespace {

using gfx::Bitmap;
using gfx::PixelFormat;
using gfx::RgbColor;
using test::TempFolder;

// Builds the string from a range, so zero bytes inside a picture are kept; a conversion through a
// C string would end at the first one.
std::string Str(const std::vector<std::uint8_t>& b) {
    return std::string(b.begin(), b.end());
}

// Collects the Qt messages given while it lives.
class QtMessages {
public:
    // Qt takes a plain function pointer as handler, which cannot carry an object. The messages
    // therefore live in a static list, and two collectors alive at once would share it.
    QtMessages() { previous_ = qInstallMessageHandler(&QtMessages::Keep); }
    ~QtMessages() {
        qInstallMessageHandler(previous_);
        // Messages nobody took are dropped here, otherwise the next collector would start with
        // them.
        Kept().clear();
    }
    // Hands over the messages and leaves the list empty, so a second call gives just what came in
    // since the first.
    std::vector<std::string> Taken() { return std::exchange(Kept(), {}); }

private:
    static std::vector<std::string>& Kept() {
        static std::vector<std::string> kept;
        return kept;
    }
    static void Keep(QtMsgType, const QMessageLogContext&, const QString& text) {
        Kept().push_back(text.toStdString());
    }
    QtMessageHandler previous_;
};

// One solid colour means that a test may probe whichever pixel it likes. The bitmap has the
// default format, which the loading cases below expect back as 24-bit.
Bitmap Sample(int w, int h) {
    Bitmap b(w, h);
    b.Fill(RgbColor(200, 40, 40));
    return b;
}

// An unknown type is an empty string, not an error. Patterns holding a zero byte are given with
// their length, because a string made from the bare literal would stop at that zero. The JPEG
// literals are split after \x10 since the E of "Exif" is a hex digit and would be read as part of
// the escape.
TEST(DetectImageFileType, ByFirstBytes) {
    const struct {
        std::string bytes;
        const char* kind;
    } cases[] = {
        {"BM", "bmp"},
        {"B", ""},
        {std::string("\xFF\xD8\xFF\xE0\x00\x10"
                     "JFIF",
                     10),
         "jpg"},
        {std::string("\xFF\xD8\xFF\xE1\x00\x10"
                     "Exif",
                     10),
         ""},
        {"%PDF-1.4\n", "pdf"},
        {"%PDF-2.0", ""},
        {std::string("II*\0", 4), "tif"},
        {std::string("MM\0*", 4), "tif"},
        {std::string("MM\0", 3), ""},
        {"II*", ""}, // shorter than its pattern, whose last byte is 0
        {"", ""},
        {"GIF89a", ""},
    };
    TempFolder dir;
    int i = 0;
    for (const auto& c : cases) {
        // The extension .dat fits none of the kinds, so the answer can come from the bytes alone.
        // The counter has moved on by the time a failure prints it: f0.dat is reported as 1.
        const auto path = dir.write("f" + std::to_string(i++) + ".dat", c.bytes);
        EXPECT_EQ(DetectImageFileType(path), c.kind) << i;
    }
    // A path that cannot be read as a file, be it missing or a folder, gives the same empty answer
    // as unknown content.
    EXPECT_EQ(DetectImageFileType(dir / "missing.bmp"), "");
    EXPECT_EQ(DetectImageFileType(dir.path()), "");
}

TEST(LoadPictureToBitmap, ByExtensionAndByContent) {
    TempFolder dir;
    const std::string jpeg = Str(gfx::EncodeJpeg(Sample(20, 10), 90));
    const std::string bmp = Str(gfx::WriteBmp(Sample(7, 5)));
    // Changes the second marker from E0 to E1. The data still decodes as a JPEG, but its first
    // four bytes no longer match the pattern for "jpg".
    std::string exifJpeg = jpeg;
    exifJpeg[3] = '\xE1'; // first marker APP1: not recognised by content
    Bitmap mono(9, 4, PixelFormat::Bpp1);
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(qRgba(0, 0, 255, 255));
    QBuffer iconBytes;
    iconBytes.open(QIODevice::WriteOnly);
    // Icon writing depends on Qt's ico image plugin; without it the test stops here instead of
    // failing later on an empty file.
    ASSERT_TRUE(icon.save(&iconBytes, "ico"));
    // Names and contents are mixed on purpose: a JPEG named .bmp loads through its content, while
    // exif.bmp fails because neither its name nor its content leads to the right decoder. With the
    // name exif.jpg the same bytes load. The WMF measures 1440 x 720 at 1440 units to the inch, so
    // 1440 / 1440 * 96 = 96 and 720 / 1440 * 96 = 48 pixels.
    const struct {
        const char* name;
        std::string bytes;
        bool ok;
        int w, h;
        PixelFormat format;
    } cases[] = {
        {"x.jpg", jpeg, true, 20, 10, PixelFormat::Bpp24},
        {"photo.bmp", jpeg, true, 20, 10, PixelFormat::Bpp24},
        {"logo.jpg", bmp, true, 7, 5, PixelFormat::Bpp24},
        {"plain.BMP", bmp, true, 7, 5, PixelFormat::Bpp24},
        {"mono.bmp", Str(gfx::WriteBmp(mono)), true, 9, 4, PixelFormat::Bpp1},
        {"exif.bmp", exifJpeg, false, 0, 0, PixelFormat::Bpp24},
        {"exif.jpg", exifJpeg, true, 20, 10, PixelFormat::Bpp24},
        {"doc.pdf", "%PDF-1.4\n", false, 0, 0, PixelFormat::Bpp24},
        {"doc.jpg", "%PDF-1.4\n", false, 0, 0, PixelFormat::Bpp24},
        {"scan.tif", std::string("II*\0", 4), false, 0, 0, PixelFormat::Bpp24},
        {"pic.wmf", Str(gfx::testing::MakeWmf(1440, 720, 1440, 0xFF, 0, 0, 720, 720)), true, 96, 48,
         PixelFormat::Bpp24},
        {"pic.EMF", Str(gfx::testing::MakeEmf(2540, 2540, 96, 96, 0xFF, 0, 0, 9, 9)), true, 96, 96,
         PixelFormat::Bpp24},
        {"app.ico", iconBytes.data().toStdString(), true, 16, 16, PixelFormat::Bpp24},
        {"b.bmp", "B", false, 0, 0, PixelFormat::Bpp24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.write(c.name, c.bytes);
        // Starts without pixels, so the size checked below must come from the load.
        Bitmap bmp(0, 0);
        EXPECT_EQ(LoadPictureToBitmap(path, bmp), c.ok);
        // For a failed load the remaining fields of the case are fillers and are not compared.
        if (!c.ok)
            continue;
        EXPECT_EQ(bmp.Width(), c.w);
        EXPECT_EQ(bmp.Height(), c.h);
        EXPECT_EQ(bmp.Format(), c.format);
    }
    Bitmap none;
    EXPECT_FALSE(LoadPictureToBitmap(dir / "missing.jpg", none));
}

TEST(LoadPictureToBitmap, ReportsProgressAndDrawsIcons) {
    TempFolder dir;
    QImage icon(8, 8, QImage::Format_ARGB32);
    // Fully transparent except for one opaque blue pixel, which makes both the drawing and the
    // background visible in the result.
    icon.fill(qRgba(0, 0, 0, 0));
    icon.setPixel(2, 2, qRgba(0, 0, 255, 255));
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    ASSERT_TRUE(icon.save(&bytes, "ico"));
    const auto path = dir.write("a.ico", bytes.data().toStdString());
    std::vector<int> seen;
    Bitmap bmp;
    ASSERT_TRUE(LoadPictureToBitmap(path, bmp, [&](int p) { seen.push_back(p); }));
    // Exactly two reports in this order: 0 at the start and 100 once the picture is there.
    EXPECT_EQ(seen, (std::vector<int>{0, 100}));
    EXPECT_EQ(bmp.Pixel(2, 2), RgbColor(0, 0, 255));
    EXPECT_EQ(bmp.Pixel(5, 5), gfx::kWhite); // transparent parts over the new bitmap's white
}

// A load that fails reports its start but no end; a missing file not even the start.
TEST(LoadPictureToBitmap, AFailedLoadReportsNoEnd) {
    TempFolder dir;
    // The second file is named .jpg but starts like a TIFF. Its single 0 shows that the start is
    // reported once per load, even when name and content disagree.
    const struct {
        std::filesystem::path path;
        std::vector<int> seen;
    } cases[] = {
        {dir.write("b.bmp", "B"), {0}},
        {dir.write("scan.jpg", std::string("II*\0", 4)), {0}},
        {dir / "missing.bmp", {}},
    };
    for (const auto& c : cases) {
        std::vector<int> seen;
        Bitmap bmp;
        EXPECT_FALSE(LoadPictureToBitmap(c.path, bmp, [&](int p) { seen.push_back(p); }));
        EXPECT_EQ(seen, c.seen) << c.path;
    }
}

// A metafile is drawn into a 24-bit picture of its colours, also into a one-bit bitmap.
TEST(LoadPictureToBitmap, AMetafileIsDrawnInto24BitsWhateverTheBitmapWas) {
    TempFolder dir;
    // The colour has red in its lowest byte, so 0xFF is pure red. The filled box covers the full
    // 96 x 96 pixels, which puts the probed pixel (48, 48) well inside it.
    const auto path =
        dir.write("pic.emf", Str(gfx::testing::MakeEmf(2540, 2540, 96, 96, 0xFF, 0, 0, 96, 96)));
    for (const PixelFormat format : {PixelFormat::Bpp1, PixelFormat::Bpp24}) {
        // Size and format both differ from the result in the one-bit round, so the load has to
        // replace the bitmap's storage and not draw into what it finds.
        Bitmap bmp(3, 3, format);
        ASSERT_TRUE(LoadPictureToBitmap(path, bmp));
        EXPECT_EQ(bmp.Format(), PixelFormat::Bpp24);
        EXPECT_EQ(bmp.Width(), 96);
        EXPECT_EQ(bmp.Pixel(48, 48), gfx::RgbColor(255, 0, 0));
    }
}

// A metafile without width or height gives a 24-bit bitmap of that size, drawn onto nothing:
// the painter is never started on a picture it cannot paint (no warning from it).
TEST(LoadPictureToBitmap, AMetafileWithoutAreaGivesABitmapWithoutPixels) {
    TempFolder dir;
    // A side of zero stays zero while the other is still computed: high.wmf gives 720 / 1440 * 96
    // = 48 rows of no width. In none.wmf the units to the inch are zero as well, and the load must
    // still succeed with 0 x 0.
    const struct {
        const char* name;
        gfx::testing::Bytes bytes;
        int w, h;
    } cases[] = {
        {"wide.emf", gfx::testing::MakeEmf(2540, 0, 96, 0, 0xFF, 0, 0, 9, 9), 96, 0},
        {"high.emf", gfx::testing::MakeEmf(0, 2540, 0, 96, 0xFF, 0, 0, 9, 9), 0, 96},
        {"high.wmf", gfx::testing::MakeWmf(0, 720, 1440, 0xFF, 0, 0, 720, 720), 0, 48},
        {"none.wmf", gfx::testing::MakeWmf(0, 0, 0, 0xFF, 0, 0, 720, 720), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.write(c.name, Str(c.bytes));
        Bitmap bmp(3, 3, PixelFormat::Bpp1);
        // Must exist before the load, because Qt reports a painter started on an image without
        // pixels through the message handler and not through a return value.
        QtMessages messages;
        EXPECT_TRUE(LoadPictureToBitmap(path, bmp));
        EXPECT_EQ(messages.Taken(), std::vector<std::string>{});
        EXPECT_EQ(bmp.Format(), PixelFormat::Bpp24);
        EXPECT_EQ(bmp.Width(), c.w);
        EXPECT_EQ(bmp.Height(), c.h);
    }
}

// A picture file over 512 MB is not loaded, also not by a second try by its content when that
// says what its extension says. The files are a small picture with zeros behind it (sparse).
TEST(LoadPictureToBitmap, AFileOverTheSizeLimitIsNotLoaded) {
    TempFolder dir;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"big.bmp", Str(gfx::WriteBmp(Sample(7, 5)))},
        {"big.jpg", Str(gfx::EncodeJpeg(Sample(20, 10), 90))},
        // Named for the other kind: read again by their content, under the same limit.
        {"bitmap.jpg", Str(gfx::WriteBmp(Sample(7, 5)))},
        {"jpeg.bmp", Str(gfx::EncodeJpeg(Sample(20, 10), 90))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.write(c.name, c.bytes);
        // 512 * 1024 * 1024 + 1 = 536870913 bytes, one byte over the limit. The picture at the
        // front stays valid, so the size is the reason for the refusal.
        std::filesystem::resize_file(path, (std::uintmax_t{512} << 20) + 1);
        // A bitmap with known contents, to prove that a refused load leaves the caller's size and
        // pixels alone.
        Bitmap bmp = Sample(3, 2);
        EXPECT_FALSE(LoadPictureToBitmap(path, bmp));
        EXPECT_EQ(bmp.Width(), 3);
        EXPECT_EQ(bmp.Pixel(1, 1), RgbColor(200, 40, 40));
        // Removed within the loop, so that on a file system without sparse files the folder holds
        // one such file at a time.
        std::filesystem::remove(path);
    }
}

// The same picture object goes through a good load and then a bad one. The bad file has to fail
// before anything is assigned, so the bitmap of width 3 survives.
TEST(LoadImageFromFile, AssignsOnlyOnSuccess) {
    TempFolder dir;
    const auto good = dir.write("a.bmp", Str(gfx::WriteBmp(Sample(3, 2))));
    const auto bad = dir.write("b.bmp", "not a bitmap");
    gfx::Picture image;
    EXPECT_TRUE(LoadImageFromFile(image, good));
    EXPECT_EQ(image.Kind(), gfx::PictureKind::Bitmap);
    EXPECT_EQ(image.Width(), 3);
    EXPECT_FALSE(LoadPictureFromFile(image, bad));
    EXPECT_EQ(image.Width(), 3); // unchanged
}

// Here a metafile is kept as a metafile instead of being drawn into a bitmap; its width still
// comes out in pixels, 1440 / 1440 * 96 = 96. The extension is matched whatever its case.
TEST(LoadImageKeepMetafile, MetafilesStayMetafiles) {
    TempFolder dir;
    const auto wmf =
        dir.write("a.WMF", Str(gfx::testing::MakeWmf(1440, 720, 1440, 0xFF, 0, 0, 720, 720)));
    const auto bmp = dir.write("a.bmp", Str(gfx::WriteBmp(Sample(3, 2))));
    const auto broken = dir.write("b.emf", "nothing");
    gfx::Picture image;
    EXPECT_TRUE(LoadImageKeepMetafile(image, wmf));
    EXPECT_EQ(image.Kind(), gfx::PictureKind::Metafile);
    EXPECT_EQ(image.Width(), 96);
    // The picture holds a metafile at this point, so this load also has to change its kind.
    EXPECT_TRUE(LoadImageKeepMetafile(image, bmp));
    EXPECT_EQ(image.Kind(), gfx::PictureKind::Bitmap);
    // Callers must be ready for two kinds of failure: a metafile that cannot be read throws, while
    // a missing file returns false.
    EXPECT_THROW(LoadImageKeepMetafile(image, broken), gfx::ImageError);
    EXPECT_FALSE(LoadImageKeepMetafile(image, dir / "missing.wmf"));
}

// The extension picks the encoder after it is made lower case, so .JPG works like .jpg. The longer
// form .jpeg, .png and a name without extension are refused.
TEST(SaveBitmapToFile, ByLowerCaseExtension) {
    TempFolder dir;
    Bitmap bmp = Sample(6, 4);
    const struct {
        const char* name;
        bool ok;
        const char* start;
    } cases[] = {
        {"out.JPG", true, "\xFF\xD8\xFF\xE0"},
        {"out.jpg", true, "\xFF\xD8\xFF\xE0"},
        {"out.bmp", true, "BM"},
        {"out.jpeg", false, ""},
        {"out.png", false, ""},
        {"out", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveBitmapToFile(bmp, dir / c.name, 80), c.ok);
        // A refused name must not leave an empty file behind.
        EXPECT_EQ(std::filesystem::exists(dir / c.name), c.ok);
        if (c.ok) {
            // Searching backwards from position 0 can match at the very beginning and nowhere
            // else, which makes this a test for the prefix.
            EXPECT_EQ(Str(gfx::ReadFileBytes(dir / c.name)).rfind(c.start, 0), 0u);
        }
    }
    // The BMP on disk is byte for byte what the encoder returns, with nothing added around it.
    EXPECT_EQ(gfx::ReadFileBytes(dir / "out.bmp"), gfx::WriteBmp(bmp));
    Bitmap empty;
    // These failures are return values, not exceptions: an empty bitmap, a folder that does not
    // exist and is not created, and a null picture.
    EXPECT_FALSE(SaveBitmapToFile(empty, dir / "e.bmp", 80));
    EXPECT_FALSE(SaveBitmapToFile(bmp, dir / "no-such-folder" / "x.bmp", 80));
    EXPECT_FALSE(SaveImageToFile(nullptr, dir / "n.bmp", 70));
    gfx::Picture meta;
    meta.Assign(gfx::Metafile::FromBytes(gfx::testing::MakeWmf(100, 100, 0, 0xFF, 0, 0, 5, 5)));
    EXPECT_FALSE(SaveImageToFile(&meta, dir / "m.bmp", 70)); // taken as an empty bitmap
    gfx::Picture pic;
    pic.Assign(Sample(2, 2));
    EXPECT_TRUE(SaveImageToFile(&pic, dir / "p.jpg", 70));
}

// A bitmap without width or height writes no file, leaves a file of that name as it was and
// is itself left as it was (a one-bit one is not made 24-bit for the JPEG).
TEST(SaveBitmapToFile, AnEmptyBitmapWritesNothingAndStaysAsItWas) {
    TempFolder dir;
    // Two of the cases have one side that is not zero, so a check of width or height alone would
    // let one of them through.
    const struct {
        int width, height;
        PixelFormat format;
    } bitmaps[] = {
        {0, 0, PixelFormat::Bpp24}, {0, 4, PixelFormat::Bpp1}, {4, 0, PixelFormat::Bpp1}};
    for (const char* name : {"e.bmp", "e.jpg"}) {
        for (const auto& b : bitmaps) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(b.width) + "x" +
                         std::to_string(b.height));
            Bitmap empty(b.width, b.height, b.format);
            EXPECT_FALSE(SaveBitmapToFile(empty, dir / name, 80));
            EXPECT_FALSE(std::filesystem::exists(dir / name));
            // The refusal has to come before the target is opened for writing, since opening would
            // already cut the old file to nothing.
            const auto kept = dir.write(std::string("kept-") + name, "old bytes");
            EXPECT_FALSE(SaveBitmapToFile(empty, kept, 80));
            EXPECT_EQ(test::ReadFileBytes(kept), "old bytes");
            EXPECT_EQ(empty.Format(), b.format);
            EXPECT_EQ(empty.Width(), b.width);
            EXPECT_EQ(empty.Height(), b.height);
        }
    }
}

// A one-bit bitmap saved as a JPEG is made 24-bit itself; as a BMP it stays one-bit.
TEST(SaveBitmapToFile, AJpegMakesTheBitmap24Bit) {
    TempFolder dir;
    // Both names run with the same kind of bitmap, so the difference in format afterwards comes
    // from the extension.
    for (const char* name : {"mono.jpg", "mono.bmp"}) {
        Bitmap mono(8, 4, PixelFormat::Bpp1);
        mono.Fill(gfx::kBlack);
        ASSERT_TRUE(SaveBitmapToFile(mono, dir / name, 80)) << name;
        EXPECT_EQ(mono.Format(),
                  std::string(name) == "mono.jpg" ? PixelFormat::Bpp24 : PixelFormat::Bpp1)
            << name;
        // The change of format must carry the pixels over: black stays black and does not turn
        // into the white of a new bitmap.
        EXPECT_EQ(mono.Pixel(3, 2), gfx::kBlack) << name;
    }
}

// A stream that takes no bytes is an error, not a JPEG of no size.
TEST(BitmapToJpegStream, AStreamThatCannotBeWrittenThrows) {
    QBuffer stream;
    // Opened for reading, the buffer refuses each write, which stands for a full or closed target.
    stream.open(QIODevice::ReadOnly);
    EXPECT_THROW(BitmapToJpegStream(Sample(6, 4), 80, stream), gfx::ImageError);
}

TEST(BitmapToJpegStream, WritesBehindExistingBytesAndRewinds) {
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    // Leaves the write position at 5, where the JPEG has to begin.
    stream.write("12345");
    const int size = BitmapToJpegStream(Sample(16, 16), 100, stream);
    // The result is the size of the whole stream, the five earlier bytes included, and not the
    // length of the JPEG.
    EXPECT_EQ(size, stream.size());
    // Back at the start, so a caller who wants just the JPEG must skip the earlier bytes, as is
    // done below.
    EXPECT_EQ(stream.pos(), 0);
    const QByteArray data = stream.data();
    EXPECT_TRUE(data.startsWith("12345\xFF\xD8"));
    const std::vector<std::uint8_t> jpeg(data.begin() + 5, data.end());
    // Quality 100 has to reach the encoder unchanged: it shows as quantisation steps of 1, the
    // finest there are.
    for (const auto& table : gfx::ReadJpegInfo(jpeg).quantTables)
        for (auto q : table)
            ASSERT_EQ(q, 1);
    // An empty bitmap throws here, whereas saving one to a file returns false.
    EXPECT_THROW(BitmapToJpegStream(Bitmap(), 100, stream), gfx::ImageError);
}

TEST(StretchProportional, KeepsAspectAndCentres) {
    // The smaller of the two side ratios sets the scale. For 200 x 100 into 100 x 100 that is 0.5,
    // giving 100 x 50; centred, it starts at (100 - 50) / 2 = 25 and fills rows 25 to 74, so rows
    // 24 and 75 stay white. Without centring it fills rows 0 to 49. The 3 x 1 picture shows that
    // small ones are enlarged too.
    const struct {
        int sw, sh;
        bool center;
        QPoint size;
        QPoint inside, outside; // a pixel drawn and one left as it was
    } cases[] = {
        {200, 100, true, {100, 50}, {50, 25}, {50, 24}},
        {200, 100, true, {100, 50}, {50, 74}, {50, 75}},
        {100, 200, true, {50, 100}, {25, 50}, {24, 50}},
        {100, 200, true, {50, 100}, {74, 50}, {75, 50}},
        {200, 100, false, {100, 50}, {50, 0}, {50, 50}},
        {100, 100, true, {100, 100}, {99, 99}, {-1, -1}},
        {3, 1, true, {100, 33}, {50, 33}, {50, 32}}, // 33.33 rounds to 33, y = 33
    };
    for (const auto& c : cases) {
        Bitmap target(100, 100);
        QPoint size(-1, -1);
        StretchProportional(Sample(c.sw, c.sh), target, c.center, size);
        EXPECT_EQ(size, c.size) << c.sw << "x" << c.sh;
        EXPECT_EQ(target.Pixel(c.inside.x(), c.inside.y()), RgbColor(200, 40, 40))
            << c.sw << "x" << c.sh;
        // A negative coordinate marks the case that fills the whole target and so has no untouched
        // pixel to look at.
        if (c.outside.x() >= 0) {
            EXPECT_EQ(target.Pixel(c.outside.x(), c.outside.y()), gfx::kWhite)
                << c.sw << "x" << c.sh;
        }
    }
}

TEST(StretchProportional, ZeroSizesDrawNothing) {
    Bitmap target(10, 10);
    // The size is an output and starts at a value that is wrong for both calls, so the zero must
    // really be written.
    QPoint size(5, 5);
    StretchProportional(Bitmap(), target, true, size);
    EXPECT_EQ(size, QPoint(0, 0));
    Bitmap empty;
    StretchProportional(Sample(4, 4), empty, true, size);
    EXPECT_EQ(size, QPoint(0, 0));
    EXPECT_EQ(target.Pixel(5, 5), gfx::kWhite);
}

// With one side zero the ratio for the other side is still an ordinary number, so each of the four
// sides has to be checked by itself.
TEST(StretchProportional, OneSideOfZeroDrawsNothing) {
    const struct {
        int sw, sh, dw, dh;
    } cases[] = {{0, 4, 10, 10}, {4, 0, 10, 10}, {4, 4, 0, 10}, {4, 4, 10, 0}};
    for (const auto& c : cases) {
        Bitmap target(c.dw, c.dh);
        QPoint size(5, 5);
        StretchProportional(Sample(c.sw, c.sh), target, false, size);
        EXPECT_EQ(size, QPoint(0, 0)) << c.sw << "x" << c.sh << " into " << c.dw << "x" << c.dh;
        // A target with a zero side has no pixel (0, 0) to read, so the last two cases check the
        // size alone.
        if (!target.Empty()) {
            EXPECT_EQ(target.Pixel(0, 0), gfx::kWhite);
        }
    }
}

} // namespace
} // namespace lm
