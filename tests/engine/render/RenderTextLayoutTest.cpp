// Settings of text records and the layout decisions of text drawing: angles, font heights,
// colours, start points, line directions and the automatic shrinking of fonts.
#include "engine/render/RenderTextLayout.h"
#include "engine/layout/LayoutReadingState.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTextFonts.h"
#include "platform/gfx/CanvasRaster.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// The angle is the remainder of a division by 360, and a remainder past 270 comes back as a
// negative angle: 630 leaves 270 and stays, 271 becomes 271 - 360 = -89. Anything that is not a
// plain decimal integer, such as 9.5, $5A or nothing at all, gives 0. The largest value leaves
// 2000000000 - 5555555 * 360 = 200.
TEST(RenderTextLayout, TextAngle) {
    const struct {
        const char* ang;
        int angle;
    } cases[] = {{"", 0},      {"90", 90},
                 {"180", 180}, {"270", 270},
                 {"360", 0},   {"450", 90},
                 {"271", -89}, {"630", 270},
                 {"-90", -90}, {"45", 45},
                 {"9.5", 0},   {"abc", 0},
                 {"$5A", 0},   {"2000000000", 2000000000 % 360}};
    for (const auto& c : cases)
        EXPECT_EQ(TextAngle(AnsiString("typftx\tang") + c.ang + "\tdatA"), c.angle) << c.ang;
}

// The context is built from the reading state, so state has to be declared before ctx: members are
// initialised in the order of their declaration.
struct RenderTextSettings : ::testing::Test {
    LayoutReadingState state;
    RenderContext ctx{state};
};

TEST_F(RenderTextSettings, FontHeights) {
    // fsp is in points and fsz in millimetres, both scaled by the percentage and returned as a
    // negative em height. 8,25 points at 300 dpi are 8.25 * 300 / 72 = 34.375, so -34, and the
    // decimal comma is accepted. 5 mm at 96 dpi are 5 * 96 / 25.4 = 18.9, so -19. With both items
    // present fsp wins, and without a usable size the result is 0.
    const struct {
        double scale;
        int dpi;
        const char* items;
        int height;
    } cases[] = {
        {100, 96, "fsp12", -16}, {50, 96, "fsp12", -8}, {100, 300, "fsp8,25", -34},
        {100, 96, "fsz5", -19},  {50, 96, "fsz5", -9},  {100, 96, "fsp12\tfsz20", -16},
        {100, 96, "fsz", 0},     {100, 96, "", 0},      {100, 600, "fsz2.82", -67},
    };
    for (const auto& c : cases) {
        state.scalePercent = c.scale;
        // Dots per inch and pixels per millimetre are separate fields of the context that must
        // describe the same device, so a change to one needs the other.
        ctx.dpiY = c.dpi;
        ctx.pixelsPerMmY = c.dpi / 25.4;
        EXPECT_EQ(RecordFontHeight(ctx, AnsiString("typftx\t") + c.items + "\tdatA"), c.height)
            << c.items << " at " << c.scale << "% " << c.dpi << " dpi";
    }
}

TEST_F(RenderTextSettings, StyleAndName) {
    QImage image(10, 10, QImage::Format_RGB32);
    gfx::RasterCanvas canvas(image);
    canvas.Font().SetName("Courier New");
    // The rows build on each other: a row without fnm expects the name that an earlier row left on
    // the canvas, so their order matters. A style beyond the known ones, like fst7, and an empty
    // fst both give the plain style.
    const struct {
        const char* items;
        const char* name;
        unsigned style;
    } cases[] = {
        {"fnmArial\tfst1", "Arial", gfx::FontBold},
        {"fst2", "Arial", gfx::FontItalic}, // no fnm: the name stays
        {"fnmTimes New Roman\tfst3", "Times New Roman", gfx::FontBold | gfx::FontItalic},
        {"fst7", "Times New Roman", 0},
        {"fst", "Times New Roman", 0},
    };
    for (const auto& c : cases) {
        // The font starts each row underlined, so that a row expecting style 0 proves the old
        // style was replaced and not just never set.
        canvas.Font().SetStyle(gfx::FontUnderline);
        SetFontFromRecord(ctx, AnsiString("typftx\t") + c.items + "\tdatA", canvas);
        EXPECT_EQ(canvas.Font().Name(), c.name) << c.items;
        EXPECT_EQ(canvas.Font().Style(), c.style) << c.items;
    }
    // A style that is text is an error for the caller to catch, unlike the empty one above, which
    // counts as 0.
    EXPECT_THROW(SetFontFromRecord(ctx, "typftx\tfstbold\tdatA", canvas), RenderValueError);
}

