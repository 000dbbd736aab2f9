#pragma once
// Opacity of a card object control while it draws: below 100 percent what lies under the
// control is kept first and blended back over the drawing when the scope closes.
#include "platform/gfx/Canvas.h"

#include <memory>

namespace lm {

class ControlOpacity {
public:
    // Where the copy of the background is kept: a bitmap of this scope (the control's own
    // canvas) or the shared saved background (drawing onto another canvas).
    enum class Keep { Local, Shared };

    ControlOpacity(gfx::Canvas& canvas, const gfx::Rect& rect, int opacity, Keep keep);
    ~ControlOpacity();
    ControlOpacity(const ControlOpacity&) = delete;
    ControlOpacity& operator=(const ControlOpacity&) = delete;

    bool Active() const { return active_; }

private:
    gfx::Canvas& canvas_;
    gfx::Rect rect_;
    int opacity_;
    Keep keep_;
    bool active_;
    std::unique_ptr<gfx::Bitmap> local_;
};

} // namespace lm
