#pragma once
// Card placeholders ("crd") of page templates: a hatched box labelled "F 1" (front) or "B 1"
// (back side, bak "1").
#include "engine/render/RenderContext.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

namespace lm {

// The label of a placeholder record.
AnsiString CardPlaceholderLabel(const RenderContext& ctx, const AnsiString& record);
// Draws the placeholder in ctx.objectRect; pen and brush are restored afterwards.
void DrawCardPlaceholder(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas);

} // namespace lm
