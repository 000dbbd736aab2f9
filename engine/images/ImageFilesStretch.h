#pragma once
// Drawing a picture into a bitmap with its aspect ratio kept.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"

#include <QPoint>

namespace lm {

// Draws Graphic stretched into Bitmap as large as fits with Graphic's aspect ratio, at the
// top-left corner or centred; Size receives the width and height used. The rest of the bitmap
// is left as it was. A graphic or bitmap without area draws nothing and gives Size (0, 0).
void StretchProportional(const gfx::Picture& Graphic, gfx::Bitmap& Bitmap, bool Center,
                         QPoint& Size);
void StretchProportional(const gfx::Bitmap& Graphic, gfx::Bitmap& Bitmap, bool Center,
                         QPoint& Size);

} // namespace lm
