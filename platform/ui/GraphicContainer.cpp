/*
 * Keeps windowless controls in one vector that is painted forwards and hit-tested backwards, so
 * what is seen on top is also what the mouse finds first. Changes to the list mark areas invalid;
 * paintEvent later redraws those areas into an offscreen image and copies them to the widget.
 * Mouse events go to the captured control if there is one, otherwise to the one under the pointer,
 * otherwise to the container's own handlers. Handlers may remove controls, so the mouse code holds
 * a Dispatch and checks the list again before it goes on using a control.
 */
#include "platform/ui/GraphicContainer.h"

#include "platform/gfx/CanvasRaster.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace lm::ui {

// Marks a mouse event in progress; controls deleted meanwhile are freed at its end.
class GraphicContainer::Dispatch {
public:
    // Counts instead of setting a flag, because a handler that runs a modal loop can bring in
    // further mouse events. Only the outermost Dispatch empties the graveyard, when no handler of
    // a deleted control is left on the stack.
    explicit Dispatch(GraphicContainer& c) : c_(c) { ++c_.dispatching_; }
    ~Dispatch() {
        if (--c_.dispatching_ == 0)
            c_.graveyard_.clear();
    }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

private:
    GraphicContainer& c_;
};

namespace {

// Separate rectangles of one paint event painted on their own at most.
constexpr std::size_t kMaxPaintParts = 8;

ShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    ShiftState s = 0;
    if (mods & Qt::ShiftModifier)
        s |= ssShift;
    if (mods & Qt::AltModifier)
        s |= ssAlt;
    if (mods & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

MouseButton ButtonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}

} // namespace

