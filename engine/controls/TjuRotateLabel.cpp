/*
 * Draws a text label turned by quarter turns and keeps its size and cached text measures in step
 * with its properties. Paint and PaintTo open an opacity scope and call DrawLabelText, which sets
 * font, brush and letter spacing and hands over to DrawRotated or DrawHorizontal; TextStart turns
 * the alignment into a start point for them. The setters for caption, font and letter spacing
 * clear measures_, which DrawLabelText lends to the canvas. AdjustBounds does nothing while
 * loading_ is set, and SetLoading(false) makes up for it.
 */
#include "engine/controls/TjuRotateLabel.h"

#include "engine/controls/ControlOpacity.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/Rounding.h"

#include <algorithm>
#include <vector>

namespace lm {

namespace {

bool IsHorizontal(TjuAngle a) {
    return a == ang0 || a == ang180;
}

bool HasLineBreak(const AnsiString& s) {
    return s.find("\r\n") != AnsiString::npos;
}

// Only CR LF separates lines, and the result holds at least one entry: an empty text gives one
// empty line, and a text ending in a break gives an empty last line that still takes up height.
std::vector<AnsiString> SplitLines(const AnsiString& s) {
    std::vector<AnsiString> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find("\r\n", from);
        if (at == AnsiString::npos) {
            lines.push_back(s.substr(from));
            return lines;
        }
        lines.push_back(s.substr(from, at - from));
        from = at + 2;
    }
}

unsigned AlignFlags(TAlignment a) {
    switch (a) {
    case taRightJustify:
        return gfx::DtRight;
    case taCenter:
        return gfx::DtCenter;
    default:
        return gfx::DtLeft;
    }
}

constexpr unsigned kTextFlags = gfx::DtWordBreak | gfx::DtExpandTabs | gfx::DtNoPrefix;

} // namespace

TjuRotateLabel::TjuRotateLabel() = default;

// The fields are written directly, not through SetAngle, which would swap the sides just copied.
// autoSize_ stays the target's own, so the closing AdjustBounds can still change the copied size.
void TjuRotateLabel::Assign(const TjuRotateLabel& source) {
    StateChanged();
    SetBounds(source.Left(), source.Top(), source.Width(), source.Height());
    caption_ = source.caption_;
    color_ = source.color_;
    alignment_ = source.alignment_;
    transparent_ = source.transparent_;
    font_ = source.font_;
    angle_ = source.angle_;
    clipText_ = source.clipText_;
    extraSpace_ = source.extraSpace_;
    measures_ = gfx::TextMeasures();
    AdjustBounds();
    Invalidate();
}

void TjuRotateLabel::SetCaption(const AnsiString& caption) {
    StateChanged();
    if (caption == caption_)
        return;
    caption_ = caption;
    measures_ = gfx::TextMeasures();
    AdjustBounds();
    Invalidate();
}

void TjuRotateLabel::SetFont(const gfx::Font& font) {
    StateChanged();
    font_ = font;
    measures_ = gfx::TextMeasures();
    AdjustBounds();
    Invalidate();
}

void TjuRotateLabel::SetColor(gfx::Color color) {
    StateChanged();
    if (color == color_)
        return;
    color_ = color;
    Invalidate();
}

void TjuRotateLabel::SetAlignment(TAlignment alignment) {
    StateChanged();
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    Invalidate();
}

void TjuRotateLabel::SetLayout(TTextLayout layout) {
    StateChanged();
    if (layout == layout_)
        return;
    layout_ = layout;
    Invalidate();
}

void TjuRotateLabel::SetTransparent(bool transparent) {
    StateChanged();
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    Invalidate();
}

void TjuRotateLabel::SetAutoSize(bool autoSize) {
    StateChanged();
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    AdjustBounds();
}

void TjuRotateLabel::SetAngle(TjuAngle angle) {
    StateChanged();
    if (angle == angle_)
        return;
    // Must run before angle_ is replaced, as it compares old and new. A 100 x 20 label going from
    // ang0 to ang90 becomes 20 x 100 with the same top-left corner; ang90 to ang270 keeps its
    // sides.
    if (!loading_ && IsHorizontal(angle) != IsHorizontal(angle_))
        SetBounds(Left(), Top(), Height(), Width());
    angle_ = angle;
    Invalidate();
}

