// The Interleaved 2 of 5 control: size, setters that keep the bar widths in ratio, padding,
// check digit, bar positions horizontally and vertically, and texts that are not digits.
#include "engine/controls/Tju2of5.h"

#include "platform/gfx/CanvasRaster.h"
#include "platform/ui/GraphicContainer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace lm {
namespace {

// "1" for a black column along the symbol, starting at its origin.
// Across: the row (horizontal) or column (vertical) of the control read, its middle by default.
std::string Columns(const gfx::Bitmap& bmp, const Tju2of5& c, int count, int across = -1) {
    // Reads card coordinates, so the control must have been painted at its own position. A
    // horizontal symbol is read from the left edge to the right, a vertical one from the bottom
    // edge upwards, which is where it starts. Both thus give the same string for the same code.
    std::string s;
    for (int i = 0; i < count; ++i) {
        const gfx::Color p =
            c.Orientation() == bcHorizontal
                ? bmp.Pixel(c.Left() + i, c.Top() + (across < 0 ? c.Height() / 2 : across))
                : bmp.Pixel(c.Left() + (across < 0 ? c.Width() / 2 : across),
                            c.Top() + c.Height() - 1 - i);
        s += p == gfx::kBlack ? '1' : '0';
    }
    return s;
}

bool AllWhite(const gfx::Bitmap& bmp) {
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.Pixel(x, y) != gfx::kWhite)
                return false;
    return true;
}

// "12" with bars 1 and 3 wide: start, the pair (bars of 1, spaces of 2), stop.
const std::string kTwelve = "101011101000101011100011101";

// A control cut down to the bare bars: thin bar 1, a single pair of digits, and no check digit,
// filling or quiet zone, so what is drawn is exactly the text set. Its place at (7, 9) makes a
// mix-up of control and card coordinates show.
struct BarcodeOnCard : ::testing::Test {
    ui::GraphicContainer box;
    Tju2of5* code = nullptr;
    gfx::Bitmap bmp{300, 300};

    void SetUp() override {
        box.resize(300, 300);
        code = box.Add(std::make_unique<Tju2of5>());
        code->SetLeft(7);
        code->SetTop(9);
        code->SetThinBar(1); // ThickBar becomes 3
        code->SetMaxSiffror(2);
        code->SetCheck(false);
        code->SetNollUtfyll(false);
        code->SetQuietZone(false);
    }
    void PaintCard() {
        bmp.Fill(gfx::kWhite);
        gfx::RasterCanvas canvas(bmp);
        box.PaintTo(canvas);
    }
};

TEST(Tju2of5, NewControlIs202By20) {
    Tju2of5 c;
    // 202 is a quiet zone of 20 thin bars (40), the start of 4 thin bars (8), 8 digits of 3 thin
    // and 2 thick bars (8 * 18 = 144), and the stop of one thick and two thin bars (10).
    EXPECT_EQ(c.Width(), 202);
    EXPECT_EQ(c.Height(), 20);
    EXPECT_EQ(c.ThinBar(), 2);
    EXPECT_EQ(c.ThickBar(), 6);
    EXPECT_EQ(c.MaxSiffror(), 8);
    EXPECT_TRUE(c.NollUtfyll());
    EXPECT_TRUE(c.Check());
    EXPECT_TRUE(c.QuietZone());
    EXPECT_EQ(c.Text(), "");
}