GraphicContainer::GraphicContainer(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // Qt does not erase the background first; paintEvent covers the whole invalid area from the
    // offscreen image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

GraphicContainer::~GraphicContainer() {
    // The controls are freed after this body, when the members go, so their back pointers are cut
    // first and none is left pointing at a container that is being destroyed.
    capture_ = hover_ = nullptr;
    for (auto& c : controls_)
        c->container_ = nullptr;
}

void GraphicContainer::Insert(int index, std::unique_ptr<GraphicControl> control) {
    if (!control)
        return;
    if (control->container_ && control->container_ != this) {
        // Moving between containers: the caller passed ownership, so the old one forgets it.
        control->container_->Forget(control.get());
    }
    control->container_ = this;
    // A negative index means the bottom and one past the end means the top: with three controls, 7
    // becomes 3 and appends.
    index = std::clamp(index, 0, Count());
    GraphicControl* raw = control.get();
    controls_.insert(controls_.begin() + index, std::move(control));
    raw->Invalidate();
}

void GraphicContainer::Forget(GraphicControl* control) {
    if (capture_ == control)
        capture_ = nullptr;
    if (hover_ == control)
        hover_ = nullptr;
}

std::unique_ptr<GraphicControl> GraphicContainer::Remove(GraphicControl* control) {
    const int i = IndexOf(control);
    if (i < 0)
        return nullptr;
    // Done while container_ is still set, so the control is invalidated as a member of this
    // container; the pointer is cut only after it has left the list.
    control->Invalidate();
    Forget(control);
    std::unique_ptr<GraphicControl> out = std::move(controls_[static_cast<size_t>(i)]);
    controls_.erase(controls_.begin() + i);
    out->container_ = nullptr;
    return out;
}

// The control leaves the list at once, so IndexOf answers -1 from here on, which is how Press and
// mouseReleaseEvent notice the removal. Outside a mouse event it is freed when this method
// returns.
void GraphicContainer::Delete(GraphicControl* control) {
    std::unique_ptr<GraphicControl> c = Remove(control);
    if (c && dispatching_ > 0)
        graveyard_.push_back(std::move(c));
}

std::vector<std::unique_ptr<GraphicControl>>
GraphicContainer::RemoveIf(const std::function<bool(const GraphicControl&)>& pred) {
    // While the loop runs, controls_ holds null pointers where controls were moved out, so the
    // predicate must judge by its argument alone and not look into the container.
    std::vector<std::unique_ptr<GraphicControl>> kept, taken;
    kept.reserve(controls_.size());
    for (auto& c : controls_) {
        if (!pred(*c)) {
            kept.push_back(std::move(c));
            continue;
        }
        c->Invalidate();
        Forget(c.get());
        c->container_ = nullptr;
        taken.push_back(std::move(c));
    }
    controls_ = std::move(kept);
    return taken;
}

void GraphicContainer::DeleteIf(const std::function<bool(const GraphicControl&)>& pred) {
    std::vector<std::unique_ptr<GraphicControl>> taken = RemoveIf(pred);
    if (dispatching_ > 0)
        std::move(taken.begin(), taken.end(), std::back_inserter(graveyard_));
}

void GraphicContainer::Clear() {
    while (!controls_.empty())
        Delete(controls_.back().get());
}

int GraphicContainer::IndexOf(const GraphicControl* control) const {
    // From the top: the controls asked for most (frames, the newest objects) are there.
    for (size_t i = controls_.size(); i-- > 0;)
        if (controls_[i].get() == control)
            return static_cast<int>(i);
    return -1;
}

void GraphicContainer::SetIndex(GraphicControl* control, int index) {
    const int i = IndexOf(control);
    if (i < 0)
        return;
    // The index is the final place, counted after the control has been taken out. With four
    // controls, moving the one at 1 to 3 leaves three in the list and inserts at its end, which is
    // place 3 again.
    index = std::clamp(index, 0, Count() - 1);
    std::unique_ptr<GraphicControl> c = std::move(controls_[static_cast<size_t>(i)]);
    controls_.erase(controls_.begin() + i);
    controls_.insert(controls_.begin() + index, std::move(c));
    control->Invalidate();
}

// Collects the places held by the named controls, lifts those controls out, then refills the
// places from the bottom up. With A, B, C, D in the list and the order D, A, the places are 0 and
// 3, and the result is D, B, C, A.
void GraphicContainer::Reorder(const std::vector<GraphicControl*>& order) {
    constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    std::unordered_map<const GraphicControl*, std::size_t> placeOf;
    placeOf.reserve(order.size());
    for (const GraphicControl* c : order)
        placeOf.emplace(c, kAbsent);
    std::vector<std::size_t> places;
    places.reserve(order.size());
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const auto it = placeOf.find(controls_[i].get());
        if (it != placeOf.end()) {
            it->second = i;
            places.push_back(i);
        }
    }
    std::vector<std::pair<std::size_t, std::unique_ptr<GraphicControl>>> taken;
    taken.reserve(places.size());
    for (const GraphicControl* c : order) {
        // A control named twice is moved out the first time, so its slot is null the second time
        // and it is skipped. Each control found is therefore taken exactly once, and the number
        // taken equals the number of places, leaving no slot null.
        const std::size_t from = placeOf.at(c);
        if (from != kAbsent && controls_[from]) // here, and not named before
            taken.emplace_back(from, std::move(controls_[from]));
    }
    for (std::size_t k = 0; k < taken.size(); ++k) {
        auto& [from, control] = taken[k];
        if (from != places[k])
            control->Invalidate();
        controls_[places[k]] = std::move(control);
    }
}

void GraphicContainer::BringToFront(GraphicControl* control) {
    SetIndex(control, Count() - 1);
}
void GraphicContainer::SendToBack(GraphicControl* control) {
    SetIndex(control, 0);
}

// Searches from the bottom, so if two controls share an id the lower one is returned.
GraphicControl* GraphicContainer::FindById(std::uint64_t id) const {
    for (const auto& c : controls_)
        if (c->ObjectId() == id)
            return c.get();
    return nullptr;
}

GraphicControl* GraphicContainer::ControlAtPos(int x, int y, bool allowDisabled) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        GraphicControl* c = it->get();
        if (!c->Visible() || (!c->Enabled() && !allowDisabled))
            continue;
        if (c->BoundsRect().Contains(x, y) && c->HitTest(x - c->Left(), y - c->Top()))
            return c;
    }
    return nullptr;
}

void GraphicContainer::SetColor(gfx::Color c) {
    color_ = c;
    update();
}

