#pragma once
// The control of a shape object on the card: rectangle, ellipse, or a horizontal, vertical or
// diagonal line, drawn with its pen and brush and an opacity.
#include "platform/gfx/Canvas.h"
#include "platform/ui/GraphicControl.h"

namespace lm {

// The platform's shape values; the line shapes reuse the square and rounded values.
enum TShapeType {
    stRectangle,   // rectangle
    stSquare,      // horizontal line through the middle
    stRoundRect,   // diagonal from the bottom-left to the top-right corner
    stRoundSquare, // diagonal from the top-left to the bottom-right corner
    stEllipse,     // ellipse
    stCircle,      // vertical line through the middle
};

class TExShape : public ui::GraphicControl {
public:
    TExShape();

    const gfx::Pen& Pen() const { return pen_; }
    void SetPen(const gfx::Pen& pen);
    const gfx::Brush& Brush() const { return brush_; }
    void SetBrush(const gfx::Brush& brush);
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType shape);
    int Opacity() const { return opacity_; }
    void SetOpacity(int percent);

    void Paint(gfx::Canvas& canvas) override;
    // Draws at the control's place in the parent's coordinates; leaves the brush clear.
    void PaintTo(gfx::Canvas& canvas) override;

private:
    bool IsLine() const;
    bool IsFigure() const { return !IsLine(); }
    // A rectangle or ellipse without a pen width is outlined in its fill colour.
    void UsePenOfBrush(gfx::Canvas& canvas) const;

    gfx::Pen pen_;
    gfx::Brush brush_;
    TShapeType shape_ = stRectangle;
    int opacity_ = 100;
};

} // namespace lm
