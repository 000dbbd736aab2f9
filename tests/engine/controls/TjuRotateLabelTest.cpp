// The rotated text label: side exchange of the angle setter, Assign, start points, drawing at
// the four angles with letter spacing, clipping and opacity, on its own canvas (through the
// container) and through PaintTo.
#include "engine/controls/TjuRotateLabel.h"

#include "engine/images/Opacity.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/gfx/CanvasRecording.h"
#include "platform/text/Rounding.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/engine/support/ControlPixels.h"

#include <gtest/gtest.h>
#include <memory>

namespace lm {
namespace {

// Checks the label by its properties after setters and Assign, by the calls it makes on a
// recording canvas, and by the pixels it leaves in a bitmap. The fixture puts one label with red
// text into a container; a test places it, paints, and compares calls or the box around the red
// pixels with numbers worked out from the text's width and height. Those are measured at run time
// with the same font, so the expected places do not depend on the exact font installed.
constexpr gfx::Color kRed = 0x0000FF;
constexpr gfx::Color kGray = 0x808080;

// The pure red is what InkBox searches for. The height is negative, which asks for letters of 20
// pixels rather than a line of 20, so the line height is measured and not assumed.
gfx::Font TestFont() {
    gfx::Font f;
    f.SetName("Arial");
    f.SetHeight(-20);
    f.SetColor(kRed);
    return f;
}

bool IsHorizontal(TjuAngle a) {
    return a == ang0 || a == ang180;
}

// A label at (20, 20), 120 long along its text and 30 across, in a 200 x 200 container.
struct LabelOnCard : ::testing::Test {
    ui::GraphicContainer box;
    TjuRotateLabel* label = nullptr;
    gfx::Bitmap bmp{200, 200};

