#pragma once
// Drawing of text objects (fixed texts, data texts, groups, memos, special texts) and of the
// magnetic-stripe texts of a layout's header.
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

namespace lm {

struct RenderContext;

// Draws the text object Record onto Canvas. ToShadow is true when Canvas is the shadow
// bitmap's canvas (the copy kept for opacity blending).
void DrawTextObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas,
                    bool toShadow);

// Draws the magnetic-stripe texts named in the layout's Header onto Canvas.
void DrawMagStripeTexts(RenderContext& ctx, const AnsiString& header, gfx::Canvas& canvas);

} // namespace lm
