#pragma once
// Pictures into rectangles: stretched with the aspect ratio kept and placed by an anchor, and
// sent to devices that take device-independent bitmaps.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicImage.h"

namespace lm {

// The rectangle (X, Y, Width, Height) fitted to a picture of GraphicWidth x GraphicHeight:
// without KeepAspect unchanged; with it the side that is relatively too long is shortened
// and the picture placed by Anchor ("LowerLeft", "LowerRight", "Center", "UpperRight", any
// case; anything else top left). Empty when the rectangle or the picture has no area.
gfx::Rect FitGraphicRect(int x, int y, int width, int height, bool keepAspect,
                         const AnsiString& anchor, int graphicWidth, int graphicHeight);

// Stretch-draws Graphic into the fitted rectangle; nothing is drawn when that fails.
void StretchGraphicFitted(int x, int y, int width, int height, bool keepAspect,
                          const AnsiString& anchor, gfx::Canvas& canvas,
                          const gfx::Bitmap& graphic);
// The same for an image control's picture (a bitmap, or a vector picture drawn as vectors).
void StretchGraphicFitted(int x, int y, int width, int height, bool keepAspect,
                          const AnsiString& anchor, gfx::Canvas& canvas,
                          const ui::ImageControl& graphic);

// The fitting of StretchGraphicFitted with the image's bitmap, output by StretchPictureDib.
bool FitPictureDib(gfx::Canvas& dc, int x, int y, int width, int height, bool keepAspect,
                   const AnsiString& anchor, const ui::ImageControl& image);
// Sends the image's bitmap (24-bit) stretched into (X, Y, Width, Height) of DC; an image
// marked transparent goes out with SRCAND (white leaves the page as it is), any other with
// SRCCOPY. False when there is no bitmap or nothing could be drawn.
bool StretchPictureDib(gfx::Canvas& dc, int x, int y, int width, int height,
                       const ui::ImageControl& image);

} // namespace lm
