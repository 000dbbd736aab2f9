#include "engine/render/RenderTextLine.h"

#include "engine/images/Opacity.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTextLayout.h"
#include "platform/gfx/CanvasRaster.h"

#include <optional>

namespace lm {

namespace {

unsigned WrapFlags(TextHAlign hAlign, TextVAlign vAlign) {
    unsigned flags = gfx::DtWordBreak | gfx::DtExpandTabs | gfx::DtNoPrefix;
    if (hAlign == TextHAlign::Right)
        flags |= gfx::DtRight;
    else if (hAlign == TextHAlign::Center)
        flags |= gfx::DtCenter;
    if (vAlign == TextVAlign::Bottom)
        flags |= gfx::DtBottom;
    else if (vAlign == TextVAlign::Center)
        flags |= gfx::DtVCenter;
    return flags;
}

// The drawing of the text itself, moved by (DX, DY), with the canvas's current font.
struct TextOutput {
    const AnsiString& text;
    gfx::Rect rect;   // word wrap: the box
    gfx::Point start; // otherwise: the start point
    bool wordWrap;
    unsigned flags;

    void Draw(gfx::Canvas& canvas, int dx, int dy) const {
        if (wordWrap) {
            gfx::Rect r = rect.Offset(dx, dy);
            canvas.DrawText(text, r, flags);
        } else {
            canvas.TextOut(start.X + dx, start.Y + dy, text);
        }
    }
};

} // namespace

void DrawTextLine(const RenderContext& ctx, gfx::Canvas& canvas, const AnsiString& text,
                  const TextLineBox& box, TextHAlign hAlign, TextVAlign vAlign, int angle,
                  int opacity, bool wordWrap) {
    const gfx::Rect boxRect = gfx::Rect::FromSize(box.x, box.y, box.width, box.height);
    // The part of the box the background copy covers: what lies on the source's surface.
    std::optional<gfx::Bitmap> background;
    gfx::Rect blendRect;
    if (opacity < 100) {
        const gfx::Canvas& source = ctx.shadowCanvas != nullptr ? *ctx.shadowCanvas : canvas;
        const gfx::Size size = source.DeviceSize();
        const gfx::Point origin = source.Origin();
        blendRect = boxRect.Intersect(
            gfx::Rect{0, 0, size.Width, size.Height}.Offset(-origin.X, -origin.Y));
        SaveBackground(source, blendRect);
        if (SavedBackground() != nullptr)
            background = *SavedBackground();
        FreeSavedBackground();
    }

    TextOutput output{text, boxRect, {box.x, box.y}, wordWrap, WrapFlags(hAlign, vAlign)};
    if (!wordWrap)
        output.start = TextStartPoint(box.x, box.y, box.width, box.height, hAlign, angle,
                                      canvas.TextWidth(text));

    const gfx::Font font = canvas.Font();
    gfx::Font drawFont = font;
    if (angle != 0) {
        drawFont.SetEscapement(angle * 10);
        drawFont.SetOrientation(angle * 10);
    }
    canvas.Font() = drawFont;
    canvas.Brush().SetStyle(gfx::BrushStyle::Clear);
    canvas.Pen().SetStyle(gfx::PenStyle::Clear);
    output.Draw(canvas, 0, 0);
    canvas.Font() = font;

    if (!background)
        return;
    // The text again on a copy of the background, then the background over it with the
    // weight the opacity leaves, and the result into the box.
    gfx::Bitmap copy = *background;
    {
        gfx::RasterCanvas copyCanvas(copy, ctx.dpiY);
        copyCanvas.SetDpi(ctx.dpiX, ctx.dpiY);
        copyCanvas.Brush() = canvas.Brush();
        copyCanvas.Font() = drawFont;
        copyCanvas.SetTextCharacterExtra(canvas.TextCharacterExtra());
        output.Draw(copyCanvas, -blendRect.Left, -blendRect.Top);
    }
    AlphaBlendBitmapPercent(opacity, copy, *background);
    canvas.StretchDraw(blendRect, copy);
}

} // namespace lm
