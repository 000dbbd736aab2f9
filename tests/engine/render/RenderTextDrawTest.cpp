// Text objects drawn onto a bitmap: angles, alignment, memo lines, line breaks, groups,
// auto-shrink, letter spacing, opacity, conditions, unusable values and the stripe texts.
#include "engine/images/Opacity.h"
#include "engine/layout/LayoutReadingState.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderText.h"
#include "engine/render/RendererRecords.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/engine/support/ControlPixels.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace lm {
namespace {

// Drives the text drawing with hand-built layout records and judges the result by the pixels it
// leaves on a 400 x 240 bitmap. Each test appends tab-separated records behind a card header,
// draws them through the shared fixture and measures the bounding box of one ink colour. Texts
// drawn together carry different colours, so each can be measured by itself. Limits are in pixels,
// 4 to the millimetre, with a few pixels of slack for the space around the letters. Drawing adds
// to what the bitmap holds, so tests that draw several cases refill or restore it between them.
constexpr gfx::Color kRed = gfx::RgbColor(255, 0, 0);
constexpr gfx::Color kGreen = gfx::RgbColor(0, 255, 0);
constexpr gfx::Color kBlue = gfx::RgbColor(0, 0, 255);

// A text record at (lft, top) of wid x hei millimetres, Arial of Fsz mm, red unless Items
// give another colour.
AnsiString TextRecord(double lft, double top, double wid, double hei, const AnsiString& items,
                      const AnsiString& dat, double fsz = 5, const char* type = "ftx") {
    // Colours in a record are decimal with red in the lowest byte: 255 is red, 65280 green,
    // 16711680 blue. Red is added only if "col" occurs nowhere in items, so that text inside any
    // other item would also suppress it. Empty items leave an empty field between two tabs.
    auto n = [](double v) { return std::to_string(v); };
    return AnsiString("typ") + type + "\tlft" + n(lft) + "\ttop" + n(top) + "\twid" + n(wid) +
           "\thei" + n(hei) + "\tfnmArial\tfsz" + n(fsz) + "\tfst0\t" + items +
           (items.find("col") == AnsiString::npos ? "\tcol255" : "") + "\tdat" + dat;
}

// A card of 100 x 60 mm at 4 pixels per millimetre, with its shadow bitmap.
struct TextOnCard : ::testing::Test {
    // The order of the members matters: ctx is built on state, and each canvas on the bitmap
    // declared just before it, so a bitmap must stay ahead of its canvas.
    LayoutReadingState state;
    RenderContext ctx{state};
    gfx::Bitmap target{400, 240};
    gfx::RasterCanvas canvas{target};
    gfx::Bitmap shadow{400, 240};
    gfx::RasterCanvas shadowCanvas{shadow};
    // Entry 0 is the card header, so the first record a test adds gets index 1.
    AnsiStringList lines{"typcsz\twid100\thei60"};

    void SetUp() override {
        ctx.targetCanvas = &canvas;
        ctx.shadowBitmap = &shadow;
        ctx.shadowCanvas = &shadowCanvas;
        ctx.mode = kRenderModePrint;
        // 4 pixels per millimetre is 4 x 25.4 = 101.6 dots per inch, rounded to 102. The two
        // scales have to be changed together.
        ctx.dpiX = ctx.dpiY = 102;
        ctx.pixelsPerMmX = ctx.pixelsPerMmY = 4;
        // The context points at the list itself and not at its entries, so records added later are
        // seen and the pointer survives the growth of the list.
        ctx.lines = &lines;
    }

