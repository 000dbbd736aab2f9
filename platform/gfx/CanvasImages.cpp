// Picture transfers of Canvas: stretching, colour-keyed and constant-alpha blits, copies.
#include "platform/gfx/Canvas.h"
#include "platform/gfx/CanvasScope.h"
#include "platform/gfx/NearestSampler.h"

#include <QPainter>

namespace lm::gfx {

namespace {

QRect ToQRect(const Rect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

bool InsideImage(const QImage& img, const Rect& r) {
    // Right and bottom are exclusive, so an image 10 wide accepts a right edge of 10. A null image
    // fails for every rectangle.
    return !r.IsEmpty() && r.Left >= 0 && r.Top >= 0 && r.Right <= img.width() &&
           r.Bottom <= img.height();
}

QPainter::CompositionMode CompositionOf(CopyMode mode) {
    switch (mode) {
    case CopyMode::SrcCopy:
        return QPainter::CompositionMode_SourceOver;
    case CopyMode::SrcAnd:
        return QPainter::RasterOp_SourceAndDestination;
    case CopyMode::SrcPaint:
        return QPainter::RasterOp_SourceOrDestination;
    case CopyMode::SrcInvert:
        return QPainter::RasterOp_SourceXorDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

// Pixels of colour Key become fully transparent.
QImage KeyOut(const QImage& rgb32, Color key) {
    QImage out = rgb32.convertToFormat(QImage::Format_ARGB32);
    // Only the colour bits are compared. A match is written as 0, which has zero alpha, while the
    // other pixels keep the full alpha they got in the conversion from RGB32.
    const QRgb k = ToQRgb(key) & 0xFFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((row[x] & 0xFFFFFFu) == k)
                row[x] = 0;
    }
    return out;
}

QImage Region(const QImage& src, const Rect& r) {
    return src.copy(ToQRect(r)).convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage ScaleNearest(const QImage& src, const Rect& srcRect, int destW, int destH,
                    const Rect& visible) {
    const NearestSampler sampler(src, srcRect, destW, destH, visible);
    if (!sampler.Valid())
        return QImage();
    QImage out(visible.Width(), visible.Height(), QImage::Format_RGB32);
    for (int dy = visible.Top; dy < visible.Bottom; ++dy)
        sampler.Row(dy, reinterpret_cast<QRgb*>(out.scanLine(dy - visible.Top)));
    return out;
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) {
    if (bitmap.Empty())
        return;
    StretchDraw(Rect::FromSize(x, y, bitmap.Width(), bitmap.Height()), bitmap);
}

void Canvas::StretchDraw(const Rect& dest, const Bitmap& bitmap) {
    if (bitmap.Empty())
        return;
    const Rect all{0, 0, bitmap.Width(), bitmap.Height()};
    // A transparent bitmap is keyed and ignores copyMode_.
    if (bitmap.Transparent)
        TransparentBlt(dest, bitmap.Image(), all, bitmap.TransparentColor);
    else
        StretchBlt(dest, bitmap.Image(), all, copyMode_);
}

void Canvas::StretchBlt(const Rect& dest, const QImage& src, const Rect& srcRect,
                        gfx::CopyMode mode) {
    if (dest.IsEmpty() || !InsideImage(src, srcRect))
        return;
    if (ScalesPictures()) {
        const Rect vis = VisiblePart(dest);
        if (vis.IsEmpty())
            return;
        // The visible part is passed relative to the destination. If dest runs from -50 to 50 and
        // the clip starts at 0, columns 50 to 100 of the scaled picture are made, so clipping does
        // not shift which source pixels are picked.
        const QImage img = ScaleNearest(src, srcRect, dest.Width(), dest.Height(),
                                        vis.Offset(-dest.Left, -dest.Top));
        Scope p(*this, mode == gfx::CopyMode::SrcCopy ? Under::Covered : Under::Combined);
        if (!p)
            return;
        p->setCompositionMode(CompositionOf(mode));
        p->drawImage(vis.Left, vis.Top, img);
        return;
    }
    Scope p(*this);
    if (!p)
        return;
    // Here the device scales and no raster operation is set. ANDing with white changes nothing, so
    // SrcAnd is imitated by dropping white pixels; the other modes are drawn as plain copies.
    if (mode == gfx::CopyMode::SrcAnd) // white leaves the page as it is
        p->drawImage(ToQRect(dest), KeyOut(Region(src, srcRect), kWhite));
    else
        p->drawImage(ToQRect(dest), src, ToQRect(srcRect));
}

bool Canvas::TransparentBlt(const Rect& dest, const QImage& src, const Rect& srcRect, Color key) {
    if (dest.IsEmpty() || !InsideImage(src, srcRect))
        return false;
    if (ScalesPictures()) {
        const Rect vis = VisiblePart(dest);
        // Being entirely clipped away counts as success; false is kept for bad rectangles and a
        // missing painter.
        if (vis.IsEmpty())
            return true;
        // Keyed after scaling, which works because nearest neighbour never mixes colours and so
        // cannot blur the key.
        const QImage img = KeyOut(ScaleNearest(src, srcRect, dest.Width(), dest.Height(),
                                               vis.Offset(-dest.Left, -dest.Top)),
                                  key);
        // Every pixel is opaque or fully transparent.
        Scope p(*this, Under::Covered);
        if (!p)
            return false;
        p->drawImage(vis.Left, vis.Top, img);
        return true;
    }
    Scope p(*this);
    if (!p)
        return false;
    p->drawImage(ToQRect(dest), KeyOut(Region(src, srcRect), key));
    return true;
}

bool Canvas::AlphaBlend(const Rect& dest, const QImage& src, const Rect& srcRect,
                        std::uint8_t alpha) {
    if (dest.IsEmpty() || !InsideImage(src, srcRect))
        return false;
    if (ScalesPictures()) {
        const Rect vis = VisiblePart(dest);
        if (vis.IsEmpty())
            return true;
        QImage img = ScaleNearest(src, srcRect, dest.Width(), dest.Height(),
                                  vis.Offset(-dest.Left, -dest.Top));
        // Has to be read before the scope opens, since Under::Covered tells the device that the
        // old pixels are not needed. The grabbed image has the size of img, so their rows and
        // columns match.
        const QImage under = Grab(vis);
        if (under.isNull())
            return false;
        // The weights add up to 255 and the 127 rounds to nearest. With alpha 128, source 200 and
        // destination 100, (25600 + 12700 + 127) / 255 gives 150; alpha 0 and 255 return the
        // destination and the source exactly.
        const int a = alpha, b = 255 - alpha;
        for (int y = 0; y < img.height(); ++y) {
            auto* s = reinterpret_cast<QRgb*>(img.scanLine(y));
            const auto* d = reinterpret_cast<const QRgb*>(under.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const int r = (qRed(s[x]) * a + qRed(d[x]) * b + 127) / 255;
                const int g = (qGreen(s[x]) * a + qGreen(d[x]) * b + 127) / 255;
                const int bl = (qBlue(s[x]) * a + qBlue(d[x]) * b + 127) / 255;
                s[x] = qRgb(r, g, bl);
            }
        }
        // The pixels under it were read through Grab.
        Scope p(*this, Under::Covered);
        if (!p)
            return false;
        // The blend is already computed, so the result replaces the pixels.
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->drawImage(vis.Left, vis.Top, img);
        return true;
    }
    Scope p(*this);
    if (!p)
        return false;
    // Without read-back the blending is left to Qt, with alpha as a fraction: 128 becomes about
    // 0.502.
    p->setOpacity(alpha / 255.0);
    p->drawImage(ToQRect(dest), src, ToQRect(srcRect));
    return true;
}

bool Canvas::AlphaBlend(const Rect& dest, const Canvas& src, const Rect& srcRect,
                        std::uint8_t alpha) {
    // srcRect is in the source canvas's logical coordinates. The grabbed copy starts at (0, 0),
    // hence the new source rectangle below.
    const QImage img = src.Grab(srcRect);
    if (img.isNull())
        return false;
    return AlphaBlend(dest, img, Rect{0, 0, img.width(), img.height()}, alpha);
}

void Canvas::CopyRect(const Rect& dest, const Canvas& src, const Rect& srcRect) {
    // The pixels are copied out before anything is drawn, so a canvas can copy onto itself even
    // when the two rectangles overlap. A source that cannot be read leaves the destination
    // unchanged.
    const QImage img = src.Grab(srcRect);
    if (img.isNull())
        return;
    StretchBlt(dest, img, Rect{0, 0, img.width(), img.height()}, copyMode_);
}

} // namespace lm::gfx
