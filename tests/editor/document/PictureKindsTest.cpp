/*
 * Checks how the editor loads, places and shows pictures, with the renderer's own loader as the
 * measure of which files count as pictures. Sample files are built in memory, written to the
 * fixture's folder and loaded either straight into an image control or through a layout object
 * made from a record. Failures are read from the message list in the fixture, which has to be
 * cleared before a step whose messages are counted if an earlier step in the same test may have
 * added some. Other tests cover turning, fitting to the card, and placeholders.
 */
#include "editor/document/ObjectAppearance.h"
#include "editor/document/ObjectFactory.h"
#include "engine/render/RenderObjectsPictureFiles.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/sys/PathMapping.h"
#include "platform/ui/GraphicImage.h"
#include "tests/editor/document/DocumentFixtures.h"
#include "tests/platform/MetafileFixtures.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>

namespace lm::editor::test {
namespace {

// Copies by iterator range, so zero bytes in a binary picture are kept and do not end the string.
std::string Str(const std::vector<std::uint8_t>& v) {
    return {v.begin(), v.end()};
}

// Lets Qt write a small red picture in the named format. If Qt has no writer for it, the test
// fails here with the format named, and not later as a picture that seems to be refused.
std::string Encoded(const char* format) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format)) << format;
    return buffer.data().toStdString();
}

// A 1 x 1 GIF (Qt reads GIF but cannot write it).
const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                       "!\xf9\x04\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                       "\x02\x02\x44\x01\x00;",
                       43);

struct PictureFile {
    const char* name;
    std::string bytes;
};

// One sample for each file type. The two JPEG names share the same bytes, so any difference
// between them could only come from the extension.
std::vector<PictureFile> PictureFiles() {
    gfx::Bitmap red(8, 8);
    red.Fill(gfx::RgbColor(255, 0, 0));
    const std::string jpeg = Str(gfx::EncodeJpeg(red, 90));
    return {
        {"a.bmp", Str(gfx::WriteBmp(red))},
        {"a.jpg", jpeg},
        {"a.jpeg", jpeg},
        {"a.ico", Encoded("ico")},
        {"a.wmf", Str(gfx::testing::MakeWmf(1440, 720, 1440, 0xFF, 0, 0, 720, 720))},
        {"a.emf", Str(gfx::testing::MakeEmf(2540, 2540, 96, 96, 0xFF, 0, 0, 9, 9))},
        {"a.png", Encoded("png")},
        {"a.gif", kGif},
    };
}

// Both conditions are needed: the load has to report success and the control has to hold a
// picture. The control is new in each call, so a picture from an earlier file cannot pass for this
// one.
bool RendererDraws(const std::filesystem::path& file) {
    ui::ImageControl image;
    return LoadImageFileKeepMetafile(image, file) && image.HasPicture();
}

TEST(PictureKinds, TheEditorShowsAPictureFileExactlyWhenTheRendererDrawsIt) {
    DocumentFixture f;
    // Qt can read the GIF bytes, so when the GIF is turned down below it is because of its kind
    // and not because the sample is damaged.
    ASSERT_FALSE(QImage::fromData(QByteArray::fromStdString(kGif)).isNull());
    for (const PictureFile& file : PictureFiles()) {
        SCOPED_TRACE(file.name);
        const auto path = f.folder.write(file.name, file.bytes);
        ui::ImageControl shown;
        const bool editorShows =
            LoadImageFile(f.doc, shown, sys::FromNativePath(path)) && shown.HasPicture();
        EXPECT_EQ(editorShows, RendererDraws(path));
        const std::string ext = path.extension().string();
        // The comparison with the renderer alone would also pass if both sides refused everything.
        // This line fixes the answer: a.ico is shown, a.png and a.gif are not.
        EXPECT_EQ(editorShows, ext != ".png" && ext != ".gif");
    }
}

TEST(PictureKinds, TheFixedPictureToolRefusesAPictureTheRendererCannotDrawWithAMessage) {
    DocumentFixture f;
    for (const PictureFile& file : PictureFiles()) {
        SCOPED_TRACE(file.name);
        const auto path = f.folder.write(file.name, file.bytes);
        const AnsiString chosen = sys::FromNativePath(path);
        // The hook refers to the local variable, which lives only for this round. The next round
        // sets a new hook before the tool is used again.
        f.doc.Hooks().choosePictureFile = [&] { return chosen; };
        f.messages.clear();
        // All files go into the same document, so the count grows with each accepted picture and a
        // refusal has to be measured against the count just before it.
        const int before = f.doc.Count();
        LayoutObject* placed = CreateNewLayoutObject(f.doc, ObjectKind::FixedImage);
        if (RendererDraws(path)) {
            ASSERT_NE(placed, nullptr);
            EXPECT_TRUE(placed->ControlAs<ui::ImageControl>()->HasPicture());
            EXPECT_TRUE(f.messages.empty());
            continue;
        }
        EXPECT_EQ(placed, nullptr);
        EXPECT_EQ(f.doc.Count(), before);
        ASSERT_EQ(f.messages.size(), 1u);
        // \xF6 is the letter ö as a single byte, as in the Western Windows code page; in UTF-8 it
        // would be two bytes and the comparison would fail.
        EXPECT_EQ(f.messages[0], "Kunde inte \xF6ppna " + chosen);
    }
}

