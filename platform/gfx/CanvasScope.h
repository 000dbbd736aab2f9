#pragma once
// The painter of one canvas operation: begun on the device, moved by the origin, clipped, no
// antialiasing; ended (and, on a one-bit canvas outside a batch, quantised) when the scope
// closes.
#include "platform/gfx/Canvas.h"

#include <QPainter>

namespace lm::gfx {

class Canvas::Scope {
public:
    explicit Scope(Canvas& canvas, Under under = Under::Combined);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    explicit operator bool() const { return painter_ != nullptr; }
    QPainter& operator*() const { return *painter_; }
    QPainter* operator->() const { return painter_; }

private:
    Canvas& canvas_;
    QPainter* painter_;
};

// Composition mode of a pen's raster operation.
QPainter::CompositionMode CompositionOf(PenMode mode);

} // namespace lm::gfx
