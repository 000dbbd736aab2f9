// Text written on a 32-bit raster canvas from a control's kept measures (the pixels its glyphs
// cover, kept once drawn twice) gives the pixels of text drawn afresh by the painter, for
// every font, size, style, spacing, turn, text and way of drawing, on every background.
#include "platform/gfx/CanvasRaster.h"
#include "platform/gfx/CanvasTextMeasures.h"
#include "platform/text/Cp1252.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lm::gfx {
namespace {

// Builds a table of drawing cases and draws each case on a fresh image twice over: with no
// measures lent, which gives the expected picture, and with a TextMeasures lent to the canvas,
// whose picture must equal it pixel for pixel. Cases pairs the lists below, FontOf and Drawn turn
// a case into a picture, and kDraws holds the drawing calls. Ink is kept only from the second
// drawing of a text, so the tests draw repeatedly with the same TextMeasures before their result
// counts. A separate test checks that ink really is kept, since equal pictures alone would not
// show it.
constexpr int kW = 240;
constexpr int kH = 120;

// NoSuchFont stands for a name with no font behind it: both ways of drawing must then settle on
// the same substitute.
const std::vector<AnsiString> kFonts{"Arial",       "Times New Roman",  "Courier New", "Smallfonts",
                                     "DejaVu Sans", "Liberation Serif", "NoSuchFont"};
// In the Windows convention a negative height measures the characters and a positive one the whole
// cell, so 13 takes the other path.
const std::vector<int> kHeights{-6, -8, -11, -15, -24, 13};
const std::vector<unsigned> kStyles{0,
                                    FontBold,
                                    FontItalic,
                                    FontBold | FontItalic,
                                    FontUnderline,
                                    FontStrikeOut,
                                    FontBold | FontItalic | FontUnderline | FontStrikeOut};
const std::vector<int> kExtras{0, 2, -1, 5};
// The bytes are code page 1252. KeptLinesFollowTheWidthFlagsAndFont takes entry 9 by its index and
// needs a text long enough to break, so keep that place when adding texts.
const std::vector<AnsiString> kTexts{
    "Text 123",
    "\xC5\xE4\xF6 \xC9\xC8 \xDF\xFC\xF1",      // letters with marks
    "\x80 \x89 \x93quoted\x94 \x96 \x97 \x85", // signs and punctuation
    "soft\xADhyphen",                          // a soft hyphen
    "  spaces  around  ",                      //
    "WAVE Ty To fi fl ffi",                    // pairs a font may kern or join
    "x",                                       //
    "",                                        //
    "Tabs\tin\tthe text",                      //
    "A long line of text that breaks into several lines inside its box",
    "Two\r\nlines",                       //
    "&Prefix && amp",                     //
    "odd \x81\x8D\x8F\x90\x9D\x7F codes", // unassigned and control codes
    "Ab1 Cd2 Ef3 Gh4 Ij5 Kl6 Mn7 Op8 Qr9 St0 Uv Wx Yz"};

// The ways a control draws text, each on a canvas already set up with the font.
using Draw = std::function<void(Canvas&, const AnsiString&)>;
// Each entry starts with the case's font and spacing set and the brush Clear, as Drawn leaves
// them. MoreTextsThanAreKeptInOneFont uses entry 0 by its index.
const std::vector<std::pair<const char*, Draw>> kDraws{
    {"TextOut", [](Canvas& c, const AnsiString& t) { c.TextOut(3, 5, t); }},
    {"TextOut opaque",
     [](Canvas& c, const AnsiString& t) {
         c.Brush().SetColor(RgbColor(200, 220, 90));
         c.TextOut(11, 40, t);
     }},
    {"DrawText word break",
     [](Canvas& c, const AnsiString& t) {
         Rect r{5, 5, 150, 110};
         c.DrawText(t, r, DtWordBreak | DtExpandTabs | DtNoPrefix);
     }},
    {"DrawText centred",
     [](Canvas& c, const AnsiString& t) {
         Rect r{2, 9, 200, 100};
         c.DrawText(t, r, DtWordBreak | DtCenter);
     }},
    {"DrawText right, one line",
     [](Canvas& c, const AnsiString& t) {
         c.Brush().SetColor(RgbColor(30, 60, 250));
         Rect r{0, 0, 233, 117};
         c.DrawText(t, r, DtRight | DtSingleLine | DtVCenter | DtExpandTabs);
     }},
    {"TextRect",
     [](Canvas& c, const AnsiString& t) {
         // The text starts 6 pixels left of the rectangle and 2 above it, so its first glyphs
         // cross the edges.
         c.TextRect(Rect{10, 10, 90, 30}, 4, 8, t);
     }},
    {"TextRect filled",
     [](Canvas& c, const AnsiString& t) {
         c.Brush().SetColor(RgbColor(250, 250, 0));
         c.TextRect(Rect{30, 20, 200, 60}, 25, 22, t);
     }},
    {"DrawText opaque, unclipped",
     [](Canvas& c, const AnsiString& t) {
         c.Brush().SetColor(RgbColor(0, 0, 0));
         // The box is only 50 by 20, so longer texts overrun it, which DtNoClip allows.
         Rect r{40, 30, 90, 50};
         c.DrawText(t, r, DtWordBreak | DtNoClip | DtCenter);
     }},
    {"turned-over rectangles",
     [](Canvas& c, const AnsiString& t) {
         // Left lies beyond right and top below bottom in both rectangles. Whatever the painter
         // makes of them, the kept way must make the same.
         Rect r{120, 60, 20, 10};
         c.DrawText(t, r, DtNoPrefix);
         c.TextRect(Rect{200, 100, 150, 20}, 150, 30, t);
     }},
    {"on stripes",
     [](Canvas& c, const AnsiString& t) {
         c.Brush().SetColor(RgbColor(90, 160, 20));
         for (int x = 0; x < kW; x += 6)
             c.FillRect(Rect{x, 0, x + 3, kH});
         // Setting the stripe colour touched the brush, so it is made Clear again to let the
         // stripes show between the glyphs.
         c.Brush().SetStyle(BrushStyle::Clear);
         c.TextOut(1, 1, t);
         Rect r{0, 30, 180, 120};
         c.DrawText(t, r, DtWordBreak | DtRight);
     }},
    {"turned",
     [](Canvas& c, const AnsiString& t) {
         // Escapement counts tenths of a degree, so these are the three quarter turns, all from
         // the middle of the image.
         for (int e : {900, 1800, 2700}) {
             c.Font().SetEscapement(e);
             c.TextOut(120, 60, t);
         }
         c.Font().SetEscapement(0);
     }},
    {"moved and clipped",
     [](Canvas& c, const AnsiString& t) {
         c.SetOrigin({7, 3});
         // Both texts start left of this clip's edge, so glyphs from kept ink must be cut at the
         // same pixels as painted ones.
         c.SetClipRect(Rect{20, 4, 130, 29});
         Rect r{-6, -2, 170, 100};
         c.DrawText(t, r, DtWordBreak | DtNoPrefix);
         c.TextOut(-3, 14, t);
     }},
};

// One combination to draw; draw is an index into kDraws.
struct Case {
    AnsiString font;
    int height;
    unsigned style;
    int extra;
    Color colour;
    AnsiString text;
    std::size_t draw;
};

std::string Describe(const Case& c) {
    return c.font + " h" + std::to_string(c.height) + " style" + std::to_string(c.style) +
           " extra" + std::to_string(c.extra) + " '" + c.text + "' " + kDraws[c.draw].first;
}

// Every font, height and style, with spacings, colours, texts and ways of drawing in turn.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    std::size_t i = 0;
    for (const AnsiString& font : kFonts)
        for (int height : kHeights)
            for (unsigned style : kStyles) {
                // The 294 cases come from 7 fonts, 6 heights and 7 styles; the other lists advance
                // with i instead of multiplying the count. Case 50 is Times New Roman, height -8,
                // bold, with spacing kExtras[2] = -1, red 50 * 37 % 256 = 58, text 8 (the tabs)
                // and draw 2 (word break). Changing a list's length changes which values meet.
                cases.push_back({font, height, style, kExtras[i % kExtras.size()],
                                 RgbColor(static_cast<int>(i * 37 % 256), 0, 100),
                                 kTexts[i % kTexts.size()], i % kDraws.size()});
                ++i;
            }
    return cases;
}

