#pragma once
// Places the bars of one linear barcode in the caller's rectangle at a quarter turn. The
// running position p is a floating-point offset from the symbol's start; every bar spans the
// whole bar length and only bars are painted, in black.
#include "platform/gfx/Canvas.h"

namespace lm {

class BarcodeBars {
public:
    // Angle 90, 180 or 270 (clockwise); any other value is drawn as 0.
    BarcodeBars(gfx::Canvas& canvas, int top, int left, int width, int height, int angle);

    // Extent along which the bars follow each other (Width at 0 and 180, else Height).
    double Length() const { return length_; }
    double Position() const { return p_; }
    void SetPosition(double p) { p_ = p; }

    // rnd(w) whole pixels from rnd(origin + p); then p advances by w.
    void Bar(double w);
    // The pixels from rnd(origin + p) to rnd(origin + p + w); then p advances by w.
    void ModuleBar(double w);
    void Space(double w) { p_ += w; }
    // Bars painted so far (0 when every bar was narrower than a pixel or outside).
    int PaintedBars() const { return painted_; }

private:
    // Along the symbol, from device coordinate Start for Count pixels.
    void Paint(int start, int count);

    gfx::Canvas& canvas_;
    int top_;
    int left_;
    int angle_;
    double length_;
    int barLength_;
    double p_ = 0;
    int painted_ = 0;
};

} // namespace lm