    int Add(const AnsiString& record) {
        lines.push_back(record);
        return static_cast<int>(lines.size()) - 1;
    }
    // Draws record Index as DrawLayoutObject would.
    void DrawIndex(int index, gfx::Canvas& onto) {
        // The index and the rectangle are set in the context before the call, since the text
        // routine is entered directly here. The reference to the record holds only while the list
        // does not grow, so all adding must be finished before the drawing starts.
        ctx.recordIndex = index;
        const AnsiString& record = lines[static_cast<std::size_t>(index)];
        ctx.objectRect = ctx.ObjectRect(record);
        DrawTextObject(ctx, record, onto, ctx.IsShadow(onto));
    }
    // Each call leaves its record in the list. A test that draws groups in several rounds must
    // therefore cut the list back itself.
    gfx::Rect Draw(const AnsiString& record) {
        DrawIndex(Add(record), canvas);
        return ctx.ObjectRect(record);
    }
    gfx::Rect Ink(gfx::Color c = kRed) const { return test::InkBox(target, c); }
    gfx::Rect InkIn(const gfx::Rect& band, gfx::Color c = kRed) const {
        // The ink is searched in a cut-out whose origin is (0, 0), so the box found is moved back
        // by the corner of the band. The results can then be compared with object rectangles and
        // with Ink. An empty box is returned unmoved.
        const QImage part = target.Image().copy(band.Left, band.Top, band.Width(), band.Height());
        const gfx::Rect box = test::InkBox(part, c);
        return box.IsEmpty() ? box : box.Offset(band.Left, band.Top);
    }
};

bool Inside(const gfx::Rect& inner, const gfx::Rect& outer) {
    // Shared edges count as inside. An empty box could pass as well, so callers check for ink
    // first.
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

TEST_F(TextOnCard, AnglesTurnTheTextIntoTheCornerOfItsStart) {
    const struct {
        const char* ang;
        bool upright; // the ink is taller than wide
        int cornerX;  // 0 left edge, 1 right edge of the box
        int cornerY;  // 0 top edge, 1 bottom edge
    } cases[] = {{"0", false, 0, 0}, {"90", true, 0, 1}, {"180", false, 1, 1}, {"270", true, 1, 0}};
    for (const auto& c : cases) {
        target.Fill(gfx::kWhite);
        // The box covers pixels 80 to 240 across and 40 to 160 down. "HHHH" is wider than tall, so
        // a quarter turn shows in the shape of the ink, while 0 and 180 degrees differ only in the
        // corner where the text starts.
        const gfx::Rect box = Draw(TextRecord(20, 10, 40, 30, AnsiString("ang") + c.ang, "HHHH"));
        const gfx::Rect ink = Ink();
        ASSERT_FALSE(ink.IsEmpty()) << c.ang;
        EXPECT_TRUE(Inside(ink, box)) << c.ang;
        EXPECT_EQ(ink.Height() > ink.Width(), c.upright) << c.ang;
        // The distance is taken from the corner expected for the angle: at 90 degrees the text
        // runs upwards from the bottom left, so dx is measured at the left edge and dy at the
        // bottom.
        const int dx = c.cornerX ? box.Right - ink.Right : ink.Left - box.Left;
        const int dy = c.cornerY ? box.Bottom - ink.Bottom : ink.Top - box.Top;
        EXPECT_LE(dx, 6) << c.ang;
        EXPECT_LE(dy, 6) << c.ang;
    }
}

TEST_F(TextOnCard, HorizontalAlignment) {
    const struct {
        const char* ali;
        int angle;
    } cases[] = {{"", 0}, {"center", 0}, {"RIGHT", 0}, {"center", 90}, {"right", 180}};
    for (const auto& c : cases) {
        target.Fill(gfx::kWhite);
        // The box is square, so a line has the same 200 pixels of room at every angle. "RIGHT" in
        // capitals shows that the value is read without regard to case.
        const gfx::Rect box = Draw(TextRecord(
            10, 10, 50, 50, AnsiString("ali") + c.ali + "\tang" + std::to_string(c.angle), "HH"));
        const gfx::Rect ink = Ink();
        // Alignment works along the direction of the text. At 90 degrees that is the vertical
        // axis, so top and bottom take the place of left and right in the comparisons below.
        const bool vertical = c.angle == 90;
        const int boxFrom = vertical ? box.Top : box.Left;
        const int boxTo = vertical ? box.Bottom : box.Right;
        const int from = vertical ? ink.Top : ink.Left;
        const int to = vertical ? ink.Bottom : ink.Right;
        const AnsiString ali = c.ali;
        if (ali.empty())
            EXPECT_LE(from - boxFrom, 4);
        else if (ali == "center")
            EXPECT_NEAR((from + to) / 2, (boxFrom + boxTo) / 2, 2) << c.angle;
        else if (c.angle == 180) // right-aligned upside down: the text ends at the left
            EXPECT_LE(from - boxFrom, 4);
        else
            EXPECT_LE(boxTo - to, 4);
    }
}

TEST_F(TextOnCard, MemoLinesLeaveEmptyValuesAsEmptyLines) {
    // The record names only memokd1 and the following fields are fetched by number. An empty value
    // still takes up its line, while "***" ends the list, so "Fem" after it must not appear.
    state.cardDataList = {"memokd1\tEtt", "memokd2\t", "memokd3\tTre", "memokd4\t***",
                          "memokd5\tFem"};
    const gfx::Rect box = Draw(TextRecord(10, 10, 40, 6, "", "memokd1[DB]", 4, "dtx"));
    const int h = box.Height();
    for (int line = 0; line < 5; ++line) {
        const gfx::Rect band = gfx::Rect::FromSize(0, box.Top + line * h, 400, h);
        EXPECT_EQ(InkIn(band).IsEmpty(), line != 0 && line != 2) << line;
    }
}

TEST_F(TextOnCard, MemoLinesUpsideDownGoUpwards) {
    // A short first line and a long second one: at 180 degrees the second lies above.
    state.cardDataList = {"memokd1\tH", "memokd2\tHHHHHHHH", "memokd3\t***"};
    const gfx::Rect box = Draw(TextRecord(20, 30, 40, 6, "ang180", "memokd1[DB]", 4, "dtx"));
    const int h = box.Height();
    // The box starts at 120 and is 24 pixels high, so the three bands begin at 120, 96 and 144.
    // One letter against eight tells which line landed where; swapped lines would fail the width
    // check.
    const gfx::Rect first = InkIn(gfx::Rect::FromSize(0, box.Top, 400, h));
    const gfx::Rect above = InkIn(gfx::Rect::FromSize(0, box.Top - h, 400, h));
    const gfx::Rect below = InkIn(gfx::Rect::FromSize(0, box.Bottom, 400, h));
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(above.IsEmpty());
    EXPECT_TRUE(below.IsEmpty());
    EXPECT_GT(above.Width(), 3 * first.Width());
}

// Each further memo line lies one box further on, turned with the text: below, to the right
// at 90 degrees, above at 180, to the left at 270.
TEST_F(TextOnCard, MemoLinesFollowTheTurnOfTheText) {
    state.cardDataList = {"memokd1\tH", "memokd2\tHHHHHHHH", "memokd3\t***"};
    struct Case {
        int angle;
        int dx, dy; // where the second line's box lies, in boxes
    } cases[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}};
    for (const Case& c : cases) {
        target.Fill(gfx::kWhite);
        const bool upright = c.angle == 0 || c.angle == 180;
        // The sides are swapped for the quarter turns, so the text always has 40 mm along its line
        // and 6 mm across it. One step to the next line is then the short side of the box at every
        // angle.
        const gfx::Rect box =
            Draw(TextRecord(40, 20, upright ? 40 : 6, upright ? 6 : 40,
                            "ang" + std::to_string(c.angle), "memokd1[DB]", 4, "dtx"));
        const int w = box.Width(), h = box.Height();
        const gfx::Rect first = InkIn(box);
        const gfx::Rect second = InkIn(box.Offset(c.dx * w, c.dy * h));
        // The band on the other side must stay empty, which catches lines that advance the wrong
        // way.
        const gfx::Rect opposite = InkIn(box.Offset(-c.dx * w, -c.dy * h));
        ASSERT_FALSE(first.IsEmpty()) << c.angle;
        ASSERT_FALSE(second.IsEmpty()) << c.angle;
        EXPECT_TRUE(opposite.IsEmpty()) << c.angle;
        // Length is measured along the text: the width at 0 and 180 degrees, the height at 90 and
        // 270.
        const int firstLength = upright ? first.Width() : first.Height();
        const int secondLength = upright ? second.Width() : second.Height();
        EXPECT_GT(secondLength, 3 * firstLength) << c.angle;
    }
}

TEST_F(TextOnCard, LineBreaksWithWordWrapAndVerticalAlignment) {
    const struct {
        const char* items;
        bool twoLines;
        bool atBottom;
    } cases[] = {
        {"wwp1", true, false},
        {"wwp1\tvalBottom", true, true},
        {"wwp1\tvalcenter", true, false},
        {"", false, false}, // without word wrap the break byte stays in the line
    };
    for (const auto& c : cases) {
        target.Fill(gfx::kWhite);
        // The byte 0xFF is the line break inside the data, and it counts only together with wwp1.
        // The values "Bottom" and "center" are written in different case on purpose of the lookup
        // below only for "center", which is searched for exactly.
        const gfx::Rect box = Draw(TextRecord(10, 10, 60, 40, c.items,
                                              "HH\xFF"
                                              "HH",
                                              5));
        const gfx::Rect ink = Ink();
        // One line of 5 mm text is about 23 pixels high, so ink taller than 30 pixels needs a
        // second line.
        EXPECT_EQ(ink.Height() > 30, c.twoLines) << c.items;
        if (c.atBottom)
            EXPECT_LE(box.Bottom - ink.Bottom, 8) << c.items;
        else if (AnsiString(c.items).find("center") != AnsiString::npos)
            EXPECT_NEAR((ink.Top + ink.Bottom) / 2, (box.Top + box.Bottom) / 2, 4);
        else
            EXPECT_LE(ink.Top - box.Top, 6) << c.items;
    }
}

// Word wrap breaks a line too long for its box between words; the lines take the alignment.
TEST_F(TextOnCard, WrappedLinesTakeTheHorizontalAlignment) {
    const AnsiString word(10, 'H');
    for (const char* ali : {"", "left", "center", "right"}) {
        target.Fill(gfx::kWhite);
        // The box is 240 pixels wide. Both words must not fit on one line, yet a single word has
        // to leave clear room beside it, or left, centred and right could not be told apart. The
        // width check below demands more than 20 free pixels.
        const gfx::Rect box =
            Draw(TextRecord(10, 10, 60, 40, AnsiString("wwp1\tali") + ali, word + " " + word, 5));
        const gfx::Rect ink = Ink();
        ASSERT_FALSE(ink.IsEmpty()) << ali;
        ASSERT_LT(ink.Width(), box.Width() - 20) << ali << ": one word a line";
        ASSERT_GT(ink.Height(), 12) << ali << ": two lines";
        const AnsiString a = ali;
        if (a == "center")
            EXPECT_NEAR((ink.Left + ink.Right) / 2, (box.Left + box.Right) / 2, 2);
        else if (a == "right")
            EXPECT_LE(box.Right - ink.Right, 4);
        else
            EXPECT_LE(ink.Left - box.Left, 4) << ali;
    }
}

TEST_F(TextOnCard, RightToLeftGroupEndsEachTextWhereTheOneBeforeBegins) {
    // The three spellings of the group name must count as one group. The record "Other" stands
    // between the members in the list but belongs elsewhere and is never drawn, so all blue ink
    // comes from "Dr".
    const int a = Add(TextRecord(60, 10, 30, 8, "aliright\tgrpKund", "Andersson"));
    const int b = Add(TextRecord(0, 30, 30, 8, "aliright\tgrpKUND\tcol65280", "Anna"));
    Add(TextRecord(0, 10, 30, 8, "grpother\tcol16711680", "Other"));
    const int c = Add(TextRecord(0, 50, 30, 8, "aliright\tgrpkund\tcol16711680", "Dr"));
    for (int i : {a, b, c})
        DrawIndex(i, canvas);
    // The first member's box covers rows 40 to 72. The other two have their own tops at rows 120
    // and 200, so finding them within the first 80 rows proves that they left their own places.
    const gfx::Rect ra = Ink(kRed), rb = InkIn({0, 0, 400, 80}, kGreen),
                    rc = InkIn({0, 0, 400, 80}, kBlue);
    ASSERT_FALSE(rb.IsEmpty());
    ASSERT_FALSE(rc.IsEmpty());
    EXPECT_NEAR(ra.Right, ctx.ObjectRect(lines[static_cast<std::size_t>(a)]).Right, 3);
    // The right edge of each text must lie at most 1 pixel past the left edge of the one before it
    // and at most 5 pixels short of it. This rules out both overlap and a wide gap.
    EXPECT_LE(rb.Right, ra.Left + 1);
    EXPECT_GE(rb.Right, ra.Left - 5);
    EXPECT_LE(rc.Right, rb.Left + 1);
    EXPECT_GE(rc.Right, rb.Left - 5);
    // One baseline: the same font, the same top.
    EXPECT_EQ(rb.Bottom, ra.Bottom);
    EXPECT_EQ(rc.Bottom, ra.Bottom);
}

TEST_F(TextOnCard, LeftToRightGroupSharesTheFirstBaseline) {
    // The fonts are 8 mm and 4 mm, so equal tops would give different baselines. The letter H has
    // nothing below the baseline, which makes the bottom of the ink a measure of it.
    const int a = Add(TextRecord(10, 10, 30, 12, "grpG", "HHH", 8));
    const int b = Add(TextRecord(0, 40, 30, 8, "grpG\tcol65280", "HH", 4));
    DrawIndex(a, canvas);
    DrawIndex(b, canvas);
    const gfx::Rect ra = Ink(kRed), rb = Ink(kGreen);
    EXPECT_GE(rb.Left, ra.Right);
    EXPECT_LE(rb.Left, ra.Right + 6);
    EXPECT_NEAR(rb.Bottom, ra.Bottom, 1);
    EXPECT_LT(rb.Height(), ra.Height());
}

// The first member of a group keeps its own place: its memo lines lie one below the other.
TEST_F(TextOnCard, TheFirstMemberOfAGroupKeepsItsMemoLines) {
    state.cardDataList = {"memokd1\tHH", "memokd2\tHHHH", "memokd3\t***"};
    const int a = Add(TextRecord(10, 10, 40, 6, "grpG", "memokd1[DB]", 4, "dtx"));
    const int b = Add(TextRecord(0, 40, 30, 8, "grpG\tcol65280", "HH", 4));
    DrawIndex(a, canvas);
    DrawIndex(b, canvas);
    const gfx::Rect box = ctx.ObjectRect(lines[static_cast<std::size_t>(a)]);
    const gfx::Rect first = InkIn(box);
    const gfx::Rect second = InkIn(box.Offset(0, box.Height()));
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(second.IsEmpty());
    // Four letters against two give about twice the width. Asking for more than one and a half
    // times leaves room for the space around the letters.
    EXPECT_GT(second.Width(), first.Width() * 3 / 2);
    EXPECT_NEAR(second.Bottom - first.Bottom, box.Height(), 1);
    // The second member follows the first line.
    const gfx::Rect rb = Ink(kGreen);
    EXPECT_GE(rb.Left, first.Right);
    EXPECT_NEAR(rb.Bottom, first.Bottom, 1);
}

// A data text joins a group like a fixed one, first or after it.
TEST_F(TextOnCard, DataTextsJoinAGroup) {
    state.cardDataList = {"Namn\tHHH", "Titel\tHH"};
    const struct {
        const char* first;
        const char* second;
    } cases[] = {{"ftx", "dtx"}, {"dtx", "ftx"}, {"dtx", "dtx"}};
    for (const auto& c : cases) {
        target.Fill(gfx::kWhite);
        // Keeps the header and drops the two records of the round before. Otherwise an old member
        // of grpG would still stand ahead of the new first one.
        lines.resize(1);
        const bool firstData = std::string(c.first) == "dtx";
        const bool secondData = std::string(c.second) == "dtx";
        // A data text names its field and a fixed one holds the letters itself. Both yield "HHH"
        // and "HH", so the same limits fit all three pairings.
        const int a =
            Add(TextRecord(10, 10, 30, 12, "grpG", firstData ? "Namn" : "HHH", 8, c.first));
        const int b = Add(
            TextRecord(0, 40, 30, 8, "grpG\tcol65280", secondData ? "Titel" : "HH", 4, c.second));
        DrawIndex(a, canvas);
        DrawIndex(b, canvas);
        const gfx::Rect ra = Ink(kRed), rb = Ink(kGreen);
        ASSERT_FALSE(rb.IsEmpty()) << c.first << "+" << c.second;
        EXPECT_GE(rb.Left, ra.Right) << c.first << "+" << c.second;
        EXPECT_LE(rb.Left, ra.Right + 6) << c.first << "+" << c.second;
        EXPECT_NEAR(rb.Bottom, ra.Bottom, 1) << c.first << "+" << c.second;
    }
}

TEST_F(TextOnCard, AutoShrinkFitsTheBoxAndKeepsTheBaseline) {
    // A single letter at full size supplies the baseline that the shrunk text is compared with.
    const gfx::Rect box = Draw(TextRecord(10, 10, 30, 10, "", "H", 6));
    const int baseline = Ink().Bottom;
    target.Fill(gfx::kWhite);
    // Forty letters of 6 mm are far too wide for the 120 pixel box. The ink must end inside it but
    // still fill more than 90 pixels, so shrinking further than needed fails too.
    Draw(TextRecord(10, 10, 30, 10, "afs1", AnsiString(40, 'H'), 6));
    const gfx::Rect shrunk = Ink();
    EXPECT_LE(shrunk.Right, box.Right);
    EXPECT_GT(shrunk.Width(), box.Width() * 3 / 4);
    EXPECT_NEAR(shrunk.Bottom, baseline, 1);
    // With word wrap the font keeps its size.
    target.Fill(gfx::kWhite);
    Draw(TextRecord(10, 10, 30, 10, "afs1\twwp1", AnsiString(40, 'H'), 6));
    EXPECT_GT(Ink().Height(), shrunk.Height());
}

TEST_F(TextOnCard, LetterSpacingWidensTheTextAndIsResetAfterwards) {
    Draw(TextRecord(10, 10, 80, 10, "fxs0", "HHHH"));
    const int plain = Ink().Width();
    target.Fill(gfx::kWhite);
    Draw(TextRecord(10, 10, 80, 10, "fxs50", "HHHH"));
    // Half the text height (about 23 pixels for 5 mm) after each of the four letters but
    // the last, whose spacing lies after its ink.
    EXPECT_NEAR(Ink().Width() - plain, 3 * 11, 4);
    // Spacing left on the canvas would spread every text drawn on it afterwards.
    EXPECT_EQ(canvas.TextCharacterExtra(), 0);
}

// The translucent text lies where the opaque one does, its letter spacing included.
TEST_F(TextOnCard, OpacityBlendsWithWhatTheShadowHolds) {
    for (gfx::Canvas* c :
         {static_cast<gfx::Canvas*>(&canvas), static_cast<gfx::Canvas*>(&shadowCanvas)}) {
        // Both bitmaps get the same black ground, because the blend takes its background from the
        // shadow. Half of red over black is about 127 with no green; over white, green would show.
        c->Brush().SetColor(gfx::kBlack);
        c->FillRect({0, 0, 400, 120});
    }
    const gfx::Bitmap background = target;
    // The trailing tab separates the spacing from the opacity item appended to it further down.
    for (const AnsiString spacing : {"", "fxs40\t"}) {
        SCOPED_TRACE(spacing);
        target = background;
        Draw(TextRecord(10, 20, 60, 20, spacing, "HHHH", 8));
        const gfx::Bitmap full = target;
        target = background;
        Draw(TextRecord(10, 20, 60, 20, spacing + "opa50", "HHHH", 8));
        EXPECT_EQ(SavedBackground(), nullptr); // no copy is kept after the blend
        int red = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 400; ++x) {
                const gfx::Color was = full.Pixel(x, y);
                const gfx::Color now = target.Pixel(x, y);
                // Fully red pixels must be halved and all others must match exactly. A smoothed
                // letter edge of a mixed colour would fail the second check, so the test depends
                // on hard-edged letters.
                if (was == kRed) {
                    ++red;
                    EXPECT_NEAR(gfx::RedOf(now), 127, 2) << x << "," << y;
                    EXPECT_EQ(gfx::GreenOf(now), 0);
                } else {
                    ASSERT_EQ(now, was) << x << "," << y;
                }
            }
        // Guards against an empty drawing, for which the loop above would find nothing to compare
        // and pass.
        EXPECT_GT(red, 100);
    }
}

