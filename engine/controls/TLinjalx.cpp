/*
 * Paints a ruler in layers: the background, the stretch covered by ActiveSz, the ticks with their
 * labels and last the border line. Tick positions are whole multiples of Step and the highlight is
 * scaled by the same rounded step, so the two stay in line at any zoom. Sida decides which axis
 * the ruler runs along and which edge the ticks start from.
 */
#include "engine/controls/TLinjalx.h"

#include "platform/text/Rounding.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace lm {

namespace {

gfx::Color PaletteColor(QPalette::ColorRole role) {
    return gfx::FromQRgb(QGuiApplication::palette().color(role).rgb());
}

} // namespace

// The palette is read once here, so later palette changes do not reach the ruler unless SetColor
// and SetActiveColor are called.
TLinjalx::TLinjalx()
    : activeColor_(PaletteColor(QPalette::Base)), color_(PaletteColor(QPalette::Button)) {
    SetBounds(Left(), Top(), 200, 20);
}

void TLinjalx::SetSida(TLinjalxSida sida) {
    if (sida == sida_)
        return;
    sida_ = sida;
    Invalidate();
}

void TLinjalx::SetZr(double zoom) {
    if (zoom == zr_)
        return;
    zr_ = zoom;
    Invalidate();
}

void TLinjalx::SetActiveSz(double units) {
    if (units == activeSz_)
        return;
    activeSz_ = units;
    Invalidate();
}

void TLinjalx::SetActiveColor(gfx::Color color) {
    if (color == activeColor_)
        return;
    activeColor_ = color;
    Invalidate();
}

void TLinjalx::SetFont(const gfx::Font& font) {
    font_ = font;
    Invalidate();
}

void TLinjalx::SetColor(gfx::Color color) {
    if (color == color_)
        return;
    color_ = color;
    Invalidate();
}

void TLinjalx::SetProp(int labelStep, int divisor, int midStep, double pixelsPerUnit) {
    labelStep_ = std::max(labelStep, 1);
    divisor_ = std::max(divisor, 1);
    midStep_ = std::max(midStep, 1);
    pixelsPerUnit_ = pixelsPerUnit;
    Invalidate();
}

int TLinjalx::Step() const {
    // 4 pixels per unit at zoom 1.5 give 6; at zoom 0.1 the product 0.4 rounds to 0 and is raised
    // to 1. The tick loop in Paint would never end with a step of 0.
    return std::max(RoundToInt(pixelsPerUnit_ * zr_), 1);
}

void TLinjalx::DrawTick(gfx::Canvas& canvas, int p, int n) const {
    const int w = Width(), h = Height();
    // With the default steps 10 and 5, tick 10 is labelled, tick 5 is a middle one and tick 0 is
    // both; labelled wins below. The label is the tick number divided by divisor_, so tick 20 with
    // divisor 10 reads 2.
    const bool labelled = n % labelStep_ == 0;
    const bool middle = n % midStep_ == 0;
    const AnsiString label = labelled ? std::to_string(n / divisor_) : AnsiString();
    switch (sida_) {
    case lsTop: {
        if (labelled)
            canvas.TextOut(p + 2, 0, label);
        // On a ruler 20 high the ticks start at 4, 9 or 14 and run to the edge at the work area.
        canvas.MoveTo(p, labelled ? 4 : middle ? h / 4 + 4 : h / 2 + 4);
        canvas.LineTo(p, h);
        break;
    }
    case lsBottom: {
        // The height is taken without its sign, as a font height may be negative.
        if (labelled)
            canvas.TextOut(p + 2, h - std::abs(font_.Height()), label);
        canvas.MoveTo(p, labelled ? h - 4 : middle ? h - 4 - h / 4 : h - 4 - h / 2);
        canvas.LineTo(p, 0);
        break;
    }
    case lsLeft: {
        if (labelled)
            canvas.TextOut(0, p, label);
        canvas.MoveTo(labelled ? 4 : middle ? w / 4 + 4 : w / 2 + 4, p);
        canvas.LineTo(w, p);
        break;
    }
    case lsRight: {
        if (labelled)
            canvas.TextOut(w - canvas.TextWidth(label), p, label);
        canvas.MoveTo(labelled ? w - 4 : middle ? w - 4 - w / 4 : w - 4 - w / 2, p);
        canvas.LineTo(0, p);
        break;
    }
    }
}

void TLinjalx::Paint(gfx::Canvas& canvas) {
    const int w = Width(), h = Height();
    const int length = Horizontal() ? w : h;
    const int step = Step();

    canvas.Pen().SetColor(color_);
    canvas.Brush().SetColor(color_);
    canvas.Brush().SetStyle(gfx::BrushStyle::Solid);
    canvas.FillRect(gfx::Rect{0, 0, w, h});
    // With a step of 4 and ActiveSz 85 the highlight is 340 pixels, cut to 200 on a ruler of that
    // length.
    if (activeSz_ > 0) {
        // Past the ruler's end nothing is seen; the limit keeps coordinates in range.
        const int extent =
            static_cast<int>(std::min<std::int64_t>(RoundToInt64(step * activeSz_), length));
        canvas.Brush().SetColor(activeColor_);
        canvas.FillRect(Horizontal() ? gfx::Rect{0, 0, extent, h} : gfx::Rect{0, 0, w, extent});
        canvas.Brush().SetStyle(gfx::BrushStyle::Clear);
    }

    canvas.Pen().SetColor(font_.Color());
    canvas.Pen().SetStyle(gfx::PenStyle::Solid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetMode(gfx::PenMode::Copy);
    canvas.Font() = font_;
    // The 64-bit counter keeps n * step from overflowing in the test that ends the loop.
    for (std::int64_t n = 0; n * step <= length; ++n)
        DrawTick(canvas, static_cast<int>(n * step), static_cast<int>(n));

    switch (sida_) {
    case lsTop:
        canvas.MoveTo(0, h - 1);
        canvas.LineTo(w, h - 1);
        break;
    case lsBottom:
        canvas.MoveTo(0, 0);
        canvas.LineTo(w, 0);
        break;
    case lsLeft:
        canvas.MoveTo(w - 1, 0);
        canvas.LineTo(w - 1, h);
        break;
    case lsRight:
        canvas.MoveTo(0, 0);
        canvas.LineTo(0, h);
        break;
    }
}

} // namespace lm