    // The label gets no bounds here, so a test has to call Place or SetBounds before it paints.
    // The box takes over the label; the member is a plain pointer to it.
    void SetUp() override {
        box.resize(200, 200);
        label = box.Add(std::make_unique<TjuRotateLabel>());
        label->SetFont(TestFont());
        label->SetCaption("HHHH");
    }
    // The angle has to come first: turning between horizontal and vertical swaps width and height,
    // and the bounds set afterwards settle the size. The other way round, 30 x 120 could end as
    // 120 x 30.
    void Place(TjuAngle angle) {
        label->SetAngle(angle);
        if (IsHorizontal(angle))
            label->SetBounds(20, 20, 120, 30);
        else
            label->SetBounds(20, 20, 30, 120);
    }
    // Paints over whatever bmp holds and does not clear it, so a test that paints more than once
    // fills it in between.
    gfx::Rect PaintCard() {
        gfx::RasterCanvas canvas(bmp);
        box.PaintTo(canvas);
        return test::InkBox(bmp, kRed);
    }
    // Measuring needs a canvas with the right font but no room to draw, so one pixel is enough.
    // The text is the fixture's caption; a test with another caption measures for itself.
    int TextHeight() const {
        QImage img(1, 1, QImage::Format_RGB32);
        gfx::RasterCanvas c(img);
        c.Font() = TestFont();
        return c.TextHeight("HHHH");
    }
    int TextWidth() const {
        QImage img(1, 1, QImage::Format_RGB32);
        gfx::RasterCanvas c(img);
        c.Font() = TestFont();
        return c.TextWidth("HHHH");
    }
};

TEST(TjuRotateLabel, CreateDefaults) {
    TjuRotateLabel l;
    EXPECT_TRUE(l.Transparent());
    EXPECT_FALSE(l.AutoSize());
    EXPECT_FALSE(l.ClipText());
    EXPECT_EQ(l.ExtraSpace(), 0);
    EXPECT_EQ(l.Opacity(), 100);
    EXPECT_EQ(l.Angle(), ang0);
}

// The opacity is a byte: values beyond it are held to 0 and 255.
TEST(TjuRotateLabel, OpacityIsHeldToAByte) {
    // The limit is the byte, not the percentage: 255 is kept though 100 is already full opacity.
    // 256 and -1 tell holding from a plain cast, which would give 0 and 255.
    const struct {
        int given, kept;
    } cases[] = {{40, 40}, {0, 0}, {255, 255}, {256, 255}, {1000, 255}, {-1, 0}, {-300, 0}};
    for (const auto& c : cases) {
        TjuRotateLabel l;
        l.SetOpacity(c.given);
        EXPECT_EQ(l.Opacity(), c.kept) << c.given;
    }
}

// The sides are exchanged when a turn crosses between horizontal and vertical: 90 to 180 makes 100
// x 20 into 20 x 100, while 0 to 180 and 90 to 270 leave it. While loading, even the turn from 0
// to 90 leaves the sides alone.
TEST(TjuRotateLabel, AngleSetterExchangesSidesBetweenHorizontalAndVertical) {
    struct Case {
        TjuAngle from, to;
        bool loading;
        int width, height;
    } cases[] = {
        {ang0, ang90, false, 20, 100},   {ang0, ang270, false, 20, 100},
        {ang0, ang180, false, 100, 20},  {ang90, ang270, false, 100, 20},
        {ang90, ang180, false, 20, 100}, {ang0, ang90, true, 100, 20},
    };
    for (const Case& c : cases) {
        TjuRotateLabel l;
        l.SetAngle(c.from);
        l.SetBounds(0, 0, 100, 20);
        l.SetLoading(c.loading);
        l.SetAngle(c.to);
        EXPECT_EQ(l.Angle(), c.to);
        EXPECT_EQ(l.Width(), c.width) << c.from << "->" << c.to;
        EXPECT_EQ(l.Height(), c.height) << c.from << "->" << c.to;
    }
}

TEST(TjuRotateLabel, AssignLeavesWordWrapAndOpacity) {
    TjuRotateLabel src;
    src.SetBounds(5, 6, 70, 80);
    src.SetCaption("abc");
    src.SetColor(0x123456);
    src.SetAlignment(taCenter);
    src.SetTransparent(false);
    src.SetFont(TestFont());
    src.SetAngle(ang90); // exchanges 70 x 80
    src.SetClipText(true);
    src.SetExtraSpace(30);
    // This and the word wrap differ from their defaults of 100 and false, so the last checks can
    // tell a property left alone from one copied.
    src.SetOpacity(40);
    src.SetWordWrap(true);

    TjuRotateLabel dst;
    dst.SetBounds(0, 0, 10, 10);
    dst.Assign(src);
    // The source is 80 x 70 after its turn. Assign has to give exactly that: an angle set after
    // the copied bounds would exchange them back to 70 x 80.
    EXPECT_EQ(dst.BoundsRect(), src.BoundsRect());
    EXPECT_EQ(dst.Caption(), "abc");
    EXPECT_EQ(dst.Color(), 0x123456u);
    EXPECT_EQ(dst.Alignment(), taCenter);
    EXPECT_FALSE(dst.Transparent());
    EXPECT_EQ(dst.Font(), TestFont());
    EXPECT_EQ(dst.Angle(), ang90);
    EXPECT_TRUE(dst.ClipText());
    EXPECT_EQ(dst.ExtraSpace(), 30);
    EXPECT_EQ(dst.Opacity(), 100);
    EXPECT_FALSE(dst.WordWrap());
}

TEST_F(LabelOnCard, StartPointFollowsAngleAndAlignment) {
    const int tw = TextWidth();
    // The spare length is 120 - tw: left alignment skips none of it, centring half, right
    // alignment all, counted along the text from the corner where it starts. With tw 60, right
    // alignment at 90 starts at y = 140 - 60 = 80, which is 20 + tw. Left alignment at 0 is absent
    // because such text goes out through DrawText, not TextOut.
    struct Case {
        TjuAngle angle;
        TAlignment align;
        gfx::Point start;
    } cases[] = {
        {ang0, taRightJustify, {20 + 120 - tw, 20}},
        {ang0, taCenter, {20 + (120 - tw) / 2, 20}},
        {ang90, taLeftJustify, {20, 20 + 120}},
        {ang90, taRightJustify, {20, 20 + tw}},
        {ang180, taLeftJustify, {20 + 120, 20 + 30}},
        {ang180, taCenter, {20 + 120 - (120 - tw) / 2, 20 + 30}},
        {ang270, taLeftJustify, {20 + 30, 20}},
        {ang270, taRightJustify, {20 + 30, 20 + 120 - tw}},
    };
    for (const Case& c : cases) {
        Place(c.angle);
        label->SetAlignment(c.align);
        gfx::RecordingCanvas rec(200, 200);
        label->PaintTo(rec);
        ASSERT_EQ(rec.Calls().size(), 1u);
        const gfx::CanvasCall& call = rec.Calls()[0];
        EXPECT_EQ(call.Name, "TextOut");
        EXPECT_EQ(call.Args, (std::vector<int>{c.start.X, c.start.Y})) << c.angle << "/" << c.align;
        // Escapement counts tenths of a degree and the enumerators count quarter turns: ang270 is
        // 3, so 2700.
        EXPECT_EQ(call.Font.Escapement(), static_cast<int>(c.angle) * 900);
        EXPECT_EQ(rec.Font().Escapement(), 0) << "the turned font is dropped after drawing";
    }
}

// Half the spare length is negative here; the offset is held at 0, so the text begins at the left
// edge, 20, and runs out on the right.
TEST_F(LabelOnCard, CaptionWiderThanTheControlStartsAtOffsetZeroWhenCentred) {
    label->SetCaption("HHHHHHHHHHHHHHHHHHHH");
    label->SetAlignment(taCenter);
    label->SetBounds(20, 20, 60, 30);
    gfx::RecordingCanvas rec(200, 200);
    label->PaintTo(rec);
    ASSERT_EQ(rec.Calls().size(), 1u);
    EXPECT_EQ(rec.Calls()[0].Args, (std::vector<int>{20, 20}));
}

// Ink of "HHHH" lies at the start point, running along the angle with the cell on the
// side the text turns to.
TEST_F(LabelOnCard, DrawsAtEachAngleWithLetterSpacing) {
    const int th = TextHeight(), tw = TextWidth();
    const int extra = RoundToInt(th * 50 / 100.0);
    for (TjuAngle angle : {ang0, ang90, ang180, ang270}) {
        for (int spacing : {0, 50}) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << " spacing " << spacing);
            Place(angle);
            label->SetExtraSpace(spacing);
            bmp.Fill(gfx::kWhite);
            const gfx::Rect ink = PaintCard();
            ASSERT_FALSE(ink.IsEmpty());
            const int along = IsHorizontal(angle) ? ink.Width() : ink.Height();
            const int across = IsHorizontal(angle) ? ink.Height() : ink.Width();
            EXPECT_LE(across, th);
            // Four letters have three gaps between them, and the space after the last leaves no
            // ink. The 4 taken off allows for the blank margins beside the outer letters. With tw
            // 60 and extra 11 this is 56 without spacing and 89 with it.
            const int expectedAlong = tw - 4 + (spacing ? 3 * extra : 0);
            EXPECT_NEAR(along, expectedAlong, 4);
            // The starting end is checked within 3 pixels, because a letter's ink begins slightly
            // inside its cell; across the text the ink must lie within th of the start point,
            // without tolerance.
            switch (angle) {
            case ang0: // right and down from (20, 20)
                EXPECT_NEAR(ink.Left, 20, 3);
                EXPECT_GE(ink.Top, 20);
                EXPECT_LE(ink.Bottom, 20 + th);
                break;
            case ang90: // up from (20, 140), cell to the right
                EXPECT_NEAR(ink.Bottom, 140, 3);
                EXPECT_GE(ink.Left, 20);
                EXPECT_LE(ink.Right, 20 + th);
                break;
            case ang180: // left from (140, 50), cell above
                EXPECT_NEAR(ink.Right, 140, 3);
                EXPECT_LE(ink.Bottom, 50);
                EXPECT_GE(ink.Top, 50 - th);
                break;
            case ang270: // down from (50, 20), cell to the left
                EXPECT_NEAR(ink.Top, 20, 3);
                EXPECT_LE(ink.Right, 50);
                EXPECT_GE(ink.Left, 50 - th);
                break;
            }
        }
    }
}