TEST_F(TextOnCard, ConditionOnAnEmptyFieldDrawsNothing) {
    state.cardDataList = {"Namn\tEva", "Tom\t"};
    // Three ways to draw nothing: a condition on an empty field, a data text without any field
    // name, and a field absent from the card data. The fourth draw has a filled field and shows
    // that such a record can be drawn at all.
    Draw(TextRecord(10, 10, 40, 10, "dblTom[DB]", "Leading"));
    Draw(TextRecord(10, 30, 40, 10, "dbl", "", 5, "dtx"));
    Draw(TextRecord(10, 30, 40, 10, "", "Saknas[DB]", 5, "dtx"));
    EXPECT_TRUE(Ink().IsEmpty());
    Draw(TextRecord(10, 10, 40, 10, "dblNamn[DB]", "Leading"));
    EXPECT_FALSE(Ink().IsEmpty());
}

TEST_F(TextOnCard, UnusableColourOrStyleSkipsTheRecordWithOneMessage) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    // Exactly one message is expected, although two records are unusable and each is drawn onto
    // both canvases, which makes four attempts.
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    Add(TextRecord(10, 10, 40, 10, "colred", "Bad colour"));
    Add(TextRecord(10, 25, 40, 10, "", "Drawn"));
    lines.push_back(TextRecord(10, 40, 40, 10, "", "Bad style"));
    // The builder always writes fst0, so the unusable style has to be patched into the finished
    // record.
    lines.back() = lines.back().replace(lines.back().find("fst0"), 4, "fstx");
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        DrawLayoutObject(ctx, i, lines, kRenderModePrint, canvas, 0, 0, 100, 60);
        DrawLayoutObject(ctx, i, lines, kRenderModePrint, shadowCanvas, 0, 0, 100, 60);
    }
    fake.Verify();
    EXPECT_EQ(fake.shown().size(), 1u);
    const gfx::Rect ink = Ink();
    // Only the middle record may leave ink. Its box runs from 25 to 35 mm, rows 100 to 140; the
    // unusable ones would show at rows 40 to 80 or 160 to 200.
    EXPECT_GE(ink.Top, 100);
    EXPECT_LT(ink.Bottom, 140);
}