TEST(Tju2of5, BarSettersKeepTheRatio) {
    // The thick bar is kept between about 2.2 and 3 times the thin one, in whole pixels. Each case
    // starts from a new control with 2 and 6, and the setter called decides which of the two bars
    // is adjusted.
    struct Case {
        bool thin; // set ThinBar, else ThickBar
        int value;
        int thinBar, thickBar;
    } cases[] = {
        {true, 3, 3, 7},    // 6 is below 6.6 rounded; 6.6 truncated + 1
        {false, 10, 4, 10}, // 10 is above 3 x 2: 10 / 3 rounded up
        {true, 1, 1, 3},    // 6 is above 3 x 1
        {true, 0, 2, 6},    // ignored
        {false, 2, 2, 6},   // ignored
        {false, 4, 2, 4},   // 4 is 2.2 x 2 truncated: kept
        {true, 5, 5, 12},   // 6 below 11: 11 + 1
    };
    for (const Case& c : cases) {
        Tju2of5 code;
        if (c.thin)
            code.SetThinBar(c.value);
        else
            code.SetThickBar(c.value);
        EXPECT_EQ(code.ThinBar(), c.thinBar) << c.thin << " " << c.value;
        EXPECT_EQ(code.ThickBar(), c.thickBar) << c.thin << " " << c.value;
        // The width must follow the bars at once, including in the cases where the value was
        // ignored.
        EXPECT_EQ(code.Width(), code.SymbolLength());
    }
    Tju2of5 read;
    read.SetLoading(true);
    read.SetThinBar(3);
    EXPECT_EQ(read.ThickBar(), 6) << "no adjustment while being read";
}

TEST(Tju2of5, MaxSiffrorIsEvenAndCutsTheText) {
    Tju2of5 c;
    c.SetMaxSiffror(7);
    EXPECT_EQ(c.MaxSiffror(), 8);
    c.SetText("1234567");
    // Without the check digit the eighth place is free for a digit of the text. The limit of 6
    // then cuts the last two digits away.
    c.SetCheck(false);
    c.SetText("12345678");
    c.SetMaxSiffror(6);
    EXPECT_EQ(c.Text(), "123456");
    // Quiet zones 40, start 8, six digits of 18 and a stop of 4 + 6 make 166.
    EXPECT_EQ(c.Width(), 20 * 2 + 4 * 2 + (6 + 12) * 6 + 4 + 6);
}

TEST(Tju2of5, TextIsPaddedAndGetsItsCheckDigit) {
    // With a check digit the text is filled to 7 places, otherwise to 8. The check digit is added
    // only to the digits drawn, never to the stored text, so reading the text and setting it again
    // does not lengthen it.
    struct Case {
        const char* text;
        bool check;
        const char* stored;
        const char* drawn;
    } cases[] = {
        {"123", true, "0000123", "00001230"},
        {"1234567", true, "1234567", "12345674"},
        {"123", false, "00000123", "00000123"},
        {"", true, "0000000", "00000000"},
    };
    for (const Case& c : cases) {
        Tju2of5 code;
        code.SetCheck(c.check);
        // A new control's text is already empty, so another text goes in first to make the empty
        // text of the last case a real change.
        code.SetText("9");
        code.SetText(c.text);
        EXPECT_EQ(code.Text(), c.stored) << c.text;
        EXPECT_EQ(code.SymbolDigits(), c.drawn) << c.text;
    }
    EXPECT_EQ(TwoOfFiveCheckDigit("0000123"), 0);
    // The values agree with the Luhn rule, doubling every second digit from the right and adding
    // the digits of the results: 1234567 gives 5 + 6 + 1 + 4 + 6 + 2 + 2 = 26, and 4 brings it to
    // 30. For 0000123 the sum is 10, so the digit is 0.
    EXPECT_EQ(TwoOfFiveCheckDigit("1234567"), 4);
    EXPECT_EQ(TwoOfFiveCheckDigit("12a"), -1);

    Tju2of5 odd;
    odd.SetNollUtfyll(false);
    odd.SetCheck(false);
    odd.SetText("123");
    // The code draws digits in pairs, so an odd count gets a zero in front even with filling off.
    // Switching the filling on later pads the stored text as well.
    EXPECT_EQ(odd.SymbolDigits(), "0123");
    odd.SetNollUtfyll(true);
    EXPECT_EQ(odd.Text(), "00000123");
}

TEST(Tju2of5, TooManyDigitsRaiseAndKeepTheText) {
    Tju2of5 c;
    c.SetText("42");
    try {
        c.SetText("123456789");
        FAIL() << "no error";
    } catch (const BarcodeTextError& e) {
        // The message is in a single-byte code page, hence the escapes for å and ä.
        EXPECT_EQ(std::string(e.what()), "123456789 inneh\xE5ller mer \xE4n 8 siffror!");
    }
    // The text from before the failed call remains, filled to 7 places because the check digit is
    // on.
    EXPECT_EQ(c.Text(), "0000042");
}

