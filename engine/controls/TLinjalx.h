#pragma once
// A ruler in units (millimetres by default) that follows the zoom and highlights the card's
// extent: ticks every unit, a middle tick every MidStep units, a long labelled tick every
// LabelStep units, and a border line on the side facing the work area.
#include "platform/gfx/Canvas.h"
#include "platform/ui/GraphicControl.h"

namespace lm {

// The side of the work area the ruler stands at; top and bottom rulers run horizontally.
enum TLinjalxSida { lsLeft, lsTop, lsRight, lsBottom };

class TLinjalx : public ui::GraphicControl {
public:
    TLinjalx();

    TLinjalxSida Sida() const { return sida_; }
    void SetSida(TLinjalxSida sida);
    double Zr() const { return zr_; }
    void SetZr(double zoom);
    double ActiveSz() const { return activeSz_; }
    void SetActiveSz(double units);
    gfx::Color ActiveColor() const { return activeColor_; }
    void SetActiveColor(gfx::Color color);
    // Labels' font; its colour is also the colour of the ticks.
    const gfx::Font& Font() const { return font_; }
    void SetFont(const gfx::Font& font);
    // Background.
    gfx::Color Color() const { return color_; }
    void SetColor(gfx::Color color);

    // Steps below 1 are taken as 1 so that no tick count divides by zero.
    void SetProp(int labelStep, int divisor, int midStep, double pixelsPerUnit);
    int LabelStep() const { return labelStep_; }
    int Divisor() const { return divisor_; }
    int MidStep() const { return midStep_; }
    double PixelsPerUnit() const { return pixelsPerUnit_; }

    // Pixels between two ticks: PixelsPerUnit x Zr rounded, at least 1.
    int Step() const;

    void Paint(gfx::Canvas& canvas) override;

private:
    bool Horizontal() const { return sida_ == lsTop || sida_ == lsBottom; }
    void DrawTick(gfx::Canvas& canvas, int p, int n) const;

    TLinjalxSida sida_ = lsTop;
    double zr_ = 1.0;
    double activeSz_ = 0.0;
    gfx::Color activeColor_;
    gfx::Font font_;
    gfx::Color color_;
    int labelStep_ = 10;
    int divisor_ = 1;
    int midStep_ = 5;
    double pixelsPerUnit_ = 4.0;
};

} // namespace lm
