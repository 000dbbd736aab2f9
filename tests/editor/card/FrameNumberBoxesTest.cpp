// The shared boxes of the frames' numbers are what drawing the number afresh gives, for every
// font, spacing and background they are asked for, in any order.
#include "editor/card/FrameNumberBoxes.h"
#include "platform/gfx/CanvasRaster.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm::editor::test {
namespace {

struct Look {
    gfx::Color back;
    unsigned style;
    int extra;
};

void Prepare(gfx::Canvas& canvas, const Look& look) {
    canvas.Brush().SetStyle(gfx::BrushStyle::Solid);
    canvas.Brush().SetColor(look.back);
    canvas.Font().SetName("Smallfonts");
    canvas.Font().SetSize(6);
    canvas.Font().SetStyle(look.style);
    canvas.Font().SetColor(gfx::RgbColor(255, 255, 255));
    canvas.SetTextCharacterExtra(look.extra);
}

QImage DrawnAfresh(const Look& look, const AnsiString& text) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas measure(scratch);
    Prepare(measure, look);
    const gfx::Size extent = measure.TextExtent(text);
    QImage image(extent.Width, extent.Height, QImage::Format_RGB32);
    image.fill(0x00FF00);
    gfx::RasterCanvas canvas(image);
    Prepare(canvas, look);
    canvas.TextOut(0, 0, text);
    return image;
}

TEST(FrameNumberBoxes, EveryBoxIsTheNumberDrawnAfresh) {
    const Look looks[] = {
        {gfx::RgbColor(0, 0, 0), 0, 0},
        {gfx::RgbColor(128, 128, 128), 0, 0},
        {gfx::RgbColor(128, 128, 128), gfx::FontBold, 0},
        {gfx::RgbColor(0, 0, 0), gfx::FontItalic, 2},
        {gfx::RgbColor(0, 0, 255), 0, 0}, // a fifth look puts the first one out
    };
    FrameNumberBoxes boxes;
    QImage scratch(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas canvas(scratch);
    // Twice round: the second time most boxes come from the cache.
    for (int round = 0; round < 2; ++round)
        for (const Look& look : looks)
            for (int number : {0, 7, 42, 1999, 20000}) {
                SCOPED_TRACE(number);
                Prepare(canvas, look);
                const AnsiString text = " " + std::to_string(number) + " ";
                const FrameNumberBoxes::Box& box = boxes.BoxOf(canvas, number, text);
                const QImage expected = DrawnAfresh(look, text);
                EXPECT_EQ(box.extent.Width, expected.width());
                EXPECT_EQ(box.extent.Height, expected.height());
                EXPECT_EQ(box.image, expected);
            }
}

TEST(FrameNumberBoxes, ABoxIsDrawnOnceForItsLookAndCopiedAfterwards) {
    const Look plain{gfx::RgbColor(0, 0, 0), 0, 0};
    const Look grey{gfx::RgbColor(128, 128, 128), 0, 0};
    FrameNumberBoxes boxes;
    QImage scratch(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas canvas(scratch);
    Prepare(canvas, plain);
    const qint64 first = boxes.BoxOf(canvas, 3, " 3 ").image.cacheKey();
    Prepare(canvas, grey);
    const qint64 other = boxes.BoxOf(canvas, 3, " 3 ").image.cacheKey();
    EXPECT_NE(other, first);
    // Asked again, each look gives back the very image it drew before.
    Prepare(canvas, plain);
    EXPECT_EQ(boxes.BoxOf(canvas, 3, " 3 ").image.cacheKey(), first);
    Prepare(canvas, grey);
    EXPECT_EQ(boxes.BoxOf(canvas, 3, " 3 ").image.cacheKey(), other);
}

TEST(FrameNumberBoxes, OneLookKeepsABoundedNumberOfBoxesAndDrawsAnyOtherAfresh) {
    const Look plain{gfx::RgbColor(0, 0, 0), 0, 0};
    constexpr int kKept = 32768; // the boxes one look keeps
    FrameNumberBoxes boxes;
    QImage scratch(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas canvas(scratch);
    Prepare(canvas, plain);
    const qint64 first = boxes.BoxOf(canvas, 0, " 0 ").image.cacheKey();
    // Empty texts: boxes without an image, quick to make.
    for (int number = 1; number < kKept; ++number)
        boxes.BoxOf(canvas, number, "");
    EXPECT_EQ(boxes.BoxOf(canvas, 0, " 0 ").image.cacheKey(), first) << "still kept";
    boxes.BoxOf(canvas, kKept, ""); // one more than the look keeps
    const FrameNumberBoxes::Box& again = boxes.BoxOf(canvas, 0, " 0 ");
    EXPECT_NE(again.image.cacheKey(), first) << "drawn afresh";
    EXPECT_EQ(again.image, DrawnAfresh(plain, " 0 "));
}

TEST(FrameNumberBoxes, AFifthLookPutsOutTheEarliestLookOnly) {
    const Look looks[] = {
        {gfx::RgbColor(0, 0, 0), 0, 0},
        {gfx::RgbColor(128, 128, 128), 0, 0},
        {gfx::RgbColor(0, 0, 0), gfx::FontBold, 0},
        {gfx::RgbColor(0, 0, 0), 0, 2},
        {gfx::RgbColor(0, 0, 255), 0, 0},
    };
    FrameNumberBoxes boxes;
    QImage scratch(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas canvas(scratch);
    std::vector<qint64> keys;
    for (const Look& look : looks) {
        Prepare(canvas, look);
        keys.push_back(boxes.BoxOf(canvas, 5, " 5 ").image.cacheKey());
    }
    // The four latest looks still give their own images; the first is drawn afresh.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        Prepare(canvas, looks[i]);
        EXPECT_EQ(boxes.BoxOf(canvas, 5, " 5 ").image.cacheKey(), keys[i]) << i;
    }
    Prepare(canvas, looks[0]);
    const FrameNumberBoxes::Box& first = boxes.BoxOf(canvas, 5, " 5 ");
    EXPECT_NE(first.image.cacheKey(), keys[0]);
    EXPECT_EQ(first.image, DrawnAfresh(looks[0], " 5 "));
}

} // namespace
} // namespace lm::editor::test
