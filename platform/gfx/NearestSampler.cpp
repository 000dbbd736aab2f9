/*
 * Stretches part of an image by picking one source pixel per destination pixel. The constructor
 * works out the source columns once, and Row then finds its source line and copies the pixels at
 * those columns. Row divides by the stored destination height and reads through source_, so it
 * needs Valid() to be true. When sampling directly, the caller's image must outlive the sampler.
 */
#include "platform/gfx/NearestSampler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace lm::gfx {

NearestSampler::NearestSampler(const QImage& src, const Rect& srcRect, int destW, int destH,
                               const Rect& visible) {
    if (destW <= 0 || destH <= 0 || visible.IsEmpty() || srcRect.IsEmpty())
        return;
    valid_ = true;
    const QImage::Format format = src.format();
    const bool direct = (format == QImage::Format_BGR888 || format == QImage::Format_RGB32 ||
                         format == QImage::Format_ARGB32) &&
                        srcRect.Left >= 0 && srcRect.Top >= 0 && srcRect.Right <= src.width() &&
                        srcRect.Bottom <= src.height();
    // The copy begins at the rectangle's corner, so left and top_ are 0 for it instead of the
    // rectangle's own offsets.
    if (!direct)
        converted_ = src.copy(QRect(srcRect.Left, srcRect.Top, srcRect.Width(), srcRect.Height()))
                         .convertToFormat(QImage::Format_RGB32);
    source_ = direct ? &src : &converted_;
    bgr_ = source_->format() == QImage::Format_BGR888;
    const int sw = srcRect.Width();
    const int left = direct ? srcRect.Left : 0;
    top_ = direct ? srcRect.Top : 0;
    sourceHeight_ = srcRect.Height();
    destHeight_ = destH;
    xs_.resize(static_cast<size_t>(visible.Width()));
    for (int dx = visible.Left; dx < visible.Right; ++dx) {
        // Samples at the destination pixel's centre: with sw 2 and destW 4, dx 0 to 3 give 2/8,
        // 6/8, 10/8 and 14/8, so columns 0, 0, 1, 1.
        const long long sx = ((2LL * dx + 1) * sw) / (2LL * destW);
        const int x = left + static_cast<int>(std::clamp<long long>(sx, 0, sw - 1));
        xs_[static_cast<size_t>(dx - visible.Left)] = bgr_ ? 3 * x : x;
    }
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // The columns are in order; those with a fourth byte in the row after them come first.
    if (bgr_)
        whole_ = static_cast<std::size_t>(
            std::find_if(xs_.begin(), xs_.end(),
                         [&](int at) { return at + 4 > source_->bytesPerLine(); }) -
            xs_.begin());
#endif
}

void NearestSampler::Row(int dy, QRgb* out) const {
    const long long sy = std::clamp<long long>(
        ((2LL * dy + 1) * sourceHeight_) / (2LL * destHeight_), 0, sourceHeight_ - 1);
    const uchar* line = source_->constScanLine(top_ + static_cast<int>(sy));
    if (bgr_) {
        // A word takes one byte more than a pixel: in a 12-byte row the pixel at offset 9 would
        // need byte 12, so the second loop reads it bytewise.
        size_t i = 0;
        // Blue, green and red read as the low three bytes of a little-endian word.
        for (; i < whole_; ++i) {
            std::uint32_t word;
            std::memcpy(&word, line + xs_[i], sizeof word);
            out[i] = 0xFF000000u | (word & 0xFFFFFFu);
        }
        for (; i < xs_.size(); ++i) {
            const uchar* px = line + xs_[i];
            out[i] = qRgb(px[2], px[1], px[0]);
        }
    } else {
        const auto* in = reinterpret_cast<const QRgb*>(line);
        for (size_t i = 0; i < xs_.size(); ++i)
            out[i] = 0xFF000000u | in[xs_[i]];
    }
}

} // namespace lm::gfx