void GraphicContainer::InvalidateRect(const gfx::Rect& r) {
    if (r.IsEmpty())
        return;
    if (batching_ == 0) {
        update(QRect(r.Left, r.Top, r.Width(), r.Height()));
        return;
    }
    // The bounds grow from the first rectangle on, because they must already cover the earlier
    // ones when the list is given up. Eight rectangles are kept singly; the ninth empties the
    // list, and after it only the bounds count.
    pendingBounds_ = pendingBounds_.United(r);
    if (pendingMany_)
        return;
    if (pending_.size() < kMaxPaintParts) {
        pending_.push_back(r);
        return;
    }
    pendingMany_ = true;
    pending_.clear();
}

void GraphicContainer::FlushUpdates() {
    // Past a few separate rectangles a paint covers their bounds anyway.
    if (pendingMany_)
        pending_.assign(1, pendingBounds_);
    // The batch state is taken over and reset before the first update call, so the next batch
    // starts empty.
    std::vector<gfx::Rect> rects;
    rects.swap(pending_);
    pendingBounds_ = {};
    pendingMany_ = false;
    for (const gfx::Rect& r : rects)
        update(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

// A null container is accepted and makes the batch do nothing. Batches may nest; inner ones only
// change the count.
GraphicContainer::UpdateBatch::UpdateBatch(GraphicContainer* c) : c_(c) {
    if (c_)
        ++c_->batching_;
}

GraphicContainer::UpdateBatch::~UpdateBatch() {
    if (c_ && --c_->batching_ == 0)
        c_->FlushUpdates();
}

void GraphicContainer::PaintTo(gfx::Canvas& canvas, const gfx::Rect& area) {
    const gfx::Rect all{0, 0, width(), height()};
    const gfx::Rect region = area.IsEmpty() ? all : area;
    if (!transparent_) {
        // The caller's brush is put back afterwards, so painting the background leaves no trace in
        // the canvas settings.
        gfx::Brush saved = canvas.Brush();
        canvas.Brush().SetColor(color_);
        canvas.Brush().SetStyle(gfx::BrushStyle::Solid);
        canvas.FillRect(region.Intersect(all));
        canvas.Brush() = saved;
    }
    // A control may change the list while painting (it should not); walk by index.
    for (size_t i = 0; i < controls_.size(); ++i) {
        GraphicControl* c = controls_[i].get();
        if (c->Visible() && c->BoundsRect().Intersects(region))
            c->PaintAtPlace(canvas);
    }
}

void GraphicContainer::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0)
        return;
    if (offscreen_.size() != size())
        offscreen_ = QImage(size(), QImage::Format_RGB32);
    // A few separate rectangles (objects moved apart) are painted one by one; many, or ones
    // that fill most of their bounds, as their bounding rectangle.
    const QRegion& region = event->region();
    const QRect bounds = event->rect();
    std::vector<QRect> parts(region.begin(), region.end());
    long area = 0;
    for (const QRect& r : parts)
        area += static_cast<long>(r.width()) * r.height();
    // Two 10 by 10 rectangles in opposite corners of a 100 by 100 area cover 200 pixels; twice
    // that is far below 10000, so they stay separate. A single rectangle fills its bounds and
    // becomes just those bounds.
    if (parts.size() > kMaxPaintParts ||
        2 * area > static_cast<long>(bounds.width()) * bounds.height())
        parts.assign(1, bounds);
    {
        // The inner block ends the canvas before the painter below reads the same image.
        gfx::RasterCanvas canvas(offscreen_);
        for (const QRect& r : parts) {
            const gfx::Rect part = gfx::Rect::FromSize(r.x(), r.y(), r.width(), r.height());
            // PaintTo paints a control even if it only partly overlaps the area; the clip keeps
            // the rest of it from drawing over pixels outside this part.
            canvas.SetClipRect(part);
            PaintTo(canvas, part);
        }
    }
    QPainter p(this);
    for (const QRect& r : parts)
        p.drawImage(r, offscreen_, r);
}

void GraphicContainer::SetHover(GraphicControl* control) {
    if (control == hover_)
        return;
    GraphicControl* old = hover_;
    // Set before the leave handler runs, so that Forget can clear it if that handler removes the
    // new control.
    hover_ = control;
    if (old)
        old->MouseLeave();
    // The leave handler may have removed the new control.
    if (hover_ && hover_ == control && IndexOf(control) >= 0) {
        setCursor(control->Cursor());
        control->MouseEnter();
    } else if (!hover_) {
        unsetCursor();
    }
}