TEST_F(RenderTextSettings, RecordSettings) {
    // Alignment words are matched in any case. The colour holds red in its lowest byte, so 255 is
    // pure red.
    const TextSettings s = ReadTextSettings(
        ctx, "typftx\taliRIGHT\tvalBottom\tang90\tcol255\tfxs20\topa40\twwp1\tafs1\tdatA");
    EXPECT_EQ(s.hAlign, TextHAlign::Right);
    EXPECT_EQ(s.vAlign, TextVAlign::Bottom);
    EXPECT_EQ(s.angle, 90);
    EXPECT_EQ(s.color, gfx::RgbColor(255, 0, 0));
    EXPECT_EQ(s.spacing, 20);
    EXPECT_EQ(s.opacity, 40);
    EXPECT_TRUE(s.wordWrap);
    EXPECT_TRUE(s.autoSize);

    // Values that are not whole numbers fall back to their defaults here: fxs2.5 to no spacing,
    // opa50% to full opacity. The empty afs counts as off, and the absent col gives black.
    const TextSettings d =
        ReadTextSettings(ctx, "typftx\talileft\tvaltop\tfxs2.5\topa50%\twwp0\tafs\tdatA");
    EXPECT_EQ(d.hAlign, TextHAlign::Left);
    EXPECT_EQ(d.vAlign, TextVAlign::Top);
    EXPECT_EQ(d.color, gfx::kBlack);
    EXPECT_EQ(d.spacing, 0);
    EXPECT_EQ(d.opacity, 100);
    EXPECT_FALSE(d.wordWrap);
    EXPECT_FALSE(d.autoSize);

    // A colour that cannot be read throws, where a bad spacing or opacity quietly takes its
    // default.
    EXPECT_THROW(ReadTextSettings(ctx, "typftx\tcolred\tdatA"), RenderValueError);
}

TEST(RenderTextLayout, Colours) {
    EXPECT_EQ(ColorFromValue(0), gfx::kBlack);
    EXPECT_EQ(ColorFromValue(16777215), gfx::kWhite);
    EXPECT_EQ(ColorFromValue(0x00123456), 0x00123456u);
    // Negative values select a system colour by its number above -2147483648: this one is number
    // 5, the next one number 8.
    EXPECT_EQ(ColorFromValue(-2147483643), gfx::kWhite); // window
    EXPECT_EQ(ColorFromValue(-2147483640), gfx::kBlack); // window text
}

TEST(RenderTextLayout, LineBreaks) {
    // The byte FF marks a line break, also at the end of the text. The literal is split because b
    // is a hexadecimal digit and would otherwise be read as part of the escape.
    EXPECT_EQ(LineBreaksToCrLf("a\xFF"
                               "b\xFF"),
              "a\r\nb\r\n");
    // Two breaks in a row keep the empty line between them, so that line counts survive the split.
    EXPECT_EQ(SplitCrLf("a\r\n\r\nb"), (AnsiStringList{"a", "", "b"}));
    EXPECT_EQ(SplitCrLf("one"), (AnsiStringList{"one"}));
    EXPECT_TRUE(HasCrLf("a\r\nb"));
    // Only CR directly followed by LF is a break; either of them alone is ordinary text.
    EXPECT_FALSE(HasCrLf("a\rb\n"));
}