TEST_F(LabelOnCard, ExtraSpaceIsAPercentOfTheTextHeight) {
    gfx::Font f = TestFont();
    f.SetHeight(20); // cell height: the text height
    label->SetFont(f);
    label->SetExtraSpace(50);
    Place(ang90);
    gfx::RecordingCanvas rec(200, 200);
    label->PaintTo(rec);
    ASSERT_EQ(rec.Calls().size(), 1u);
    // PaintTo leaves the label's font on the canvas, so this confirms the 20 from which the
    // expected 10 is derived. The letter spacing, in contrast, must be back at 0 afterwards.
    ASSERT_EQ(rec.TextHeight("HHHH"), 20);
    EXPECT_EQ(rec.Calls()[0].CharacterExtra, 10);
    EXPECT_EQ(rec.TextCharacterExtra(), 0);
}

TEST_F(LabelOnCard, RotatedClipTextStaysInsideTheControl) {
    label->SetCaption("HHHHHHHHHHHHHHHH"); // longer than the control
    for (TjuAngle angle : {ang0, ang90, ang180, ang270}) {
        SCOPED_TRACE(testing::Message() << "angle " << angle);
        Place(angle);
        label->SetClipText(true);
        const gfx::Rect own = label->BoundsRect();

        bmp.Fill(gfx::kWhite);
        gfx::RasterCanvas canvas(bmp);
        label->PaintTo(canvas); // no clip from a container
        const gfx::Rect clipped = test::InkBox(bmp, kRed);
        ASSERT_FALSE(clipped.IsEmpty());
        EXPECT_EQ(clipped.Intersect(own), clipped);
        EXPECT_GE(IsHorizontal(angle) ? clipped.Width() : clipped.Height(),
                  (IsHorizontal(angle) ? own.Width() : own.Height()) - 4)
            << "the text fills the control's length";

        if (angle == ang0)
            continue; // the unclipped horizontal text is word broken into the control
        label->SetClipText(false);
        bmp.Fill(gfx::kWhite);
        label->PaintTo(canvas);
        const gfx::Rect free = test::InkBox(bmp, kRed);
        // The bitmap leaves room for the overrun to show: at 90 and 180 the text runs past 20
        // towards 0, at 270 past 140 towards 200.
        EXPECT_NE(free.Intersect(own), free) << "without ClipText the text runs on";
    }
}

