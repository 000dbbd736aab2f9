/*
 * Fades a drawing by bracketing it: the constructor copies the pixels under the rectangle, the
 * caller then draws at full strength, and the destructor mixes the copy back in, so the object
 * must outlive the drawing.
 */
#include "engine/controls/ControlOpacity.h"

#include "engine/images/Opacity.h"
#include "platform/gfx/CanvasRaster.h"

namespace lm {

ControlOpacity::ControlOpacity(gfx::Canvas& canvas, const gfx::Rect& rect, int opacity, Keep keep)
    : canvas_(canvas), rect_(rect), opacity_(opacity), keep_(keep),
      active_(opacity < 100 && !rect.IsEmpty()) {
    if (!active_)
        return;
    if (keep_ == Keep::Shared) {
        SaveBackground(canvas_, rect_);
        return;
    }
    const QImage grabbed = canvas_.Grab(rect_);
    // A canvas that cannot be read back gives a null image; a new bitmap of the same size then
    // takes its place, so the destructor has a source.
    local_ = grabbed.isNull() ? std::make_unique<gfx::Bitmap>(rect_.Width(), rect_.Height())
                              : std::make_unique<gfx::Bitmap>(gfx::Bitmap::FromQImage(grabbed));
}

ControlOpacity::~ControlOpacity() {
    if (!active_)
        return;
    if (keep_ == Keep::Shared) {
        AlphaBlendRectPercent(opacity_, rect_, canvas_, nullptr);
        FreeSavedBackground();
        return;
    }
    // The copy sits at the same rectangle of a canvas of its own.
    gfx::RasterCanvas source(*local_);
    source.SetOrigin({-rect_.Left, -rect_.Top});
    AlphaBlendRectPercent(opacity_, rect_, canvas_, &source);
}

} // namespace lm