TEST(Tju2of5, OrientationExchangesTheSides) {
    Tju2of5 c;
    c.SetOrientation(bcVertical);
    EXPECT_EQ(c.Width(), 20);
    EXPECT_EQ(c.Height(), 202);
    // In a vertical code the symbol runs along the height, so a wider bar must lengthen the height
    // and leave the width, now the bar length, at 20.
    c.SetThinBar(3);
    EXPECT_EQ(c.Height(), c.SymbolLength());
    EXPECT_EQ(c.Width(), 20);

    Tju2of5 read;
    read.SetLoading(true);
    read.SetOrientation(bcVertical);
    // While loading, the orientation is stored but the sides stay as they are.
    EXPECT_EQ(read.Width(), 202);
}

TEST_F(BarcodeOnCard, DrawsBarsOfWholePixelsInBothOrientations) {
    code->SetText("12");
    // Start 4, two digits of 3 * 1 + 2 * 3 = 9, and a stop of 3 + 2 = 5.
    ASSERT_EQ(code->SymbolLength(), 27);
    for (bool quiet : {false, true}) {
        for (TBarCodeOrientation o : {bcHorizontal, bcVertical}) {
            SCOPED_TRACE(testing::Message() << "quiet " << quiet << " orientation " << o);
            code->SetQuietZone(quiet);
            code->SetOrientation(o);
            PaintCard();
            // A quiet zone is 10 thin bars on each side, so the length grows from 27 to 47 and the
            // symbol begins at column 10. The zeros appended in the comparison are the zone after
            // the stop.
            const std::string expected = (quiet ? std::string(10, '0') : "") + kTwelve;
            EXPECT_EQ(Columns(bmp, *code, code->SymbolLength()),
                      expected + std::string(code->SymbolLength() - expected.size(), '0'));
            // Bars span the whole bar length and nothing is drawn outside the control.
            const gfx::Rect r = code->BoundsRect();
            const int first = quiet ? 10 : 0;
            if (o == bcHorizontal) {
                EXPECT_EQ(bmp.Pixel(r.Left + first, r.Top), gfx::kBlack);
                EXPECT_EQ(bmp.Pixel(r.Left + first, r.Bottom - 1), gfx::kBlack);
                // Right and bottom are exclusive, so this is the first pixel outside the control.
                EXPECT_EQ(bmp.Pixel(r.Left + first, r.Bottom), gfx::kWhite);
            } else {
                EXPECT_EQ(bmp.Pixel(r.Left, r.Bottom - 1 - first), gfx::kBlack);
                EXPECT_EQ(bmp.Pixel(r.Right - 1, r.Bottom - 1 - first), gfx::kBlack);
                EXPECT_EQ(bmp.Pixel(r.Right, r.Bottom - 1 - first), gfx::kWhite);
            }
            code->SetOrientation(bcHorizontal);
        }
    }
}

TEST_F(BarcodeOnCard, PaintsOntoABitmapThroughPaintTo) {
    code->SetText("12");
    gfx::Bitmap target(60, 40);
    gfx::RasterCanvas canvas(target);
    canvas.Pen().SetWidth(3);
    canvas.Brush().SetColor(0x123456);
    code->PaintTo(canvas);
    EXPECT_EQ(Columns(target, *code, 27), kTwelve);
    // The control draws with pen and brush settings of its own and must give the caller's back
    // afterwards.
    EXPECT_EQ(canvas.Pen().Width(), 3);
    EXPECT_EQ(canvas.Brush().Color(), 0x123456u);
}

