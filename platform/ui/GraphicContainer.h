#pragma once
// The widget that owns windowless controls: it paints them in list order (the stacking order,
// last on top) onto one offscreen canvas and gives them the mouse: the topmost visible, enabled
// control under the pointer gets a press, keeps the mouse until every button is released, and
// hovering sends enter and leave. Controls removed from within their own handlers are freed
// only after the event.
#include "platform/ui/GraphicControl.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace lm::ui {

class GraphicContainer : public QWidget {
public:
    explicit GraphicContainer(QWidget* parent = nullptr);
    ~GraphicContainer() override;

    // Takes the control on top of the others (or at Index) and returns it.
    template <class T> T* Add(std::unique_ptr<T> control) {
        T* raw = control.get();
        Insert(static_cast<int>(controls_.size()), std::move(control));
        return raw;
    }
    void Insert(int index, std::unique_ptr<GraphicControl> control);
    // Gives the control back to the caller; null when it is not here.
    std::unique_ptr<GraphicControl> Remove(GraphicControl* control);
    // Frees the control (after the current mouse event when one is being handled).
    void Delete(GraphicControl* control);
    // Gives back every control Pred takes, in list order, in one pass over the list.
    std::vector<std::unique_ptr<GraphicControl>>
    RemoveIf(const std::function<bool(const GraphicControl&)>& pred);
    // Frees every control Pred takes, in one pass over the list (as Delete does).
    void DeleteIf(const std::function<bool(const GraphicControl&)>& pred);
    void Clear();

    int Count() const { return static_cast<int>(controls_.size()); }
    GraphicControl* At(int index) const { return controls_.at(index).get(); }
    int IndexOf(const GraphicControl* control) const;
    void SetIndex(GraphicControl* control, int index);
    // The controls of Order take, in that order, the places they hold together now; every other
    // control keeps its place. One pass over the list; controls not here are skipped.
    void Reorder(const std::vector<GraphicControl*>& order);
    void BringToFront(GraphicControl* control);
    void SendToBack(GraphicControl* control);
    GraphicControl* FindById(std::uint64_t id) const;

    // The topmost visible control whose HitTest takes the point; disabled controls only when
    // AllowDisabled.
    GraphicControl* ControlAtPos(int x, int y, bool allowDisabled = false) const;
    GraphicControl* MouseCapture() const { return capture_; }
    GraphicControl* HoverControl() const { return hover_; }

    // Background colour; Transparent leaves the canvas under the controls as it is in PaintTo.
    gfx::Color Color() const { return color_; }
    void SetColor(gfx::Color c);
    bool TransparentBackground() const { return transparent_; }
    void SetTransparentBackground(bool t) { transparent_ = t; }

    // Paints the background and every visible control overlapping Area (container
    // coordinates; the whole container when empty) onto Canvas at its origin.
    void PaintTo(gfx::Canvas& canvas, const gfx::Rect& area = {});
    void InvalidateRect(const gfx::Rect& r);
    // While a batch is open the rectangles made invalid are gathered and handed on as one
    // update when the outermost batch closes: a few of them one by one, more as their bounds.
    class UpdateBatch {
    public:
        explicit UpdateBatch(GraphicContainer* c);
        ~UpdateBatch();
        UpdateBatch(const UpdateBatch&) = delete;
        UpdateBatch& operator=(const UpdateBatch&) = delete;

    private:
        GraphicContainer* c_;
    };
    // The card as last painted on the screen: repaints update only the parts made invalid.
    const QImage& PaintedImage() const { return offscreen_; }

    // Handlers for mouse events that reach no control (container coordinates).
    std::function<void(MouseButton, ShiftState, int, int)> OnMouseDown;
    std::function<void(ShiftState, int, int)> OnMouseMove;
    std::function<void(MouseButton, ShiftState, int, int)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    class Dispatch;
    void Forget(GraphicControl* control);
    void SetHover(GraphicControl* control);
    void Press(QMouseEvent* event, bool dbl);
    void FlushUpdates();

    std::vector<std::unique_ptr<GraphicControl>> controls_;
    std::vector<std::unique_ptr<GraphicControl>> graveyard_;
    GraphicControl* capture_ = nullptr;
    GraphicControl* hover_ = nullptr;
    int dispatching_ = 0;
    gfx::Color color_ = 0xFFFFFF;
    bool transparent_ = false;
    QImage offscreen_;
    int batching_ = 0;
    std::vector<gfx::Rect> pending_; // at most a few; past them only their bounds
    gfx::Rect pendingBounds_;
    bool pendingMany_ = false;
};

} // namespace lm::ui
