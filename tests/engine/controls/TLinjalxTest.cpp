// The ruler: tick step from the zoom, tick count and labels, highlighted extent, the four
// sides, and no endless loop for a zero or tiny step.
#include "engine/controls/TLinjalx.h"

#include "platform/gfx/CanvasRecording.h"
#include "platform/ui/GraphicContainer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace lm {
namespace {

constexpr gfx::Color kGreen = 0x00FF00;
constexpr gfx::Color kYellow = 0x00FFFF;

struct Lines {
    std::vector<std::vector<int>> lines; // from x, from y, to x, to y
    std::vector<gfx::CanvasCall> labels;
};

// Paints the ruler and pairs each LineTo with the MoveTo before it. The start point is not moved
// on by LineTo, so a line drawn on from the last end would be reported from the old start. All
// calls on the canvas are read, so a canvas must be new for each recording.
Lines Record(TLinjalx& ruler, gfx::RecordingCanvas& rec) {
    ruler.Paint(rec);
    Lines out;
    gfx::Point from;
    for (const gfx::CanvasCall& c : rec.Calls()) {
        if (c.Name == "MoveTo")
            from = {c.Args[0], c.Args[1]};
        else if (c.Name == "LineTo")
            out.lines.push_back({from.X, from.Y, c.Args[0], c.Args[1]});
        else if (c.Name == "TextOut")
            out.labels.push_back(c);
    }
    return out;
}

TEST(TLinjalx, CreateDefaults) {
    TLinjalx r;
    EXPECT_EQ(r.Width(), 200);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_EQ(r.Sida(), lsTop);
    EXPECT_EQ(r.Zr(), 1.0);
    EXPECT_EQ(r.LabelStep(), 10);
    EXPECT_EQ(r.Divisor(), 1);
    EXPECT_EQ(r.MidStep(), 5);
    EXPECT_EQ(r.PixelsPerUnit(), 4.0);
}

TEST(TLinjalx, StepIsTheRoundedZoomedUnitAndAtLeastOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The unit is 4 pixels at zoom 1, so 0.6 gives 2.4 and step 2. At 0.625 the product is exactly
    // 2.5 and the half goes to the even 2. Zero, negative, tiny and not-a-number zooms all end at
    // 1, since a step of 0 would never reach the end of the ruler.
    struct Case {
        double zoom;
        int step;
    } cases[] = {{0.5, 2},   {1, 4}, {2, 8},    {4, 16}, {0.6, 2},
                 {0.625, 2}, {0, 1}, {0.01, 1}, {-3, 1}, {nan, 1}};
    for (const Case& c : cases) {
        TLinjalx r;
        r.SetZr(c.zoom);
        EXPECT_EQ(r.Step(), c.step) << c.zoom;
    }
}

TEST(TLinjalx, TopRulerAtZoomOneCountsMillimetres) {
    TLinjalx r;
    r.SetBounds(0, 0, 685, 20);
    gfx::RecordingCanvas rec(700, 20);
    const Lines got = Record(r, rec);
    // The last tick is at 171 * 4 = 684, the next would be at 688, past the width of 685. With
    // tick 0 that makes 172.
    ASSERT_EQ(got.lines.size(), 172u + 1u);                   // ticks n = 0 .. 171, then the border
    EXPECT_EQ(got.lines[0], (std::vector<int>{0, 4, 0, 20})); // long
    EXPECT_EQ(got.lines[1], (std::vector<int>{4, 14, 4, 20}));  // short: H div 2 + 4
    EXPECT_EQ(got.lines[5], (std::vector<int>{20, 9, 20, 20})); // middle: H div 4 + 4
    EXPECT_EQ(got.lines[171], (std::vector<int>{684, 14, 684, 20}));
    EXPECT_EQ(got.lines.back(), (std::vector<int>{0, 19, 685, 19})); // border at the bottom
    // Labels stand at every tenth tick, from 0 to 170, each 2 pixels to the right of its tick.
    ASSERT_EQ(got.labels.size(), 18u);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(got.labels[i].Text, std::to_string(i * 10));
        EXPECT_EQ(got.labels[i].Args, (std::vector<int>{i * 40 + 2, 0}));
    }
}

