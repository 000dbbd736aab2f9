// The shape control: the six shape values, the pen-less outline in the fill colour, the wide
// outline kept inside, opacity, on its own canvas (through the container) and through PaintTo.
#include "engine/controls/TExShape.h"

#include "engine/images/Opacity.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/engine/support/ControlPixels.h"

#include <gtest/gtest.h>
#include <memory>

namespace lm {
namespace {

// Colours hold red in the low byte and blue in the high one, the reverse of Qt's QRgb.
constexpr gfx::Color kRed = 0x0000FF;
constexpr gfx::Color kBlue = 0xFF0000;
constexpr gfx::Color kGray = 0x808080;

// The shape covers columns 10 to 89 and rows 20 to 79 of the card, with a red pen and a blue
// brush, so outline and fill can be told apart by colour. The card owns the shape. The bitmap is
// shared by all paints of one test.
struct ShapeOnCard : ::testing::Test {
    ui::GraphicContainer box;
    TExShape* shape = nullptr;
    gfx::Bitmap bmp{120, 120};

    void SetUp() override {
        box.resize(120, 120);
        shape = box.Add(std::make_unique<TExShape>());
        shape->SetBounds(10, 20, 80, 60);
        gfx::Pen pen;
        pen.SetColor(kRed);
        shape->SetPen(pen);
        gfx::Brush brush;
        brush.SetColor(kBlue);
        shape->SetBrush(brush);
    }
    // The bitmap is not cleared first: tests that call this in a loop rely on the card painting
    // its background over what the last pass left.
    void PaintCard() {
        gfx::RasterCanvas canvas(bmp);
        box.PaintTo(canvas);
    }
    // PaintTo draws just the control, so the bitmap is made white first; otherwise ink from the
    // pass before would widen the ink box. The control still lands at its card coordinates.
    void PaintToBitmap() {
        bmp.Fill(gfx::kWhite);
        gfx::RasterCanvas canvas(bmp);
        shape->PaintTo(canvas);
    }
};

TEST(TExShape, CreateDefaults) {
    TExShape s;
    EXPECT_EQ(s.Opacity(), 100);
    EXPECT_EQ(s.Shape(), stRectangle);
}

// Both drawing paths put each line shape on the same pixels, in the pen's colour also when the
// pen has no width (only figures take the fill colour then).
TEST_F(ShapeOnCard, LineShapesRunThroughTheControl) {
    // Right and bottom are exclusive. The stSquare line is row 20 + 60 / 2 = 50, and the stCircle
    // line is column 10 + 80 / 2 = 50. The point off lies right beside those two lines; for the
    // diagonals it is a corner that the line does not touch.
    struct Case {
        TShapeType shape;
        gfx::Rect ink; // card coordinates
        gfx::Point on, off;
    } cases[] = {
        {stSquare, {10, 50, 90, 51}, {50, 50}, {50, 49}},
        {stCircle, {50, 20, 51, 80}, {50, 40}, {49, 40}},
        {stRoundSquare, {10, 20, 90, 80}, {50, 50}, {89, 20}},
        {stRoundRect, {10, 21, 90, 81}, {50, 50}, {10, 20}},
    };
    // A pen of width 0 must still give a line one pixel wide, with the same ink as width 1.
    for (int width : {1, 0})
        for (const Case& c : cases) {
            gfx::Pen pen;
            pen.SetColor(kRed);
            pen.SetWidth(width);
            shape->SetPen(pen);
            shape->SetShape(c.shape);
            for (bool through : {true, false}) {
                SCOPED_TRACE(testing::Message() << "shape " << c.shape << " pen " << width
                                                << (through ? " card" : " PaintTo"));
                if (through) {
                    PaintCard();
                } else {
                    PaintToBitmap();
                }
                const gfx::Rect ink = test::InkBox(bmp, kRed);
                // The diagonal towards the top-right starts below the control: on the card its
                // first pixel is clipped away.
                gfx::Rect expected = c.ink;
                // The clipped pixel is (10, 80). Without it the ink starts at column 11 and ends
                // with row 79, so left grows by one and the exclusive bottom shrinks from 81 to
                // 80. PaintTo does not clip and keeps the pixel.
                if (through && c.shape == stRoundRect)
                    expected = {11, 21, 90, 80};
                EXPECT_EQ(ink, expected);
                EXPECT_EQ(bmp.Pixel(c.on.X, c.on.Y), kRed);
                EXPECT_NE(bmp.Pixel(c.off.X, c.off.Y), kRed);
                // An empty rectangle means that no pixel has the colour.
                EXPECT_EQ(test::InkBox(bmp, kBlue), gfx::Rect{}) << "lines are not filled";
            }
        }
}

// A line draws in its own colour whatever raster operation the control before it left on the
// card's canvas.
TEST_F(ShapeOnCard, ALineAfterAShapeWithAnotherPenModeDrawsInItsColour) {
    TExShape* first = box.Add(std::make_unique<TExShape>());
    // Added last, this control would be painted after the shape. At the back it is painted first,
    // so its Xor pen mode is on the canvas when the line's turn comes.
    box.SendToBack(first);
    first->SetBounds(95, 95, 10, 10);
    gfx::Pen xorPen;
    xorPen.SetMode(gfx::PenMode::Xor);
    xorPen.SetColor(kRed);
    first->SetPen(xorPen);
    shape->SetShape(stSquare);
    PaintCard();
    // The cut stops at column and row 91, before the other control at 95, and still holds the
    // whole line, which ends at column 89.
    EXPECT_EQ(test::InkBox(bmp.Image().copy(0, 0, 92, 92), kRed), (gfx::Rect{10, 50, 90, 51}));
}

TEST_F(ShapeOnCard, OnePixelHighHorizontalLineIsAtTheTop) {
    shape->SetShape(stSquare);
    // Half of height 1 is 0 in whole numbers, so the line stays on row 20.
    shape->SetBounds(10, 20, 100, 1);
    PaintCard();
    EXPECT_EQ(test::InkBox(bmp, kRed), (gfx::Rect{10, 20, 110, 21}));
}

TEST_F(ShapeOnCard, PenWidthZeroOutlinesInTheFillColour) {
    gfx::Pen pen;
    pen.SetColor(kRed);
    pen.SetWidth(0);
    shape->SetPen(pen);
    for (TShapeType type : {stRectangle, stEllipse}) {
        shape->SetShape(type);
        // The clear brush keeps its blue colour, so the outline must be blue even when nothing is
        // filled.
        for (bool clearBrush : {false, true}) {
            gfx::Brush brush;
            brush.SetColor(kBlue);
            if (clearBrush)
                brush.SetStyle(gfx::BrushStyle::Clear);
            shape->SetBrush(brush);
            for (bool through : {true, false}) {
                SCOPED_TRACE(testing::Message() << "shape " << type << " clear " << clearBrush
                                                << (through ? " card" : " PaintTo"));
                if (through)
                    PaintCard();
                else
                    PaintToBitmap();
                EXPECT_EQ(test::InkBox(bmp, kRed), gfx::Rect{});
                EXPECT_EQ(test::InkBox(bmp, kBlue), shape->BoundsRect());
                // Two truths are compared: the middle is blue exactly when the brush is not clear.
                EXPECT_EQ(bmp.Pixel(50, 50) == kBlue, !clearBrush) << "inside";
                // Only the rectangle has ink in its corners, such as (89, 79), the last pixel
                // inside the control.
                if (type == stRectangle) {
                    EXPECT_EQ(bmp.Pixel(10, 50), kBlue);
                    EXPECT_EQ(bmp.Pixel(89, 79), kBlue);
                }
            }
        }
    }
}

TEST_F(ShapeOnCard, WideOutlineStaysInsideTheControl) {
    gfx::Pen pen;
    pen.SetColor(kRed);
    pen.SetWidth(6);
    shape->SetPen(pen);
    PaintCard();
    // A pen centred on the edge would reach 3 pixels outside. Here the ink box equals the bounds,
    // and the left band takes columns 10 to 15.
    EXPECT_EQ(test::InkBox(bmp, kRed), shape->BoundsRect());
    EXPECT_EQ(bmp.Pixel(10, 50), kRed);
    EXPECT_EQ(bmp.Pixel(15, 50), kRed);
    EXPECT_EQ(bmp.Pixel(17, 50), kBlue);
    EXPECT_EQ(bmp.Pixel(89, 50), kRed);
    EXPECT_EQ(bmp.Pixel(50, 79), kRed);
}

TEST_F(ShapeOnCard, OpacityBlendsTheFillWithWhatLiesUnder) {
    box.SetColor(kGray);
    // Blue over gray at 50 %: the background weight is 128.
    const auto mix = [](int fg, int bg) { return (fg * 127 + bg * 128 + 127) / 255; };
    // At 50 % the red and green parts are (0 + 128 * 128 + 127) / 255 = 64 and the blue part is
    // (255 * 127 + 128 * 128 + 127) / 255 = 191, with the fractions cut off.
    struct Case {
        int opacity;
        gfx::Color inside;
    } cases[] = {
        {100, kBlue}, {50, gfx::RgbColor(mix(0, 128), mix(0, 128), mix(255, 128))}, {0, kGray}};
    for (const Case& c : cases) {
        shape->SetOpacity(c.opacity);
        PaintCard();
        EXPECT_EQ(bmp.Pixel(50, 50), c.inside) << "card, opacity " << c.opacity;
        EXPECT_EQ(bmp.Pixel(5, 5), kGray);

        // PaintTo blends with whatever the target holds, so the gray that the card gave above is
        // put there by hand.
        bmp.Fill(kGray);
        gfx::RasterCanvas canvas(bmp);
        shape->PaintTo(canvas);
        EXPECT_EQ(bmp.Pixel(50, 50), c.inside) << "PaintTo, opacity " << c.opacity;
        // Checked at full, half and zero opacity alike: no saved background remains after PaintTo,
        // and the canvas is left with a clear brush although the shape's own brush fills.
        EXPECT_EQ(SavedBackground(), nullptr);
        EXPECT_EQ(canvas.Brush().Style(), gfx::BrushStyle::Clear);
    }
}

} // namespace
} // namespace lm
