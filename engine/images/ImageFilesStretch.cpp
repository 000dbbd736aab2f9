/*
 * Fits a picture into a bitmap by filling the side that limits it and scaling the other by the
 * same factor. The bitmap overload wraps its source in a Picture and uses the same path.
 */
#include "engine/images/ImageFilesStretch.h"

#include "platform/text/Rounding.h"

namespace lm {

void StretchProportional(const gfx::Picture& Graphic, gfx::Bitmap& Bitmap, bool Center,
                         QPoint& Size) {
    Size = QPoint(0, 0);
    const double sw = Graphic.Width(), sh = Graphic.Height();
    const double dw = Bitmap.Width(), dh = Bitmap.Height();
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return;
    int w = 0, h = 0;
    // The relatively wider source fills the width: 200 x 100 into 100 x 100 compares 2 > 1, so w =
    // 100 and h = 100 / (200 / 100) = 50, centred at y = 25.
    if (sw / sh > dw / dh) {
        w = Bitmap.Width();
        h = RoundToInt(sh / (sw / dw));
    } else {
        h = Bitmap.Height();
        w = RoundToInt(sw / (sh / dh));
    }
    const int x = Center ? (Bitmap.Width() - w) / 2 : 0;
    const int y = Center ? (Bitmap.Height() - h) / 2 : 0;
    Size = QPoint(w, h);
    gfx::DrawPictureOnBitmap(Graphic, Bitmap, QRectF(x, y, w, h));
}

void StretchProportional(const gfx::Bitmap& Graphic, gfx::Bitmap& Bitmap, bool Center,
                         QPoint& Size) {
    gfx::Picture picture;
    picture.Assign(Graphic);
    StretchProportional(picture, Bitmap, Center, Size);
}

} // namespace lm
