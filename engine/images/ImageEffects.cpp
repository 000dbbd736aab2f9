/*
 * Computes the picture an image control shows once a colour is made transparent, a gray or line
 * effect is applied and opacity blends it with what lies beneath. ApplyImageEffects and
 * DrawImageWithEffects both stretch the picture to the target size, run ApplyTransparencyAndEffect
 * and store the result in the control; the first can start from an untreated copy owned by the
 * control, the second starts from the current picture. One background bitmap is shared by all
 * calls: CacheBackgroundUnder fills it, ApplyImageEffects prefers it to a new rendering,
 * FreeBackgroundCache empties it.
 */
#include "engine/images/ImageEffects.h"

#include "engine/common/Colors.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/images/BitmapOpsGray.h"
#include "engine/images/BitmapOpsLine.h"
#include "engine/images/BitmapOpsTransparent.h"
#include "engine/images/ImageEffectsParams.h"
#include "engine/images/Opacity.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/CaseRules.h"
#include "platform/ui/GraphicContainer.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace lm {

namespace {

// False when no effect's name (trp, opa, ImFx, in any case) occurs in Hint: normalising
// only adds "=" and TABs, so no effect can be asked for.
bool MayNameEffects(const AnsiString& hint) {
    const auto has = [&hint](std::string_view name) {
        return std::search(hint.begin(), hint.end(), name.begin(), name.end(),
                           [](char a, char b) { return AsciiLowerChar(a) == b; }) != hint.end();
    };
    return has("trp") || has("opa") || has("imfx");
}

std::unique_ptr<gfx::Bitmap>& Cache() {
    static std::unique_ptr<gfx::Bitmap> cache;
    return cache;
}

void CopyPicture(const ui::ImageControl& from, ui::ImageControl& to) {
    if (from.IsVector())
        to.SetVector(from.Vector());
    else
        to.SetBitmap(from.Bitmap());
}

// Source picture stretched over a new 24-bit bitmap of W x H.
gfx::Bitmap StretchedPicture(const ui::ImageControl& source, int w, int h) {
    gfx::Bitmap bmp(w, h);
    gfx::RasterCanvas canvas(bmp);
    source.DrawPicture(canvas, gfx::Rect{0, 0, w, h});
    return bmp;
}

// Transparency and effect of steps shared by the card and the renderer. False in Stop when a
// keypad position is not one; Result tells whether a colour was made transparent.
bool ApplyTransparencyAndEffect(gfx::Bitmap& w, const ImageEffectParams& p, bool& result) {
    result = false;
    if (p.Trp != "0") {
        // An integer of at most two characters is a keypad position, anything else a colour: "7"
        // samples the top-left pixel, "FF0000" is read as hex, and "12" ends in false because no
        // such position exists.
        if (p.Trp.size() <= 2 && IsInteger(p.Trp)) {
            const auto at = KeypadPixel(std::atoi(p.Trp.c_str()), w.Width(), w.Height());
            if (!at)
                return false;
            const gfx::Color key = w.Pixel(at->first, at->second);
            // With Tpf of 0 or more only the region grown from the sampled pixel is treated; -1 as
            // x selects the whole picture. A colour given as hex has no pixel to grow from, so it
            // takes the whole picture.
            if (p.Tpf >= 0)
                result = MakeColorTransparent(w, key, p.Tpt, at->first, at->second, p.Tpf);
            else
                result = MakeColorTransparent(w, key, p.Tpt, -1, 0, 0);
        } else {
            // A text that is no colour asks for no transparency.
            const int32_t key = HexToColor(p.Trp);
            if (key >= 0)
                result = MakeColorTransparent(w, static_cast<gfx::Color>(key), p.Tpt, -1, 0, 0);
        }
    }
    // Runs after the transparency step, so the key colour is matched against the picture's own
    // colours before gray or lines replace them. Neither effect changes result.
    if (SameTextAscii(p.ImFx, "GrayScale"))
        GrayScaleBitmap(w);
    else if (SameTextAscii(p.ImFx, "Line"))
        LineEffect(w, static_cast<std::uint8_t>(p.LineThreshold),
                   static_cast<std::uint8_t>(p.LineSpacingPixels(w.Height())), p.LineColor, 0);
    return true;
}

// A copy of Under with W drawn over it (W's transparent colour left out).
gfx::Bitmap ComposeOver(const gfx::Bitmap& under, const gfx::Bitmap& w) {
    gfx::Bitmap out = under;
    out.Transparent = false;
    gfx::RasterCanvas canvas(out);
    canvas.StretchDraw(gfx::Rect{0, 0, out.Width(), out.Height()}, w);
    return out;
}

} // namespace

bool ImageNeedsEffects(const ui::ImageControl& image) {
    // An existing copy counts even when the hint asks for nothing any more; otherwise
    // ApplyImageEffects would return early and never put the untreated picture back.
    return image.FindOwnedImage(UntreatedCopyHint) != nullptr ||
           (MayNameEffects(image.Hint()) && HasImageEffects(NormalizePropertyString(image.Hint())));
}

bool DropImageCache(ui::ImageControl& image, bool restore) {
    if (ui::ImageControl* copy = image.FindOwnedImage(UntreatedCopyHint)) {
        if (restore)
            CopyPicture(*copy, image);
        image.DeleteOwnedImage(copy);
    }
    return true;
}

