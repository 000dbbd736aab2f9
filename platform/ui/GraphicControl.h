#pragma once
// A windowless control: a plain object with a rectangle in its container's coordinates, drawn
// by Paint onto any canvas and given the mouse by its container (GraphicContainer). Paint
// draws with the control's top-left at (0, 0); PaintTo draws in the container's coordinates,
// so the same Paint serves the screen, a bitmap and a printer.
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

#include <Qt>
#include <cstdint>
#include <functional>

namespace lm::ui {

class GraphicContainer;

enum class MouseButton { Left, Right, Middle };

// Keys and buttons held during a mouse event.
enum ShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using ShiftState = unsigned;

class GraphicControl {
public:
    GraphicControl();
    virtual ~GraphicControl();
    GraphicControl(const GraphicControl&) = delete;
    GraphicControl& operator=(const GraphicControl&) = delete;

    // Unique in the process and never reused.
    std::uint64_t ObjectId() const { return id_; }
    GraphicContainer* Container() const { return container_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    void SetBounds(int left, int top, int width, int height);
    // Left, Top, Left + Width, Top + Height.
    gfx::Rect BoundsRect() const { return gfx::Rect::FromSize(left_, top_, width_, height_); }

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) {
        enabled_ = v;
        StateChanged();
    }
    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& h) { hint_ = h; }
    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t t) { tag_ = t; }
    Qt::CursorShape Cursor() const { return cursor_; }
    void SetCursor(Qt::CursorShape c) { cursor_ = c; }

    // Asks the container to repaint the control's rectangle.
    void Invalidate();

    // Counts the changes of what the control shows or holds, except its bounds, visibility,
    // hint, tag and cursor: the same stamp means the same state (see StateChanged).
    std::uint64_t StateStamp() const { return stateStamp_; }

    // Draws the control with its top-left at (0, 0) of Canvas.
    virtual void Paint(gfx::Canvas& canvas);
    // Draws the control at its place in its container's coordinates: by default Paint with
    // the canvas origin moved to (Left, Top) and clipped to the control.
    virtual void PaintTo(gfx::Canvas& canvas);
    // Whether a point of the control (its own coordinates) takes the mouse.
    virtual bool HitTest(int x, int y) const;

    // Mouse events in the control's own coordinates; by default they call the handlers below.
    virtual void MouseDown(MouseButton button, ShiftState shift, int x, int y);
    virtual void MouseMove(ShiftState shift, int x, int y);
    virtual void MouseUp(MouseButton button, ShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    virtual void MouseEnter();
    virtual void MouseLeave();

    std::function<void(GraphicControl&, MouseButton, ShiftState, int, int)> OnMouseDown;
    std::function<void(GraphicControl&, ShiftState, int, int)> OnMouseMove;
    std::function<void(GraphicControl&, MouseButton, ShiftState, int, int)> OnMouseUp;
    std::function<void(GraphicControl&)> OnClick;
    std::function<void(GraphicControl&)> OnDblClick;
    std::function<void(GraphicControl&)> OnMouseEnter;
    std::function<void(GraphicControl&)> OnMouseLeave;

protected:
    // Every setter of a property outside those StateStamp leaves out calls it.
    void StateChanged() { ++stateStamp_; }
    // Called after the rectangle changed.
    virtual void BoundsChanged() {}
    // Paint with the origin at (Left, Top) and the clip on the control.
    void PaintAtPlace(gfx::Canvas& canvas);

private:
    friend class GraphicContainer;

    std::uint64_t id_;
    GraphicContainer* container_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    AnsiString hint_;
    std::intptr_t tag_ = 0;
    Qt::CursorShape cursor_ = Qt::ArrowCursor;
    std::uint64_t stateStamp_ = 0;
};

} // namespace lm::ui