TEST_F(LabelOnCard, RotatedLinesStepByTheTextHeight) {
    label->SetCaption("AB\r\nCD\r\nEF");
    // dx and dy give the direction of the next line: to the right at 90, to the left at 270,
    // upwards at 180. With h 22 the lines at 180 start at y 50, 28 and 6.
    const struct {
        TjuAngle angle;
        int dx, dy;
    } cases[] = {{ang90, 1, 0}, {ang270, -1, 0}, {ang180, 0, -1}};
    for (const auto& c : cases) {
        Place(c.angle);
        gfx::RecordingCanvas rec(200, 200);
        label->PaintTo(rec);
        // Taken after PaintTo, when the canvas has the label's font. The result for the whole
        // caption is the height of one line; the breaks do not add to it.
        const int h = rec.TextHeight("AB\r\nCD\r\nEF");
        ASSERT_EQ(rec.Calls().size(), 3u);
        const gfx::Point start = label->TextStart(rec, 20, 20);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rec.Calls()[i].Args,
                      (std::vector<int>{start.X + i * h * c.dx, start.Y + i * h * c.dy}));
        }
        EXPECT_EQ(rec.Calls()[1].Text, "CD");
    }
}

// Two lines, each drawn on its own, and one line (measured first) alike follow the layout.
TEST_F(LabelOnCard, HorizontalLinesFollowTheLayout) {
    const struct {
        const char* caption;
        int lines;
    } captions[] = {{"AB\r\nCD", 2}, {"AB", 1}};
    const struct {
        TTextLayout layout;
        int spareFactor; // of 2: top 0, centre 1, bottom 2
    } cases[] = {{tlTop, 0}, {tlCenter, 1}, {tlBottom, 2}};
    for (const auto& t : captions) {
        label->SetCaption(t.caption);
        label->SetBounds(20, 20, 120, 100);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << t.lines << " lines, layout " << c.layout);
            label->SetLayout(c.layout);
            gfx::RecordingCanvas rec(200, 200);
            label->PaintTo(rec);
            const int h = rec.TextHeight("123");
            // With h 22, two centred lines leave 56 spare and start at 20 + 28 = 48; a single one
            // leaves 78 and starts at 59.
            const int top = 20 + (100 - t.lines * h) * c.spareFactor / 2;
            std::vector<const gfx::CanvasCall*> first, second;
            for (const gfx::CanvasCall& call : rec.Calls()) {
                EXPECT_EQ(call.Name, "DrawText");
                (call.Text == "AB" ? first : second).push_back(&call);
            }
            ASSERT_FALSE(first.empty());
            // A one-line caption also goes through DrawText to be measured, so the last call with
            // its text is the one that draws.
            EXPECT_EQ(first.back()->Args[1], top);
            if (t.lines == 2) {
                ASSERT_EQ(rec.Calls().size(), 2u);
                ASSERT_EQ(second.size(), 1u);
                EXPECT_EQ(second[0]->Args[1], top + h);
                EXPECT_EQ(second[0]->Args[3], 120) << "every line's rectangle ends at the bottom";
            }
        }
    }
}