// Shared by Drawn and the InkOf lookup, so the lookup asks for the very font that was drawn.
Font FontOf(const Case& c) {
    Font f;
    f.SetName(c.font);
    f.SetHeight(c.height);
    f.SetStyle(c.style);
    f.SetColor(c.colour);
    return f;
}

// The case drawn on a 32-bit image (as the card is) with Kept lent to the canvas, or afresh.
QImage Drawn(const Case& c, TextMeasures* kept, QImage::Format format = QImage::Format_RGB32) {
    QImage image(kW, kH, format);
    // A new QImage has undefined pixels, so without the fill two pictures could differ where
    // nothing was drawn.
    image.fill(QColor(240, 240, 250));
    RasterCanvas canvas(image);
    // Declared after the canvas, so the loan ends before the canvas is destroyed. With a null kept
    // it stays empty and the text is drawn afresh.
    std::optional<Canvas::MeasuresLoan> loan;
    if (kept != nullptr)
        loan.emplace(canvas, *kept);
    canvas.Font() = FontOf(c);
    canvas.SetTextCharacterExtra(c.extra);
    canvas.Brush().SetStyle(BrushStyle::Clear);
    kDraws[c.draw].second(canvas, c.text);
    return image;
}

TEST(CanvasKeptText, TextWrittenFromKeptMeasuresIsTheTextDrawnAfresh) {
    // One set of measures for every case, as a control keeps it through changes of its text
    // and font, and one per case, as a new control starts.
    TextMeasures shared;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(Describe(c));
        const QImage fresh = Drawn(c, nullptr);
        TextMeasures own;
        EXPECT_EQ(Drawn(c, &own), fresh) << "the first time";
        EXPECT_EQ(Drawn(c, &own), fresh) << "the second time, when the ink is kept";
        EXPECT_EQ(Drawn(c, &own), fresh) << "from the kept ink";
        // This result is dropped: it makes the next drawing at least the second of this case with
        // the shared measures.
        Drawn(c, &shared);
        EXPECT_EQ(Drawn(c, &shared), fresh) << "measures kept through other texts and fonts";
    }
}

