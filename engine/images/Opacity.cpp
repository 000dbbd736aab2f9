/*
 * Blends at constant opacity, using one saved background kept between calls. The order is
 * SaveBackground, drawing the object, then AlphaBlendRect without a source, which lays the old
 * pixels over the object; FreeSavedBackground ends the round. The saved copy and the blend flag
 * are plain statics without a lock, so these calls belong on one thread.
 */
#include "engine/images/Opacity.h"

#include "platform/gfx/CanvasRaster.h"
#include "platform/text/Rounding.h"

#include <algorithm>
#include <memory>

namespace lm {

namespace {

std::unique_ptr<gfx::Bitmap>& Saved() {
    static std::unique_ptr<gfx::Bitmap> saved;
    return saved;
}

bool inBlend = false;

// Sets the blend flag for one blend; a second one at the same time is refused.
class BlendGuard {
public:
    // The flag is read before the body sets it. A nested guard therefore finds it set, does not
    // own it, and leaves it for the outer guard to clear.
    BlendGuard() : owner_(!inBlend) { inBlend = true; }
    ~BlendGuard() {
        if (owner_)
            inBlend = false;
    }
    BlendGuard(const BlendGuard&) = delete;
    BlendGuard& operator=(const BlendGuard&) = delete;
    bool Acquired() const { return owner_; }

private:
    bool owner_;
};

} // namespace

std::uint8_t OpacityToAlpha(int percent) {
    const int p = std::clamp(percent, 0, 100);
    // An opacity of 30 leaves 70 * 255 / 100 = 178.5, which becomes 178.
    return static_cast<std::uint8_t>(RoundToInt((100 - p) * 255 / 100.0));
}

void SaveBackground(const gfx::Canvas& canvas, const gfx::Rect& rect) {
    // Freed before the test for an empty rectangle, so that case leaves no stale background
    // behind.
    FreeSavedBackground();
    if (rect.IsEmpty())
        return;
    const QImage grabbed = canvas.Grab(rect);
    auto bmp = grabbed.isNull() ? std::make_unique<gfx::Bitmap>(rect.Width(), rect.Height())
                                : std::make_unique<gfx::Bitmap>(gfx::Bitmap::FromQImage(grabbed));
    Saved() = std::move(bmp);
}

void FreeSavedBackground() {
    Saved().reset();
}

const gfx::Bitmap* SavedBackground() {
    return Saved().get();
}

bool AlphaBlendRect(std::uint8_t alpha, const gfx::Rect& rect, gfx::Canvas& dest,
                    const gfx::Canvas* src) {
    if (!src && !Saved())
        return false;
    BlendGuard guard;
    if (!guard.Acquired())
        return false;
    if (src)
        return dest.AlphaBlend(rect, *src, rect, alpha);
    // Hold the saved background for the blend even if a nested call frees it.
    const gfx::Bitmap background = *Saved();
    return dest.AlphaBlend(rect, background.Image(), gfx::Rect{0, 0, rect.Width(), rect.Height()},
                           alpha);
}

bool AlphaBlendRectPercent(int percent, const gfx::Rect& rect, gfx::Canvas& dest,
                           const gfx::Canvas* src) {
    return AlphaBlendRect(OpacityToAlpha(percent), rect, dest, src);
}

// Percent is the opacity of what Dest already holds, not of Src: 100 gives alpha 0 and leaves the
// pixels of Dest showing, 0 gives 255 and covers them with Src.
bool AlphaBlendBitmapPercent(int percent, gfx::Bitmap& dest, const gfx::Bitmap& src) {
    if (dest.Empty() || src.Empty())
        return false;
    if (dest.Format() != gfx::PixelFormat::Bpp24)
        dest.SetPixelFormat(gfx::PixelFormat::Bpp24);
    gfx::RasterCanvas canvas(dest);
    const gfx::Rect all{0, 0, dest.Width(), dest.Height()};
    return canvas.AlphaBlend(all, src.Image(), all, OpacityToAlpha(percent));
}

} // namespace lm
