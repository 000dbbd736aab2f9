/*
 * Reads metafile bytes into a picture and draws it, either fitted into an image control or into a
 * given box on a canvas. The control tests go through the stream and file loaders and check the
 * fitted size, and the canvas tests call the picture's drawing directly. Bad input is expected to
 * come back as false or a null picture, and a box without area must leave the canvas alone.
 */
#include "engine/images/MetafilePicture.h"
#include "engine/images/BitmapOpsImage.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/gfx/CanvasRecording.h"
#include "platform/sys/PathMapping.h"
#include "tests/platform/MetafileFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// The readers take their bytes as a string; building it from the range keeps the zero bytes a
// metafile is full of.
std::string AsString(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(MetafilePicture, MetafileBytesLoadIntoTheImageControl) {
    // An EMF of 96 x 48 pixels filled blue.
    const auto emf = gfx::testing::MakeEmf(2540, 1270, 96, 48, 0xFF0000, 0, 0, 96, 48);
    ui::ImageControl image;
    // The 96 x 48 picture is limited by the width: 40 / 96 is less than 40 / 48, so it becomes 40
    // x 20 with its proportions kept.
    image.SetBounds(0, 0, 40, 40);
    ASSERT_TRUE(LoadMetafileStreamToImage(image, AsString(emf), false));
    EXPECT_EQ(image.Bitmap().Width(), 40);
    EXPECT_EQ(image.Bitmap().Height(), 20);
    EXPECT_EQ(image.Bitmap().Pixel(20, 10), gfx::RgbColor(0, 0, 255));

    EXPECT_FALSE(LoadMetafileStreamToImage(image, "not a metafile", false));
    EXPECT_EQ(ReadMetafilePicture(""), nullptr);

    // The same from a file, turned a quarter: fitted to the control's sides swapped.
    test::TempFolder folder;
    const auto file = folder.write("blue.emf", AsString(emf));
    ui::ImageControl fromFile;
    // Turned, the 40 x 60 control counts as 60 x 40. The width limits again, 60 / 96 against 40 /
    // 48, which gives 60 x 30. The bitmap keeps the picture's own wide shape.
    fromFile.SetBounds(0, 0, 40, 60);
    ASSERT_TRUE(LoadMetafileFileToImage(fromFile, sys::FromNativePath(file), true));
    EXPECT_EQ(fromFile.Bitmap().Width(), 60);
    EXPECT_EQ(fromFile.Bitmap().Height(), 30);
    EXPECT_EQ(fromFile.Bitmap().Pixel(30, 15), gfx::RgbColor(0, 0, 255));
    const auto text = folder.write("text.emf", "not a metafile");
    EXPECT_FALSE(LoadMetafileFileToImage(fromFile, sys::FromNativePath(text), false));
    // A folder is refused like a file with wrong content, by the return value.
    EXPECT_FALSE(LoadMetafileFileToImage(fromFile, sys::FromNativePath(folder.path()), false));
}

TEST(MetafilePicture, DrawsIntoTheDestinationOnACanvas) {
    const auto emf = gfx::testing::MakeEmf(2540, 1270, 96, 48, 0x0000FF, 0, 0, 96, 48);
    const auto picture = ReadMetafilePicture(AsString(emf));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 96);
    gfx::Bitmap bitmap(60, 60);
    gfx::RasterCanvas canvas(bitmap);
    // The origin moves the box 0..40 x 0..20 to 10..50 x 10..30 on the bitmap. Pixel (30, 20) is
    // its middle, while (5, 5) and (55, 45) lie outside and must stay white.
    canvas.SetOrigin({10, 10});
    ASSERT_TRUE(picture->Draw(canvas, gfx::Rect{0, 0, 40, 20}));
    EXPECT_EQ(bitmap.Pixel(30, 20), gfx::RgbColor(255, 0, 0));
    EXPECT_EQ(bitmap.Pixel(5, 5), gfx::RgbColor(255, 255, 255));
    EXPECT_EQ(bitmap.Pixel(55, 45), gfx::RgbColor(255, 255, 255));
    EXPECT_FALSE(picture->Draw(canvas, gfx::Rect{5, 5, 5, 9}));
}

// A box without area draws nothing: no call reaches the canvas.
TEST(MetafilePicture, ABoxWithoutAreaMakesNoCallOnTheCanvas) {
    const auto emf = gfx::testing::MakeEmf(2540, 1270, 96, 48, 0x0000FF, 0, 0, 96, 48);
    const auto picture = ReadMetafilePicture(AsString(emf));
    ASSERT_NE(picture, nullptr);
    // In the order left, top, right, bottom: no width, no height, right before left, bottom above
    // top, and all zero. Swapped edges count as no area and are not put in order.
    const gfx::Rect boxes[] = {
        {5, 5, 5, 9}, {5, 5, 9, 5}, {9, 5, 5, 9}, {5, 9, 9, 5}, {0, 0, 0, 0}};
    for (const gfx::Rect& box : boxes) {
        // A new canvas for each box, so a call recorded for one cannot be blamed on another.
        gfx::RecordingCanvas canvas(20, 20);
        EXPECT_FALSE(picture->Draw(canvas, box)) << box.Left << " " << box.Right;
        EXPECT_TRUE(canvas.Calls().empty()) << box.Left << " " << box.Right;
    }
    gfx::RecordingCanvas canvas(20, 20);
    // The counter-check: a proper box does leave calls, so the empty lists above mean that nothing
    // was drawn and not that nothing was recorded.
    EXPECT_TRUE(picture->Draw(canvas, gfx::Rect{0, 0, 10, 5}));
    EXPECT_FALSE(canvas.Calls().empty());
}

} // namespace
} // namespace lm
