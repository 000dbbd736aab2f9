#pragma once
// One line of text (or, with word wrap, one block) drawn into a box at an angle, with an
// opacity against what the shadow bitmap holds underneath.
#include "engine/render/RenderTextFonts.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

namespace lm {

struct RenderContext;

struct TextLineBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Draws Text in Box of Canvas with the canvas's font, turned by Angle degrees. Without word
// wrap the start point carries the horizontal alignment; with it the text is broken into
// lines within the box. Below 100 percent opacity the drawn box is blended with the shadow
// bitmap's copy of it (the canvas's own when there is no shadow).
void DrawTextLine(const RenderContext& ctx, gfx::Canvas& canvas, const AnsiString& text,
                  const TextLineBox& box, TextHAlign hAlign, TextVAlign vAlign, int angle,
                  int opacity, bool wordWrap);

} // namespace lm