struct MetafileChange {
    const char* name;
    std::string before, after; // the file's bytes when the object was read, and now
};

// A metafile picture is drawn from its file again at every zoom and when it is drawn anew, so
// the card shows what the file holds now.
TEST(PictureKinds, AMetafilePictureIsReadFromItsFileAgainAtAZoomAndARedraw) {
    // Each pair is built with different measures before and after, so the picture's width alone
    // tells which version of the file was read.
    const MetafileChange files[] = {
        {"a.wmf", Str(gfx::testing::MakeWmf(1440, 720, 1440, 0xFF, 0, 0, 720, 720)),
         Str(gfx::testing::MakeWmf(720, 1440, 1440, 0xFF00, 0, 0, 360, 360))},
        {"a.emf", Str(gfx::testing::MakeEmf(2540, 2540, 96, 96, 0xFF, 0, 0, 9, 9)),
         Str(gfx::testing::MakeEmf(5080, 1270, 192, 48, 0xFF00, 0, 0, 9, 9))},
    };
    // The order matters to the trace text below, which calls index 0 the zoom and the other the
    // redraw.
    const std::function<void(LayoutDocument&, LayoutObject&)> redraws[] = {
        [](LayoutDocument& doc, LayoutObject&) { doc.SetZoom(200); },
        [](LayoutDocument& doc, LayoutObject& object) { doc.Rerender(object); },
    };
    for (const MetafileChange& file : files) {
        for (std::size_t r = 0; r < std::size(redraws); ++r) {
            SCOPED_TRACE(std::string(file.name) + (r == 0 ? " zoom" : " redraw"));
            // A new fixture for each redraw, since the zoom set by the first one would otherwise
            // remain for the second.
            DocumentFixture f;
            const auto path = f.folder.write(file.name, file.before);
            LayoutObject* object =
                CreateLayoutObject(f.doc, "typfim\tlft1.00\ttop1.00\twid20.00\thei10.00\tdat" +
                                              sys::FromNativePath(path) + "\t");
            ASSERT_NE(object, nullptr);
            // The pointer is kept across the redraw, so the test relies on the object loading the
            // new picture into the same control.
            const auto* shown = object->ControlAs<ui::ImageControl>();
            ASSERT_TRUE(shown->IsVector());
            f.folder.write(file.name, file.after);
            ui::ImageControl now;
            // The expected size is taken from the renderer's reading of the new file, so the test
            // needs no size worked out by hand.
            ASSERT_TRUE(LoadImageFileKeepMetafile(now, path));
            // Writing the file has not changed the object by itself, and the two versions do
            // differ. Without this the checks after the redraw could pass with the old picture.
            ASSERT_NE(now.PictureWidth(), shown->PictureWidth());

            redraws[r](f.doc, *object);
            EXPECT_TRUE(shown->IsVector());
            EXPECT_EQ(shown->PictureWidth(), now.PictureWidth());
            EXPECT_EQ(shown->PictureHeight(), now.PictureHeight());
            EXPECT_TRUE(f.messages.empty());
        }
    }
}

// The turn is clockwise. For a picture 8 wide and 4 high, 90 degrees gives 4 by 8 and moves the
// top left corner to the top right, x = 4 - 1 = 3. At 270 degrees it lands at the bottom left, y =
// 8 - 1 = 7.
TEST(PictureKinds, AFixedPictureIsShownTurnedByItsAngle) {
    gfx::Bitmap picture(8, 4);
    picture.Fill(gfx::RgbColor(255, 255, 255));
    picture.SetPixel(0, 0, gfx::RgbColor(255, 0, 0)); // the top left corner
    struct Case {
        const char* ang;
        int width, height;
        int cornerX, cornerY; // where the top left corner is shown
    } cases[] = {{"0", 8, 4, 0, 0}, {"90", 4, 8, 3, 0}, {"180", 8, 4, 7, 3}, {"270", 4, 8, 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ang);
        DocumentFixture f;
        const auto path = f.folder.write("p.bmp", Str(gfx::WriteBmp(picture)));
        LayoutObject* object = CreateLayoutObject(
            f.doc, AnsiString("typfim\tlft1.00\ttop1.00\twid20.00\thei10.00\tang") + c.ang +
                       "\tdat" + sys::FromNativePath(path) + "\t");
        ASSERT_NE(object, nullptr);
        const ui::ImageControl& shown = *object->ControlAs<ui::ImageControl>();
        ASSERT_FALSE(shown.IsVector());
        // These are the pixels of the turned picture itself, not the 20 by 10 mm that the record
        // gives the object.
        EXPECT_EQ(shown.PictureWidth(), c.width);
        EXPECT_EQ(shown.PictureHeight(), c.height);
        EXPECT_EQ(shown.Bitmap().Pixel(c.cornerX, c.cornerY), gfx::RgbColor(255, 0, 0));
    }
}

