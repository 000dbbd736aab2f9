// The magnetic-stripe texts of a layout's header.
#include "engine/render/RenderContext.h"
#include "engine/render/RenderText.h"
#include "engine/render/RenderTextFunctions.h"
#include "engine/render/RenderTextValues.h"
#include "platform/text/Rounding.h"

namespace lm {

namespace {

constexpr int kStripePoints = 12;
constexpr double kStripeLeftMm = 1;
constexpr double kStripeTopMm[] = {0, 4, 8};
const char* const kStripeKeys[] = {"mt1", "mt2", "mt3"};

} // namespace

// Looks up each key in the header, expands its value with the card data and writes it at that
// key's own height. The font, brush and pen set here stay on the canvas afterwards.
void DrawMagStripeTexts(RenderContext& ctx, const AnsiString& header, gfx::Canvas& canvas) {
    // Drawn once per rendering, onto the target only.
    if (ctx.stripeTextsDrawn || ctx.IsShadow(canvas))
        return;
    canvas.Brush().SetStyle(gfx::BrushStyle::Clear);
    canvas.Pen().SetStyle(gfx::PenStyle::Clear);
    gfx::Font& font = canvas.Font();
    font.SetName("Arial");
    // Negative heights measure the characters without their internal leading: 12 points at 300 dpi
    // give -50.
    font.SetHeight(-RoundToInt(kStripePoints * static_cast<double>(ctx.dpiY) / 72));
    font.SetColor(gfx::kWhite);
    for (int i = 0; i < 3; ++i) {
        const AnsiString value = ctx.Value(kStripeKeys[i], header);
        if (value.empty())
            continue;
        // Set only once a value is found, so a header with no stripe texts leaves the flag clear
        // and a later call looks again.
        ctx.stripeTextsDrawn = true;
        const AnsiString text = ExpandSpecialText(
            value, [&ctx](const AnsiString& name) { return CardValue(ctx, name); });
        canvas.TextOut(ctx.PixelsX(ctx.horizontalOffsetMm + kStripeLeftMm),
                       ctx.PixelsY(ctx.verticalOffsetMm + kStripeTopMm[i]), text);
    }
}

} // namespace lm