TEST_F(TextOnCard, AnIndexOutsideTheRecordsDrawsNothing) {
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    Add(TextRecord(10, 10, 40, 10, "", "Text"));
    const int count = static_cast<int>(lines.size());
    // With the header and one record, count is 2, so the indexes are -1, 2, 3 and -2. The draw of
    // count - 1 at the end shows that the last valid index still works.
    for (int index : {-1, count, count + 1, -count}) {
        DrawLayoutObject(ctx, index, lines, kRenderModePrint, canvas, 0, 0, 100, 60);
        DrawLayoutObject(ctx, index, lines, kRenderModePrint, shadowCanvas, 0, 0, 100, 60);
    }
    fake.Verify();
    EXPECT_TRUE(fake.shown().empty());
    EXPECT_TRUE(Ink().IsEmpty());
    DrawLayoutObject(ctx, count - 1, lines, kRenderModePrint, canvas, 0, 0, 100, 60);
    EXPECT_FALSE(Ink().IsEmpty());
}

TEST_F(TextOnCard, StripeTextsOnceOntoTheTargetAtTheirTrackPlaces) {
    // The stripe texts are white, so both bitmaps are blackened to make them visible.
    canvas.Brush().SetColor(gfx::kBlack);
    canvas.FillRect({0, 0, 400, 240});
    shadowCanvas.Brush().SetColor(gfx::kBlack);
    shadowCanvas.FillRect({0, 0, 400, 240});
    state.cardDataList = {"Nr\t12345"};
    ctx.horizontalOffsetMm = 2;
    // In a track, ft gives fixed text and kd the value of a card field, so track 1 becomes
    // "%B12345" and track 3 ";12345?". Track 2 is left empty and its band must stay black.
    const AnsiString header = "typcsz\twid100\thei60\tmt1!!special:ft\"%B\"!kd\"Nr\"!\tmt2\tmt3"
                              "!!special:ft\";\"!kd\"Nr\"!ft\"?\"!";
    DrawMagStripeTexts(ctx, header, canvas);
    DrawMagStripeTexts(ctx, header, shadowCanvas);
    EXPECT_TRUE(ctx.stripeTextsDrawn);
    EXPECT_TRUE(test::InkBox(shadow, gfx::kWhite).IsEmpty());
    const gfx::Rect track1 = InkIn(gfx::Rect::FromSize(0, 0, 400, 16), gfx::kWhite);
    const gfx::Rect track2 = InkIn(gfx::Rect::FromSize(0, 16, 400, 16), gfx::kWhite);
    const gfx::Rect track3 = InkIn(gfx::Rect::FromSize(0, 32, 400, 20), gfx::kWhite);
    // The left margin of 1 mm and the offset of 2 mm make 3 mm, or 12 pixels.
    EXPECT_NEAR(track1.Left, 12, 3);
    EXPECT_NEAR(track3.Left, 12, 3);
    EXPECT_TRUE(track2.IsEmpty());
    EXPECT_GT(track1.Width(), 40); // "%B12345" in 12 points
    // Drawn once: a second header draws nothing more.
    canvas.Brush().SetColor(gfx::kBlack);
    canvas.FillRect({0, 0, 400, 240});
    DrawMagStripeTexts(ctx, header, canvas);
    EXPECT_TRUE(Ink(gfx::kWhite).IsEmpty());
}

