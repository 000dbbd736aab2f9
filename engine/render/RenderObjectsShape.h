#pragma once
// Shape records ("shp"): rectangle, ellipse and lines with fill, line colour and width, and
// opacity.
#include "engine/render/RenderContext.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

namespace lm {

// Draws the shape of Record in ctx.objectRect on Canvas; the brush is left with no fill. A
// bcl or pcl that is not a number, or a knd that is neither empty nor a number, throws
// RenderValueError before anything is drawn.
void DrawShapeObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas);

} // namespace lm
