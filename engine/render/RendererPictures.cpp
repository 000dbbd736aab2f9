/*
 * Places pictures in a box, filling it or keeping their proportions, and draws them.
 * FitGraphicRect does the arithmetic, and the fitted functions pass its rectangle on. The
 * StretchGraphicFitted overloads swallow drawing errors, while StretchPictureDib reports failure
 * as false, which FitPictureDib hands back.
 */
#include "engine/render/RendererPictures.h"

#include "platform/text/CaseRules.h"
#include "platform/text/Rounding.h"

namespace lm {

gfx::Rect FitGraphicRect(int x, int y, int width, int height, bool keepAspect,
                         const AnsiString& anchor, int graphicWidth, int graphicHeight) {
    // An empty rectangle means there is nothing to draw, and it also keeps zero sizes out of the
    // divisions below.
    if (width <= 0 || height <= 0 || graphicWidth <= 0 || graphicHeight <= 0)
        return {};
    if (keepAspect) {
        const double gw = graphicWidth;
        const double gh = graphicHeight;
        const double rx = gw / width;
        const double ry = gh / height;
        const AnsiString a = AsciiLower(anchor);
        // The larger ratio is the side that limits the picture. One of 200 x 100 in a 100 x 100
        // box has ratios 2 and 1, so it becomes 100 x 50: y moves by 50 for the lower anchors, 25
        // for center and 0 otherwise. Equal ratios fill the box.
        if (rx > ry) {
            const int newHeight = RoundToInt(gh / gw * width);
            if (a == "lowerleft" || a == "lowerright")
                y += height - newHeight;
            else if (a == "center")
                y += RoundToInt((height - newHeight) / 2.0);
            height = newHeight;
        } else if (rx < ry) {
            const int newWidth = RoundToInt(gw / gh * height);
            if (a == "upperright" || a == "lowerright")
                x += width - newWidth;
            else if (a == "center")
                x += RoundToInt((width - newWidth) / 2.0);
            width = newWidth;
        }
    }
    return gfx::Rect::FromSize(x, y, width, height);
}

void StretchGraphicFitted(int x, int y, int width, int height, bool keepAspect,
                          const AnsiString& anchor, gfx::Canvas& canvas,
                          const gfx::Bitmap& graphic) {
    try {
        const gfx::Rect r = FitGraphicRect(x, y, width, height, keepAspect, anchor, graphic.Width(),
                                           graphic.Height());
        // A very flat or narrow picture can round to a side of 0 pixels, and is then not drawn.
        if (!r.IsEmpty())
            canvas.StretchDraw(r, graphic);
    } catch (...) {
        // A picture that cannot be drawn is left out.
    }
}

void StretchGraphicFitted(int x, int y, int width, int height, bool keepAspect,
                          const AnsiString& anchor, gfx::Canvas& canvas,
                          const ui::ImageControl& graphic) {
    try {
        const gfx::Rect r = FitGraphicRect(x, y, width, height, keepAspect, anchor,
                                           graphic.PictureWidth(), graphic.PictureHeight());
        if (!r.IsEmpty())
            graphic.DrawPicture(canvas, r);
    } catch (...) {
        // A picture that cannot be drawn is left out.
    }
}

bool FitPictureDib(gfx::Canvas& dc, int x, int y, int width, int height, bool keepAspect,
                   const AnsiString& anchor, const ui::ImageControl& image) {
    const gfx::Bitmap& bitmap = image.Bitmap();
    const gfx::Rect r =
        FitGraphicRect(x, y, width, height, keepAspect, anchor, bitmap.Width(), bitmap.Height());
    if (r.IsEmpty())
        return false;
    return StretchPictureDib(dc, r.Left, r.Top, r.Width(), r.Height(), image);
}

bool StretchPictureDib(gfx::Canvas& dc, int x, int y, int width, int height,
                       const ui::ImageControl& image) {
    try {
        if (image.IsVector() || image.Bitmap().Empty() || width <= 0 || height <= 0)
            return false;
        // Works on a copy, so the conversion to 24 bits does not touch the control's own bitmap.
        gfx::Bitmap bits = image.Bitmap();
        if (bits.Format() != gfx::PixelFormat::Bpp24)
            bits.SetPixelFormat(gfx::PixelFormat::Bpp24);
        const gfx::Rect all{0, 0, bits.Width(), bits.Height()};
        // With SrcAnd the white pixels of a transparent picture leave the target as it is, and
        // black ones turn it black.
        dc.StretchBlt(gfx::Rect::FromSize(x, y, width, height), bits.Image(), all,
                      image.Transparent() ? gfx::CopyMode::SrcAnd : gfx::CopyMode::SrcCopy);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace lm