TEST_F(LabelOnCard, OpacityBlendsWithWhatLiesUnder) {
    box.SetColor(kGray);
    Place(ang0);
    // Opacity is still at its default of 100, so this paint yields pure red to pick a pixel from;
    // the same pixel is then read at each opacity.
    const gfx::Rect opaqueInk = PaintCard();
    ASSERT_FALSE(opaqueInk.IsEmpty());
    // A pixel of the text at full opacity.
    int inkX = -1, inkY = -1;
    for (int y = opaqueInk.Top; y < opaqueInk.Bottom && inkX < 0; ++y)
        for (int x = opaqueInk.Left; x < opaqueInk.Right; ++x)
            if (bmp.Pixel(x, y) == kRed) {
                inkX = x;
                inkY = y;
                break;
            }
    // Red over gray: each channel 40 % of the text and 60 % of the background.
    const auto blend = [](int fg, int bg) { return (fg * 102 + bg * 153 + 127) / 255; };
    // 102 and 153 are 40 % and 60 % of 255, and 127 rounds to the nearest. Red becomes (255 * 102
    // + 128 * 153 + 127) / 255 = 179, green and blue 77.
    const gfx::Color expected40 = gfx::RgbColor(blend(255, 128), blend(0, 128), blend(0, 128));
    struct Case {
        int opacity;
        gfx::Color expected;
    } cases[] = {{100, kRed}, {40, expected40}, {0, kGray}};
    for (const Case& c : cases) {
        label->SetOpacity(c.opacity);
        bmp.Fill(gfx::kWhite);
        PaintCard();
        EXPECT_EQ(bmp.Pixel(inkX, inkY), c.expected) << "container, opacity " << c.opacity;
        EXPECT_EQ(bmp.Pixel(5, 5), kGray);

        // The same through PaintTo on a bitmap that holds the gray background.
        bmp.Fill(kGray);
        gfx::RasterCanvas canvas(bmp);
        label->PaintTo(canvas);
        EXPECT_EQ(bmp.Pixel(inkX, inkY), c.expected) << "PaintTo, opacity " << c.opacity;
        EXPECT_EQ(SavedBackground(), nullptr);
    }
}