bool ApplyImageEffects(ui::ImageControl& image, const AnsiString& params, bool useCache) {
    const AnsiString p =
        params.empty() ? NormalizePropertyString(image.Hint()) : SemicolonsToTabs(params);
    if (!ImageNeedsEffects(image))
        return false;
    const ui::ImageControl* source = &image;
    if (useCache) {
        ui::ImageControl* copy = image.FindOwnedImage(UntreatedCopyHint);
        if (!HasImageEffects(p)) {
            DropImageCache(image, true);
            return false;
        }
        // The copy is taken once, before the first treated bitmap overwrites the picture. Later
        // calls start from it, so changing GrayScale to Line works on the original colours instead
        // of on gray ones.
        if (!copy) {
            copy = image.AddOwnedImage();
            copy->SetHint(UntreatedCopyHint);
            CopyPicture(image, *copy);
        }
        source = copy;
    }
    if (image.Width() <= 0 || image.Height() <= 0)
        return false;
    gfx::Bitmap w = StretchedPicture(*source, image.Width(), image.Height());

    const ImageEffectParams e = ImageEffectParams::Read(p);
    bool result = false;
    if (!ApplyTransparencyAndEffect(w, e, result))
        return false;

    if (e.Opa != "100") {
        gfx::Bitmap under;
        bool haveUnder = false;
        // A cached background is taken whatever control it was made for; only the size test below
        // rejects one that does not fit.
        if (Cache()) {
            under = *Cache();
            haveUnder = true;
        } else {
            haveUnder = RenderObjectsUnder(image, under);
        }
        // Without a background there is nothing to blend with; the picture stays as it is.
        if (haveUnder && under.Width() == w.Width() && under.Height() == w.Height()) {
            // Composing first fills the transparent pixels with the backdrop, so the blend leaves
            // them looking like it and fades only the visible part.
            w = ComposeOver(under, w);
            AlphaBlendBitmapPercent(e.Opacity, w, under);
        }
    }
    image.SetBitmap(std::move(w));
    return result;
}

bool DrawImageWithEffects(int x, int y, int width, int height, ui::ImageControl& image,
                          gfx::Canvas* canvas) {
    const AnsiString p = NormalizePropertyString(image.Hint());
    if (!ImageNeedsEffects(image) || width <= 0 || height <= 0)
        return false;
    const gfx::Rect rect = gfx::Rect::FromSize(x, y, width, height);
    gfx::Bitmap under;
    if (canvas) {
        const QImage grabbed = canvas->Grab(rect);
        under = grabbed.isNull() ? gfx::Bitmap(width, height) : gfx::Bitmap::FromQImage(grabbed);
    }
    gfx::Bitmap w = StretchedPicture(image, width, height);
    const ImageEffectParams e = ImageEffectParams::Read(p);
    bool result = false;
    if (!ApplyTransparencyAndEffect(w, e, result))
        return false;
    if (canvas) {
        w = ComposeOver(under, w);
        if (e.Opa != "100")
            result = AlphaBlendBitmapPercent(e.Opacity, w, under);
    }
    image.SetBitmap(std::move(w));
    return result;
}

bool RenderObjectsUnder(const ui::GraphicControl& control, gfx::Bitmap& bitmap) {
    try {
        const ui::GraphicContainer* box = control.Container();
        if (!box || control.Width() <= 0 || control.Height() <= 0 || box->width() <= 0 ||
            box->height() <= 0)
            return false;
        // Drawn at the size of the whole container, so that PaintTo can use parent coordinates;
        // the control's rectangle is cut out at the end.
        gfx::Bitmap work(box->width(), box->height());
        gfx::RasterCanvas canvas(work);
        const gfx::Rect bounds = control.BoundsRect();
        // Controls are drawn in index order and the loop stops before control itself, so neither
        // it nor a later one gets into the backdrop.
        const int last = box->IndexOf(&control);
        for (int i = 0; i < last; ++i) {
            ui::GraphicControl* c = box->At(i);
            if (!c->Visible() || !c->BoundsRect().Intersects(bounds))
                continue;
            const auto* img = dynamic_cast<const ui::ImageControl*>(c);
            if (img && img->Stretch())
                img->DrawPicture(canvas, c->BoundsRect());
            else
                c->PaintTo(canvas);
        }
        // The caller's bitmap is written only in this last step, so an exception while painting
        // leaves it as it was.
        bitmap = gfx::Bitmap::FromQImage(canvas.Grab(bounds));
        return true;
    } catch (...) {
        return false;
    }
}

void CacheBackgroundUnder(const ui::GraphicControl& control) {
    // Emptied first, so a failed rendering leaves no background rather than the previous one.
    FreeBackgroundCache();
    auto bmp = std::make_unique<gfx::Bitmap>();
    if (RenderObjectsUnder(control, *bmp))
        Cache() = std::move(bmp);
}

void FreeBackgroundCache() {
    Cache().reset();
}

// The pointer is borrowed: null when nothing is cached, and no longer valid after
// FreeBackgroundCache or the next CacheBackgroundUnder.
const gfx::Bitmap* BackgroundCache() {
    return Cache().get();
}

} // namespace lm