TEST_F(BarcodeOnCard, BarsAreWholeWhateverPenTheCanvasHolds) {
    // A pen mode other than copy draws the bars as outlined rectangles: the canvas's own pen
    // style must not leave their outlines out or broken.
    code->SetText("12");
    const struct {
        gfx::PenStyle style;
        gfx::PenMode mode;
    } cases[] = {
        {gfx::PenStyle::Clear, gfx::PenMode::Mask}, {gfx::PenStyle::Dot, gfx::PenMode::Mask},
        {gfx::PenStyle::Dash, gfx::PenMode::Mask},  {gfx::PenStyle::Clear, gfx::PenMode::Copy},
        {gfx::PenStyle::Dot, gfx::PenMode::Copy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(c.style) << " mode "
                                        << static_cast<int>(c.mode));
        gfx::Bitmap target(60, 40);
        gfx::RasterCanvas canvas(target);
        canvas.Pen().SetStyle(c.style);
        canvas.Pen().SetMode(c.mode);
        canvas.Pen().SetColor(0x0000FF);
        code->PaintTo(canvas);
        // Every row is read, since a dotted or dashed outline would leave gaps in some rows that
        // the middle row alone need not show.
        for (int y = 0; y < code->Height(); ++y)
            ASSERT_EQ(Columns(target, *code, 27, y), kTwelve) << "row " << y;
        EXPECT_EQ(canvas.Pen().Style(), c.style);
        EXPECT_EQ(canvas.Pen().Mode(), c.mode);
        EXPECT_EQ(canvas.Pen().Color(), 0x0000FFu);
    }
}

TEST_F(BarcodeOnCard, TextThatIsNotDigitsDrawsNothing) {
    // The limit of 2 from the fixture would make the longer texts raise an error in SetText,
    // before anything is painted.
    code->SetMaxSiffror(8);
    // The last text is a byte above 127, which is negative where char is signed.
    for (const char* text : {"12a4", "1 2", "-1", "\xE5"}) {
        code->SetText(text);
        EXPECT_NO_THROW(PaintCard()) << text;
        EXPECT_TRUE(AllWhite(bmp)) << text;
        EXPECT_EQ(code->SymbolDigits(), "") << text;
    }
}

TEST_F(BarcodeOnCard, DrawEventSeesTheOriginAndMayChangeTheText) {
    int calls = 0;
    // The event runs in every paint before the bars are drawn and gets the text by reference, so a
    // change takes effect in the same paint and stays in the control. The origin is (0, 0), the
    // control's own, although it lies at (7, 9) on the card.
    code->OnBarCodeDraw = [&](Tju2of5& sender, AnsiString& text, int atTop, int atLeft,
                              gfx::Canvas&) {
        ++calls;
        EXPECT_EQ(&sender, code);
        EXPECT_EQ(atTop, 0);
        EXPECT_EQ(atLeft, 0);
        // The first paint gets a text that can be drawn, the second one that cannot.
        text = calls == 1 ? "12" : "x1";
    };
    PaintCard();
    EXPECT_EQ(code->Text(), "12");
    EXPECT_EQ(Columns(bmp, *code, 27), kTwelve);
    EXPECT_NO_THROW(PaintCard());
    EXPECT_TRUE(AllWhite(bmp));
    EXPECT_EQ(calls, 2);
}

TEST_F(BarcodeOnCard, InvisibleControlDrawsNothing) {
    code->SetText("12");
    code->SetVisible(false);
    gfx::RasterCanvas canvas(bmp);
    // Paint is called directly, past the card, so it is the control itself that has to respect its
    // visibility.
    code->Paint(canvas);
    EXPECT_TRUE(AllWhite(bmp));
}

TEST(Tju2of5, DataLinkSetsTheTextFromAnActiveSource) {
    // A source with one field, Nr. It is declared before the control and so outlives it, which
    // matters because the control is given a plain pointer.
    struct Source : FieldDataSource {
        bool active = false;
        bool Active() const override { return active; }
        std::optional<AnsiString> FieldText(const AnsiString& name) const override {
            if (name == "Nr")
                return AnsiString("55");
            return std::nullopt;
        }
    } source;
    Tju2of5 c;
    c.SetDataSource(&source);
    c.SetDataField("Nr");
    // An inactive source must leave the text alone, although the field exists.
    c.DataChange();
    EXPECT_EQ(c.Text(), "");
    source.active = true;
    c.DataChange();
    EXPECT_EQ(c.Text(), "0000055");
    c.SetDataField("Other");
    c.SetText("1");
    // The field Other has no text in this source, so the text set by hand stays instead of being
    // emptied.
    c.DataChange();
    EXPECT_EQ(c.Text(), "0000001");
}

} // namespace
} // namespace lm
