/*
 * Turns a sequence of bar and space widths into filled rectangles at one of four angles. The
 * constructor fixes which side of the rectangle the symbol runs along; Bar and ModuleBar then
 * convert the running offset to device pixels, pass them to Paint and move the offset on. At 180
 * and 270 the offset is measured back from the far edge.
 */
#include "engine/barcodes/BarcodeBars.h"

#include "platform/text/Rounding.h"

namespace lm {

BarcodeBars::BarcodeBars(gfx::Canvas& canvas, int top, int left, int width, int height, int angle)
    : canvas_(canvas), top_(top), left_(left),
      angle_(angle == 90 || angle == 180 || angle == 270 ? angle : 0) {
    const bool across = angle_ == 90 || angle_ == 270;
    length_ = across ? height : width;
    barLength_ = across ? width : height;
}

void BarcodeBars::Bar(double w) {
    // The width is rounded on its own, so equal widths get equal pixel counts wherever they fall:
    // 2.4 is 2 pixels at any offset.
    const int count = RoundToInt(w);
    int start = 0;
    switch (angle_) {
    case 90:
        start = RoundToInt(top_ + p_);
        break;
    case 180:
        start = RoundToInt(left_ + length_ - p_ - w);
        break;
    case 270:
        start = RoundToInt(top_ + length_ - p_ - w);
        break;
    default:
        start = RoundToInt(left_ + p_);
        break;
    }
    Paint(start, count);
    p_ += w;
}

void BarcodeBars::ModuleBar(double w) {
    // Both edges are rounded and the count is their difference, so rounding errors do not add up
    // along the symbol. Equal widths may then differ by a pixel: from origin 0, a width of 2.4
    // covers 2 pixels at offset 0 but 3 at offset 0.3.
    int from = 0, to = 0;
    switch (angle_) {
    case 90:
        from = RoundToInt(top_ + p_);
        to = RoundToInt(top_ + p_ + w);
        break;
    case 180:
        from = RoundToInt(left_ + length_ - p_ - w);
        to = RoundToInt(left_ + length_ - p_);
        break;
    case 270:
        from = RoundToInt(top_ + length_ - p_ - w);
        to = RoundToInt(top_ + length_ - p_);
        break;
    default:
        from = RoundToInt(left_ + p_);
        to = RoundToInt(left_ + p_ + w);
        break;
    }
    Paint(from, to - from);
    p_ += w;
}

void BarcodeBars::Paint(int start, int count) {
    // Leaving before the counter keeps PaintedBars at 0 when nothing was wide enough to show.
    if (count <= 0 || barLength_ <= 0)
        return;
    ++painted_;
    const gfx::Rect r = angle_ == 90 || angle_ == 270
                            ? gfx::Rect{left_, start, left_ + barLength_, start + count}
                            : gfx::Rect{start, top_, start + count, top_ + barLength_};
    // The one-pixel black pen adds nothing to the black fill, and filling alone is far
    // quicker; a pen with another raster operation draws the shape itself.
    if (canvas_.Pen().Mode() == gfx::PenMode::Copy)
        canvas_.FillRect(r);
    else
        canvas_.Rectangle(r);
}

} // namespace lm
