/*
 * Fills the object's rectangle with a diagonal hatch and centres a short front or back label on
 * it. Pen and brush are saved first and put back at the end, whereas the font and the background
 * mode stay as set here.
 */
#include "engine/render/RenderObjectsPlaceholder.h"

#include "platform/text/Rounding.h"

namespace lm {

AnsiString CardPlaceholderLabel(const RenderContext& ctx, const AnsiString& record) {
    return ctx.Value("bak", record) == "1" ? "B 1" : "F 1";
}

void DrawCardPlaceholder(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas) {
    const gfx::Pen savedPen = canvas.Pen();
    const gfx::BrushStyle brushStyle = canvas.Brush().Style();
    const gfx::Color brushColor = canvas.Brush().Color();

    gfx::Pen& pen = canvas.Pen();
    pen.SetMode(gfx::PenMode::Copy);
    pen.SetColor(gfx::kBlack);
    pen.SetStyle(gfx::PenStyle::Solid);
    canvas.Brush().SetColor(0xC0C0C0);
    canvas.Brush().SetStyle(gfx::BrushStyle::BDiagonal);
    const gfx::Rect r = ctx.objectRect;
    canvas.Rectangle(r);

    gfx::Font& font = canvas.Font();
    font.SetName("Arial");
    // 36 points become device pixels: at 100 percent and 300 dpi, 36 * 300 / 72 gives a height of
    // -150.
    font.SetHeight(-RoundToInt(36 * ctx.ScalePercent() / 100 * ctx.dpiY / 72));
    font.SetStyle(0);
    font.SetColor(gfx::kBlack);
    font.SetEscapement(0);
    font.SetOrientation(0);
    const AnsiString label = CardPlaceholderLabel(ctx, record);
    const gfx::Size extent = canvas.TextExtent(label);
    // Without this the label's background would cover the hatch behind the letters.
    canvas.SetBkMode(gfx::BkMode::Transparent);
    canvas.TextOut(r.Left + (r.Width() - extent.Width) / 2,
                   r.Top + (r.Height() - extent.Height) / 2, label);

    canvas.Pen().SetMode(savedPen.Mode());
    canvas.Pen().SetColor(savedPen.Color());
    canvas.Pen().SetStyle(savedPen.Style());
    canvas.Brush().SetStyle(brushStyle);
    canvas.Brush().SetColor(brushColor);
    // The style is set once more so that it holds even if setting the colour changes it.
    canvas.Brush().SetStyle(brushStyle);
}

} // namespace lm
