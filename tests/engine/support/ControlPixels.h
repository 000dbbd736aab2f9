/*
 * Finds where something was drawn by testing a rendered image pixel by pixel; the colour and
 * bitmap overloads of InkBox end in the one that takes a predicate.
 */
#pragma once
// Pixel probes for the card object control tests.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/CanvasTools.h"
#include "platform/gfx/CanvasTypes.h"

#include <QImage>
#include <algorithm>
#include <functional>

namespace lm::test {

inline gfx::Color PixelOf(const QImage& image, int x, int y) {
    return gfx::FromQRgb(image.pixel(x, y));
}

// Bounding box of the pixels that Match (empty when none).
inline gfx::Rect InkBox(const QImage& image, const std::function<bool(gfx::Color)>& match) {
    // Starts inside out, so the first match sets all four edges.
    gfx::Rect box{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(PixelOf(image, x, y))) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                // Right and Bottom are exclusive: a single match at (3, 5) gives the box 3, 5, 4,
                // 6.
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box.IsEmpty() ? gfx::Rect{} : box;
}

inline gfx::Rect InkBox(const QImage& image, gfx::Color c) {
    return InkBox(image, [c](gfx::Color p) { return p == c; });
}

inline gfx::Rect InkBox(const gfx::Bitmap& bmp, gfx::Color c) {
    return InkBox(bmp.Image(), c);
}

} // namespace lm::test