TEST_F(LabelOnCard, FullOpacityNeitherCopiesNorBlends) {
    Place(ang90);
    for (int opacity : {100, 50}) {
        label->SetOpacity(opacity);
        gfx::RecordingCanvas rec(200, 200);
        label->PaintTo(rec);
        int blends = 0;
        for (const auto& call : rec.Calls())
            if (call.Name == "AlphaBlend") {
                ++blends;
                EXPECT_EQ(call.Alpha, OpacityToAlpha(opacity));
                // The blend covers the label alone: edges 20, 20, 50, 140 on the canvas, from a 30
                // x 120 source that starts at 0, 0.
                EXPECT_EQ(call.Args, (std::vector<int>{20, 20, 50, 140, 0, 0, 30, 120}));
            }
        EXPECT_EQ(blends, opacity < 100 ? 1 : 0);
    }
}

TEST_F(LabelOnCard, OpaqueLabelPaintsTheTextBackgroundInItsColour) {
    constexpr gfx::Color kYellow = 0x00FFFF;
    label->SetTransparent(false);
    label->SetColor(kYellow);
    label->SetAlignment(taRightJustify);
    Place(ang0);
    PaintCard();
    const gfx::Rect back = test::InkBox(bmp, kYellow);
    ASSERT_FALSE(back.IsEmpty());
    // Right-aligned text ends at the control's right edge, 20 + 120, and its background with it.
    EXPECT_EQ(back.Right, 140);
    EXPECT_EQ(back.Top, 20);
}

TEST_F(LabelOnCard, TransparentLabelLeavesWhatLiesUnderTheText) {
    constexpr gfx::Color kYellow = 0x00FFFF;
    label->SetColor(kYellow);
    label->SetAlignment(taRightJustify);
    Place(ang0);
    bmp.Fill(kGray);
    gfx::RasterCanvas canvas(bmp);
    label->PaintTo(canvas);
    ASSERT_FALSE(test::InkBox(bmp, kRed).IsEmpty());
    EXPECT_TRUE(test::InkBox(bmp, kYellow).IsEmpty());
    // This pixel is inside the last letter's cell, where an opaque label would show its colour,
    // but in the blank margin beside the ink.
    EXPECT_EQ(bmp.Pixel(139, 21), kGray);
}

TEST_F(LabelOnCard, HorizontalClipTextHoldsAlignedTextInsideTheControl) {
    label->SetCaption("HHHHHHHHHHHHHHHH"); // longer than the control
    Place(ang0);
    for (TAlignment alignment : {taRightJustify, taCenter}) {
        SCOPED_TRACE(testing::Message() << "alignment " << alignment);
        label->SetAlignment(alignment);
        const gfx::Rect own = label->BoundsRect();
        gfx::RasterCanvas canvas(bmp);

        label->SetClipText(true);
        bmp.Fill(gfx::kWhite);
        label->PaintTo(canvas); // no clip from a container
        const gfx::Rect clipped = test::InkBox(bmp, kRed);
        ASSERT_FALSE(clipped.IsEmpty());
        EXPECT_EQ(clipped.Intersect(own), clipped);
        EXPECT_GE(clipped.Width(), own.Width() - 4) << "the text fills the control's length";

        label->SetClipText(false);
        bmp.Fill(gfx::kWhite);
        label->PaintTo(canvas);
        const gfx::Rect free = test::InkBox(bmp, kRed);
        EXPECT_NE(free.Intersect(own), free) << "without ClipText the text runs on";
    }
}