TEST_F(TextOnCard, StripeTextsAreInTheirOwnFontWhateverTheCanvasHeld) {
    canvas.Brush().SetColor(gfx::kBlack);
    canvas.FillRect({0, 0, 400, 240});
    // A different font and size are left on the canvas, so stripe texts that merely took over the
    // current font would come out visibly different.
    canvas.Font().SetName("Times New Roman");
    canvas.Font().SetHeight(-40);
    DrawMagStripeTexts(ctx, "typcsz\twid100\thei60\tmt1!!special:ft\"%B12345?\"!\t", canvas);
    // The same text in Arial of 12 points at 102 dpi, 1 mm from the left.
    gfx::Bitmap expected(400, 240);
    {
        gfx::RasterCanvas c(expected);
        c.Brush().SetColor(gfx::kBlack);
        c.FillRect({0, 0, 400, 240});
        c.Brush().SetStyle(gfx::BrushStyle::Clear);
        c.Font().SetName("Arial");
        // 12 points at 102 dots per inch are 12 x 102 / 72 = 17 pixels. The negative sign asks for
        // the height of the characters rather than of the whole line cell.
        c.Font().SetHeight(-17);
        c.Font().SetColor(gfx::kWhite);
        c.TextOut(4, 0, "%B12345?");
    }
    ASSERT_FALSE(test::InkBox(expected, gfx::kWhite).IsEmpty());
    EXPECT_EQ(Ink(gfx::kWhite), test::InkBox(expected, gfx::kWhite));
    // Equal ink boxes only prove the same extent; comparing the whole images also catches
    // different letter shapes.
    EXPECT_TRUE(target.Image() == expected.Image());
}

