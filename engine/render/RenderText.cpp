/*
 * Draws a text record piece by piece once its data condition holds. Each piece gets its settings
 * and font, its expanded text and a box placed by memo line or group, and is then drawn as several
 * lines or as one. The font must be set before the spacing, line heights and shrinking are worked
 * out, because these are measured with the canvas's current font.
 */
#include "engine/render/RenderText.h"

#include "engine/render/RenderContext.h"
#include "engine/render/RenderTextFonts.h"
#include "engine/render/RenderTextGroups.h"
#include "engine/render/RenderTextLayout.h"
#include "engine/render/RenderTextLine.h"
#include "engine/render/RenderTextValues.h"
#include "platform/text/Rounding.h"

namespace lm {

namespace {

// Resets the extra character spacing when the text is done.
class SpacingScope {
public:
    SpacingScope(gfx::Canvas& canvas, int spacing, const AnsiString& text) : canvas_(canvas) {
        // The spacing is a percentage of the text height: 10 with a height of 40 pixels adds 4
        // pixels per character.
        if (spacing != 0)
            canvas_.SetTextCharacterExtra(
                RoundToInt(canvas_.TextHeight(text) * static_cast<double>(spacing) / 100));
        active_ = spacing != 0;
    }
    // This sets zero and does not bring back an earlier spacing, so an enclosing scope would lose
    // its own.
    ~SpacingScope() {
        if (active_)
            canvas_.SetTextCharacterExtra(0);
    }
    SpacingScope(const SpacingScope&) = delete;
    SpacingScope& operator=(const SpacingScope&) = delete;

private:
    gfx::Canvas& canvas_;
    bool active_ = false;
};

// The object's box for memo line LineNumber.
gfx::Rect MemoLineRect(gfx::Rect r, int lineNumber, int angle) {
    if (lineNumber <= 0)
        return r;
    switch (angle) {
    case 90:
        return r.Offset(lineNumber * r.Width(), 0);
    case 180:
        return r.Offset(0, -lineNumber * r.Height());
    case 270:
        return r.Offset(-lineNumber * r.Width(), 0);
    default:
        return r.Offset(0, lineNumber * r.Height());
    }
}

void DrawLines(const RenderContext& ctx, gfx::Canvas& canvas, const AnsiString& text,
               TextLineBox box, const TextSettings& s) {
    const AnsiStringList lines = SplitCrLf(text);
    const int lineHeight = canvas.TextHeight(text);
    // Three lines of 20 in a box of 100 leave 40, so bottom alignment starts 40 lower and centre
    // 20 lower. Too many lines make this negative and move the start above the box.
    const int free = box.height - static_cast<int>(lines.size()) * lineHeight;
    if (s.vAlign == TextVAlign::Bottom)
        box.y += free;
    else if (s.vAlign == TextVAlign::Center)
        box.y += free / 2;
    const gfx::Point step = LineAdvance(s.angle, lineHeight);
    for (const AnsiString& line : lines) {
        // Word wrap is off because the text is already split into its lines.
        DrawTextLine(ctx, canvas, line, box, s.hAlign, s.vAlign, s.angle, s.opacity, false);
        box.x += step.X;
        box.y += step.Y;
    }
}

void DrawSingleLine(RenderContext& ctx, gfx::Canvas& canvas, const AnsiString& text,
                    TextLineBox box, const TextSettings& s) {
    if (s.autoSize && !s.wordWrap) {
        // At 90 and 270 degrees the text runs along the box height, so that is the length it has
        // to fit.
        const bool across = s.angle == 90 || s.angle == 270;
        const int lost = AutoShrinkFont(canvas, text, across ? box.height : box.width,
                                        [&ctx] { ctx.ProcessPendingEvents(); });
        const gfx::Point move = LineAdvance(s.angle, lost);
        box.x += move.X;
        box.y += move.Y;
    }
    DrawTextLine(ctx, canvas, text, box, s.hAlign, TextVAlign::Top, s.angle, s.opacity, s.wordWrap);
}

// One text of the current record, on memo line LineNumber.
void DrawTextPiece(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas,
                   int lineNumber, const AnsiString& text) {
    const TextSettings s = ReadTextSettings(ctx, record);
    canvas.SetTextColor(s.color);
    SetFontFromRecord(ctx, record, canvas);

    AnsiString working = ExpandedText(ctx, text);
    gfx::Rect rect = MemoLineRect(ctx.objectRect, lineNumber, s.angle);
    if (!ctx.Value("grp", record).empty() && ctx.lines != nullptr) {
        gfx::Canvas& measure = ctx.targetCanvas != nullptr ? *ctx.targetCanvas : canvas;
        // Measuring may happen on the drawing canvas itself and changes its font. GroupPosition
        // ends with the font fields of the record at recordIndex applied, so the drawing below can
        // go on with them.
        const GroupPlace place = GroupPosition(ctx, ctx.recordIndex, *ctx.lines, measure);
        // Without a top from the group, as for its first member, the text keeps its own.
        rect = gfx::Rect::FromSize(place.left, place.top.value_or(rect.Top), rect.Width(),
                                   rect.Height());
    }
    // This has to come before HasCrLf, so that wrapped text with converted breaks is drawn line by
    // line.
    if (s.wordWrap)
        working = LineBreaksToCrLf(working);

    // The scope must live until the drawing below is done, as its end removes the spacing.
    const SpacingScope spacing(canvas, s.spacing, working);
    const TextLineBox box{rect.Left, rect.Top, rect.Width(), rect.Height()};
    if (HasCrLf(working))
        DrawLines(ctx, canvas, working, box, s);
    else
        DrawSingleLine(ctx, canvas, working, box, s);
}

} // namespace

void DrawTextObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas,
                    bool toShadow) {
    (void)toShadow; // both passes draw alike; the background always comes from the shadow
    if (!HasDataCondition(ctx, record))
        return;
    for (const TextPiece& piece : TextPieces(ctx, record))
        DrawTextPiece(ctx, record, canvas, piece.lineNumber, piece.text);
}

} // namespace lm