TEST(CanvasKeptText, MostTextsAreWrittenFromTheirInk) {
    std::size_t written = 0;
    const std::vector<Case> cases = Cases();
    for (const Case& c : cases) {
        TextMeasures kept;
        Drawn(c, &kept);
        Drawn(c, &kept);
        // Font, spacing and converted text must match what Drawn used, or the lookup asks about
        // another text.
        const TextMeasures::Ink* ink = kept.InkOf(FontOf(c), c.extra, AnsiToQString(c.text));
        if (ink != nullptr && !ink->spans.empty())
            ++written;
    }
    // Doubling avoids a rounded half: of 294 cases at least 148 must have ink with spans.
    EXPECT_GT(written * 2, cases.size());
}

TEST(CanvasKeptText, TwentyFourBitBitmapsAreDrawnByThePainter) {
    TextMeasures shared;
    std::size_t n = 0;
    for (const Case& c : Cases()) {
        // Takes cases 0, 5, 10 and so on, 59 in all. Five shares no factor with the 12 draws or 14
        // texts, so each of them still comes up.
        if (n++ % 5 != 0)
            continue;
        SCOPED_TRACE(Describe(c));
        Drawn(c, &shared, QImage::Format_BGR888);
        EXPECT_EQ(Drawn(c, &shared, QImage::Format_BGR888),
                  Drawn(c, nullptr, QImage::Format_BGR888));
    }
}

TEST(CanvasKeptText, KeptLinesFollowTheWidthFlagsAndFont) {
    TextMeasures kept;
    const AnsiString text = kTexts[9];
    struct Step {
        int width;
        unsigned flags;
        // Width 200 returns after 60 and 30, so lines broken for a narrower box must not be
        // reused; the later steps change the flags, then the width and height together.
        int height;
    } steps[] = {{200, DtWordBreak, -11},
                 {60, DtWordBreak, -11},
                 {30, DtWordBreak, -11},
                 {200, DtWordBreak, -11},
                 {200, DtWordBreak | DtCenter, -11},
                 {200, 0, -11},
                 {90, DtWordBreak, -14}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.width) + " " + std::to_string(step.flags));
        auto draw = [&](TextMeasures* measures) {
            QImage image(kW, kH, QImage::Format_RGB32);
            image.fill(QColor(240, 240, 250));
            RasterCanvas canvas(image);
            std::optional<Canvas::MeasuresLoan> loan;
            if (measures != nullptr)
                loan.emplace(canvas, *measures);
            canvas.Font().SetHeight(step.height);
            canvas.Brush().SetStyle(BrushStyle::Clear);
            // The right edge is offset by the left one, so the box is exactly step.width wide.
            Rect r{5, 5, 5 + step.width, 110};
            canvas.DrawText(text, r, step.flags);
            return image;
        };
        const QImage fresh = draw(nullptr);
        for (int round = 0; round < 3; ++round)
            EXPECT_EQ(draw(&kept), fresh) << round;
    }
}

TEST(CanvasKeptText, MoreTextsThanAreKeptInOneFont) {
    TextMeasures kept;
    // Each round draws 300 different texts, so a text comes back only after 299 others and must
    // look right whether or not its measures were still kept.
    for (int round = 0; round < 4; ++round)
        for (int i = 0; i < 2100; i += 7) {
            const Case c{"Arial", -11, 0, 0, kBlack, "Line " + std::to_string(i), 0};
            SCOPED_TRACE(Describe(c));
            ASSERT_EQ(Drawn(c, &kept), Drawn(c, nullptr));
        }
}

} // namespace
} // namespace lm::gfx