TEST(TjuRotateLabel, AutoSizeTakesTheTextExtent) {
    TjuRotateLabel l;
    l.SetFont(TestFont());
    l.SetBounds(10, 10, 5, 5);
    l.SetAutoSize(true);
    QImage img(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas c(img);
    c.Font() = TestFont();
    // An empty caption is measured as one space, so the label keeps a line's height and does not
    // shrink to nothing.
    EXPECT_EQ(l.Height(), c.TextHeight(" "));
    EXPECT_EQ(l.Width(), c.TextWidth(" "));
    l.SetCaption("Hello");
    EXPECT_EQ(l.Width(), c.TextWidth("Hello"));
}

TEST(TjuRotateLabel, AutoSizeKeepsTheEdgeOfTheAlignment) {
    QImage img(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas c(img);
    c.Font() = TestFont();
    for (TAlignment alignment : {taLeftJustify, taRightJustify}) {
        TjuRotateLabel l;
        l.SetFont(TestFont());
        l.SetAlignment(alignment);
        // The right edge is 100 + 300 = 400. Auto size first shrinks the still empty label to a
        // space, then the caption widens it; with right alignment both steps move Left, so a text
        // 50 wide would begin at 350.
        l.SetBounds(100, 10, 300, 5);
        l.SetAutoSize(true);
        l.SetCaption("Hello");
        EXPECT_EQ(l.Width(), c.TextWidth("Hello")) << alignment;
        if (alignment == taRightJustify)
            EXPECT_EQ(l.Left() + l.Width(), 400) << "the right edge stays";
        else
            EXPECT_EQ(l.Left(), 100) << alignment;
        EXPECT_EQ(l.Top(), 10) << alignment;
    }
}

TEST(TjuRotateLabel, AutoSizeSetAgainKeepsBoundsSetSince) {
    QImage img(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas c(img);
    c.Font() = TestFont();
    TjuRotateLabel l;
    l.SetFont(TestFont());
    l.SetCaption("Hello");
    l.SetAutoSize(true);
    ASSERT_EQ(l.Width(), c.TextWidth("Hello"));
    // Sized by hand afterwards: switching on what is already on measures nothing anew.
    l.SetBounds(20, 30, 200, 50);
    l.SetAutoSize(true);
    EXPECT_EQ(l.BoundsRect(), gfx::Rect::FromSize(20, 30, 200, 50));
    l.SetAutoSize(false);
    l.SetAutoSize(false);
    EXPECT_EQ(l.BoundsRect(), gfx::Rect::FromSize(20, 30, 200, 50));
    // Going from off to on is a real change and measures again, which drops the 200 x 50 set by
    // hand.
    l.SetAutoSize(true);
    EXPECT_EQ(l.Width(), c.TextWidth("Hello"));
    EXPECT_EQ(l.Height(), c.TextHeight("Hello"));
}

TEST(TjuRotateLabel, AutoSizeWaitsWhileLoading) {
    QImage img(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas c(img);
    c.Font() = TestFont();
    TjuRotateLabel l;
    l.SetLoading(true);
    l.SetBounds(20, 30, 200, 50);
    l.SetFont(TestFont());
    l.SetAutoSize(true);
    l.SetCaption("Hello");
    EXPECT_EQ(l.BoundsRect(), gfx::Rect::FromSize(20, 30, 200, 50));
    // The end of loading makes up for the measuring held back since the font was set, and the top
    // left corner stays at 20, 30.
    l.SetLoading(false);
    EXPECT_EQ(l.BoundsRect(),
              gfx::Rect::FromSize(20, 30, c.TextWidth("Hello"), c.TextHeight("Hello")));
}

} // namespace
} // namespace lm
