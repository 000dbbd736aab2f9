/*
 * Draws one shape record by reading its numbers, setting brush and pen from them and then drawing
 * by kind. With an opacity value the pixels underneath are saved before drawing and blended with
 * the result afterwards, so saving, drawing, blending and freeing must keep this order. The pen
 * keeps the record's settings on return.
 */
#include "engine/render/RenderObjectsShape.h"

#include "engine/common/StringHelpers.h"
#include "engine/images/Opacity.h"

namespace lm {

namespace {

enum ShapeKind { Rectangle = 0, Ellipse = 1, HLine = 2, VLine = 3, Diagonal = 4, Rising = 5 };

} // namespace

void DrawShapeObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas) {
    const int kind = ctx.Value("knd", record).empty() ? 0 : ctx.RequiredWholeNumber("knd", record);
    const int fill = ctx.RequiredWholeNumber("bcl", record);
    const int line = ctx.RequiredWholeNumber("pcl", record);
    const AnsiString psz = ctx.Value("psz", record);
    const double widthMm = psz.empty() ? 0.25 : StrToFloatAnySep(psz);

    gfx::Brush& brush = canvas.Brush();
    // -1 stands for no fill here and for no line below; other values are taken as the colour
    // itself.
    if (fill == -1)
        brush.SetStyle(gfx::BrushStyle::Clear);
    else
        brush.SetColor(static_cast<gfx::Color>(fill));
    gfx::Pen& pen = canvas.Pen();
    pen.SetStyle(gfx::PenStyle::Solid);
    if (line == -1)
        pen.SetStyle(gfx::PenStyle::Clear);
    else
        pen.SetColor(static_cast<gfx::Color>(line));
    pen.SetWidth(ctx.PixelsX(widthMm));
    // At width zero the line takes the brush colour, so an outline does not stand out from its
    // fill.
    if (widthMm == 0)
        pen.SetColor(brush.Color());
    // Kinds 2 to 5 are lines without an interior. A kind above 5 also loses its fill here and is
    // then drawn as a rectangle by the default case.
    if (kind > Ellipse)
        brush.SetStyle(gfx::BrushStyle::Clear);

    const gfx::Rect r = ctx.objectRect;
    const AnsiString opa = ctx.Value("opa", record);
    if (!opa.empty())
        SaveBackground(canvas, r);
    const int w = r.Width();
    const int h = r.Height();
    switch (kind) {
    case Ellipse:
        canvas.Ellipse(r);
        break;
    case HLine:
        canvas.MoveTo(r.Left, r.Top + h / 2);
        canvas.LineTo(r.Left + w, r.Top + h / 2);
        break;
    case VLine:
        canvas.MoveTo(r.Left + w / 2, r.Top);
        canvas.LineTo(r.Left + w / 2, r.Top + h);
        break;
    case Diagonal:
        canvas.MoveTo(r.Left, r.Top);
        canvas.LineTo(r.Left + w, r.Top + h);
        break;
    case Rising:
        canvas.MoveTo(r.Left, r.Top + h);
        canvas.LineTo(r.Left + w, r.Top);
        break;
    default:
        canvas.Rectangle(r);
        break;
    }
    // The same test as before the drawing keeps saving and freeing paired. An opa that is not a
    // number blends at 100 percent.
    if (!opa.empty()) {
        AlphaBlendRectPercent(ctx.WholeNumber("opa", record).value_or(100), r, canvas, nullptr);
        FreeSavedBackground();
    }
    brush.SetStyle(gfx::BrushStyle::Clear);
}

} // namespace lm
