/*
 * Both drawing functions accept their arguments and draw nothing; the void casts only keep the
 * compiler from warning about unused parameters.
 */
#include "engine/RenderText.h"

#include "engine/RenderContext.h"

namespace lm {

void DrawTextObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas,
                    bool toShadow) {
    (void)ctx;
    (void)record;
    (void)canvas;
    (void)toShadow;
}

void DrawMagStripeTexts(RenderContext& ctx, const AnsiString& header, gfx::Canvas& canvas) {
    (void)ctx;
    (void)header;
    (void)canvas;
}

} // namespace lm
