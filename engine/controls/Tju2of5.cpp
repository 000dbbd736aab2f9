#include "engine/controls/Tju2of5.h"

#include "engine/barcodes/BarcodeInterleaved2of5.h"
#include "platform/text/Format.h"
#include "platform/text/Rounding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace lm {

namespace {

bool AllDigits(const AnsiString& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

int TwoOfFiveCheckDigit(const AnsiString& digits) {
    if (!AllDigits(digits))
        return -1;
    int sum = 0;
    bool doubled = true;
    for (char c : digits) {
        int v = c - '0';
        if (doubled) {
            v *= 2;
            if (v > 9)
                v -= 9;
        }
        sum += v;
        doubled = !doubled;
    }
    // For "1234" the sum is 2 + 2 + 6 + 4 = 14 and the digit 6. The outer remainder turns 10 into
    // 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10;
}

Tju2of5::Tju2of5() {
    link_.OnDataChange = [this](const AnsiString& text) { SetText(text); };
    SetHeight(20);
    UpdateSize();
}

Tju2of5::~Tju2of5() = default;

void Tju2of5::SetOrientation(TBarCodeOrientation orientation) {
    StateChanged();
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    if (loading_)
        return;
    SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void Tju2of5::SetThinBar(int value) {
    StateChanged();
    if (value == thinBar_ || value <= 0)
        return;
    thinBar_ = value;
    if (!loading_) {
        const double product = thinBar_ * 2.2;
        if (3 * thinBar_ < thickBar_)
            thickBar_ = 3 * thinBar_;
        else if (thickBar_ < RoundToInt(product))
            thickBar_ = static_cast<int>(std::trunc(product)) + 1;
    }
    UpdateSize();
}

void Tju2of5::SetThickBar(int value) {
    StateChanged();
    if (value == thickBar_ || value <= 2)
        return;
    thickBar_ = value;
    if (!loading_) {
        if (thickBar_ > 3 * thinBar_)
            thinBar_ = (thickBar_ + 2) / 3;
        else if (thickBar_ < static_cast<int>(std::trunc(thinBar_ * 2.2)))
            thinBar_ = (thickBar_ * 10 + 21) / 22;
    }
    UpdateSize();
}

void Tju2of5::SetMaxSiffror(int value) {
    StateChanged();
    if (value == maxSiffror_)
        return;
    if (value % 2 != 0)
        ++value;
    maxSiffror_ = std::max(value, 0);
    if (text_.size() > static_cast<std::size_t>(maxSiffror_))
        text_.resize(maxSiffror_);
    if (nollUtfyll_)
        PadText();
    UpdateSize();
}

void Tju2of5::SetText(const AnsiString& value) {
    StateChanged();
    if (value == text_)
        return;
    if (loading_) {
        text_ = value;
        Invalidate();
        return;
    }
    if (value.size() > static_cast<std::size_t>(maxSiffror_))
        throw BarcodeTextError(Format("%s inneh\xE5ller mer \xE4n %d siffror!", value,
                                      maxSiffror_)); // "innehåller", "än"
    text_ = value;
    if (nollUtfyll_)
        PadText();
    Invalidate();
}

void Tju2of5::SetNollUtfyll(bool on) {
    StateChanged();
    if (on == nollUtfyll_)
        return;
    nollUtfyll_ = on;
    if (on)
        PadText();
    Invalidate();
}

void Tju2of5::SetCheck(bool on) {
    StateChanged();
    if (on == check_)
        return;
    check_ = on;
    Invalidate();
}

void Tju2of5::SetQuietZone(bool on) {
    StateChanged();
    if (on == quietZone_)
        return;
    quietZone_ = on;
    if (loading_)
        return;
    UpdateSize();
    Invalidate();
}

void Tju2of5::PadText() {
    // One place is left for the check digit: with a limit of 8 and Check on, "123" becomes
    // "0000123".
    const int target = check_ ? maxSiffror_ - 1 : maxSiffror_;
    if (static_cast<int>(text_.size()) < target)
        text_.insert(0, target - text_.size(), '0');
}

int Tju2of5::SymbolLength() const {
    // The defaults 2 and 6 with 8 digits give 40 for the quiet zones, 8 for the start, 144 for the
    // digits and 10 for the stop, 202 in all. The 64-bit sum is capped so that it fits an int.
    const std::int64_t t = thinBar_, T = thickBar_;
    const std::int64_t length =
        (quietZone_ ? 20 * t : 0) + 4 * t + (3 * t + 2 * T) * maxSiffror_ + 2 * t + T;
    return static_cast<int>(std::min<std::int64_t>(length, INT_MAX));
}

void Tju2of5::UpdateSize() {
    if (orientation_ == bcHorizontal)
        SetWidth(SymbolLength());
    else
        SetHeight(SymbolLength());
    Invalidate();
}

AnsiString Tju2of5::SymbolDigits() const {
    if (text_.empty() || !AllDigits(text_))
        return {};
    AnsiString s = text_;
    // The check digit comes before the extra zero, because a zero in front would shift which
    // digits are doubled: "12" gives "126" and then "0126".
    if (check_)
        s += static_cast<char>('0' + TwoOfFiveCheckDigit(s));
    if (s.size() % 2 != 0)
        s.insert(0, 1, '0');
    return s;
}

void Tju2of5::Paint(gfx::Canvas& canvas) {
    if (!Visible())
        return;
    const int x = 0, y = 0, w = Width(), h = Height();
    if (OnBarCodeDraw)
        OnBarCodeDraw(*this, text_, y, x, canvas);
    // A text that is not all digits has no symbol: nothing is drawn.
    const AnsiString s = SymbolDigits();
    if (s.empty())
        return;

    const gfx::Brush savedBrush = canvas.Brush();
    const gfx::PenStyle penStyle = canvas.Pen().Style();
    const gfx::Color penColor = canvas.Pen().Color();
    const int penWidth = canvas.Pen().Width();
    canvas.Brush().SetColor(gfx::kBlack);
    canvas.Brush().SetStyle(gfx::BrushStyle::Solid);
    canvas.Pen().SetColor(gfx::kBlack);
    canvas.Pen().SetStyle(gfx::PenStyle::Solid);
    canvas.Pen().SetWidth(1);

    const int t = thinBar_, T = thickBar_;
    int pos = quietZone_ ? 10 * t : 0;
    // A bar outlined and filled in black covers the pixels a black fill does; a raster
    // canvas writes the fill straight into its pixels.
    const bool fill = canvas.IsRaster() && canvas.Pen().Mode() == gfx::PenMode::Copy;
    auto bar = [&](int width) {
        const gfx::Rect r = orientation_ == bcHorizontal
                                ? gfx::Rect{x + pos, y, x + pos + width, y + h}
                                : gfx::Rect{x, y + h - pos - width, x + w, y + h - pos};
        if (fill && r.Left < r.Right && r.Top < r.Bottom)
            canvas.FillRect(r);
        else
            canvas.Rectangle(r);
        pos += width;
    };
    auto space = [&](int width) { pos += width; };

    bar(t);
    space(t);
    bar(t);
    space(t);
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const char* bars = Interleaved2of5Pattern(s[i] - '0');
        const char* spaces = Interleaved2of5Pattern(s[i + 1] - '0');
        for (int k = 0; k < 5; ++k) {
            bar(bars[k] == '1' ? T : t);
            space(spaces[k] == '1' ? T : t);
        }
    }
    bar(T);
    space(t);
    bar(t);

    canvas.Brush() = savedBrush;
    canvas.Pen().SetStyle(penStyle);
    canvas.Pen().SetColor(penColor);
    canvas.Pen().SetWidth(penWidth);
}

} // namespace lm