void GraphicContainer::Press(QMouseEvent* event, bool dbl) {
    Dispatch d(*this);
    const QPoint pos = event->position().toPoint();
    const MouseButton button = ButtonOf(event->button());
    ShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    if (dbl)
        shift |= ssDouble;
    // A press with no other button held starts afresh: a release the card never saw (a modal
    // window took it) leaves no capture behind.
    if (capture_ && (event->buttons() & ~event->button()) == Qt::NoButton)
        capture_ = nullptr;
    // While a control has the mouse, a second button pressed elsewhere still goes to it, possibly
    // with coordinates outside its bounds.
    GraphicControl* target = capture_ ? capture_ : ControlAtPos(pos.x(), pos.y());
    if (!target) {
        if (OnMouseDown)
            OnMouseDown(button, shift, pos.x(), pos.y());
        return;
    }
    // Set before the handlers are called, so that a control removed by its own handler is also
    // dropped as capture through Forget.
    capture_ = target;
    if (dbl) {
        // A double click calls DblClick first and then MouseDown with ssDouble set. If DblClick
        // removed the control, the press ends there.
        target->DblClick();
        if (IndexOf(target) < 0)
            return;
    }
    target->MouseDown(button, shift, pos.x() - target->Left(), pos.y() - target->Top());
}

void GraphicContainer::mousePressEvent(QMouseEvent* event) {
    Press(event, false);
}
void GraphicContainer::mouseDoubleClickEvent(QMouseEvent* event) {
    Press(event, true);
}

void GraphicContainer::mouseMoveEvent(QMouseEvent* event) {
    Dispatch d(*this);
    const QPoint pos = event->position().toPoint();
    const ShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    if (capture_ && event->buttons() == Qt::NoButton)
        capture_ = nullptr; // its release went to a modal window
    if (capture_) {
        capture_->MouseMove(shift, pos.x() - capture_->Left(), pos.y() - capture_->Top());
        return;
    }
    SetHover(ControlAtPos(pos.x(), pos.y()));
    // Read again instead of reusing the hit-test result, since the enter and leave handlers may
    // have removed the control.
    if (hover_)
        hover_->MouseMove(shift, pos.x() - hover_->Left(), pos.y() - hover_->Top());
    else if (OnMouseMove)
        OnMouseMove(shift, pos.x(), pos.y());
}

void GraphicContainer::mouseReleaseEvent(QMouseEvent* event) {
    Dispatch d(*this);
    const QPoint pos = event->position().toPoint();
    const MouseButton button = ButtonOf(event->button());
    const ShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    GraphicControl* target = capture_;
    // On a release, buttons() no longer contains the released button. With left and right held,
    // letting go of right leaves left set and the capture stays; the last release ends it, before
    // MouseUp is called.
    if (event->buttons() == Qt::NoButton)
        capture_ = nullptr;
    if (!target) {
        if (OnMouseUp)
            OnMouseUp(button, shift, pos.x(), pos.y());
        return;
    }
    // Worked out before MouseUp, so a control that moves itself there is still tested for the
    // click at the point where the release struck it.
    const int x = pos.x() - target->Left(), y = pos.y() - target->Top();
    target->MouseUp(button, shift, x, y);
    // A click needs the left button, a control still in the list and a point that HitTest takes;
    // otherwise the release gives MouseUp alone.
    if (button == MouseButton::Left && IndexOf(target) >= 0 && target->HitTest(x, y))
        target->Click();
    // Hovering stood still during the capture, so it is brought up to date with whatever lies
    // under the pointer now.
    if (!capture_)
        SetHover(ControlAtPos(pos.x(), pos.y()));
}

void GraphicContainer::leaveEvent(QEvent* event) {
    Dispatch d(*this);
    // With a capture the hover state is left as it is until mouseReleaseEvent settles it.
    if (!capture_)
        SetHover(nullptr);
    QWidget::leaveEvent(event);
}

} // namespace lm::ui
