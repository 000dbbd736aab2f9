#pragma once
// The control of a text object on the card: a transparent label whose text turns by quarter
// turns counter-clockwise, with extra letter spacing, optional clipping and an opacity.
#include "engine/common/TextAlignment.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/CanvasTextMeasures.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicControl.h"

namespace lm {

enum TjuAngle { ang0, ang90, ang180, ang270 };

class TjuRotateLabel : public ui::GraphicControl {
public:
    TjuRotateLabel();

    // Copies place, size, caption, colour, alignment, transparency, font, Angle (without
    // exchanging width and height), ClipText and ExtraSpace; not WordWrap or Opacity.
    void Assign(const TjuRotateLabel& source);

    // --- Label ---
    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    const gfx::Font& Font() const { return font_; }
    void SetFont(const gfx::Font& font);
    gfx::Color Color() const { return color_; }
    void SetColor(gfx::Color color);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // When on, the control takes the size of its text (measured horizontally, word broken
    // within the width when WordWrap is set); an empty caption measures as one space.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    // --- Rotation and looks ---
    TjuAngle Angle() const { return angle_; }
    void SetAngle(TjuAngle angle);
    bool ClipText() const { return clipText_; }
    void SetClipText(bool clip);
    // Percent of the text height added between characters.
    int ExtraSpace() const { return extraSpace_; }
    void SetExtraSpace(int percent);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);
    int Opacity() const { return opacity_; }
    void SetOpacity(int percent);

    // While set the control is being read: the angle setter exchanges no sides and AutoSize
    // waits.
    bool Loading() const { return loading_; }
    void SetLoading(bool loading);

    void Paint(gfx::Canvas& canvas) override;
    // Draws with the text origin at (Left, Top) of Canvas, the parent's coordinates.
    void PaintTo(gfx::Canvas& canvas) override;

    // Start point of the text for the origin (X0, Y0) and the text width measured on Canvas.
    gfx::Point TextStart(const gfx::Canvas& canvas, int x0, int y0) const;

private:
    void DrawLabelText(gfx::Canvas& canvas, int x0, int y0);
    void DrawRotated(gfx::Canvas& canvas, int x0, int y0);
    void DrawHorizontal(gfx::Canvas& canvas, int x0, int y0);
    void AdjustBounds();

    AnsiString caption_;
    gfx::Font font_;
    gfx::Color color_ = 0xFFFFFF;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool transparent_ = true;
    bool autoSize_ = false;
    TjuAngle angle_ = ang0;
    bool clipText_ = false;
    int extraSpace_ = 0;
    bool wordWrap_ = false;
    int opacity_ = 100;
    bool loading_ = false;
    // Fonts and text widths of the caption, measured again when caption, font or spacing
    // change.
    gfx::TextMeasures measures_;
};

} // namespace lm