TEST(TLinjalx, LabelsShowTheTickNumberDividedByDivisor) {
    TLinjalx r;
    r.SetBounds(0, 0, 100, 20);
    // A label at every 4th tick, numbers divided by 2, a middle tick at every 2nd, and 5 pixels
    // per unit. Tick 4 thus reads 4 / 2 = 2 at x = 4 * 5 + 2 = 22, and tick 20, exactly on the
    // width of 100, is still drawn and reads 10.
    r.SetProp(4, 2, 2, 5.0);
    gfx::RecordingCanvas rec(100, 20);
    const Lines got = Record(r, rec);
    ASSERT_EQ(got.labels.size(), 6u); // n = 0, 4, ..., 20 at 20 pixels apart
    EXPECT_EQ(got.labels[1].Text, "2");
    EXPECT_EQ(got.labels[1].Args, (std::vector<int>{22, 0}));
    EXPECT_EQ(got.labels[5].Text, "10");
}

TEST(TLinjalx, EachSideDrawsItsTicksLabelsAndBorder) {
    // On the 40 pixels across, long ticks start at 4, middle ones at 40 / 4 + 4 = 14 and short
    // ones at 40 / 2 + 4 = 24, and run to the far edge. Bottom and right mirror this: 36, 26 and
    // 16, running to 0. The bottom label is at 40 - 11 = 29, the font height above the edge.
    struct Case {
        TLinjalxSida side;
        std::vector<int> longTick, middleTick, shortTick, border;
        std::vector<int> label10; // position of the label of n = 10
    };
    // 40 x 100 (vertical) or 100 x 40 (horizontal); font height -11.
    const Case cases[] = {
        {lsTop, {0, 4, 0, 40}, {20, 14, 20, 40}, {4, 24, 4, 40}, {0, 39, 100, 39}, {42, 0}},
        {lsBottom, {0, 36, 0, 0}, {20, 26, 20, 0}, {4, 16, 4, 0}, {0, 0, 100, 0}, {42, 29}},
        {lsLeft, {4, 0, 40, 0}, {14, 20, 40, 20}, {24, 4, 40, 4}, {39, 0, 39, 100}, {0, 40}},
        {lsRight, {36, 0, 0, 0}, {26, 20, 0, 20}, {16, 4, 0, 4}, {0, 0, 0, 100}, {-1, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side);
        TLinjalx r;
        r.SetSida(c.side);
        const bool horizontal = c.side == lsTop || c.side == lsBottom;
        // The long side is 100 in both directions, which gives 100 / 4 + 1 = 26 ticks and the
        // labels 0, 10 and 20 for every side.
        r.SetBounds(0, 0, horizontal ? 100 : 40, horizontal ? 40 : 100);
        gfx::RecordingCanvas rec(100, 100);
        const Lines got = Record(r, rec);
        ASSERT_EQ(got.lines.size(), 26u + 1u);
        EXPECT_EQ(got.lines[0], c.longTick);
        EXPECT_EQ(got.lines[5], c.middleTick);
        EXPECT_EQ(got.lines[1], c.shortTick);
        EXPECT_EQ(got.lines.back(), c.border);
        ASSERT_EQ(got.labels.size(), 3u);
        std::vector<int> label10 = c.label10;
        // On the right side labels end at the control's edge, so their x depends on the text width
        // and is taken from the canvas that recorded them.
        if (c.side == lsRight)
            label10[0] = 40 - rec.TextWidth("10");
        EXPECT_EQ(got.labels[1].Args, label10);
    }
}

TEST(TLinjalx, HighlightsTheActiveExtentInPixels) {
    // The highlighted length is units * 4 * zoom, rounded: 85.6 * 4 * 2 = 684.8 gives 685, and 9.5
    // * 4 = 38.
    struct Case {
        TLinjalxSida side;
        double zoom, units;
        int pixels;
    } cases[] = {{lsTop, 2, 85.6, 685}, {lsLeft, 1, 9.5, 38}, {lsBottom, 0.5, 0, 0}};
    for (const Case& c : cases) {
        ui::GraphicContainer box;
        box.resize(800, 800);
        TLinjalx* r = box.Add(std::make_unique<TLinjalx>());
        r->SetSida(c.side);
        const bool horizontal = c.side == lsTop || c.side == lsBottom;
        r->SetBounds(0, 0, horizontal ? 800 : 30, horizontal ? 30 : 800);
        r->SetColor(kGreen);
        r->SetActiveColor(kYellow);
        r->SetZr(c.zoom);
        r->SetActiveSz(c.units);
        gfx::Bitmap bmp(800, 800);
        gfx::RasterCanvas canvas(bmp);
        box.PaintTo(canvas);
        // Samples near the start of the ticks' side, off the ticks and labels.
        const auto at = [&](int p) { return horizontal ? bmp.Pixel(p, 2) : bmp.Pixel(2, p); };
        if (c.pixels > 0) {
            EXPECT_EQ(at(c.pixels - 1), kYellow) << c.side;
            EXPECT_EQ(at(1), kYellow) << c.side;
        }
        // The first pixel after the highlight has the normal colour. For an empty highlight pixel
        // 1 is read instead of 0: the bottom ruler's ticks begin at row 0, and with step 2 they
        // take the even columns.
        EXPECT_EQ(at(c.pixels == 0 ? 1 : c.pixels), kGreen) << c.side;
    }
}

TEST(TLinjalx, ZeroOrTinyStepsEnd) {
    TLinjalx r;
    r.SetBounds(0, 0, 50, 20);
    // All four zeros are raised to something usable: the three counts to 1, which avoids a
    // division by zero, and the step to 1 pixel. Ticks 0 to 50 are then drawn, and with a label
    // step of 1 each of them gets a label.
    r.SetProp(0, 0, 0, 0.0);
    EXPECT_EQ(r.LabelStep(), 1);
    EXPECT_EQ(r.Divisor(), 1);
    EXPECT_EQ(r.MidStep(), 1);
    gfx::RecordingCanvas rec(60, 20);
    const Lines got = Record(r, rec);
    EXPECT_EQ(got.lines.size(), 51u + 1u); // one tick per pixel
    EXPECT_EQ(got.labels.size(), 51u);

    TLinjalx huge;
    // Such a step does not fit an int, and the highlighted length overflows even a double. The
    // ruler must still end after tick 0 and its border.
    huge.SetZr(1e300);
    huge.SetActiveSz(1e300);
    gfx::RecordingCanvas rec2(200, 20);
    EXPECT_EQ(Record(huge, rec2).lines.size(), 1u + 1u);
}

TEST(TLinjalx, TicksAreThinSolidLinesInTheFontColourWhateverPenTheCanvasHad) {
    TLinjalx r;
    r.SetBounds(0, 0, 100, 20);
    gfx::Font font;
    font.SetColor(kGreen);
    r.SetFont(font);
    gfx::RecordingCanvas rec(100, 20);
    // The pen is spoilt on purpose before painting. Each recorded call carries the pen it was
    // drawn with, so the loop below sees what the ruler set for itself.
    rec.Pen().SetWidth(5);
    rec.Pen().SetStyle(gfx::PenStyle::Dash);
    rec.Pen().SetMode(gfx::PenMode::Xor);
    r.Paint(rec);
    int lines = 0;
    for (const gfx::CanvasCall& c : rec.Calls()) {
        if (c.Name != "LineTo")
            continue;
        ++lines;
        EXPECT_EQ(c.Pen.Width(), 1) << c.ToString();
        EXPECT_EQ(c.Pen.Style(), gfx::PenStyle::Solid) << c.ToString();
        EXPECT_EQ(c.Pen.Mode(), gfx::PenMode::Copy) << c.ToString();
        EXPECT_EQ(c.Pen.Color(), kGreen) << c.ToString();
    }
    // Without this count the loop would also pass when no line was drawn at all.
    EXPECT_EQ(lines, 26 + 1);
}

} // namespace
} // namespace lm