TEST(RenderTextLayout, LineAdvance) {
    // The next line lies below the text as the reader sees it, so the step turns with the text. An
    // angle that is not a quarter turn steps straight down, as for 0.
    EXPECT_EQ(LineAdvance(0, 7), (gfx::Point{0, 7}));
    EXPECT_EQ(LineAdvance(90, 7), (gfx::Point{7, 0}));
    EXPECT_EQ(LineAdvance(180, 7), (gfx::Point{0, -7}));
    EXPECT_EQ(LineAdvance(270, 7), (gfx::Point{-7, 0}));
    EXPECT_EQ(LineAdvance(45, 7), (gfx::Point{0, 7}));
}

TEST(RenderTextLayout, StartPoints) {
    // Box (10, 20) of 100 x 40, text 31 wide.
    const struct {
        // Upright text has 100 - 31 = 69 pixels to spare: centred it starts at 10 + 34 = 44,
        // right-aligned at 10 + 69 = 79. At 180 degrees the same amounts are taken off the right
        // edge, 110. Turned by 90 or 270 it runs along the height, with 40 - 31 = 9 to spare, so
        // centring moves it by 4. 45 degrees is placed like 0.
        int angle;
        TextHAlign align;
        gfx::Point start;
    } cases[] = {
        {0, TextHAlign::Left, {10, 20}},      {0, TextHAlign::Center, {44, 20}},
        {0, TextHAlign::Right, {79, 20}},     {180, TextHAlign::Left, {110, 60}},
        {180, TextHAlign::Center, {76, 60}},  {180, TextHAlign::Right, {41, 60}},
        {90, TextHAlign::Left, {10, 60}},     {90, TextHAlign::Center, {10, 56}},
        {90, TextHAlign::Right, {10, 51}},    {270, TextHAlign::Left, {110, 20}},
        {270, TextHAlign::Center, {110, 24}}, {270, TextHAlign::Right, {110, 29}},
        {45, TextHAlign::Right, {79, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextStartPoint(10, 20, 100, 40, c.align, c.angle, 31), c.start)
            << c.angle << " " << static_cast<int>(c.align);
    // A text wider than the box starts before it; halves truncate toward zero.
    EXPECT_EQ(TextStartPoint(0, 0, 10, 10, TextHAlign::Center, 0, 15), (gfx::Point{-2, 0}));
}

struct AutoShrink : ::testing::Test {
    QImage image{10, 10, QImage::Format_RGB32};
    gfx::RasterCanvas canvas{image};

    // Widths depend on the fonts installed, so the tests below derive each box from a measured
    // text instead of fixed pixel counts.
    void SetUp() override { canvas.Font().SetName("Arial"); }
};

// A text exactly as wide as its box fits: its font keeps the height as it was given, an em
// height, the default height or a cell height, and no step is taken.
TEST_F(AutoShrink, FittingTextKeepsItsFont) {
    for (int height : {-20, 0, 20}) {
        canvas.Font().SetHeight(height);
        int steps = 0;
        EXPECT_EQ(AutoShrinkFont(canvas, "Hello", canvas.TextWidth("Hello"), [&steps] { ++steps; }),
                  0)
            << height;
        EXPECT_EQ(canvas.Font().Height(), height);
        EXPECT_EQ(steps, 0) << height;
    }
}

TEST_F(AutoShrink, TextNarrowerThanItsBoxKeepsItsFont) {
    for (int height : {-20, 0, 20}) {
        canvas.Font().SetHeight(height);
        const int width = canvas.TextWidth("Hello");
        for (int available : {width + 1, 2 * width, 10 * width}) {
            EXPECT_EQ(AutoShrinkFont(canvas, "Hello", available), 0) << height << " " << available;
            EXPECT_EQ(canvas.Font().Height(), height) << available;
        }
    }
}

TEST_F(AutoShrink, ShrinksByTheWidthRatio) {
    const AnsiString text(40, 'n');
    canvas.Font().SetHeight(-40);
    // The ascent is read before shrinking, because the function returns how much of it is lost,
    // which tells how far the baseline has moved.
    const int ascent = canvas.GetTextMetrics().Ascent;
    const int available = canvas.TextWidth(text) / 2; // twenty characters
    int steps = 0;
    const int lost = AutoShrinkFont(canvas, text, available, [&steps] { ++steps; });
    EXPECT_LE(canvas.TextWidth(text), available);
    EXPECT_GE(canvas.Font().Height(), -20);
    EXPECT_LE(canvas.Font().Height(), -15);
    // The first height is -40 / 2 = -20, and each step takes one pixel off it: three steps would
    // end at -17.
    EXPECT_EQ(canvas.Font().Height(), -20 + steps);
    EXPECT_EQ(lost, ascent - canvas.GetTextMetrics().Ascent);
    EXPECT_GT(lost, 0);
}

TEST_F(AutoShrink, AtMostThirtyStepsAfterTheRatio) {
    // Letter spacing does not shrink with the font, so the text never fits.
    const AnsiString text(40, 'n');
    // The spacing alone takes 40 * 20 = 800 of the 1000 pixels at any font height, which leaves 5
    // for each letter.
    canvas.Font().SetHeight(-1000);
    canvas.SetTextCharacterExtra(20);
    const int available = 1000;
    const double ratio = static_cast<double>(canvas.TextWidth(text)) / available;
    const int first = static_cast<int>(-1000 / ratio - 0.5);
    // From -32 or beyond, thirty steps end at -2 at the latest, so it is the step limit that stops
    // the loop and not the smallest height.
    ASSERT_LT(first, -31);
    int steps = 0;
    AutoShrinkFont(canvas, text, available, [&steps] { ++steps; });
    EXPECT_EQ(steps, kShrinkSteps);
    EXPECT_NEAR(canvas.Font().Height(), first + kShrinkSteps, 1);
    EXPECT_GT(canvas.TextWidth(text), available);
}

// Height 0 means the default font size, so a step from -1 to 0 would make the text large again. A
// box of width 0 must end at -1 too, although no ratio can be formed with it.
TEST_F(AutoShrink, NeverReachesTheDefaultHeight) {
    const AnsiString text(40, 'W');
    for (int available : {0, 1, 5}) {
        canvas.Font().SetHeight(-12);
        canvas.SetTextCharacterExtra(3);
        AutoShrinkFont(canvas, text, available);
        EXPECT_EQ(canvas.Font().Height(), -1) << available;
    }
}

TEST_F(AutoShrink, DefaultHeightShrinksFromItsEmHeight) {
    const AnsiString text(60, 'n');
    canvas.Font().SetHeight(0);
    // Height 0 gives nothing to divide by the ratio, so shrinking has to start from the measured
    // size, and the result is an explicit negative height.
    const int available = canvas.TextWidth(text) / 3;
    AutoShrinkFont(canvas, text, available);
    EXPECT_LT(canvas.Font().Height(), 0);
    EXPECT_LE(canvas.TextWidth(text), available);
}

TEST_F(AutoShrink, ACellHeightShrinksFromItsEmHeight) {
    const AnsiString text(40, 'n');
    canvas.Font().SetHeight(40);
    const gfx::TextMetrics cell = canvas.GetTextMetrics();
    // A positive height includes the internal leading and a negative one does not. With a leading
    // of 5, for instance, a cell of 40 is an em of 35, and halving starts from 35.
    const int em = 40 - cell.InternalLeading;
    const int available = canvas.TextWidth(text) / 2;
    int steps = 0;
    AutoShrinkFont(canvas, text, available, [&steps] { ++steps; });
    EXPECT_LE(canvas.TextWidth(text), available);
    // Half the em height, as an em height, then grown step by step while it fits.
    EXPECT_NEAR(canvas.Font().Height(), -em / 2 + steps, 1);
    EXPECT_LT(canvas.Font().Height(), -em / 4);
}

} // namespace
} // namespace lm
