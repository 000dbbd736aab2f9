/*
 * Keeps a windowless control's rectangle and visibility and passes its repaint requests to the
 * container it belongs to. Without a container the setters just store their values and nothing is
 * repainted. Drawing shifts and clips the canvas for one Paint call and then restores it, so
 * controls can be painted one after another. The mouse methods do nothing until a handler is set
 * or a subclass overrides them.
 */
#include "platform/ui/GraphicControl.h"

#include "platform/ui/GraphicContainer.h"

#include <atomic>

namespace lm::ui {

namespace {
// Counting starts at 1, so 0 is never an id; the atomic keeps ids distinct across threads.
std::uint64_t NextObjectId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
} // namespace

GraphicControl::GraphicControl() : id_(NextObjectId()) {}
GraphicControl::~GraphicControl() = default;

void GraphicControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    // Repaints the old rectangle while the fields still hold it; the call after the change covers
    // the new one.
    Invalidate();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
    BoundsChanged();
}

void GraphicControl::SetVisible(bool v) {
    if (v == visible_)
        return;
    // Goes to the container directly, because Invalidate skips a hidden control and hiding must
    // repaint the area too.
    visible_ = v;
    if (container_)
        container_->InvalidateRect(BoundsRect());
}

void GraphicControl::Invalidate() {
    if (container_ && visible_)
        container_->InvalidateRect(BoundsRect());
}

void GraphicControl::Paint(gfx::Canvas&) {}

void GraphicControl::PaintAtPlace(gfx::Canvas& canvas) {
    const gfx::Point origin = canvas.Origin();
    const bool hadClip = canvas.HasClipRect();
    const gfx::Rect clip = canvas.ClipRect();
    canvas.SetClipRect(BoundsRect().Intersect(clip));
    canvas.SetOrigin({origin.X + left_, origin.Y + top_});
    Paint(canvas);
    canvas.SetOrigin(origin);
    if (hadClip)
        canvas.SetClipRect(clip);
    else
        canvas.ClearClipRect();
}

void GraphicControl::PaintTo(gfx::Canvas& canvas) {
    PaintAtPlace(canvas);
}

bool GraphicControl::HitTest(int x, int y) const {
    // The right and bottom edges are outside: width 10 takes x from 0 to 9, width 0 takes nothing.
    return x >= 0 && y >= 0 && x < width_ && y < height_;
}

void GraphicControl::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(*this, button, shift, x, y);
}
void GraphicControl::MouseMove(ShiftState shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(*this, shift, x, y);
}
void GraphicControl::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
    if (OnMouseUp)
        OnMouseUp(*this, button, shift, x, y);
}
void GraphicControl::Click() {
    if (OnClick)
        OnClick(*this);
}
void GraphicControl::DblClick() {
    if (OnDblClick)
        OnDblClick(*this);
}
void GraphicControl::MouseEnter() {
    if (OnMouseEnter)
        OnMouseEnter(*this);
}
void GraphicControl::MouseLeave() {
    if (OnMouseLeave)
        OnMouseLeave(*this);
}

} // namespace lm::ui
