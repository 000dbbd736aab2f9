#include "engine/controls/TExShape.h"

#include "engine/controls/ControlOpacity.h"

#include <algorithm>

namespace lm {

TExShape::TExShape() = default;

void TExShape::SetPen(const gfx::Pen& pen) {
    StateChanged();
    pen_ = pen;
    Invalidate();
}

void TExShape::SetBrush(const gfx::Brush& brush) {
    StateChanged();
    brush_ = brush;
    Invalidate();
}

void TExShape::SetShape(TShapeType shape) {
    StateChanged();
    if (shape == shape_)
        return;
    shape_ = shape;
    Invalidate();
}

void TExShape::SetOpacity(int percent) {
    StateChanged();
    percent = std::clamp(percent, 0, 255);
    if (percent == opacity_)
        return;
    opacity_ = percent;
    Invalidate();
}

bool TExShape::IsLine() const {
    return shape_ != stRectangle && shape_ != stEllipse;
}

void TExShape::UsePenOfBrush(gfx::Canvas& canvas) const {
    canvas.Pen().SetMode(gfx::PenMode::Copy);
    canvas.Pen().SetStyle(gfx::PenStyle::Solid);
    canvas.Pen().SetWidth(0);
    canvas.Pen().SetColor(brush_.Color());
    canvas.Brush().SetColor(brush_.Color());
    canvas.Brush().SetStyle(brush_.Style());
}

void TExShape::Paint(gfx::Canvas& canvas) {
    const int w = Width(), h = Height();
    // Declared before the drawing so that its destructor blends last, also on the early return of
    // the line branch.
    ControlOpacity opacity(canvas, gfx::Rect{0, 0, w, h}, opacity_, ControlOpacity::Keep::Local);
    if (IsLine()) {
        canvas.Pen().SetMode(gfx::PenMode::Copy);
        canvas.Pen().SetStyle(gfx::PenStyle::Solid);
        canvas.Pen().SetWidth(pen_.Width());
        canvas.Pen().SetColor(pen_.Color());
        canvas.Brush().SetStyle(gfx::BrushStyle::Clear);
        switch (shape_) {
        case stSquare:
            canvas.MoveTo(0, h / 2);
            canvas.LineTo(w, h / 2);
            break;
        case stCircle:
            canvas.MoveTo(w / 2, 0);
            canvas.LineTo(w / 2, h);
            break;
        case stRoundSquare:
            canvas.MoveTo(0, 0);
            canvas.LineTo(w, h);
            break;
        default: // stRoundRect
            canvas.MoveTo(0, h);
            canvas.LineTo(w, 0);
            break;
        }
        return;
    }
    gfx::Rect r{0, 0, w, h};
    if (pen_.Width() == 0) {
        UsePenOfBrush(canvas);
    } else {
        // The shape control's own drawing keeps a wide outline inside the control.
        canvas.Pen() = pen_;
        canvas.Brush() = brush_;
        // A 5 pixel pen on a control 100 wide gives inset 2 and width 96, so the rectangle runs
        // from 2 to 98 and half the pen fits outside it on each side. A pen wider than the control
        // gives size 0 instead of a negative one.
        const int inset = pen_.Width() / 2;
        r = gfx::Rect::FromSize(inset, inset, std::max(w - pen_.Width() + 1, 0),
                                std::max(h - pen_.Width() + 1, 0));
    }
    if (shape_ == stEllipse)
        canvas.Ellipse(r);
    else
        canvas.Rectangle(r);
}

void TExShape::PaintTo(gfx::Canvas& canvas) {
    const int l = Left(), t = Top(), w = Width(), h = Height();
    canvas.Pen() = pen_;
    canvas.Brush() = brush_;
    {
        // The inner block ends this scope, and with it the blending and the shared copy, before
        // the brush is cleared below.
        ControlOpacity opacity(canvas, BoundsRect(), opacity_, ControlOpacity::Keep::Shared);
        // Lines keep pen_ even at width 0, since they have no fill whose colour could be used.
        if (IsFigure() && pen_.Width() == 0)
            UsePenOfBrush(canvas);
        switch (shape_) {
        case stEllipse:
            canvas.Ellipse(l, t, l + w, t + h);
            break;
        case stSquare:
            canvas.MoveTo(l, t + h / 2);
            canvas.LineTo(l + w, t + h / 2);
            break;
        case stCircle:
            canvas.MoveTo(l + w / 2, t);
            canvas.LineTo(l + w / 2, t + h);
            break;
        case stRoundSquare:
            canvas.MoveTo(l, t);
            canvas.LineTo(l + w, t + h);
            break;
        case stRoundRect:
            canvas.MoveTo(l, t + h);
            canvas.LineTo(l + w, t);
            break;
        default:
            canvas.Rectangle(l, t, l + w, t + h);
            break;
        }
    }
    canvas.Brush().SetStyle(gfx::BrushStyle::Clear);
}

} // namespace lm