void TjuRotateLabel::SetClipText(bool clip) {
    StateChanged();
    if (clip == clipText_)
        return;
    clipText_ = clip;
    Invalidate();
}

void TjuRotateLabel::SetExtraSpace(int percent) {
    StateChanged();
    if (percent == extraSpace_)
        return;
    extraSpace_ = percent;
    measures_ = gfx::TextMeasures();
    Invalidate();
}

void TjuRotateLabel::SetWordWrap(bool wrap) {
    StateChanged();
    if (wrap == wordWrap_)
        return;
    wordWrap_ = wrap;
    Invalidate();
}

void TjuRotateLabel::SetOpacity(int percent) {
    StateChanged();
    percent = std::clamp(percent, 0, 255);
    if (percent == opacity_)
        return;
    opacity_ = percent;
    Invalidate();
}

void TjuRotateLabel::SetLoading(bool loading) {
    loading_ = loading;
    if (!loading_)
        AdjustBounds();
}

void TjuRotateLabel::AdjustBounds() {
    if (!autoSize_ || loading_)
        return;
    QImage scratch(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas canvas(scratch);
    canvas.Font() = font_;
    gfx::Rect r{0, 0, Width(), 0};
    const unsigned flags = gfx::DtExpandTabs | gfx::DtNoPrefix | gfx::DtCalcRect |
                           (wordWrap_ ? unsigned(gfx::DtWordBreak) : 0u);
    canvas.DrawText(caption_.empty() ? AnsiString(" ") : caption_, r, flags);
    int left = Left();
    // Keeps the right edge in place: with left 10, width 100 and a measured width of 60, left
    // becomes 50 and the edge stays at 110.
    if (alignment_ == taRightJustify)
        left += Width() - r.Right;
    SetBounds(left, Top(), r.Right, r.Bottom);
}

gfx::Point TjuRotateLabel::TextStart(const gfx::Canvas& canvas, int x0, int y0) const {
    const int length = IsHorizontal(angle_) ? Width() : Height();
    // Capping the text width at the side it runs along keeps o from going negative, so a text that
    // is too long starts at the edge. A width of 40 on a side of 100 gives o = 60 right-justified
    // and 30 centred.
    const int tw = std::min(canvas.TextWidth(caption_), length);
    int o = 0;
    if (alignment_ == taRightJustify)
        o = length - tw;
    else if (alignment_ == taCenter)
        o = (length - tw) / 2;
    // Each angle counts o from the corner where the turned text begins: bottom-left going up for
    // ang90, bottom-right going left for ang180, top-right going down for ang270.
    switch (angle_) {
    case ang90:
        return {x0, y0 + Height() - o};
    case ang180:
        return {x0 + Width() - o, y0 + Height()};
    case ang270:
        return {x0 + Width(), y0 + o};
    default:
        return {x0 + o, y0};
    }
}

void TjuRotateLabel::DrawLabelText(gfx::Canvas& canvas, int x0, int y0) {
    const gfx::Canvas::MeasuresLoan loan(canvas, measures_);
    canvas.Font() = font_;
    if (transparent_) {
        canvas.Brush().SetStyle(gfx::BrushStyle::Clear);
    } else {
        canvas.Brush().SetColor(color_);
        canvas.Brush().SetStyle(gfx::BrushStyle::Solid);
    }
    // Needs the font set above, because the spacing is a share of the text height: 15 percent of a
    // height of 20 adds 3 pixels per character. It is canvas state, so it goes back to 0 after
    // drawing.
    if (extraSpace_ != 0)
        canvas.SetTextCharacterExtra(
            RoundToInt(canvas.TextHeight(caption_) * static_cast<double>(extraSpace_) / 100.0));
    if (angle_ != ang0)
        DrawRotated(canvas, x0, y0);
    else
        DrawHorizontal(canvas, x0, y0);
    canvas.SetTextCharacterExtra(0);
}

void TjuRotateLabel::DrawRotated(gfx::Canvas& canvas, int x0, int y0) {
    // Escapement counts tenths of a degree counter-clockwise, so ang90 (1) gives 900 and ang270
    // (3) gives 2700. Only the canvas font is turned; font_ keeps its own escapement, which is put
    // back at the end.
    canvas.Font().SetEscapement(static_cast<int>(angle_) * 900);
    const gfx::Point start = TextStart(canvas, x0, y0);
    if (HasLineBreak(caption_)) {
        const int h = canvas.TextHeight(caption_);
        gfx::Point at = start;
        // All lines share the start offset of the whole caption. The step h goes at right angles
        // to the text: rightwards for ang90, leftwards for ang270, upwards for ang180.
        for (const AnsiString& line : SplitLines(caption_)) {
            canvas.TextOut(at.X, at.Y, line);
            if (angle_ == ang90)
                at.X += h;
            else if (angle_ == ang270)
                at.X -= h;
            else
                at.Y -= h;
        }
    } else if (clipText_) {
        // The turned text runs away from its start point, so the clip is the control itself.
        canvas.TextRect(gfx::Rect::FromSize(x0, y0, Width(), Height()), start.X, start.Y, caption_);
    } else {
        canvas.TextOut(start.X, start.Y, caption_);
    }
    canvas.Font().SetEscapement(font_.Escapement());
}

void TjuRotateLabel::DrawHorizontal(gfx::Canvas& canvas, int x0, int y0) {
    const unsigned align = AlignFlags(alignment_);
    if (HasLineBreak(caption_)) {
        const std::vector<AnsiString> lines = SplitLines(caption_);
        const int h = canvas.TextHeight("123");
        // With height 100 and three lines of 20, spare is 40: bottom layout starts 40 down, centre
        // 20. It turns negative when the lines need more than the height, and both then start
        // above y0.
        const int spare = Height() - h * static_cast<int>(lines.size());
        int top = y0;
        if (layout_ == tlBottom)
            top += spare;
        else if (layout_ == tlCenter)
            top += spare / 2;
        for (const AnsiString& line : lines) {
            gfx::Rect r{x0, top, x0 + Width(), y0 + Height()};
            canvas.DrawText(line, r, kTextFlags | align);
            top += h;
        }
        return;
    }
    if (clipText_) {
        const gfx::Point start = TextStart(canvas, x0, y0);
        const gfx::Rect own = gfx::Rect::FromSize(x0, y0, Width(), Height());
        canvas.TextRect(gfx::Rect::FromSize(start.X, start.Y, Width(), Height()).Intersect(own),
                        start.X, start.Y, caption_);
        return;
    }
    // A centred or right-aligned caption goes out as one unwrapped line at the top; the wrapping
    // and vertical layout below serve left-aligned text.
    if (alignment_ != taLeftJustify) {
        const gfx::Point start = TextStart(canvas, x0, y0);
        canvas.TextOut(start.X, start.Y, caption_);
        return;
    }
    gfx::Rect r = gfx::Rect::FromSize(x0, y0, Width(), Height());
    if (layout_ != tlTop) {
        // A first pass measures the wrapped height, since the shift depends on it: height 50 and
        // text 30 move the rectangle down 20 for bottom, 10 for centre.
        gfx::Rect measure{0, 0, Width(), 0};
        canvas.DrawText(caption_, measure, kTextFlags | gfx::DtCalcRect);
        const int spare = Height() - measure.Height();
        r = r.Offset(0, layout_ == tlBottom ? spare : spare / 2);
    }
    canvas.DrawText(caption_, r, kTextFlags);
}

void TjuRotateLabel::Paint(gfx::Canvas& canvas) {
    ControlOpacity opacity(canvas, gfx::Rect{0, 0, Width(), Height()}, opacity_,
                           ControlOpacity::Keep::Local);
    DrawLabelText(canvas, 0, 0);
}

void TjuRotateLabel::PaintTo(gfx::Canvas& canvas) {
    ControlOpacity opacity(canvas, BoundsRect(), opacity_, ControlOpacity::Keep::Shared);
    DrawLabelText(canvas, Left(), Top());
}

} // namespace lm