TEST(PictureKinds, ABrokenMetafileIsNoPictureAndThePictureShownBeforeStays) {
    const std::string broken = "not a metafile at all";
    for (const char* name : {"bad.wmf", "bad.emf"}) {
        SCOPED_TRACE(name);
        DocumentFixture f;
        gfx::Bitmap before(3, 2);
        before.Fill(gfx::RgbColor(0, 0, 255));
        ui::ImageControl shown;
        // The control starts with a picture of a known size, 3 by 2, so that a failed load which
        // emptied or replaced it would be seen.
        shown.SetBitmap(before);
        const auto path = f.folder.write(name, broken);
        EXPECT_FALSE(LoadImageFile(f.doc, shown, sys::FromNativePath(path)));
        EXPECT_EQ(shown.PictureWidth(), 3);
        EXPECT_TRUE(shown.HasPicture());

        // The store has to exist before anything can be saved into it.
        ASSERT_TRUE(f.doc.Store().EnsureImageStore(true));
        ASSERT_TRUE(f.doc.Store().SaveToImageStore(name, broken));
        // The attempt with the file may have left a message, and only those from the store are to
        // be counted.
        f.messages.clear();
        // Loading from the store returns true even though the picture could not be read, so the
        // failure shows only in the message. Loading the same bytes from a file returned false.
        EXPECT_TRUE(LoadImageFromStore(f.doc, shown, name));
        ASSERT_EQ(f.messages.size(), 1u);
        EXPECT_EQ(f.messages[0], AnsiString("Kunde inte \xF6ppna ") + name);
        EXPECT_EQ(shown.PictureWidth(), 3);
    }
}

// The card is 342 pixels wide, so a wider picture becomes 342 - 16 = 326. The height follows: 100
// * 326 / 400 = 81.5, placed as 82, and 500 * 326 / 1000 = 163. The 50 by 40 picture fits and
// keeps its size.
TEST(PictureKinds, ANewPictureLargerThanTheCardIsFittedToTheCardLessSixteenPixels) {
    struct Case {
        int width, height;             // of the picture
        int placedWidth, placedHeight; // the height follows the picture's ratio
    } cases[] = {{400, 100, 342 - 16, 82}, {1000, 500, 342 - 16, 163}, {50, 40, 50, 40}};
    for (const Case& c : cases) {
        DocumentFixture f;
        f.doc.SetCardSizeMm("85.60", "53.98"); // 342 x 216 pixels
        const AnsiString chosen = sys::FromNativePath(
            f.folder.write("p.bmp", DocumentFixture::Bmp(c.width, c.height, 0)));
        f.doc.Hooks().choosePictureFile = [&] { return chosen; };
        LayoutObject* placed = CreateNewLayoutObject(f.doc, ObjectKind::FixedImage);
        ASSERT_NE(placed, nullptr) << c.width;
        const ui::GraphicControl& control = placed->Control();
        EXPECT_EQ(control.Width(), c.placedWidth) << c.width;
        EXPECT_EQ(control.Height(), c.placedHeight) << c.width;
        // The picture is centred across the card: (342 - 326) / 2 = 8 for the two large ones and
        // (342 - 50) / 2 = 146 for the small one.
        EXPECT_EQ(control.Left(), (342 - control.Width()) / 2) << c.width;
    }
}

TEST(PictureKinds, AnImageFromDataShowsThePlaceholderOfItsKind) {
    DocumentFixture f;
    // A reference to the document's own set, so the pictures put in here are those the objects
    // get. They have to be in place before the first object is made.
    PlaceholderPictures& p = f.doc.Placeholders();
    const auto placeholder = [](int width, gfx::Color colour) {
        gfx::Bitmap b(width, 3);
        b.Fill(colour);
        return b;
    };
    p.ImP34 = placeholder(4, 0x101010);
    p.ImP41 = placeholder(5, 0x202020);
    p.ImP11 = placeholder(6, 0x303030);
    p.ImDb = placeholder(7, 0x404040);
    // Each placeholder has its own width and colour, so either tells which one was used. An empty
    // kind and the unknown 99 both fall back to the picture for 34.
    struct Case {
        const char* knd;
        int width;
        gfx::Color colour;
    } cases[] = {{"34", 4, 0x101010}, {"41", 5, 0x202020}, {"11", 6, 0x303030},
                 {"DB", 7, 0x404040}, {"", 4, 0x101010},   {"99", 4, 0x101010}};
    for (const Case& c : cases) {
        LayoutObject* photo = CreateLayoutObject(
            f.doc, AnsiString("typpho\tlft1.00\ttop1.00\twid12.00\thei16.00\tknd") + c.knd + "\t");
        ASSERT_NE(photo, nullptr) << c.knd;
        const gfx::Bitmap& shown = photo->ControlAs<ui::ImageControl>()->Bitmap();
        EXPECT_EQ(shown.Width(), c.width) << c.knd;
        EXPECT_EQ(shown.Pixel(1, 1), c.colour) << c.knd;
    }
}

} // namespace
} // namespace lm::editor::test
