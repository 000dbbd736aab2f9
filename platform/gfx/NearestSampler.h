#pragma once
// Nearest-neighbour sampling of a source rectangle stretched to DestW x DestH, one destination
// row at a time, only the columns of Visible (destination pixels relative to the destination's
// top-left). Rows come out as opaque RGB32 pixels.
#include "platform/gfx/CanvasTypes.h"

#include <QImage>
#include <vector>

namespace lm::gfx {

class NearestSampler {
public:
    NearestSampler(const QImage& src, const Rect& srcRect, int destW, int destH,
                   const Rect& visible);

    // False for an empty destination, source or visible part.
    bool Valid() const { return valid_; }
    // Destination row Dy (Visible.Top <= Dy < Visible.Bottom) into Out (Visible.Width() pixels).
    void Row(int dy, QRgb* out) const;

private:
    bool valid_ = false;
    // Sampled straight from the source when its layout is known, else from a converted copy.
    QImage converted_;
    const QImage* source_ = nullptr;
    bool bgr_ = false;
    int top_ = 0;
    int sourceHeight_ = 0;
    int destHeight_ = 0;
    // Source columns of the visible ones (byte offsets in a 24-bit row); the first Whole of
    // them can be read as a word.
    std::vector<int> xs_;
    std::size_t whole_ = 0;
};

} // namespace lm::gfx