// Drawing onto the target lets waiting events through: a long rendering keeps the program
// answering.
TEST_F(TextOnCard, DrawingOntoTheTargetLetsWaitingEventsThrough) {
    const int index = Add(TextRecord(10, 10, 40, 10, "", "Text"));
    bool delivered = false;
    // A queued call is not run at once, even on the same thread. It waits for event processing, so
    // the flag can only be set before the check if the drawing itself lets events through.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
    DrawLayoutObject(ctx, index, lines, kRenderModePrint, canvas, 0, 0, 100, 60);
    EXPECT_TRUE(delivered);
    // Flushes the call if the drawing did not deliver it. The lambda refers to a local variable
    // and must not run after the test has returned.
    QCoreApplication::sendPostedEvents();
}

// A header whose tracks are all empty draws nothing and leaves the texts to a later header.
TEST_F(TextOnCard, StripeTextsOfAnEmptyHeaderLeaveTheTurnToTheNext) {
    canvas.Brush().SetColor(gfx::kBlack);
    canvas.FillRect({0, 0, 400, 240});
    DrawMagStripeTexts(ctx, "typcsz\twid100\thei60\tmt1\tmt2\tmt3", canvas);
    // The flag is set only once something was drawn. Setting it for an empty header would silence
    // the next header, which has a text in track 2.
    EXPECT_FALSE(ctx.stripeTextsDrawn);
    EXPECT_TRUE(Ink(gfx::kWhite).IsEmpty());
    DrawMagStripeTexts(ctx, "typcsz\twid100\thei60\tmt1\tmt2!!special:ft\"Tv\xE5\"!\tmt3", canvas);
    EXPECT_TRUE(ctx.stripeTextsDrawn);
    EXPECT_FALSE(Ink(gfx::kWhite).IsEmpty());
}

} // namespace
} // namespace lm
